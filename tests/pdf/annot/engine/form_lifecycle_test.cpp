/*
 * Follows fields and widgets through their life in the form model: created, joined, detached,
 * restored and moved, with the settings kept in the form dictionary. FormLifecycleTest starts from
 * one text field called Name, and the tests change it through the model and then check both the
 * records and the dictionaries beneath. A detached field moves to a list of removed fields, from
 * which a restore brings it back. Two further groups cover merging a parent chain and the entries
 * of choice and text fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/pdf/annot/engine/form_fixture.h"

namespace form_test {
namespace {

// Field type codes, as CreateField takes them and GetFieldType returns them.
constexpr int kText = 6;
constexpr int kCheckBox = 2;
constexpr int kSignature = 7;

class FormLifecycleTest : public FormTest {
 protected:
  // Object 5 is field and widget in one, the state the tests below start from. A fatal failure
  // here makes gtest skip the test body, so the tests may rely on the model being there.
  void SetUp() override {
    FormTest::SetUp();
    ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                       {"<< /Fields [5 0 R] /DR << /Font << /Helv 6 0 R >> >> /DA (/Helv 0 Tf 0 g) >>",
                        "<< /T (Name) /FT /Tx /Subtype /Widget /Rect [0 0 10 10] >>",
                        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}),
              0);
    ASSERT_NE(Model(), nullptr);
  }
};

// Just spaces are trimmed, so a leading tab stays. A name made of spaces becomes empty, and no
// field is created for it.
TEST_F(FormLifecycleTest, FieldNamesAreTrimmedOfSpaces) {
  EXPECT_EQ(Model()->MakeFieldName(L"  Name  ", false), L"Name");
  EXPECT_EQ(Model()->MakeFieldName(L"   ", false), L"");
  EXPECT_EQ(Model()->MakeFieldName(L"\tName ", false), L"\tName");
  EXPECT_EQ(Model()->CreateField(L"   ", kText, true, 0), nullptr);
}

// With the third argument true, a taken name gets a number: Name exists already, so the three new
// fields are Name_1 to Name_3.
TEST_F(FormLifecycleTest, UniqueNamesCountOnAfterADetach) {
  std::vector<std::shared_ptr<CFormControlRecord>> made;
  for (int i = 1; i <= 3; ++i) {
    auto control = Model()->CreateField(L"Name", kText, true, 0);
    ASSERT_NE(control, nullptr);
    auto field = control->FindFieldRecordOfControl(Model());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetFieldFullName(), CPdfiumWideString(L"Name_" + std::to_wstring(i)));
    made.push_back(control);
  }
  ASSERT_TRUE(Model()->DetachWidgetControl(made[0], CPdfiumWideString()));
  auto next = Model()->CreateField(L"Name", kText, true, 0);
  ASSERT_NE(next, nullptr);
  // Detaching Name_1 does not free its number. The count goes on to 4, so the detached field could
  // come back without meeting another of its name.
  EXPECT_EQ(next->FindFieldRecordOfControl(Model())->GetFieldFullName(), L"Name_4");
}

TEST_F(FormLifecycleTest, SecondWidgetJoinsATextFieldButNotASignature) {
  // With the third argument false, an existing name means joining that field: one field remains,
  // now with two controls.
  auto widget = Model()->CreateField(L"Name", kText, false, 1);
  ASSERT_NE(widget, nullptr);
  auto fields = Model()->FindFieldsByName(L"Name");
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0]->GetFieldControls().size(), 2u);
  EXPECT_EQ(Model()->GetFields().size(), 1u);

  ASSERT_NE(Model()->CreateField(L"Sig", kSignature, false, 1), nullptr);
  // A signature field takes no second widget, so the same call that made it now gives null.
  EXPECT_EQ(Model()->CreateField(L"Sig", kSignature, false, 1), nullptr);
}

TEST_F(FormLifecycleTest, DetachingTheOnlyWidgetRemovesTheFieldAndRestoringBringsItBack) {
  auto field = Model()->FindFieldsByName(L"Name").at(0);
  auto control = field->GetFieldControls().at(0);
  // The widget's dictionary is still used after the detach: its object number finds the removed
  // name, and the dictionary itself finds the removed field.
  CPdfiumDictionary* widget = control->GetWidget();
  ASSERT_TRUE(Model()->DetachWidgetControl(control, CPdfiumWideString()));
  EXPECT_TRUE(Model()->GetFields().empty());
  ASSERT_EQ(Model()->GetRemovedFields().size(), 1u);
  EXPECT_EQ(Model()->GetRemovedWidgetName(widget->GetObjNum()), L"Name");
  // The list of live fields is empty by now, so this search must reach the removed ones as well.
  auto found = Model()->FindFieldOfWidgetAnywhere(widget);
  ASSERT_NE(found, nullptr);
  ASSERT_TRUE(Model()->RestoreWidget(&found));
  ASSERT_EQ(Model()->GetFields().size(), 1u);
  EXPECT_TRUE(Model()->GetRemovedFields().empty());
  EXPECT_EQ(Model()->GetFields()[0]->GetFieldFullName(), L"Name");
  EXPECT_EQ(Model()->FindFieldsByName(L"Name").size(), 1u);
  const CPdfiumArray* fields = AcroForm()->GetArrayFor("Fields");
  bool linked = false;
  // Being back in the records is not enough: the form's Fields array must refer to object 5 again.
  // A missing array leaves the flag false and fails the check.
  for (size_t i = 0; fields && i < fields->GetCount(); ++i) linked = linked || fields->GetDictAt(i) == Object(5);
  EXPECT_TRUE(linked);
}

TEST_F(FormLifecycleTest, MovingAWidget) {
  auto control = Model()->FindFieldsByName(L"Name").at(0)->GetFieldControls().at(0);
  // To its own field's name: nothing changes.
  EXPECT_EQ(Model()->MoveWidgetToField(control, L" Name "), control);
  // To a field of another type: refused.
  ASSERT_NE(Model()->CreateField(L"Box", kCheckBox, false, 1), nullptr);
  // A check box field cannot take a text widget; null tells the caller that the move did not
  // happen.
  EXPECT_EQ(Model()->MoveWidgetToField(control, L"Box"), nullptr);
  // To a new name: a field of that name takes the widget's entries.
  auto moved = Model()->MoveWidgetToField(control, L"Other");
  ASSERT_NE(moved, nullptr);
  // The move yields another control record, so whoever still holds the old one can ask the model
  // for its successor.
  EXPECT_EQ(Model()->FindMovedControl(control), moved);
  auto other = moved->FindFieldRecordOfControl(Model());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetFieldFullName(), L"Other");
  // The new field takes over the type of the field the widget came from.
  EXPECT_EQ(other->GetFieldType(), kText);
}

TEST_F(FormLifecycleTest, FormLevelSettings) {
  EXPECT_FALSE(Model()->GetNeedAppearances());
  Model()->SetNeedAppearances(true);
  EXPECT_TRUE(AcroForm()->GetBooleanFor("NeedAppearances"));
  Model()->SetSigFlags(3);
  EXPECT_EQ(Model()->GetSigFlags(), 3u);
  // An empty order returns 0 but still writes CO, as an empty array.
  EXPECT_EQ(Model()->SetCalculationOrder({}), 0);
  ASSERT_NE(AcroForm()->GetArrayFor("CO"), nullptr);
  EXPECT_EQ(AcroForm()->GetArrayFor("CO")->GetCount(), 0u);
  EXPECT_EQ(Model()->SetCalculationOrder(Model()->GetFields()), 1);
  CFormModel::FieldList order;
  Model()->GetCalculationOrder(&order);
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], Model()->GetFields()[0]);
  // No system font can be added in this setup, whether by name or by default, while a standard
  // font can.
  EXPECT_EQ(Model()->AddSystemFontByName(CPdfiumByteString("Arial"), 0), nullptr);
  EXPECT_EQ(Model()->AddDefaultSystemFont(), nullptr);
  EXPECT_NE(Model()->AddStandardFormFont("Helvetica"), nullptr);
  EXPECT_EQ(Model()->AddStandardFormFont(""), nullptr);
  EXPECT_EQ(Model()->GetNativeCharset(), 0);
}

// Getters must not create what they look for: asking for the actions of a field without AA gives
// null and leaves the dictionary as it was.
TEST_F(FormLifecycleTest, ReadsAddNoAdditionalActions) {
  auto field = Model()->FindFieldsByName(L"Name").at(0);
  EXPECT_EQ(field->GetFieldAdditionalActions(), nullptr);
  EXPECT_FALSE(Object(5)->KeyExist("AA"));
}

TEST_F(FormLifecycleTest, DefaultStyleIsAPdfTextString) {
  auto field = Model()->FindFieldsByName(L"Name").at(0);
  field->SetFieldDefaultStyle(L"font: Mincho\u3042 12pt;");
  EXPECT_EQ(field->GetFieldDefaultStyle(), L"font: Mincho\u3042 12pt;");
  const CPdfiumByteString stored = Object(5)->GetStringFor("DS");
  ASSERT_GE(stored.GetLength(), 2u);
  // The Japanese letter has no place in PDFDocEncoding, so the text is stored as UTF-16BE, whose
  // byte order mark starts with FE.
  EXPECT_EQ(static_cast<unsigned char>(stored.c_str()[0]), 0xFE);
}

// The two dictionaries name each other as Parent, so a walk that did not remember where it had
// been would never end.
TEST(LoadFieldTree, LoopingParentChainEnds) {
  CPdfiumObjectList objects;
  auto* a = objects.NewIndirect<CPdfiumDictionary>();
  auto* b = objects.NewIndirect<CPdfiumDictionary>();
  a->SetNewFor<CPdfiumString>("TU", CPdfiumByteString("widget"));
  a->SetFor("Parent", b, &objects);
  b->SetFor("Parent", a, &objects);
  b->SetNewFor<CPdfiumString>("TU", CPdfiumByteString("parent"));
  CPdfiumDictionary* made = LoadFieldTree(a, &objects);
  ASSERT_NE(made, nullptr);
  // The dictionary met twice (a) is merged last.
  EXPECT_EQ(made->GetStringFor("TU"), "widget");
  // The result is a merged dictionary that stands alone, so the link to the parent is left out.
  EXPECT_FALSE(made->KeyExist("Parent"));
  EXPECT_EQ(LoadFieldTree(nullptr, &objects), nullptr);
}

}  // namespace
}  // namespace form_test

namespace form_test {
namespace {

using FieldKindTest = FormTest;

// In Opt a plain string is label and value at once, while a pair holds the value first and the
// label second: [(bv) (b)] reads as label b, value bv.
TEST_F(FieldKindTest, ChoiceAndTextViews) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R 6 0 R] /DR << /Font << /Helv 7 0 R >> >> /DA (/Helv 0 Tf 0 g) >>",
                      "<< /T (list) /FT /Ch /Opt [(a) [(bv) (b)]] /TI 1 /V (a) /Subtype /Widget /Rect [0 0 1 1] >>",
                      "<< /T (text) /FT /Tx /MaxLen 5 /Subtype /Widget /Rect [0 0 1 1] >>",
                      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}),
            0);
  auto list = Model()->FindFieldsByName(L"list").at(0);
  std::vector<CFormFieldRecord::FieldOption> options;
  list->CollectFieldOptions(&options);
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[1].label, L"b");
  EXPECT_EQ(options[1].value, L"bv");
  EXPECT_EQ(list->GetTopIndex(), 1);
  list->SetTopIndex(0);
  // Zero is what a missing TI means, so setting it removes the key.
  EXPECT_FALSE(Object(5)->KeyExist("TI"));
  EXPECT_EQ(list->GetSelectedIndices(), std::vector<int>{0});
  list->SetFieldOptions({{L"x", L"xv"}, {L"y", L"yv"}, {L"z", L"zv"}});
  // Emptied first, so the count below is that of the second call alone.
  options.clear();
  list->CollectFieldOptions(&options);
  ASSERT_EQ(options.size(), 3u);
  EXPECT_EQ(options[2].value, L"zv");
  // An index of -1 stands for no default selection, both when set and when read.
  list->SetDefaultSelectedIndex(-1);
  EXPECT_EQ(list->GetDefaultSelectedIndex(), -1);

  auto text = Model()->FindFieldsByName(L"text").at(0);
  EXPECT_EQ(text->GetMaxLength(), 5);
  text->SetMaxLength(0);
  // A maximum of 0 means no limit and is stored by removing the key, as with TI.
  EXPECT_FALSE(Object(6)->KeyExist("MaxLen"));
  text->SetFieldReadOnly(true);
  // ReadOnly is the lowest field flag, so Ff goes from absent to 1.
  EXPECT_EQ(Object(6)->GetIntegerFor("Ff"), 1);
  EXPECT_TRUE(text->IsFieldExportable());
  EXPECT_EQ(text->GetFieldType(), 6);
  // A choice field without the Combo flag is a list box, type 5.
  EXPECT_EQ(list->GetFieldType(), 5);
}

}  // namespace
}  // namespace form_test
