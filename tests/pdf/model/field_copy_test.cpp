// Form fields travel with their widgets: pages of rl-form copied into
// other documents keep their fields as fields of the destination form (as
// qpdf reads the result), fields of the same name are joined, options are
// merged, fonts and appearance streams are copied once, signatures are
// not copied twice, and controls leave with their page.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/model/document_form_access.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/field_copier.h"
#include "pdf/model/page_copier.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/object_fixture.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// qpdf's fields, one line per widget: full name, type, value, default
// value, choices, appearance state and page; sorted.
std::vector<std::string> QpdfFields(const std::string& path, bool cached, bool* needAppearances = nullptr) {
  const std::vector<std::string> argv = {"qpdf", "--json=2", "--json-key=acroform", path};
  const auto result = cached ? vantrel::testing::RunTool(argv) : vantrel::testing::RunToolUncached(argv);
  JsonValue root;
  std::vector<std::string> lines;
  if (!pdfium_test::ParseJson(result.output, &root)) return lines;
  const JsonValue* form = root.Find("acroform");
  if (!form) return lines;
  if (needAppearances && form->Find("needappearances")) *needAppearances = form->Find("needappearances")->boolean;
  auto text = [](const JsonValue* value) { return value ? model_test::JsonText(value) : std::string("-"); };
  for (const JsonValue& field : form->Find("fields")->items) {
    lines.push_back(text(field.Find("fullname")) + " " + text(field.Find("fieldtype")) + " " +
                    text(field.Find("value")) + " " + text(field.Find("defaultvalue")) + " " +
                    text(field.Find("choices")) + " " + text(field.Find("annotation")->Find("appearancestate")) +
                    " @" + text(field.Find("pageposfrom1")));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string SaveScratch(CEngineDocument& document, const std::string& name) {
  std::vector<uint8_t> bytes;
  EXPECT_NE(model_test::SaveToBytes(document, &bytes, false, true, true), 0);
  const std::string path = model_test::ScratchFile(name, bytes);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  return path;
}

// Indirect objects of `document` whose dictionary has Type Font.
int CountFonts(CEngineDocument& document) {
  int fonts = 0;
  CPdfiumDocument* pdf = document.GetPdfDocument();
  for (uint32_t n = 1; n <= pdf->GetLastObjNum(); ++n) {
    const CPdfiumObject* object = pdf->GetOrParseIndirectObject(n);
    if (object && object->GetDict() && object->GetDict()->GetNameFor("Type") == "Font") ++fonts;
  }
  return fonts;
}

// rl-form's page appended to a new document.
struct FormCopy {
  CEngineDocument source;
  CEngineDocument destination;
  void Make() {
    ASSERT_EQ(model_test::LoadCorpus(source, "rl-form.pdf"), 0);
    destination.CreateNew();
    ASSERT_EQ(destination.AppendPage(source.GetPage(0).get()), 1);
  }
};

TEST(FieldCopyTest, CopiedFormPageKeepsItsFieldsInTheDestinationForm) {
  FormCopy copy;
  copy.Make();
  CEngineDocument& source = copy.source;
  CEngineDocument& destination = copy.destination;

  // The destination's own form sees every field with its widgets.
  CPdfiumInterForm form(destination.GetPdfDocument(), false);
  std::vector<std::wstring> names;
  for (const CPdfiumWideString& name : form.GetAllFieldNames()) names.push_back(name.ToStdWString());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"agree", L"colours", L"comments", L"country", L"email", L"name",
                                              L"plan"}));
  const CPdfiumDictionary* page = destination.GetPdfDocument()->GetPageDictionary(0);
  EXPECT_EQ(form.GetControlsOfPage(page).size(), 9u);
  // The page carries MediaBox, Resources and Rotate itself.
  const CPdfiumDictionary* original = source.GetPdfDocument()->GetPageDictionary(0);
  EXPECT_EQ(model_test::ObjectText(page->GetObjectFor("MediaBox")),
            model_test::ObjectText(original->GetObjectFor("MediaBox")));
  EXPECT_EQ(page->GetIntegerFor("Rotate"), original->GetIntegerFor("Rotate"));
  ASSERT_TRUE(page->GetDictFor("Resources"));
  EXPECT_EQ(page->GetDictFor("Resources")->GetDictFor("Font")->GetCount(), 2u);
  EXPECT_TRUE(page->KeyExist("Rotate"));

  const std::string path = SaveScratch(destination, "form-copy.pdf");
  bool needAppearances = false;
  EXPECT_EQ(QpdfFields(path, false, &needAppearances),
            QpdfFields(vantrel::testing::CorpusPath("rl-form.pdf"), true));
  // The radio group's three widgets form one field again.
  EXPECT_TRUE(needAppearances);
  // One copy of each font of the source (the page's two, the Helvetica
  // objects of the appearance streams and of the default resources), and
  // the Helvetica the new form's default resources start with.
  EXPECT_EQ(CountFonts(destination), CountFonts(source) + 1);
  // The page's text survives; viewers may add the glyphs of regenerated
  // check and radio appearances.
  std::istringstream expected(
      vantrel::testing::RunTool({"pdftotext", vantrel::testing::CorpusPath("rl-form.pdf"), "-"}).output);
  const std::string copied = vantrel::testing::RunToolUncached({"pdftotext", path, "-"}).output;
  size_t at = 0;
  for (std::string line; std::getline(expected, line);) {
    if (line.empty()) continue;
    at = copied.find(line, at);
    ASSERT_NE(at, std::string::npos) << line;
  }
}

