// The form's default-resource fonts as a host reaches them through the
// form object: rl-form's Helv entry, lookups by tag, by font name and by
// charset, a standard font added to DR and made the default form font,
// removal, and what qpdf reads of the saved DR and DA.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_form.h"
#include "api/public/pdf_form_font.h"
#include "api/public/pdf_ref.h"
#include "api/std_wide_string.h"
#include "tests/hostapi/annot/form_fixture.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"

namespace {

using form_test::CorpusBytes;
using form_test::HostDocument;
using pdfium_test::JsonValue;

PdfRef<IPdfByteString> Bytes(const std::string& text) {
  return PdfRef<IPdfByteString>(NewByteStringFromCString(text));
}

std::string Text(IPdfByteString* text) {
  PdfRef<IPdfByteString> held(text);
  return text ? ReadByteArgument(text) : "<null>";
}

std::string TagOf(IPdfFormFont* entry) { return entry ? Text(entry->GetNameTag()) : "<null>"; }

// The BaseFont of an entry's font; empty when the entry holds none.
std::string BaseFontOf(IPdfFormFont* entry) {
  PdfRef<IPdfFontObject> font(entry ? entry->GetFont() : nullptr);
  return font ? Text(font->GetBaseFont()) : std::string();
}

// The tags of the form's fonts in list order.
std::vector<std::string> Tags(IPdfForm* form) {
  std::vector<std::string> tags;
  PdfRef<IPdfFormFontList> list(form->GetFormFonts());
  if (!list) return {"<null list>"};
  PdfRef<IPdfFormFontEnumerator> at(list->CreateEnumerator());
  while (at->MoveNext()) {
    PdfRef<IPdfFormFont> entry(at->GetCurrent());
    tags.push_back(TagOf(entry.Get()));
  }
  return tags;
}

// qpdf's view of the saved file: the value of an indirect object.
struct QpdfObjects {
  explicit QpdfObjects(const std::string& path) {
    const auto result = vantrel::testing::RunToolUncached({"qpdf", "--json=2", path});
    ok = pdfium_test::ParseJson(result.output, &root);
    const JsonValue* qpdf = ok ? root.Find("qpdf") : nullptr;
    objects = qpdf && qpdf->items.size() > 1 ? &qpdf->items[1] : nullptr;
  }
  // `value` itself, or the object it refers to ("N 0 R").
  const JsonValue* Resolve(const JsonValue* value) const {
    if (!value || !objects || value->kind != JsonValue::Kind::kString) return value;
    const std::string& text = value->text;
    if (text.size() < 3 || text.compare(text.size() - 2, 2, " R") != 0) return value;
    const JsonValue* object = objects->Find("obj:" + text);
    return object ? object->Find("value") : nullptr;
  }
  const JsonValue* Get(const JsonValue* dict, const std::string& key) const {
    return Resolve(dict ? dict->Find(key) : nullptr);
  }
  const JsonValue* AcroForm() const {
    const JsonValue* trailer = objects ? objects->Find("trailer") : nullptr;
    return Get(Get(trailer ? trailer->Find("value") : nullptr, "/Root"), "/AcroForm");
  }

  bool ok = false;
  JsonValue root;
  const JsonValue* objects = nullptr;
};

TEST(FormFontObjects, RlFormHelvIsFoundByTagNameAndCharset) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form);
  EXPECT_EQ(Tags(doc.form.Get()), std::vector<std::string>{"Helv"});
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);

  PdfRef<IPdfFormFont> byTag(doc.form->GetFormFontByNameTag(Bytes("Helv").Get()));
  EXPECT_EQ(BaseFontOf(byTag.Get()), "Helvetica");
  PdfRef<IPdfFormFont> byName(doc.form->GetFormFontByFontName(Bytes("Helvetica").Get()));
  EXPECT_EQ(TagOf(byName.Get()), "Helv");
  PdfRef<IPdfFormFont> native(doc.form->GetNativeFormFont());
  EXPECT_EQ(TagOf(native.Get()), "Helv");
  PdfRef<IPdfFontObject> defaultFont(doc.form->GetDefaultFormFont());
  ASSERT_TRUE(defaultFont);
  EXPECT_EQ(Text(defaultFont->GetBaseFont()), "Helvetica");

  // Lookups that find nothing: the tag asked for stays, the font is none.
  PdfRef<IPdfFormFont> missing(doc.form->GetFormFontByNameTag(Bytes("Nope").Get()));
  ASSERT_TRUE(missing);
  EXPECT_EQ(TagOf(missing.Get()), "Nope");
  PdfRef<IPdfFontObject> none(missing->GetFont());
  EXPECT_FALSE(none);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  PdfRef<IPdfFormFont> cjk(doc.form->GetNativeFormFontByCharset(128));
  EXPECT_EQ(TagOf(cjk.Get()), "");
  // Adding a native font adds nothing the platform does not have.
  PdfRef<IPdfFormFont> addedCjk(doc.form->AddNativeFormFontByCharset(128));
  EXPECT_EQ(BaseFontOf(addedCjk.Get()), "");
  PdfRef<IPdfFormFont> addedAnsi(doc.form->AddNativeFormFont());
  EXPECT_EQ(TagOf(addedAnsi.Get()), "Helv");
  EXPECT_EQ(Tags(doc.form.Get()), std::vector<std::string>{"Helv"});
}

