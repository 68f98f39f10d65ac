// The page steps of the widget lifecycle over the page annotation list:
// placing, removing, restoring and moving widgets, the control's annotation
// handle, MK and icon fit of a control, and the DA accessors of annotations.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/annot_mk_dict.h"
#include "pdf/annot/engine/da_string.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/icon_fit_dict.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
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
// The type number of a text field, the same value GetFieldType reports for a field with FT Tx.
constexpr int kText = 6;

// The object numbers of the page's Annots, in order.
std::vector<uint32_t> AnnotNumbers(CEnginePage* page) {
  std::vector<uint32_t> numbers;
  const CPdfiumArray* annots = page->GetPageDict()->GetArrayFor("Annots");
  // A page without Annots gives an empty list, because the null test is part of the loop
  // condition.
  for (size_t i = 0; annots && i < annots->GetCount(); ++i) {
    const CPdfiumDictionary* dict = annots->GetDictAt(i);
    // An entry that is no dictionary is recorded as 0 instead of being dropped, so a position in
    // the result is also a position in Annots.
    numbers.push_back(dict ? dict->GetObjNum() : 0);
  }
  return numbers;
}

// Full names of the fields qpdf finds in a saved file, with their widgets.
std::multiset<std::string> QpdfFieldNames(const std::string& path) {
  const auto result = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", path});
  JsonValue json;
  std::multiset<std::string> names;
  // Output that does not parse gives an empty set. A check for a count of 0 would then pass by
  // itself, so callers also need one that expects a name to be present.
  if (!pdfium_test::ParseJson(result.output, &json) || !json.Find("acroform")) return names;
  const JsonValue* fields = json.Find("acroform")->Find("fields");
  for (size_t i = 0; fields && i < fields->items.size(); ++i) {
    const JsonValue* name = fields->items[i].Find("fullname");
    // qpdf's JSON version 2 marks text strings with a leading u:, so u:name becomes name; rfind
    // with position 0 only tests the start. The multiset keeps repeats, which lets a count of 1
    // also rule out duplicates.
    if (name && name->kind == JsonValue::Kind::kString) names.insert(name->text.substr(name->text.rfind("u:", 0) == 0 ? 2 : 0));
  }
  return names;
}

using FormWidgetPagesTest = FormTest;

