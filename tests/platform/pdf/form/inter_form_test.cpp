// The interactive form over hand-made documents: the field tree with its
// guards, lookups by name, dictionary, page and point, name validation,
// creation of fields and widgets, deletion of widgets, the calculation
// order, the page fix-up, reset and the appearance switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/platform/pdf/form/form_fixture.h"

namespace {

using form_test::BuildDocument;

// Fields: a (no type) with kids a.b (text, two widgets) and a.d (combo,
// merged with its widget); c (check box, merged); loop, whose Kids holds
// itself, with the text field loop.x.
std::vector<std::string> TreeFile() {
  return {
      "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [6 0 R 7 0 R 9 0 R 10 0 R 12 0 R] >>",
      "<< /Fields [5 0 R 9 0 R 11 0 R 9 0 R] /DA (/Helv 0 Tf 0 g) /CO [8 0 R 3 0 R 9 0 R] >>",
      "<< /T (a) /Kids [8 0 R 10 0 R] >>",
      "<< /Type /Annot /Subtype /Widget /Parent 8 0 R /Rect [0 0 50 50] /F 4 >>",
      "<< /Type /Annot /Subtype /Widget /Parent 8 0 R /Rect [40 40 60 60] /F 4 >>",
      "<< /T (b) /FT /Tx /Parent 5 0 R /Kids [6 0 R 7 0 R] /V (hello) >>",
      "<< /T (c) /FT /Btn /Type /Annot /Subtype /Widget /Rect [45 45 55 55] /F 6 /P 3 0 R >>",
      "<< /T (d) /FT /Ch /Ff 131072 /Type /Annot /Subtype /Widget /Rect [0 100 100 120] /Parent 5 0 R >>",
      "<< /T (loop) /Kids [11 0 R 12 0 R] >>",
      "<< /T (x) /FT /Tx /Type /Annot /Subtype /Widget /Rect [150 150 160 160] /Parent 11 0 R >>",
  };
}

std::vector<std::string> Names(const CPdfiumInterForm& form) {
  std::vector<std::string> names;
  for (const CPdfiumWideString& name : form.GetAllFieldNames()) names.push_back(name.ToUTF8().ToStdString());
  return names;
}

TEST(InterForm, LoadsTerminalFieldsOnceEach) {
  auto pdf = BuildDocument(TreeFile());
  CPdfiumInterForm form(pdf.doc(), false);
  EXPECT_EQ(Names(form), (std::vector<std::string>{"a.b", "a.d", "c", "loop.x"}));
  CPdfiumFormField* text = form.GetField(0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetType(), PdfiumFieldType::kText);
  EXPECT_EQ(text->CountControls(), 2u);
  EXPECT_EQ(text->GetValue(), L"hello");
  EXPECT_EQ(form.GetField(1)->GetType(), PdfiumFieldType::kComboBox);
  EXPECT_EQ(form.GetField(1)->CountControls(), 1u);
  EXPECT_EQ(form.GetField(1)->GetControl(0)->GetWidget(), form.GetField(1)->GetFieldDict());
  EXPECT_EQ(form.GetField(2)->GetType(), PdfiumFieldType::kCheckBox);
}

TEST(InterForm, NamesDesignateNodesOfTheTree) {
  auto pdf = BuildDocument(TreeFile());
  CPdfiumInterForm form(pdf.doc(), false);
  struct Row {
    const wchar_t* name;
    size_t count;
  };
  for (const Row& row : {Row{L"", 4}, Row{L"a", 2}, Row{L"a.b", 1}, Row{L"a.", 0}, Row{L"loop", 1},
                         Row{L"lo", 0}, Row{L"zzz", 0}}) {
    SCOPED_TRACE(testing::Message() << "name " << CPdfiumWideString(row.name).ToUTF8().c_str());
    EXPECT_EQ(form.CountFields(row.name), row.count);
  }
  EXPECT_EQ(form.GetField(1, L"a")->GetFullName(), L"a.d");
  EXPECT_EQ(form.GetField(2, L"a"), nullptr);
}

TEST(InterForm, LooksUpByDictionaryPageAndPoint) {
  auto pdf = BuildDocument(TreeFile());
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumDictionary* page = pdf.doc()->GetPageDictionary(0);
  auto* widget = pdf.doc()->GetOrParseIndirectObject(7)->AsDictionary();
  CPdfiumFormControl* control = form.GetControlByDict(widget);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetField(), form.GetField(0));
  EXPECT_EQ(form.GetFieldByDict(form.GetField(0)->GetFieldDict()), form.GetField(0));
  std::vector<CPdfiumFormControl*> controls = form.GetControlsOfPage(page);
  ASSERT_EQ(controls.size(), 5u);
  EXPECT_EQ(controls[1], control);
  EXPECT_EQ(controls[4]->GetField()->GetFullName(), L"loop.x");
  int z = -1;
  // The check box lies on top of both text widgets there, but it is hidden.
  EXPECT_EQ(form.GetControlAtPoint(page, CPdfiumPoint(48, 48), &z), control);
  EXPECT_EQ(z, 1);
  EXPECT_EQ(form.GetControlAtPoint(page, CPdfiumPoint(10, 10))->GetWidget()->GetObjNum(), 6u);
  EXPECT_EQ(form.GetControlAtPoint(page, CPdfiumPoint(120, 10)), nullptr);
}