TEST(FormFontObjects, StandardFontAddedMadeDefaultAndRemoved) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form);
  PdfRef<IPdfFontObject> courier(doc.form->AddStandardFont(Bytes("Courier").Get()));
  ASSERT_TRUE(courier) << std::hex << GetPdfLastError();
  EXPECT_EQ(Text(courier->GetBaseFont()), "Courier");
  PdfRef<IPdfFormFont> added(doc.form->AddFormFont(courier.Get()));
  EXPECT_EQ(TagOf(added.Get()), "F1");
  // Adding it again keeps its tag; finding it gives the tag.
  PdfRef<IPdfFormFont> again(doc.form->AddFormFont(courier.Get()));
  EXPECT_EQ(TagOf(again.Get()), "F1");
  PdfRef<IPdfFormFont> found(doc.form->FindFormFont(courier.Get()));
  EXPECT_EQ(TagOf(found.Get()), "F1");
  EXPECT_EQ(Tags(doc.form.Get()), (std::vector<std::string>{"Helv", "F1"}));

  ASSERT_TRUE(doc.form->SetDefaultFormFont(courier.Get()));
  PdfRef<IPdfFontObject> defaultFont(doc.form->GetDefaultFormFont());
  ASSERT_TRUE(defaultFont);
  EXPECT_EQ(Text(defaultFont->GetBaseFont()), "Courier");

  // The font objects stay usable after the form object is gone.
  PdfRef<IPdfFormFont> entry(doc.form->GetFormFontByNameTag(Bytes("F1").Get()));
  const std::string saved = doc.SaveTo("form-fonts.pdf");
  QpdfObjects qpdf(saved);
  ASSERT_TRUE(qpdf.ok);
  const JsonValue* acroform = qpdf.AcroForm();
  ASSERT_TRUE(acroform);
  const JsonValue* fonts = qpdf.Get(qpdf.Get(acroform, "/DR"), "/Font");
  ASSERT_TRUE(fonts);
  const JsonValue* f1 = qpdf.Get(fonts, "/F1");
  ASSERT_TRUE(f1);
  ASSERT_TRUE(f1->Find("/BaseFont"));
  EXPECT_EQ(f1->Find("/BaseFont")->text, "/Courier");
  ASSERT_TRUE(acroform->Find("/DA"));
  EXPECT_EQ(acroform->Find("/DA")->text.rfind("u:/F1 ", 0), 0u) << acroform->Find("/DA")->text;

  // Removal by the entry's font and tag: Courier leaves DR.
  ASSERT_TRUE(doc.form->RemoveFormFont(entry.Get()));
  EXPECT_EQ(Tags(doc.form.Get()), std::vector<std::string>{"Helv"});
  PdfRef<IPdfFormFont> gone(doc.form->FindFormFont(courier.Get()));
  EXPECT_EQ(TagOf(gone.Get()), "");
  EXPECT_EQ(Text(courier->GetBaseFont()), "Courier");
}