// On rl-form: a new field placed on page 1, the "name" widget removed and
// restored at its index, a text widget moved to a new field; the saved file
// is clean for qpdf and qpdf's field list shows each step.
TEST_F(FormWidgetPagesTest, PlaceRemoveRestoreAndMoveOnRlFormSaveClean) {
  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  CFormModel* model = Model();
  ASSERT_NE(model, nullptr);
  std::shared_ptr<CEnginePage> page = Document().GetPage(0);
  ASSERT_NE(page, nullptr);
  // Taken before any change. The new widget goes to the end, so the indexes found in this list
  // stay valid for the older widgets until one is removed.
  const std::vector<uint32_t> before = AnnotNumbers(page.get());

  // The index is read and written: -2 asks for the end of the list, and on return it holds the
  // place used, which is the old number of annotations.
  int32_t index = -2;
  auto created = model->CreateFieldOnPage(page.get(), &index, L"added", kText, false, 1);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(index, static_cast<int32_t>(before.size()));
  EXPECT_EQ(AnnotNumbers(page.get()).back(), created->GetControlWidgetObjNum());
  EXPECT_EQ(created->GetControlPageIndex(Document().GetPdfDocument()), 0);
  // The arguments run left, right, bottom, top, unlike the order of a PDF Rect array; this makes a
  // box 100 wide and 20 high.
  created->GetWidget()->SetRectFor("Rect", CPdfiumRect::FromLRBT(10, 110, 10, 30));

  auto name = model->FindFieldsByName(L"name").at(0)->GetFieldControls().at(0);
  const uint32_t nameNumber = name->GetControlWidgetObjNum();
  // If the widget is not listed, find returns the end and the index equals the size of the list,
  // which the next assertion rejects.
  const int32_t nameIndex =
      static_cast<int32_t>(std::find(before.begin(), before.end(), nameNumber) - before.begin());
  ASSERT_LT(nameIndex, static_cast<int32_t>(before.size()));
  // Fetched before the removal, because RestoreWidgetOnPage takes the dictionary and not the
  // control. The dictionary has to outlive its place on the page for this to work.
  CPdfiumDictionary* nameWidget = name->GetWidget();
  ASSERT_TRUE(model->RemoveFieldWidget(page.get(), name));
  std::vector<uint32_t> now = AnnotNumbers(page.get());
  EXPECT_EQ(std::count(now.begin(), now.end(), nameNumber), 0);
  EXPECT_TRUE(model->FindFieldsByName(L"name").empty());
  // Removing it again fails: it is no longer on the page.
  EXPECT_FALSE(model->RemoveFieldWidget(page.get(), name));

  // Passing the old index puts the widget back between its former neighbours, with its object
  // number unchanged; the value must come back as it went in.
  int32_t back = nameIndex;
  auto restored = model->RestoreWidgetOnPage(page.get(), &back, nameWidget);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(back, nameIndex);
  EXPECT_EQ(AnnotNumbers(page.get()).at(static_cast<size_t>(nameIndex)), nameNumber);
  ASSERT_EQ(model->FindFieldsByName(L"name").size(), 1u);

  auto country = model->FindFieldsByName(L"email");
  ASSERT_EQ(country.size(), 1u);
  auto emailControl = country[0]->GetFieldControls().at(0);
  const uint32_t emailNumber = emailControl->GetControlWidgetObjNum();
  // The move yields a new control whose widget has another object number, so later checks must use
  // the returned control; the old number disappears from Annots.
  auto moved = model->MoveWidgetToField(emailControl, L"contact");
  ASSERT_NE(moved, nullptr);
  now = AnnotNumbers(page.get());
  EXPECT_EQ(std::count(now.begin(), now.end(), emailNumber), 0);
  EXPECT_EQ(std::count(now.begin(), now.end(), moved->GetControlWidgetObjNum()), 1);
  EXPECT_EQ(moved->GetControlPageIndex(Document().GetPdfDocument()), 0);

  std::vector<uint8_t> saved;
  // Saving reports success with a non-zero value, the opposite of the load calls, where 0 is
  // success.
  ASSERT_NE(model_test::SaveToBytes(Document(), &saved, false, true, false), 0);
  const std::string path = model_test::ScratchFile("rl-form-widgets.pdf", saved);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  const std::multiset<std::string> names = QpdfFieldNames(path);
  EXPECT_EQ(names.count("added"), 1u);
  EXPECT_EQ(names.count("name"), 1u);
  EXPECT_EQ(names.count("contact"), 1u);
  // Moving the widget must leave no empty email field behind in the file.
  EXPECT_EQ(names.count("email"), 0u);
}

// Removing one of two widgets of a field keeps the other on its page at
// the same index, bound to the dictionary that carries it afterwards.
TEST_F(FormWidgetPagesTest, RemovingOneOfTwoWidgetsKeepsTheOtherListed) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R] >>",
                      "<< /T (a) /FT /Tx /Kids [6 0 R 7 0 R] >>",
                      "<< /Type /Annot /Subtype /Widget /Parent 5 0 R /Rect [0 0 10 10] /P 3 0 R >>",
                      "<< /Type /Annot /Subtype /Widget /Parent 5 0 R /Rect [20 0 30 10] /P 3 0 R >>"},
                     "6 0 R 7 0 R"),
            0);
  ASSERT_NE(Model(), nullptr);
  std::shared_ptr<CEnginePage> page = Document().GetPage(0);
  auto field = Model()->FindFieldsByName(L"a").at(0);
  ASSERT_EQ(field->GetFieldControls().size(), 2u);
  // Looked up by its dictionary and not by position, so the test does not depend on the order of
  // the control records.
  auto first = field->FindControlOfWidget(Object(6));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Model()->RemoveFieldWidget(page.get(), first));
  CPageAnnotList* list = page->GetAnnotList();
  ASSERT_EQ(list->GetAnnotCount(), 1);
  ASSERT_EQ(field->GetFieldControls().size(), 1u);
  // Compares the dictionaries themselves and not object numbers: the remaining widget may be
  // carried by another dictionary after the removal, and the page's handle and the field's control
  // must both have followed it.
  EXPECT_EQ(list->GetAnnotAt(0)->GetDict(), field->GetFieldControls()[0]->GetWidget());
  EXPECT_EQ(AnnotNumbers(page.get()).size(), 1u);
}