TEST(InterForm, FieldTreesDeeperThanTheLimitStop) {
  for (int levels : {30, 40}) {
    SCOPED_TRACE(levels);
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R /AcroForm 3 0 R >>",
                                       "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>", "<< /Fields [4 0 R] >>"};
    for (int i = 0; i < levels; ++i) {
      int number = 4 + i;
      bodies.push_back("<< /T (n" + std::to_string(i) + ") /Kids [" + std::to_string(number + 1) + " 0 R] >>");
    }
    bodies.push_back("<< /T (leaf) /FT /Tx >>");
    auto pdf = BuildDocument(bodies);
    CPdfiumInterForm form(pdf.doc(), false);
    EXPECT_EQ(form.CountFields(), levels <= 32 ? 1u : 0u);
  }
}

TEST(InterForm, FullNamesStopAtParentLoops) {
  auto pdf = BuildDocument({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>",
                            "<< /T (p) /Parent 4 0 R >>", "<< /T (q) /Parent 3 0 R >>"});
  auto* dict = pdf.doc()->GetOrParseIndirectObject(3)->AsDictionary();
  EXPECT_EQ(CPdfiumFormField::GetFullNameOf(dict), L"q.p");
}

TEST(InterForm, ValidatesNewNamesAgainstTheTree) {
  auto pdf = BuildDocument(TreeFile());
  CPdfiumInterForm form(pdf.doc(), false);
  struct Row {
    const wchar_t* name;
    PdfiumFieldCode type;
    bool valid;
  };
  const Row rows[] = {
      {L"", PdfiumFieldCode::kText, false},        {L"a.b", PdfiumFieldCode::kText, true},
      {L"a.b", PdfiumFieldCode::kCheckBox, false},  {L"a", PdfiumFieldCode::kText, false},
      {L"a.b.c", PdfiumFieldCode::kText, false},    {L"c.x", PdfiumFieldCode::kCheckBox, false},
      {L"c", PdfiumFieldCode::kCheckBox, true},     {L"new", PdfiumFieldCode::kText, true},
      {L"a.e", PdfiumFieldCode::kText, true},       {L"a. e", PdfiumFieldCode::kText, true},
      {L"a.b..", PdfiumFieldCode::kText, true},     {L"...", PdfiumFieldCode::kText, false},
      {L"loop", PdfiumFieldCode::kText, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CPdfiumWideString(row.name).ToUTF8().c_str());
    EXPECT_EQ(form.ValidateFieldName(row.name, row.type), row.valid);
  }
  // A field takes no part in the check of its own new name.
  EXPECT_TRUE(form.ValidateFieldName(L"a.b", PdfiumFieldCode::kCheckBox, form.GetField(0)));
  EXPECT_TRUE(form.ValidateFieldName(L"c.x", PdfiumFieldCode::kText, nullptr, form.GetField(2)->GetControl(0)));
}