TEST(FieldCopyTest, FieldsOfTheSameNameAreJoined) {
  CEngineDocument source;
  ASSERT_EQ(model_test::LoadCorpus(source, "rl-form.pdf"), 0);
  CEngineDocument destination;
  ASSERT_EQ(model_test::LoadCorpus(destination, "rl-form.pdf"), 0);
  ASSERT_EQ(destination.AppendPage(source.GetPage(0).get()), 2);
  CPdfiumInterForm form(destination.GetPdfDocument(), false);
  EXPECT_EQ(form.CountFields(), 7u);
  for (size_t i = 0; i < form.CountFields(); ++i) {
    const CPdfiumFormField* field = form.GetField(i);
    const size_t expected = field->GetFullName() == L"plan" ? 6u : 2u;
    EXPECT_EQ(field->CountControls(), expected) << field->GetFullName().ToUTF8().AsView();
  }
  bool needAppearances = false;
  const std::vector<std::string> fields = QpdfFields(SaveScratch(destination, "joined.pdf"), false, &needAppearances);
  EXPECT_TRUE(needAppearances);
  EXPECT_EQ(fields.size(), 18u);
  // Both copies of "country" keep one set of options.
  for (const std::string& line : fields) {
    if (line.rfind("u:country", 0) == 0) {
      EXPECT_NE(line.find("[u:France u:Germany u:Japan u:Korea]"), std::string::npos);
    }
  }
}

// A document with one combo box "pick" and one text field "note" whose DA
// names a font of the default resources by its own tag.
std::string ChoiceFile(const std::string& options) {
  return model_test::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R /AcroForm 5 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 6 0 R] >>",
                                  "<< /Type /Annot /Subtype /Widget /FT /Ch /Ff 131072 /T (pick) /Opt " + options +
                                      " /V (b) /Rect [0 0 50 10] /P 3 0 R /MK << /BG [1 0 0] /R 90 >> >>",
                                  "<< /Fields [4 0 R 6 0 R] /DR << /Font << /Ff9 7 0 R >> >> >>",
                                  "<< /Type /Annot /Subtype /Widget /FT /Tx /T (note) /V (hello) /DA (/Ff9 12 Tf 0 g) "
                                  "/Rect [0 20 50 30] /P 3 0 R /MaxLen 8 >>",
                                  "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
                              })
      .bytes;
}

TEST(FieldCopyTest, ChoiceOptionsAreMergedAndTheFontNamedByItsNewTag) {
  struct Case {
    const char* destinationOptions;
    const char* sourceOptions;
    int expected;  // options of the destination field afterwards
  };
  const Case cases[] = {
      {"[(a) (b)]", "[(a) (b)]", 2},
      {"[[(a) (A)] (b)]", "[[(a) (A)] [(b) (Bee)]]", 3},
      {"[(x)]", "[(a) (b)]", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sourceOptions);
    CEngineDocument destination;
    ASSERT_EQ(model_test::LoadBytes(destination, ChoiceFile(c.destinationOptions)), 0);
    CEngineDocument source;
    ASSERT_EQ(model_test::LoadBytes(source, ChoiceFile(c.sourceOptions)), 0);
    ASSERT_EQ(destination.AppendPage(source.GetPage(0).get()), 2);
    CPdfiumInterForm form(destination.GetPdfDocument(), false);
    ASSERT_EQ(form.CountFields(), 2u);
    CPdfiumFormField* pick = form.GetField(0, L"pick");
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->CountOptions(), c.expected);
    EXPECT_EQ(pick->CountControls(), 2u);
    const CPdfiumDictionary* widget = pick->GetControl(1)->GetWidget();
    EXPECT_EQ(model_test::ObjectText(widget->GetDictFor("MK")->GetObjectFor("BG")), "[1 0 0]");
    EXPECT_EQ(widget->GetDictFor("MK")->GetIntegerFor("R"), 90);
    EXPECT_EQ(widget->GetDictFor("P"), destination.GetPdfDocument()->GetPageDictionary(1));

    // The text widget's DA keeps size 12 under the tag the destination
    // form gave the copied font.
    CPdfiumFormField* note = form.GetField(0, L"note");
    ASSERT_TRUE(note && note->CountControls() == 2);
    const CPdfiumDefaultAppearance da = note->GetControl(1)->GetDefaultAppearance();
    EXPECT_FLOAT_EQ(da.GetFontSize(), 12.0f);
    CPdfiumFont* font = form.GetFormFont(da.GetFontName());
    ASSERT_TRUE(font) << da.GetString().AsView();
    EXPECT_EQ(font->GetBaseFontName(), "Courier");
    EXPECT_NE(da.GetFontName(), "Ff9");
    EXPECT_EQ(note->GetMaxLen(), 8);
    EXPECT_EQ(note->GetValue(), L"hello");
  }
}