TEST_F(FormWidgetPagesTest, BadArgumentsFail) {
  // Object 5 is field and widget in one dictionary and is already listed on the page, so placing
  // it once more has to be refused.
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R", {"<< /Fields [5 0 R] >>",
                                         "<< /T (a) /FT /Tx /Subtype /Widget /Rect [0 0 1 1] /P 3 0 R >>"},
                     "5 0 R"),
            0);
  CFormModel* model = Model();
  ASSERT_NE(model, nullptr);
  std::shared_ptr<CEnginePage> page = Document().GetPage(0);
  auto control = model->FindFieldsByName(L"a").at(0)->GetFieldControls().at(0);
  int32_t index = 7;
  EXPECT_FALSE(model->PlaceWidgetOnPage(page.get(), &index, control, true));  // already listed
  EXPECT_FALSE(model->PlaceWidgetOnPage(nullptr, &index, control, true));
  EXPECT_FALSE(model->PlaceWidgetOnPage(page.get(), nullptr, control, true));
  EXPECT_FALSE(model->RemoveFieldWidget(page.get(), nullptr));
  EXPECT_FALSE(model->RemoveWidgetAnnotation(nullptr, control));
  EXPECT_EQ(model->RestoreWidgetOnPage(page.get(), &index, nullptr), nullptr);
  EXPECT_EQ(model->RestoreWidgetOnPage(page.get(), &index, Object(5)), nullptr);  // never removed
  // The page lists one annotation, so 99 is out of range; such an index makes the call fail and is
  // not moved to the end.
  index = 99;
  EXPECT_EQ(model->CreateFieldOnPage(page.get(), &index, L"b", kText, false, 1), nullptr);  // index outside
  EXPECT_FALSE(model->ReplaceWidgetAnnotation(page.get(), control, nullptr));
  // The refused calls must leave the page as it was, with the one widget listed once.
  EXPECT_EQ(AnnotNumbers(page.get()), (std::vector<uint32_t>{5}));
}

TEST_F(FormWidgetPagesTest, ControlHandleMkAndIconFit) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R", {"<< /Fields [5 0 R] >>",
                                         "<< /T (a) /FT /Btn /Ff 65536 /Subtype /Widget /Rect [0 0 1 1] "
                                         "/MK << /CA (Go) >> >>"},
                     "5 0 R"),
            0);
  CPdfiumObjectList* objects = Document().GetPdfDocument();
  auto control = Model()->FindFieldsByName(L"a").at(0)->GetFieldControls().at(0);
  // Without a list the control supplies a handle that it keeps, so a second call returns the same
  // pointer. With a page's list it returns the handle the list holds, so both sides work on one
  // object.
  CAnnotHandle* kept = control->GetControlAnnotHandle(nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(control->GetControlAnnotHandle(nullptr), kept);
  std::shared_ptr<CEnginePage> page = Document().GetPage(0);
  CAnnotHandle* listed = control->GetControlAnnotHandle(page->GetAnnotList());
  EXPECT_EQ(listed, page->GetAnnotList()->GetAnnotAt(0));

  // MK is present in the file, yet without an object list the result has no dictionary; callers
  // must test GetDict() before using it.
  EXPECT_EQ(control->GetControlMK(nullptr).GetDict(), nullptr);
  CAnnotMKDict mk = control->GetControlMK(objects);
  ASSERT_NE(mk.GetDict(), nullptr);
  EXPECT_EQ(mk.GetMKCaption("CA"), L"Go");

  // No IF: a new dictionary that only the setter attaches.
  CIconFitDict fit = control->GetControlIconFit(objects);
  ASSERT_NE(fit.GetDict(), nullptr);
  // Reading the icon fit must not change the widget, so the new dictionary stays outside MK even
  // after fit is edited, until SetControlIconFit is called.
  EXPECT_FALSE(control->GetWidget()->GetDictFor("MK")->KeyExist("IF"));
  fit.SetScaleMethod(2);
  control->SetControlIconFit(fit, objects);
  // Once IF exists, it can be read without an object list.
  EXPECT_EQ(control->GetControlIconFit(nullptr).GetScaleMethod(), 2);
  // The setter attaches the very dictionary that fit wraps and makes no copy, so later changes
  // through fit would reach the widget too.
  EXPECT_EQ(control->GetControlIconFit(nullptr).GetDict(), fit.GetDict());
}

