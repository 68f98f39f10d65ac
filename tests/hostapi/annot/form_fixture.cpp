/*
 * Loads a PDF from bytes through the public factory interface, hands out its form fields by name,
 * and saves the document where other tools can read it. A test builds a HostDocument, checks its
 * form or loaded flag, works on the fields, then calls SaveTo and may give the returned path to
 * QpdfValues. The text helpers turn the interface's wide strings into plain ones for comparison
 * and back again.
 */
#include "tests/hostapi/annot/form_fixture.h"

#include <gtest/gtest.h>

#include "api/public/pdf_error_code.h"
#include "api/std_wide_string.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

extern "C" IPdfFactory* CreateFactory();

namespace form_test {

using pdfium_test::JsonValue;

// The reference is held until return, so a getter's result can be passed straight in. Characters
// are mapped one code unit at a time: 0x7F stays, 0x80 and above become '?'.
std::string Utf8(IPdfWideString* text) {
  PdfRef<IPdfWideString> held(text);
  if (!text) return "<null>";
  std::string out;
  for (uint32_t i = 0; i < text->GetLength(); ++i) {
    const auto c = static_cast<uint32_t>(text->GetString()[i]);
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return out;
}

PdfRef<IPdfWideString> Wide(const std::wstring& text) {
  return PdfRef<IPdfWideString>(NewWideStringFromCString(text));
}

// A failed load leaves loaded false and form null, so tests must check one of them before calling
// Field.
HostDocument::HostDocument(const std::string& bytes) : factory(CreateFactory()) {
  stream = new SharedStorageStream(bytes);
  document = PdfRef<IPdfDocument>(factory->CreateDocument());
  loaded = document && document->Load(stream, "", 0) == kPdfLoadSuccess;
  form = PdfRef<IPdfForm>(loaded ? document->GetForm() : nullptr);
}

HostDocument::~HostDocument() { stream->Release(); }

// Gives a null reference for no match and also for several.
PdfRef<IPdfField> HostDocument::Field(const std::wstring& name) {
  PdfRef<IPdfFieldList> list(form->GetFieldsByName(Wide(name).Get()));
  if (!list || list->GetCount() != 1) return PdfRef<IPdfField>();
  PdfRef<IPdfFieldEnumerator> at(list->CreateEnumerator());
  // A new enumerator stands before the first item.
  at->MoveNext();
  return PdfRef<IPdfField>(at->GetCurrent());
}

std::string HostDocument::SaveTo(const std::string& name) {
  PdfRef<SharedStorageStream> out(new SharedStorageStream(std::string()));
  EXPECT_TRUE(document->Save(out.Get(), nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  EXPECT_TRUE(vantrel::testing::WriteFileBytes(path, out->Bytes().data(), out->Bytes().size()));
  return path;
}

std::string CorpusBytes(const std::string& name) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
  return std::string(bytes.begin(), bytes.end());
}

std::map<std::string, std::string> QpdfValues(const std::string& path) {
  std::map<std::string, std::string> values;
  const auto result = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", path});
  JsonValue root;
  if (!pdfium_test::ParseJson(result.output, &root)) return values;
  const JsonValue* acroform = root.Find("acroform");
  const JsonValue* fields = acroform ? acroform->Find("fields") : nullptr;
  if (!fields) return values;
  for (const JsonValue& field : fields->items) {
    const JsonValue* name = field.Find("fullname");
    const JsonValue* value = field.Find("value");
    // Widgets of one radio group share a full name, so later entries must not overwrite the first.
    if (name && value && !values.count(name->text)) values[name->text] = value->text;
  }
  return values;
}

}  // namespace form_test