// One page with a signature field "sig" (signed when `signed_`) and a
// radio group.
std::string SignatureFile(bool signed_) {
  const std::string value = signed_ ? " /V 7 0 R" : "";
  return model_test::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R /AcroForm 5 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>",
                                  "<< /Type /Annot /Subtype /Widget /FT /Sig /T (sig) /Rect [0 0 50 10] /P 3 0 R" +
                                      value + " >>",
                                  "<< /Fields [4 0 R] /SigFlags 3 >>",
                                  "<< >>",
                                  "<< /Type /Sig /Filter /Adobe.PPKLite /Contents <00> >>",
                              })
      .bytes;
}

TEST(FieldCopyTest, SignaturesAreNotCopiedTwice) {
  // A signed signature stays out; its page has no Annots left.
  {
    CEngineDocument destination;
    destination.CreateNew();
    CEngineDocument source;
    ASSERT_EQ(model_test::LoadBytes(source, SignatureFile(true)), 0);
    ASSERT_EQ(destination.AppendPage(source.GetPage(0).get()), 1);
    EXPECT_FALSE(destination.GetPdfDocument()->GetPageDictionary(0)->KeyExist("Annots"));
  }
  // An unsigned one is copied once; a second copy of its name is dropped.
  CEngineDocument destination;
  destination.CreateNew();
  CEngineDocument source;
  ASSERT_EQ(model_test::LoadBytes(source, SignatureFile(false)), 0);
  ASSERT_EQ(destination.AppendPage(source.GetPage(0).get()), 1);
  ASSERT_EQ(destination.AppendPage(source.GetPage(0).get()), 2);
  EXPECT_TRUE(destination.GetPdfDocument()->GetPageDictionary(0)->KeyExist("Annots"));
  EXPECT_FALSE(destination.GetPdfDocument()->GetPageDictionary(1)->KeyExist("Annots"));
  CPdfiumInterForm form(destination.GetPdfDocument(), false);
  EXPECT_EQ(form.CountFields(), 1u);

  // The copier's signature helpers.
  CEngineDocument signedSource;
  ASSERT_EQ(model_test::LoadBytes(signedSource, SignatureFile(true)), 0);
  CPageCopier copier;
  copier.Init(&destination, nullptr, &signedSource);
  copier.ReadSignatureFlags();
  EXPECT_TRUE(copier.AreSignaturesLocked());
  CPdfiumDocument* pdf = signedSource.GetPdfDocument();
  EXPECT_TRUE(copier.IsSignedSignatureWidget(pdf->GetOrParseIndirectObject(4)->AsDictionary()));
  EXPECT_TRUE(copier.IsSignedSignatureWidget(pdf->GetOrParseIndirectObject(7)->AsDictionary()));
  EXPECT_FALSE(copier.IsSignedSignatureWidget(pdf->GetOrParseIndirectObject(6)->AsDictionary()));
  EXPECT_TRUE(IsSignatureWidget(pdf->GetOrParseIndirectObject(4)->AsDictionary()));
  EXPECT_TRUE(IsWidgetAnnotation(pdf->GetOrParseIndirectObject(4)->AsDictionary()));
  EXPECT_FALSE(IsSignatureWidget(nullptr));
}