// A widget serialised and pasted makes a field of a unique name on the
// page; a widget of another document's form is copied with the entries it
// inherits; a control of the same form is not copied. qpdf sees the fields.
TEST_F(FormWidgetPagesTest, PasteAndCopyFieldsOntoAPage) {
  // A second, separate load of the same file. It lives to the end of the test because plan and
  // name are controls of its form and are used as copy sources further down.
  auto source = std::make_unique<CEngineDocument>();
  ASSERT_EQ(model_test::LoadCorpus(*source, "rl-form.pdf"), 0);
  CFormModel* sourceModel = source->GetFormModel();
  ASSERT_NE(sourceModel, nullptr);
  auto plan = sourceModel->FindFieldsByName(L"plan").at(0)->GetFieldControls().at(1);
  auto name = sourceModel->FindFieldsByName(L"name").at(0)->GetFieldControls().at(0);

  ASSERT_EQ(LoadCorpusFile("rl-form.pdf"), 0);
  CFormModel* model = Model();
  std::shared_ptr<CEnginePage> page = Document().GetPage(0);
  // Counted before the paste; -2 appends, so this is the index the paste must report.
  const size_t listed = AnnotNumbers(page.get()).size();
  auto own = model->FindFieldsByName(L"name").at(0)->GetFieldControls().at(0);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(SaveAnnotToBuffer(own->GetControlAnnotHandle(page->GetAnnotList()), &bytes, &Document()));
  int32_t index = -2;
  auto pasted = model->PasteFieldOnPage(page.get(), &index, bytes.data(), bytes.size());
  ASSERT_NE(pasted, nullptr);
  // The form already has a field called name, so the pasted one gets the suffix _1 instead of
  // joining it.
  EXPECT_EQ(pasted->FindFieldRecordOfControl(model)->GetFieldFullName(), L"name_1");
  EXPECT_EQ(index, static_cast<int32_t>(listed));
  // Damaged bytes give nothing.
  std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  EXPECT_EQ(model->PasteFieldOnPage(page.get(), &index, cut.data(), cut.size()), nullptr);
  EXPECT_EQ(model->PasteFieldOnPage(page.get(), &index, nullptr, 0), nullptr);

  // Index 0 places the copy before the other annotations, which the check of the front entry
  // confirms.
  index = 0;
  auto copied = model->CopyControlToPage(page.get(), &index, plan);
  ASSERT_NE(copied, nullptr);
  auto copiedField = copied->FindFieldRecordOfControl(model);
  EXPECT_EQ(copiedField->GetFieldFullName(), L"plan_1");
  EXPECT_EQ(copiedField->GetFieldType(), 3);
  EXPECT_EQ(AnnotNumbers(page.get()).front(), copied->GetControlWidgetObjNum());
  // own belongs to the form being copied into, while plan and name come from the other document;
  // only those are accepted.
  EXPECT_EQ(model->CopyControlToPage(page.get(), &index, own), nullptr);
  index = -2;
  // With name and name_1 both taken by now, this copy becomes name_2, as the saved file shows
  // below.
  ASSERT_NE(model->CopyControlToPage(page.get(), &index, name), nullptr);

  std::vector<uint8_t> saved;
  ASSERT_NE(model_test::SaveToBytes(Document(), &saved, false, true, false), 0);
  const std::string path = model_test::ScratchFile("rl-form-pasted.pdf", saved);
  std::string report;
  EXPECT_TRUE(model_test::QpdfCheck(path, "", &report)) << report;
  const std::multiset<std::string> names = QpdfFieldNames(path);
  EXPECT_EQ(names.count("name_1"), 1u);
  EXPECT_EQ(names.count("name_2"), 1u);
  EXPECT_EQ(names.count("plan_1"), 1u);
}

