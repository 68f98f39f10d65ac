// FDF documents: the file layout, a byte-exact write and read back, the
// reader's stops on damaged files, and form export and import.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/form/pdfium_fdf_document.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/platform/pdf/form/form_fixture.h"

namespace {

std::unique_ptr<CPdfiumFdfDocument> Parse(const std::string& text) {
  return CPdfiumFdfDocument::ParseMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string Write(const CPdfiumFdfDocument& fdf) {
  std::string out;
  EXPECT_TRUE(fdf.WriteBuf(&out));
  return out;
}

TEST(FdfDocument, WritesHeaderObjectsAndTrailerWithCrLf) {
  auto fdf = CPdfiumFdfDocument::CreateNewDoc();
  ASSERT_NE(fdf, nullptr);
  fdf->GetRoot()->GetDictFor("FDF")->SetNewFor<CPdfiumString>("F", CPdfiumByteString("a.pdf"));
  auto* extra = fdf->NewIndirect<CPdfiumStream>();
  extra->SetData(reinterpret_cast<const uint8_t*>("x\0y"), 3, false);
  std::string text = Write(*fdf);
  EXPECT_EQ(text.rfind("%FDF-1.2\r\n1 0 obj\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("\r\nendobj\r\n\r\n2 0 obj\r\n"), std::string::npos);
  EXPECT_NE(text.find(std::string("stream\r\nx\0y\r\nendstream\r\nendobj\r\n\r\n", 33)), std::string::npos);
  const std::string tail = "trailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(FdfDocument, WrittenAndReadBackIsByteIdentical) {
  auto pdf = form_test::LoadCorpus("rl-form.pdf");
  CPdfiumInterForm form(pdf.doc(), false);
  std::unique_ptr<CPdfiumFdfDocument> fdf = form.ExportToFdf(L"/tmp/r\u00e9sum\u00e9 form.pdf", false);
  ASSERT_NE(fdf, nullptr);
  auto* stream = fdf->NewIndirect<CPdfiumStream>();
  const std::string binary("\x00\xff endstream\r\n(", 15);
  stream->SetData(reinterpret_cast<const uint8_t*>(binary.data()), binary.size(), false);
  fdf->GetRoot()->GetDictFor("FDF")->SetFor("Data", stream, fdf.get());
  const std::string first = Write(*fdf);
  std::unique_ptr<CPdfiumFdfDocument> back = Parse(first);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Write(*back), first);
  EXPECT_EQ(back->GetPath(), L"/tmp/r\u00e9sum\u00e9 form.pdf");
}

TEST(FdfDocument, ReadingStopsAtDamage) {
  const std::string good = "%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [] >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n";
  ASSERT_NE(Parse(good), nullptr);
  struct Row {
    const char* what;
    std::string text;
  };
  const Row rows[] = {
      {"no trailer", "%FDF-1.2\n1 0 obj\n<< /FDF << >> >>\nendobj\n%%EOF\n"},
      {"object not closed", "1 0 obj\n<< /FDF << >> >>\n2 0 obj\n<< >>\nendobj\ntrailer << /Root 1 0 R >>"},
      {"another word", "1 0 obj\n<< /FDF << >> >>\nendobj\nxref\ntrailer << /Root 1 0 R >>"},
      {"root not a dictionary", "1 0 obj\n[1 2]\nendobj\ntrailer << /Root 1 0 R >>"},
      {"root missing", "1 0 obj\n<< >>\nendobj\ntrailer << /Root 2 0 R >>"},
      {"empty", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Parse(row.text), nullptr);
  }
  // Every cut of a good file reads as a document or as nothing.
  for (size_t size = 0; size < good.size(); ++size) {
    auto cut = CPdfiumFdfDocument::ParseMemory(reinterpret_cast<const uint8_t*>(good.data()), size);
    if (cut) {
      EXPECT_NE(cut->GetRoot(), nullptr);
    }
  }
}

// Fields for the export rules: the kinds, a push button, NoExport,
// Required with and without a value, buttons with and without Opt.
std::vector<std::string> ExportFile() {
  return {
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R 8 0 R 9 0 R 10 0 R] >> >>",
      "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>",
      "<< /T (text) /FT /Tx /V (typed) >>",
      "<< /T (push) /FT /Btn /Ff 65536 >>",
      "<< /T (secret) /FT /Tx /Ff 4 /V (hidden) >>",
      "<< /T (needed) /FT /Tx /Ff 2 /V () >>",
      "<< /T (given) /FT /Tx /Ff 2 /V (here) >>",
      "<< /T (box) /FT /Btn /Subtype /Widget /Rect [0 0 1 1] /AS /On /AP << /N << /On 11 0 R /Off 11 0 R >> >> >>",
      "<< /T (opt) /FT /Btn /Ff 32768 /Opt [(East)] /Subtype /Widget /Rect [0 0 1 1] /AS /0 "
      "/AP << /N << /0 11 0 R /Off 11 0 R >> >> >>",
      "<< /T (list) /FT /Ch /Ff 2097152 /Opt [(a) (b)] /V [(a) (b)] >>",
      "<< /Length 0 >> stream\n\nendstream",
  };
}

std::vector<std::string> ExportedNames(const CPdfiumFdfDocument& fdf) {
  std::vector<std::string> names;
  const CPdfiumArray* fields = fdf.GetRoot()->GetDictFor("FDF")->GetArrayFor("Fields");
  for (size_t i = 0; fields && i < fields->GetCount(); ++i) {
    names.push_back(fields->GetDictAt(i)->GetUnicodeTextFor("T").ToUTF8().ToStdString());
  }
  return names;
}

TEST(FormFdf, ExportSkipsButtonsNoExportAndEmptyRequiredFields) {
  auto pdf = form_test::BuildDocument(ExportFile());
  CPdfiumInterForm form(pdf.doc(), false);
  auto fdf = form.ExportToFdf(L"/data/form.pdf", true);
  ASSERT_NE(fdf, nullptr);
  EXPECT_EQ(ExportedNames(*fdf), (std::vector<std::string>{"text", "given", "box", "opt", "list"}));
  const CPdfiumDictionary* fdfDict = fdf->GetRoot()->GetDictFor("FDF");
  EXPECT_EQ(fdfDict->GetStringFor("F"), "/data/form.pdf");
  EXPECT_EQ(fdfDict->GetUnicodeTextFor("UF"), L"/data/form.pdf");
  const CPdfiumArray* fields = fdfDict->GetArrayFor("Fields");
  EXPECT_EQ(fields->GetDictAt(0)->GetStringFor("V"), "typed");
  // A check box without Opt gives a name, with Opt a text string.
  EXPECT_TRUE(fields->GetDictAt(2)->GetObjectFor("V")->IsName());
  EXPECT_EQ(fields->GetDictAt(2)->GetNameFor("V"), "On");
  EXPECT_TRUE(fields->GetDictAt(3)->GetObjectFor("V")->IsString());
  EXPECT_EQ(fields->GetDictAt(3)->GetStringFor("V"), "East");
  EXPECT_EQ(fields->GetDictAt(4)->GetArrayFor("V")->GetCount(), 2u);

  auto listed = form.ExportToFdf(L"form.pdf", {form.GetField(0), form.GetField(1)}, true, false);
  EXPECT_EQ(ExportedNames(*listed), (std::vector<std::string>{"text"}));
  const CPdfiumDictionary* spec = listed->GetRoot()->GetDictFor("FDF")->GetDictFor("F");
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(spec->GetNameFor("Type"), "Filespec");
  EXPECT_EQ(listed->GetPath(), L"form.pdf");
  auto others = form.ExportToFdf(L"", {form.GetField(0)}, false, true);
  EXPECT_EQ(ExportedNames(*others), (std::vector<std::string>{"given", "box", "opt", "list"}));
  EXPECT_FALSE(others->GetRoot()->GetDictFor("FDF")->KeyExist("F"));
  auto none = form.ExportToFdf(L"", {}, true, true);
  EXPECT_TRUE(ExportedNames(*none).empty());
}

TEST(FormFdf, ImportSetsValuesByNameAndButtonStates) {
  auto pdf = form_test::BuildDocument(ExportFile());
  CPdfiumInterForm form(pdf.doc(), false);
  auto fdf = Parse(
      "%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [<< /T (text) /V (from fdf) >> << /T (box) /V /Off >> "
      "<< /T (li) /Kids [] >> << /T (list) /V [(b)] >> << /T (nosuch) /V (x) >>] >> >>\nendobj\n"
      "trailer\n<< /Root 1 0 R >>\n%%EOF\n");
  ASSERT_NE(fdf, nullptr);
  EXPECT_TRUE(form.ImportFromFdf(fdf.get()));
  EXPECT_EQ(form.GetField(0)->GetValue(), L"from fdf");
  CPdfiumFormField* box = form.GetField(5);
  EXPECT_EQ(box->GetControl(0)->GetWidget()->GetNameFor("AS"), "Off");
  EXPECT_EQ(box->GetFieldDict()->GetNameFor("V"), "Off");
  EXPECT_EQ(form.GetField(7)->GetSelectedIndices(), std::vector<int>({1}));
  auto empty = CPdfiumFdfDocument::CreateNewDoc();
  EXPECT_FALSE(form.ImportFromFdf(empty.get()));
  EXPECT_FALSE(form.ImportFromFdf(nullptr));
}

TEST(FormFdf, ImportBuildsNamesDownThroughKids) {
  auto pdf = form_test::BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [3 0 R] >> >>",
      "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>",
      "<< /T (a) /Kids [4 0 R] >>",
      "<< /T (b) /FT /Tx /Parent 3 0 R >>",
  });
  CPdfiumInterForm form(pdf.doc(), false);
  auto fdf = Parse("1 0 obj\n<< /FDF << /Fields [<< /T (a) /Kids [<< /T (b) /V (deep) >>] >>] >> >>\nendobj\n"
                   "trailer << /Root 1 0 R >>");
  ASSERT_NE(fdf, nullptr);
  EXPECT_TRUE(form.ImportFromFdf(fdf.get()));
  EXPECT_EQ(form.GetField(0)->GetValue(), L"deep");
}