TEST(InterForm, CreatesFieldsWithTypeEntriesAndTreeNodes) {
  auto pdf = BuildDocument(TreeFile());
  CPdfiumInterForm form(pdf.doc(), false);
  struct Row {
    PdfiumFieldCode code;
    const char* ft;
    int ff;
    PdfiumFieldType type;
  };
  const Row rows[] = {
      {PdfiumFieldCode::kPushButton, "Btn", 0x10000, PdfiumFieldType::kPushButton},
      {PdfiumFieldCode::kCheckBox, "Btn", 0, PdfiumFieldType::kCheckBox},
      {PdfiumFieldCode::kRadioButton, "Btn", 0x8000, PdfiumFieldType::kRadioButton},
      {PdfiumFieldCode::kComboBox, "Ch", 0x20000, PdfiumFieldType::kComboBox},
      {PdfiumFieldCode::kListBox, "Ch", 0, PdfiumFieldType::kListBox},
      {PdfiumFieldCode::kText, "Tx", 0, PdfiumFieldType::kText},
      {PdfiumFieldCode::kSignature, "Sig", 0, PdfiumFieldType::kSignature},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ft);
    CPdfiumWideString name = CPdfiumWideString::Format(L"p.q.f%d", n++);
    CPdfiumFormField* field = form.CreateField(row.code, name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetFieldDict()->GetNameFor("FT"), row.ft);
    EXPECT_EQ(field->GetFieldDict()->GetIntegerFor("Ff"), row.ff);
    EXPECT_EQ(field->GetType(), row.type);
    EXPECT_EQ(field->GetFullName(), name);
    EXPECT_EQ(form.CreateField(row.code, name), field);
  }
  EXPECT_EQ(form.CountFields(L"p"), 7u);
  EXPECT_EQ(form.CountFields(L"p.q"), 7u);
  const CPdfiumArray* fields = pdf.doc()->GetRoot()->GetDictFor("AcroForm")->GetArrayFor("Fields");
  EXPECT_EQ(fields->GetDictAt(fields->GetCount() - 1)->GetUnicodeTextFor("T"), L"p");
  EXPECT_EQ(form.CreateField(PdfiumFieldCode::kText, L"a.b.c"), nullptr);
  EXPECT_EQ(form.CreateField(PdfiumFieldCode::kNone, L"z"), nullptr);
  EXPECT_EQ(form.CreateField(PdfiumFieldCode::kText, L""), nullptr);
  // Without validation the tree still refuses a name below a terminal field.
  EXPECT_EQ(form.CreateField(PdfiumFieldCode::kText, L"a.b.c", false), nullptr);
}

TEST(InterForm, AddingDictionariesLinksOrKeepsThem) {
  auto pdf = BuildDocument(TreeFile());
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* text = form.GetField(0);
  const CPdfiumArray* fields = pdf.doc()->GetRoot()->GetDictFor("AcroForm")->GetArrayFor("Fields");
  const size_t before = fields->GetCount();
  // In place already: the same field, nothing moves.
  EXPECT_EQ(form.AddFieldDict(text->GetFieldDict(), L"a.b"), text);
  EXPECT_EQ(fields->GetCount(), before);
  EXPECT_EQ(pdf.doc()->GetOrParseIndirectObject(5)->AsDictionary()->GetArrayFor("Kids")->GetCount(), 2u);
  // Under another name: it leaves Fields for a new node z.
  CPdfiumDictionary* check = form.GetField(2)->GetFieldDict();
  CPdfiumFormField* moved = form.AddFieldDict(check, L"z.c");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->GetFieldDict(), check);
  EXPECT_EQ(moved->GetFullName(), L"z.c");
  EXPECT_EQ(form.CountFields(L"c"), 0u);
  EXPECT_EQ(form.CountFields(L"z"), 1u);
  for (size_t i = 0; i < fields->GetCount(); ++i) EXPECT_NE(fields->GetDictAt(i), check);
  EXPECT_EQ(form.GetControlByDict(check)->GetField(), moved);
  EXPECT_EQ(form.AddFieldDict(nullptr, L"x"), nullptr);
  EXPECT_EQ(form.AddFieldDict(check, L""), nullptr);
}