// DA of the annotation itself: qpdf's strings for mu-annots and rl-form;
// a record written back is read again.
using AnnotDefaultAppearance = FormTest;

TEST_F(AnnotDefaultAppearance, ReadsMatchQpdfAndWritesRoundTrip) {
  for (const char* name : {"mu-annots.pdf", "rl-form.pdf"}) {
    SCOPED_TRACE(name);
    const std::string path = vantrel::testing::CorpusPath(name);
    const auto result = vantrel::testing::RunTool({"qpdf", "--json=2", path});
    JsonValue json;
    ASSERT_TRUE(pdfium_test::ParseJson(result.output, &json));
    // In qpdf's JSON version 2 the qpdf entry is an array of two: a header, then the map of
    // objects, which is why item 1 is taken.
    const JsonValue* objects = json.Find("qpdf") ? &json.Find("qpdf")->items.at(1) : nullptr;
    ASSERT_NE(objects, nullptr);
    auto document = std::make_unique<CEngineDocument>();
    ASSERT_EQ(model_test::LoadCorpus(*document, name), 0);
    std::shared_ptr<CEnginePage> page = document->GetPage(0);
    CPageAnnotList* list = page ? page->GetAnnotList() : nullptr;
    ASSERT_NE(list, nullptr);
    int withDA = 0;
    for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
      CAnnotHandle* handle = list->GetAnnotAt(i);
      // Keys have the form obj:12 0 R, so only objects of generation 0 are found; for others the
      // expected text stays empty.
      const JsonValue* object = objects->Find("obj:" + std::to_string(GetAnnotObjNum(handle)) + " 0 R");
      const JsonValue* value = object ? object->Find("value") : nullptr;
      const JsonValue* da = value ? value->Find("/DA") : nullptr;
      // An annotation without DA still yields a record, with empty text. The caller owns the
      // record and has to release it with FreeDAString.
      CDAString* record = GetFieldDefaultAppearance(handle);
      ASSERT_NE(record, nullptr);
      // Drops the two-character type prefix that qpdf puts before a string value.
      const std::string expected = da ? da->text.substr(2) : "";
      EXPECT_EQ(GetDAText(record).ToStdString(), expected) << GetAnnotObjNum(handle);
      withDA += da ? 1 : 0;
      FreeDAString(record);
    }
    // Comparing empty with empty would pass throughout, so each file must offer at least one real
    // DA.
    EXPECT_GT(withDA, 0);
  }
  // Written back with a changed size: the font and colour stay.
  auto document = std::make_unique<CEngineDocument>();
  ASSERT_EQ(model_test::LoadCorpus(*document, "mu-annots.pdf"), 0);
  CPageAnnotList* list = document->GetPage(0)->GetAnnotList();
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
    CAnnotHandle* handle = list->GetAnnotAt(i);
    CDAString* record = GetFieldDefaultAppearance(handle);
    // Without a font there is no name to compare after the write, so the record is released and
    // the annotation left alone.
    if (!HasDAFont(record)) {
      FreeDAString(record);
      continue;
    }
    // Held in a string of its own, because the record it came from is freed before the comparison.
    const CPdfiumByteString font = GetDAFontName(record);
    // Changes only the record; the annotation sees the new size after SetFieldDefaultAppearance.
    // Reading into a fresh record afterwards proves that the value went through the dictionary.
    SetDAFontSize(record, 7);
    SetFieldDefaultAppearance(handle, record);
    FreeDAString(record);
    CDAString* again = GetFieldDefaultAppearance(handle);
    EXPECT_EQ(GetDAFontName(again), font);
    EXPECT_FLOAT_EQ(GetDAFontSize(again), 7.0f);
    FreeDAString(again);
  }
  SetFieldDefaultAppearance(list->GetAnnotAt(0), nullptr);  // nothing
}