TEST(FieldCopyTest, RadioStatesAndConflicts) {
  FormCopy copy;
  copy.Make();
  CEngineDocument& source = copy.source;
  CEngineDocument& destination = copy.destination;
  CPdfiumInterForm form(destination.GetPdfDocument(), false);
  CPdfiumFormField* plan = form.GetField(0, L"plan");
  ASSERT_TRUE(plan && plan->CountControls() == 3);
  std::vector<std::string> states;
  for (size_t i = 0; i < plan->CountControls(); ++i) {
    states.push_back(std::string(plan->GetControl(i)->GetWidget()->GetNameFor("AS").AsView()));
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Off", "pro", "Off"}));
  EXPECT_EQ(plan->GetValue(), L"pro");

  // A destination whose "agree" is a text field conflicts with the
  // source's check box of that name.
  CEngineDocument other;
  other.CreateNew();
  CDocumentFormAccess access(&other);
  ASSERT_TRUE(access.Get()->CreateField(PdfiumFieldCode::kText, L"agree"));
  CPageCopier copier;
  copier.Init(&other, access.Get(), &source);
  EXPECT_TRUE(copier.CollectConflictingFields(&source));
  CPdfiumDictionary* sourcePage = source.GetPdfDocument()->GetPageDictionary(0);
  copier.CollectConflictingControls(sourcePage, 1);
  auto widgetCopy = std::make_unique<CPdfiumDictionary>();
  widgetCopy->SetNewFor<CPdfiumDictionary>("Parent");
  CPdfiumDictionary* agreeWidget = source.GetPdfDocument()->GetOrParseIndirectObject(17)->AsDictionary();
  copier.DetachConflictingWidget(widgetCopy.get(), agreeWidget);
  // rl-form's check box is merged with its field (no Parent): nothing to do.
  EXPECT_TRUE(widgetCopy->KeyExist("Parent"));
  // Copying the page keeps the text field and leaves the check box out.
  ASSERT_TRUE(copier.CopyPage(0, 0));
  EXPECT_EQ(access.Get()->GetField(0, L"agree")->GetType(), PdfiumFieldType::kText);
}

TEST(FieldCopyTest, PageDeletionTakesItsControls) {
  CEngineDocument source;
  ASSERT_EQ(model_test::LoadCorpus(source, "rl-form.pdf"), 0);
  CEngineDocument destination;
  ASSERT_EQ(model_test::LoadCorpus(destination, "rl-links-outline.pdf"), 0);
  ASSERT_GT(destination.AppendPage(source.GetPage(0).get()), 0);
  CDocumentFormAccess access(&destination);
  CPageCopier copier;
  copier.Init(&destination, access.Get(), nullptr);
  EXPECT_EQ(access.Get()->GetControlsOfPage(destination.GetPdfDocument()->GetPageDictionary(5)).size(), 9u);
  EXPECT_EQ(copier.DeletePage(5), 1);
  EXPECT_EQ(destination.GetPdfDocument()->GetPageCount(), 5);
  for (size_t i = 0; i < access.Get()->CountFields(); ++i) EXPECT_EQ(access.Get()->GetField(i)->CountControls(), 0u);
  EXPECT_EQ(copier.DeletePage(5), 0);
}

TEST(FieldCopyTest, RegistrationHelpers) {
  // A widget that the form's Fields do not list joins its field.
  const std::string bytes = model_test::BuildPdf({
                                                     "<< /Type /Catalog /Pages 2 0 R /AcroForm 5 0 R >>",
                                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] "
                                                     "/Annots [4 0 R] >>",
                                                     "<< /Type /Annot /Subtype /Widget /Parent 6 0 R "
                                                     "/Rect [0 0 50 10] /P 3 0 R >>",
                                                     "<< /Fields [] >>",
                                                     "<< /FT /Tx /T (loose) /Kids [4 0 R] /Parent 7 0 R >>",
                                                     "<< /T (group) /Kids [6 0 R] >>",
                                                 })
                                .bytes;
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, bytes), 0);
  CPdfiumDocument* pdf = document.GetPdfDocument();
  CPdfiumDictionary* widget = pdf->GetOrParseIndirectObject(4)->AsDictionary();
  EXPECT_EQ(FindFieldDictionary(widget), pdf->GetOrParseIndirectObject(6));
  EXPECT_EQ(FindInheritableFieldAttribute(widget, "T")->GetUnicodeText(), L"loose");
  EXPECT_FALSE(FindInheritableFieldAttribute(widget, "V"));
  CPdfiumInterForm form(pdf, false);
  CPdfiumFormControl* control = RegisterFieldWidget(&form, FindFieldDictionary(widget), widget);
  ASSERT_TRUE(control);
  EXPECT_EQ(control->GetField()->GetFullName(), L"group.loose");
  EXPECT_FALSE(RegisterFieldWidget(&form, pdf->GetOrParseIndirectObject(7)->AsDictionary(), widget));

  // Controls whose widget no page lists go.
  RegisterPageFieldWidgets(&document, 0);
  pdf->GetPageDictionary(0)->RemoveFor("Annots");
  RemoveControlsWithoutPage(&document);
  CPdfiumInterForm after(pdf, false);
  for (size_t i = 0; i < after.CountFields(); ++i) EXPECT_EQ(after.GetField(i)->CountControls(), 0u);
}

}  // namespace