TEST(InterForm, SecondWidgetSplitsAMergedField) {
  auto pdf = BuildDocument(TreeFile());
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* check = form.GetField(2);
  CPdfiumDictionary* fieldDict = check->GetFieldDict();
  CPdfiumFormControl* added = form.CreateControl(PdfiumFieldCode::kCheckBox, L"c");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetField(), check);
  ASSERT_EQ(check->CountControls(), 2u);
  CPdfiumDictionary* moved = check->GetControl(0)->GetWidget();
  EXPECT_NE(moved, fieldDict);
  EXPECT_EQ(moved->GetNameFor("Subtype"), "Widget");
  EXPECT_EQ(moved->GetRectFor("Rect"), CPdfiumRect::FromLRBT(45, 55, 45, 55));
  EXPECT_FALSE(fieldDict->KeyExist("Subtype"));
  EXPECT_FALSE(fieldDict->KeyExist("Rect"));
  EXPECT_EQ(fieldDict->GetNameFor("FT"), "Btn");
  EXPECT_EQ(fieldDict->GetArrayFor("Kids")->GetCount(), 2u);
  EXPECT_EQ(added->GetWidget()->GetIntegerFor("F"), 4);
  EXPECT_EQ(added->GetWidget()->GetDictFor("Parent"), fieldDict);
  // The page shows the moved widget where it showed the field.
  const CPdfiumArray* annots = pdf.doc()->GetPageDictionary(0)->GetArrayFor("Annots");
  EXPECT_EQ(annots->GetDictAt(2), moved);
  // A new name makes a field whose dictionary is its widget.
  CPdfiumFormControl* fresh = form.CreateControl(PdfiumFieldCode::kText, L"e");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetWidget(), fresh->GetField()->GetFieldDict());
  EXPECT_EQ(fresh->GetWidget()->GetNameFor("Type"), "Annot");
}

TEST(InterForm, DeletingAWidgetFoldsTheLastOneIntoItsField) {
  auto pdf = BuildDocument(TreeFile());
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* text = form.GetField(0);
  CPdfiumDictionary* fieldDict = text->GetFieldDict();
  std::unique_ptr<CPdfiumFormControl> gone = form.DeleteControl(text->GetControl(0));
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->GetWidget()->GetObjNum(), 6u);
  EXPECT_EQ(form.GetControlByDict(gone->GetWidget()), nullptr);
  ASSERT_EQ(text->CountControls(), 1u);
  EXPECT_EQ(text->GetControl(0)->GetWidget(), fieldDict);
  EXPECT_FALSE(fieldDict->KeyExist("Kids"));
  EXPECT_EQ(fieldDict->GetNameFor("Subtype"), "Widget");
  EXPECT_EQ(fieldDict->GetRectFor("Rect"), CPdfiumRect::FromLRBT(40, 60, 40, 60));
  EXPECT_EQ(fieldDict->GetUnicodeTextFor("T"), L"b");
  EXPECT_EQ(form.GetControlByDict(fieldDict), text->GetControl(0));
  const CPdfiumArray* annots = pdf.doc()->GetPageDictionary(0)->GetArrayFor("Annots");
  EXPECT_EQ(annots->GetDictAt(1), fieldDict);
  EXPECT_EQ(form.DeleteControl(gone.get()), nullptr);
}

TEST(InterForm, CalculationOrderNamesFields) {
  auto pdf = BuildDocument(TreeFile());
  CPdfiumInterForm form(pdf.doc(), false);
  ASSERT_EQ(form.CountFieldsInCalculationOrder(), 3);
  EXPECT_EQ(form.GetFieldInCalculationOrder(0), form.GetField(0));
  EXPECT_EQ(form.GetFieldInCalculationOrder(1), nullptr);
  EXPECT_EQ(form.GetFieldInCalculationOrder(2), form.GetField(2));
  EXPECT_EQ(form.GetFieldInCalculationOrder(3), nullptr);
  EXPECT_EQ(form.FindFieldInCalculationOrder(form.GetField(2)), 2);
  EXPECT_EQ(form.FindFieldInCalculationOrder(form.GetField(1)), -1);
}