TEST(FormFdf, CorpusFormValuesTravelThroughFdf) {
  auto source = form_test::LoadCorpus("rl-form.pdf");
  CPdfiumInterForm form(source.doc(), false);
  for (size_t i = 0; i < form.CountFields(); ++i) {
    CPdfiumFormField* field = form.GetField(i);
    if (field->GetType() == PdfiumFieldType::kText) field->SetValue(L"v" + field->GetFullName());
    if (field->GetType() == PdfiumFieldType::kRadioButton) field->CheckControl(2, true);
    if (field->GetType() == PdfiumFieldType::kCheckBox) field->CheckControl(0, false);
    if (field->IsChoice()) field->SetItemSelection(field->CountOptions() - 1, true);
  }
  auto fdf = form.ExportToFdf(L"rl-form.pdf", true);
  ASSERT_NE(fdf, nullptr);
  std::string text = Write(*fdf);
  auto back = Parse(text);
  ASSERT_NE(back, nullptr);

  auto target = form_test::LoadCorpus("rl-form.pdf");
  CPdfiumInterForm targetForm(target.doc(), false);
  EXPECT_TRUE(targetForm.ImportFromFdf(back.get()));
  ASSERT_EQ(targetForm.CountFields(), form.CountFields());
  for (size_t i = 0; i < form.CountFields(); ++i) {
    SCOPED_TRACE(form.GetField(i)->GetFullName().ToUTF8().c_str());
    EXPECT_EQ(targetForm.GetField(i)->GetValue(), form.GetField(i)->GetValue());
    for (size_t k = 0; k < form.GetField(i)->CountControls(); ++k) {
      EXPECT_EQ(targetForm.GetField(i)->GetControl(k)->IsChecked(), form.GetField(i)->GetControl(k)->IsChecked());
    }
  }
}

}  // namespace