TEST(FormFontObjects, FontsWithoutAForm) {
  // lo-report has no AcroForm: the list is empty, and adding a font makes
  // AcroForm and DR.
  HostDocument doc(CorpusBytes("lo-report.pdf"));
  ASSERT_TRUE(doc.form);
  PdfRef<IPdfFormFontList> empty(doc.form->GetFormFonts());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_FALSE(doc.form->GetDefaultFormFont());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // No system or native fonts on this platform: no font, no error.
  EXPECT_FALSE(doc.form->AddSystemDefaultFont());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_FALSE(doc.form->AddSystemFontA(Bytes("Arial").Get(), 0));
  EXPECT_FALSE(doc.form->AddNativeFont(0));
  EXPECT_FALSE(doc.form->AddStandardFont(Bytes("").Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);

  PdfRef<IPdfFontObject> dingbats(doc.form->AddStandardFont(Bytes("ZapfDingbats").Get()));
  ASSERT_TRUE(dingbats);
  PdfRef<IPdfFormFont> added(doc.form->AddFormFont(dingbats.Get()));
  EXPECT_EQ(TagOf(added.Get()), "ZaDb");
  PdfRef<IPdfFormFontList> list(doc.form->GetFormFonts());
  ASSERT_EQ(list->GetCount(), 1u);
  // Both ends of the list and the place comparisons.
  PdfRef<IPdfFormFontEnumerator> front(list->CreateEnumerator());
  PdfRef<IPdfFormFontEnumerator> back(list->CreateEnumeratorAtEnd());
  EXPECT_FALSE(front->GetCurrent());
  ASSERT_TRUE(back->MovePrevious());
  ASSERT_TRUE(front->MoveNext());
  EXPECT_TRUE(front->IsSamePosition(back.Get()));
  PdfRef<IPdfFormFont> current(back->GetCurrent());
  EXPECT_EQ(BaseFontOf(current.Get()), "ZapfDingbats");
  EXPECT_FALSE(front->MoveNext());
  EXPECT_FALSE(front->IsSamePosition(back.Get()));
  PdfRef<IPdfFormFontEnumerator> copy(back->Clone());
  EXPECT_TRUE(copy->IsSamePosition(back.Get()));

  const std::string saved = doc.SaveTo("form-fonts-new.pdf");
  QpdfObjects qpdf(saved);
  const JsonValue* fonts = qpdf.Get(qpdf.Get(qpdf.AcroForm(), "/DR"), "/Font");
  ASSERT_TRUE(fonts);
  const JsonValue* zadb = qpdf.Get(fonts, "/ZaDb");
  ASSERT_TRUE(zadb && zadb->Find("/BaseFont"));
  EXPECT_EQ(zadb->Find("/BaseFont")->text, "/ZapfDingbats");
}

TEST(FormFontObjects, NullArgumentsAreRefused) {
  HostDocument doc(CorpusBytes("rl-form.pdf"));
  ASSERT_TRUE(doc.form);
  IPdfForm* form = doc.form.Get();
  // Each call returns null or false with 0x80004003.
  const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"AddSystemFont", [&] { return PdfRef<IPdfFontObject>(form->AddSystemFont(nullptr, 0)).Get() != nullptr; }},
      {"AddSystemFontA", [&] { return PdfRef<IPdfFontObject>(form->AddSystemFontA(nullptr, 0)).Get() != nullptr; }},
      {"AddStandardFont", [&] { return PdfRef<IPdfFontObject>(form->AddStandardFont(nullptr)).Get() != nullptr; }},
      {"AddFormFont", [&] { return PdfRef<IPdfFormFont>(form->AddFormFont(nullptr)).Get() != nullptr; }},
      {"GetFormFontByNameTag",
       [&] { return PdfRef<IPdfFormFont>(form->GetFormFontByNameTag(nullptr)).Get() != nullptr; }},
      {"GetFormFontByFontName",
       [&] { return PdfRef<IPdfFormFont>(form->GetFormFontByFontName(nullptr)).Get() != nullptr; }},
      {"FindFormFont", [&] { return PdfRef<IPdfFormFont>(form->FindFormFont(nullptr)).Get() != nullptr; }},
      {"RemoveFormFont", [&] { return form->RemoveFormFont(nullptr); }},
      {"SetDefaultFormFont", [&] { return form->SetDefaultFormFont(nullptr); }},
  };
  for (const auto& [name, call] : cases) {
    EXPECT_FALSE(call()) << name;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer) << name;
  }
  // An object that is no font of the library adds nothing.
  PdfRef<IPdfByteString> notAFont = Bytes("x");
  PdfRef<IPdfFormFont> entry(form->AddFormFont(notAFont.Get()));
  EXPECT_EQ(TagOf(entry.Get()), "");
  EXPECT_EQ(Tags(form), std::vector<std::string>{"Helv"});
}

}  // namespace