// Damaged and mutated files: every widget of the first page removed and
// restored, a field created on the page; clean results, no hang.
void CycleWidgets(CEngineDocument* document) {
  CFormModel* model = document->GetFormModel();
  std::shared_ptr<CEnginePage> page = document->GetPageCount() > 0 ? document->GetPage(0) : nullptr;
  if (!model || !page) return;
  // Collected before the first change, since removing and restoring widgets alters the fields and
  // control lists these loops walk. The shared pointers keep the records alive after their
  // removal.
  std::vector<std::shared_ptr<CFormControlRecord>> controls;
  for (const auto& field : model->GetFields()) {
    for (const auto& control : field->GetFieldControls()) controls.push_back(control);
  }
  for (const auto& control : controls) {
    CPdfiumDictionary* widget = control->GetWidget();
    // Fails for a widget that is not on the first page, for instance; there is then nothing to
    // restore. The results of the later calls are ignored because a damaged file may refuse them.
    if (!model->RemoveFieldWidget(page.get(), control)) continue;
    int32_t index = -1;
    (void)model->RestoreWidgetOnPage(page.get(), &index, widget);
  }
  int32_t index = -2;
  (void)model->CreateFieldOnPage(page.get(), &index, L"made", kText, true, 0);
}

class FormPagesDamage : public FormTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(FormPagesDamage, DamagedFilesCycleTheirWidgets) {
  // A file that cannot be loaded passes as well; what counts is that loading and cycling come to
  // an end.
  if (LoadCorpusFile(GetParam()) == 0) CycleWidgets(document_.get());
}

// rl-form.pdf is also a source for the other tests, so the same steps run on a file that is known
// to load.
INSTANTIATE_TEST_SUITE_P(Corpus, FormPagesDamage,
                         ::testing::Values("dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-truncated.pdf",
                                           "dmg-junk-prefix.pdf", "dmg-no-xref.pdf", "rl-form.pdf"),
                         [](const auto& info) { return model_test::ParamName(info.param); });

using FormPagesHostile = FormTest;

// A widget whose field tree loops and a page whose Annots lists the same
// widget twice.
TEST_F(FormPagesHostile, LoopsAndRepeatsEndCleanly) {
  // Objects 5 and 6 are each other's parent and kid. Annots lists widget 6 twice and also field 5,
  // which has no widget subtype.
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R] >>", "<< /T (a) /FT /Tx /Kids [6 0 R] /Parent 6 0 R >>",
                      "<< /Type /Annot /Subtype /Widget /Parent 5 0 R /Kids [5 0 R] /Rect [0 0 1 1] /P 3 0 R >>"},
                     "6 0 R 6 0 R 5 0 R"),
            0);
  CycleWidgets(document_.get());
  for (const auto& field : Model()->GetFields()) {
    for (const auto& control : field->GetFieldControls()) (void)Model()->MoveWidgetToField(control, L"b");
  }
}

using FormPagesMutation = FormTest;

TEST_F(FormPagesMutation, MutatedRlFormCyclesItsWidgets) {
  int flips = 0;
  int truncations = 0;
  vantrel::testing::MutantCounts(30, 15, &flips, &truncations);
  const auto original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("rl-form.pdf"));
  for (const auto& mutant : vantrel::testing::MakeMutants(original, 5311, flips, truncations)) {
    // Names the mutant in a failure message, since all of them run inside one test.
    SCOPED_TRACE(mutant.description);
    // A new document for each mutant, so that no state from the one before can affect the next;
    // those that do not load are skipped.
    document_ = std::make_unique<CEngineDocument>();
    if (LoadFromBytes(mutant.bytes) == 0) CycleWidgets(document_.get());
  }
}

}  // namespace
}  // namespace form_test