TEST(InterForm, PageFixUpRegistersWidgetsTheTreeMisses) {
  auto pdf = BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [] >> >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /Annots [4 0 R 5 0 R 6 0 R] >>",
      "<< /Type /Annot /Subtype /Widget /Rect [0 0 1 1] /Parent 7 0 R >>",
      "<< /Type /Annot /Subtype /Widget /Rect [0 0 1 1] >>",
      "<< /Type /Annot /Subtype /Widget /Rect [0 0 1 1] /T (own) /FT /Btn >>",
      "<< /T (orphan) /FT /Tx /Kids [4 0 R] >>",
  });
  CPdfiumInterForm form(pdf.doc(), false);
  EXPECT_EQ(form.CountFields(), 0u);
  form.FixPageFields(pdf.doc()->GetPageDictionary(0));
  EXPECT_EQ(Names(form), (std::vector<std::string>{"orphan", "own"}));
  EXPECT_EQ(form.GetField(0)->CountControls(), 1u);
  EXPECT_EQ(form.GetControlsOfPage(pdf.doc()->GetPageDictionary(0)).size(), 2u);
  // Reading changes nothing in the document.
  EXPECT_TRUE(pdf.doc()->GetRoot()->GetDictFor("AcroForm")->GetArrayFor("Fields")->IsEmpty());
}

TEST(InterForm, ResetsListedOrUnlistedFields) {
  auto pdf = BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [3 0 R 4 0 R 5 0 R] >> >>",
      "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>",
      "<< /T (t) /FT /Tx /V (typed) /DV (default) >>",
      "<< /T (u) /FT /Tx /V (other) >>",
      "<< /T (r) /FT /Tx /Ff 2 >>",
  });
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* t = form.GetField(0);
  CPdfiumFormField* u = form.GetField(1);
  EXPECT_EQ(form.CheckRequiredFields({}, false), form.GetField(2));
  EXPECT_EQ(form.CheckRequiredFields({form.GetField(2)}, false), nullptr);
  EXPECT_TRUE(form.ResetForm({u}, false));
  EXPECT_EQ(t->GetValue(), L"default");
  EXPECT_EQ(u->GetValue(), L"other");
  EXPECT_TRUE(form.ResetForm({u}, true));
  EXPECT_FALSE(u->GetFieldDict()->KeyExist("V"));
}

// Refuses every value change and counts the calls.
class RefusingNotify : public IPdfiumFormNotify {
 public:
  bool BeforeValueChange(CPdfiumFormField*, const CPdfiumWideString&) override {
    ++calls;
    return false;
  }
  bool BeforeFormReset(CPdfiumInterForm*) override { return false; }
  int calls = 0;
};

TEST(InterForm, NotifySinkCanRefuseChanges) {
  auto pdf = BuildDocument(TreeFile());
  CPdfiumInterForm form(pdf.doc(), false);
  RefusingNotify notify;
  form.SetNotify(&notify);
  CPdfiumFormField* text = form.GetField(0);
  EXPECT_FALSE(text->SetValue(L"no", false, true));
  EXPECT_EQ(text->GetValue(), L"hello");
  EXPECT_TRUE(text->SetValue(L"yes", false, false));
  EXPECT_EQ(notify.calls, 1);
  EXPECT_FALSE(form.ResetForm(true));
  EXPECT_EQ(text->GetValue(), L"yes");
}

TEST(InterForm, AppearancesFollowBothSwitches) {
  struct Row {
    bool processWide;
    bool own;
    bool generated;
  };
  for (const Row& row : {Row{true, true, true}, Row{false, true, false}, Row{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << row.processWide << row.own);
    auto pdf = BuildDocument(TreeFile());
    CPdfiumInterForm::SetUpdateAP(row.processWide);
    CPdfiumInterForm form(pdf.doc(), row.own);
    EXPECT_EQ(form.GeneratesAppearances(), row.generated);
    CPdfiumFormField* text = form.GetField(0);
    text->SetValue(L"changed");
    CPdfiumDictionary* widget = text->GetControl(0)->GetWidget();
    EXPECT_EQ(widget->KeyExist("AP"), row.generated);
    CPdfiumInterForm::SetUpdateAP(true);
  }
}

}  // namespace
