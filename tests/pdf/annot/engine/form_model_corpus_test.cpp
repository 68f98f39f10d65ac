/*
 * Runs the form model on real files. One test compares the records with what qpdf reports for the
 * same form; others set values, save, reopen and read them again, with qpdf and pdftotext as
 * outside judges. The last group feeds damaged and mutated files through loading and reading,
 * where the point is to get through without a crash. Loading a second document replaces the first,
 * so a test must fetch the model and its fields again afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/model/engine_page.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/annot/engine/form_fixture.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace form_test {
namespace {

using pdfium_test::JsonValue;
using FormCorpusTest = FormTest;

std::string Utf8(const CPdfiumWideString& text) { return text.ToUTF8().ToStdString(); }

// qpdf writes strings as "u:text" and names as "/name".
std::string QpdfText(const JsonValue* value) {
  // A missing key and a value of another kind both give an empty text, which is also what the
  // model returns for an entry that is not there.
  if (!value || value->kind != JsonValue::Kind::kString) return "";
  const std::string& text = value->text;
  if (text.rfind("u:", 0) == 0) return text.substr(2);
  if (text.rfind("/", 0) == 0) return text.substr(1);
  return text;
}

uint32_t ObjectNumber(const JsonValue* value) {
  // The parse stops at the first character that is not a digit, so "12 0 R" gives 12. Anything but
  // a string gives 0.
  return value && value->kind == JsonValue::Kind::kString ? static_cast<uint32_t>(std::stoul(value->text)) : 0;
}

// Maps qpdf's description to the model's type codes. The flag 0x20000 is Combo and splits choice
// fields into combo boxes (4) and list boxes (5); a button that is neither radio nor check box
// counts as a push button (1).
int CodeOfQpdfField(const JsonValue& field) {
  const JsonValue* checkbox = field.Find("ischeckbox");
  const JsonValue* radio = field.Find("isradiobutton");
  const std::string type = QpdfText(field.Find("fieldtype"));
  const int flags = std::stoi(field.Find("fieldflags")->text);
  if (type == "Tx") return 6;
  if (type == "Ch") return (flags & 0x20000) ? 4 : 5;
  if (type == "Sig") return 7;
  if (radio && radio->boolean) return 3;
  if (checkbox && checkbox->boolean) return 2;
  return 1;
}

TEST_F(FormCorpusTest, RlFormRecordsMatchQpdf) {
  const std::string path = vantrel::testing::CorpusPath("rl-form.pdf");
  const auto result = vantrel::testing::RunTool({"qpdf", "--json=2", "--json-key=acroform", path});
  JsonValue json;
  ASSERT_TRUE(pdfium_test::ParseJson(result.output, &json));
  const JsonValue* fields = json.Find("acroform") ? json.Find("acroform")->Find("fields") : nullptr;
  ASSERT_NE(fields, nullptr);
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  CFormModel* model = Model();
  ASSERT_NE(model, nullptr);

  size_t widgets = 0;
  // qpdf lists an entry for each widget, while the model has one record for a field with several
  // widgets, so the controls are counted and not the records.
  for (const auto& record : model->GetFields()) widgets += record->GetFieldControls().size();
  EXPECT_EQ(widgets, fields->items.size());
  for (const JsonValue& field : fields->items) {
    const uint32_t widgetNumber = ObjectNumber(field.Find("annotation")->Find("object"));
    SCOPED_TRACE(widgetNumber);
    auto record = model->FindFieldByWidget(Object(widgetNumber));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Utf8(record->GetFieldFullName()), QpdfText(field.Find("fullname")));
    EXPECT_EQ(record->GetFieldType(), CodeOfQpdfField(field));
    EXPECT_EQ(record->GetFieldFlags(), static_cast<uint32_t>(std::stoul(field.Find("fieldflags")->text)));
    EXPECT_EQ(Utf8(record->GetFieldValue()), QpdfText(field.Find("value")));
    // qpdf falls back to the full name when there is no TU.
    const CPdfiumWideString alternate = record->GetFieldAlternateName();
    EXPECT_EQ(Utf8(alternate.IsEmpty() ? record->GetFieldFullName() : alternate),
              QpdfText(field.Find("alternativename")));
    // A null parent means that field and widget share one object, so the entry's own number is the
    // field's. Otherwise the parent is the field.
    const uint32_t fieldNumber = ObjectNumber(field.Find("parent")->kind == JsonValue::Kind::kNull
                                                  ? field.Find("object")
                                                  : field.Find("parent"));
    EXPECT_EQ(record->GetFieldObjNum(), fieldNumber);
    auto control = record->FindControlOfWidget(Object(widgetNumber));
    ASSERT_NE(control, nullptr);
    // Types 2 and 3 are check boxes and radio buttons. A control is checked exactly when the
    // widget's current appearance state is its on-state.
    if (record->GetFieldType() == 2 || record->GetFieldType() == 3) {
      EXPECT_EQ(control->IsControlChecked(), QpdfText(field.Find("annotation")->Find("appearancestate")) ==
                                                 control->GetControlOnStateName().ToStdString());
    }
  }
}

// Values set, saved with NeedAppearances, reopened (the page's annotation
// list regenerates the widgets), NeedAppearances cleared, saved again: the
// page text shows the values and the fields hold them.
TEST_F(FormCorpusTest, RlFormValuesSurviveSaveAndShowInThePageText) {
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  CFormModel* model = Model();
  ASSERT_NE(model, nullptr);
  model->FindFieldsByName(L"name").at(0)->SetFieldValue(L"Ada Lovelace");
  model->FindFieldsByName(L"plan").at(0)->SetFieldValue(L"basic");
  model->FindFieldsByName(L"country").at(0)->SetFieldValue(L"Japan");
  auto colours = model->FindFieldsByName(L"colours").at(0);
  // A list box may have more than one item selected just when MultiSelect is set, so the flag
  // comes before the two indices.
  colours->SetFieldFlag(pdfium_field_flags::kMultiSelect, true);
  colours->SetSelectedIndices({1, 2});
  model->SetNeedAppearances(true);
  std::vector<uint8_t> first;
  ASSERT_NE(model_test::SaveToBytes(Document(), &first, false, true, false), 0);

  // This destroys the first document and with it what the model pointer refers to, so the model is
  // fetched again after the load.
  document_ = std::make_unique<CEngineDocument>();
  ASSERT_EQ(LoadFromBytes(first), 0);
  {
    // Asking for the annotation list is what regenerates the widgets, and it must happen while
    // NeedAppearances is still set. The block lets go of the page before the next save.
    std::shared_ptr<CEnginePage> page = Document().GetPage(0);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetAnnotList(), nullptr);
  }
  model = Model();
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->GetNeedAppearances());
  // Cleared before the second save, so a reader draws the appearances stored in the file and does
  // not build its own. The text found below then comes from the regenerated streams.
  model->SetNeedAppearances(false);
  std::vector<uint8_t> second;
  ASSERT_NE(model_test::SaveToBytes(Document(), &second, false, true, false), 0);
  const std::string saved = model_test::ScratchFile("rl-form-values.pdf", second);
  EXPECT_TRUE(model_test::QpdfCheck(saved));
  // The file is written by this very run, so an earlier result of the tool must not stand in for a
  // new one.
  const std::string text = vantrel::testing::RunToolUncached({"pdftotext", saved, "-"}).output;
  EXPECT_NE(text.find("Ada Lovelace"), std::string::npos) << text;
  EXPECT_NE(text.find("Japan"), std::string::npos) << text;

  document_ = std::make_unique<CEngineDocument>();
  ASSERT_EQ(LoadFromBytes(second), 0);
  model = Model();
  ASSERT_NE(model, nullptr);
  // The second file holds the values and the cleared flag together, so neither save dropped what
  // was set before it.
  EXPECT_FALSE(model->GetNeedAppearances());
  EXPECT_EQ(model->FindFieldsByName(L"name").at(0)->GetFieldValue(), L"Ada Lovelace");
  EXPECT_EQ(model->FindFieldsByName(L"plan").at(0)->GetFieldValue(), L"basic");
  EXPECT_EQ(model->FindFieldsByName(L"country").at(0)->GetFieldValue(), L"Japan");
  EXPECT_EQ(model->FindFieldsByName(L"colours").at(0)->GetSelectedIndices(), (std::vector<int>{1, 2}));
}

// The rich-text value: a short text is stored as a string, a longer one as
// a stream of the same encoding; both read back, survive a save that qpdf
// checks, and mark the form changed.
TEST_F(FormCorpusTest, RichValuesAreStringsOrStreamsByLength) {
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  CFormModel* model = Model();
  ASSERT_NE(model, nullptr);
  auto name = model->FindFieldsByName(L"name").at(0);
  auto email = model->FindFieldsByName(L"email").at(0);
  EXPECT_EQ(name->GetRichValue(), L"");
  const std::wstring shortText = L"<p>Ada</p>";
  // The short text has 10 characters and this one 115, which puts them on either side of the
  // length where a stream takes over. The dash lies outside Latin-1 and so tests the encoding too.
  const std::wstring longText = L"<body><p>Ada Lovelace \u2014 " + std::wstring(80, L'x') + L"</p></body>";
  ASSERT_TRUE(name->SetRichValue(CPdfiumWideString(shortText)));
  ASSERT_TRUE(email->SetRichValue(CPdfiumWideString(longText)));
  const CPdfiumObject* shortRv = name->GetFieldDict()->GetObjectFor("RV");
  const CPdfiumObject* longRv = email->GetFieldDict()->GetObjectFor("RV");
  ASSERT_TRUE(shortRv && longRv);
  EXPECT_TRUE(shortRv->GetDirect()->IsString());
  // Streams in a PDF are indirect objects, so the long value can be held just as a reference,
  // while the short one is a string.
  EXPECT_TRUE(longRv->IsReference());
  EXPECT_NE(longRv->GetDirect()->AsStream(), nullptr);
  EXPECT_EQ(name->GetRichValue(), shortText.c_str());
  EXPECT_EQ(email->GetRichValue(), longText.c_str());

  std::vector<uint8_t> saved;
  ASSERT_NE(model_test::SaveToBytes(Document(), &saved, false, true, false), 0);
  EXPECT_TRUE(model_test::QpdfCheck(model_test::ScratchFile("rl-form-rich.pdf", saved)));
  document_ = std::make_unique<CEngineDocument>();
  ASSERT_EQ(LoadFromBytes(saved), 0);
  model = Model();
  ASSERT_NE(model, nullptr);
  // Reading after the reload shows that both forms of storage decode to the same text from the
  // saved file.
  EXPECT_EQ(model->FindFieldsByName(L"name").at(0)->GetRichValue(), shortText.c_str());
  EXPECT_EQ(model->FindFieldsByName(L"email").at(0)->GetRichValue(), longText.c_str());
}

// Loading the form model of a file whose form needs no repair changes no
// object.
TEST_F(FormCorpusTest, LoadingASoundFormChangesNothing) {
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  // Cleared after loading, so that whatever the save finds modified comes from building the model
  // or from the two reads below.
  Document().ClearModifiedFlags();
  ASSERT_NE(Model(), nullptr);
  auto name = Model()->FindFieldsByName(L"name").at(0);
  (void)name->GetFieldAdditionalActions();
  (void)name->GetFieldValue();
  std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("rl-form.pdf"));
  std::vector<uint8_t> saved;
  // An incremental save keeps the original bytes and appends what changed, so the increment shows
  // whether anything was touched.
  ASSERT_NE(model_test::SaveToBytes(Document(), &saved, true, false, false), 0);
  // The increment holds a cross-reference section and no object.
  ASSERT_GE(saved.size(), original.size());
  const std::string appended(saved.begin() + static_cast<std::ptrdiff_t>(original.size()), saved.end());
  // An appended object would start with a header such as "12 0 obj". The space in the search keeps
  // endobj from matching.
  EXPECT_EQ(appended.find(" obj"), std::string::npos) << appended;
}

// The parameter is the name of a corpus file.
class FormDamage : public FormTest, public ::testing::WithParamInterface<std::string> {};

// A file that does not load or has no form ends the test early and counts as passed. For the
// others the reads themselves are the test, as their results are not compared with anything.
TEST_P(FormDamage, DamagedFilesGiveAModelOrNone) {
  if (LoadCorpusFile(GetParam()) != 0) return;
  CFormModel* model = Model();
  if (!model) return;
  CFormModel::FieldList all;
  model->GetAllFields(&all);
  for (const auto& field : all) {
    (void)field->GetFieldValue();
    (void)field->GetFieldFullName();
  }
  (void)model->FindFieldsByName(L"");
}

// Copies the names into strings, the type that the suite's parameter has.
std::vector<std::string> CorpusPdfs() {
  std::vector<std::string> names;
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) names.push_back(name);
  return names;
}

// gtest allows just letters, digits and underscores in a test's name, so the file name is
// converted.
INSTANTIATE_TEST_SUITE_P(Corpus, FormDamage, ::testing::ValuesIn(CorpusPdfs()),
                         [](const auto& info) { return model_test::ParamName(info.param); });

// Reads values, full names and export values and discards them: on a mutated file no particular
// result can be expected, but the code that follows its damaged references is made to run.
void WalkForm(CEngineDocument* document) {
  CFormModel* model = document->GetFormModel();
  if (!model) return;
  for (const auto& field : model->FindFieldsByName(L"")) {
    (void)field->GetFieldValue();
    (void)field->GetFieldFullName();
    for (const auto& control : field->GetFieldControls()) (void)control->GetControlExportValue();
  }
}

using FormMutation = FormTest;

TEST_F(FormMutation, MutatedFormsLoadCleanly) {
  int flips = 0;
  int truncations = 0;
  // Gives the numbers of flipped and truncated mutants, starting from 40 and 20.
  vantrel::testing::MutantCounts(40, 20, &flips, &truncations);
  const auto original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("rl-form.pdf"));
  for (const auto& mutant : vantrel::testing::MakeMutants(original, 53, flips, truncations)) {
    SCOPED_TRACE(mutant.description);
    // A new document for each mutant, so nothing left by one damaged file can affect the next.
    document_ = std::make_unique<CEngineDocument>();
    // Refusing a mutant is a proper outcome; the form is walked just when the load reports 0.
    if (LoadFromBytes(mutant.bytes) == 0) WalkForm(document_.get());
  }
}

// The same walk over mutants of the whole corpus, with smaller counts than for the single form
// above because they apply to many files.
TEST_F(FormMutation, MutatedCorpusFilesLoadTheirForm) {
  vantrel::testing::ForEachCorpusMutant(6, 3, [this](const std::string&, const vantrel::testing::Mutant& m) {
    // Replacing the fixture's document also frees the one from the previous mutant, so its
    // destruction is exercised as well.
    document_ = std::make_unique<CEngineDocument>();
    if (LoadFromBytes(m.bytes) == 0) WalkForm(document_.get());
  });
}

}  // namespace
}  // namespace form_test
