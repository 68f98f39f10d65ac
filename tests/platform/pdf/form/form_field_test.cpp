// Form fields over hand-made dictionaries: types from FT and Ff, inherited
// flags, values by kind, options and selections, check states with
// RadiosInUnison and NoToggleToOff, MaxLen, reset and the option cap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pdf/annot/pdfium_field_attr.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/platform/pdf/form/form_fixture.h"

namespace {

using form_test::BuildDocument;

// A document whose AcroForm lists the given field objects (numbered from
// 3 on, after the catalog and page tree).
form_test::Pdf FormWith(const std::vector<std::string>& fields, size_t topLevel = 0) {
  std::string list;
  size_t count = topLevel ? topLevel : fields.size();
  for (size_t i = 0; i < count; ++i) list += std::to_string(3 + i) + " 0 R ";
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + list + "] >> >>",
                                     "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>"};
  bodies.insert(bodies.end(), fields.begin(), fields.end());
  return BuildDocument(bodies);
}

TEST(FormField, TypesFromFieldTypeAndFlags) {
  struct Row {
    const char* ft;
    uint32_t flags;
    PdfiumFieldType type;
    PdfiumFieldCode code;
  };
  const Row rows[] = {
      {"Btn", 0x10000, PdfiumFieldType::kPushButton, PdfiumFieldCode::kPushButton},
      {"Btn", 0x18000, PdfiumFieldType::kRadioButton, PdfiumFieldCode::kRadioButton},
      {"Btn", 0x8000, PdfiumFieldType::kRadioButton, PdfiumFieldCode::kRadioButton},
      {"Btn", 0, PdfiumFieldType::kCheckBox, PdfiumFieldCode::kCheckBox},
      {"Tx", 0, PdfiumFieldType::kText, PdfiumFieldCode::kText},
      {"Tx", 0x2000000, PdfiumFieldType::kRichText, PdfiumFieldCode::kText},
      {"Tx", 0x2100000, PdfiumFieldType::kFile, PdfiumFieldCode::kText},
      {"Ch", 0, PdfiumFieldType::kListBox, PdfiumFieldCode::kListBox},
      {"Ch", 0x20000, PdfiumFieldType::kComboBox, PdfiumFieldCode::kComboBox},
      {"Sig", 0, PdfiumFieldType::kSignature, PdfiumFieldCode::kSignature},
      {"Xx", 0, PdfiumFieldType::kUnknown, PdfiumFieldCode::kNone},
      {"", 0, PdfiumFieldType::kUnknown, PdfiumFieldCode::kNone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.ft << " " << row.flags);
    EXPECT_EQ(CPdfiumFormField::TypeFromEntries(row.ft, row.flags), row.type);
    EXPECT_EQ(CPdfiumFormField::CodeOfType(row.type), row.code);
  }
}

TEST(FormField, FlagsAreInheritedAndWrittenIntoTheFieldItself) {
  auto pdf = FormWith({"<< /T (p) /FT /Btn /Ff 2 /Kids [4 0 R] >>", "<< /T (k) /Parent 3 0 R >>",
                       "<< /T (own) /FT /Tx /Parent 3 0 R >>"},
                      1);
  CPdfiumInterForm form(pdf.doc(), false);
  ASSERT_EQ(form.CountFields(), 1u);
  CPdfiumFormField* kid = form.GetField(0);
  EXPECT_EQ(kid->GetFullName(), L"p.k");
  EXPECT_EQ(kid->GetFieldFlags(), 2u);
  EXPECT_EQ(kid->GetType(), PdfiumFieldType::kCheckBox);
  kid->SetFieldFlags(kid->GetFieldFlags() | 0x8000);
  EXPECT_EQ(kid->GetFieldDict()->GetIntegerFor("Ff"), 0x8002);
  EXPECT_EQ(kid->GetType(), PdfiumFieldType::kRadioButton);
  EXPECT_EQ(pdf.doc()->GetOrParseIndirectObject(3)->AsDictionary()->GetIntegerFor("Ff"), 2);
  EXPECT_TRUE(form.IsModified());
  // A field with its own FT does not inherit past it.
  auto* own = pdf.doc()->GetOrParseIndirectObject(5)->AsDictionary();
  EXPECT_EQ(PdfiumGetFieldAttr(own, "Ff"), nullptr);
}

TEST(FormField, ValuesByKind) {
  auto pdf = FormWith({
      "<< /T (text) /FT /Tx /DV (d) >>",
      "<< /T (rich) /FT /Tx /Ff 33554432 /DV (rd) >>",
      "<< /T (combo) /FT /Ch /Ff 131072 /Opt [(one) [(2) (two)]] >>",
      "<< /T (list) /FT /Ch /Opt [(a) (b) (c)] /V [(b) (c)] >>",
      "<< /T (push) /FT /Btn /Ff 65536 >>",
      "<< /T (sig) /FT /Sig >>",
      "<< /T (streamed) /FT /Tx /V 10 0 R >>",
      "<< /Length 5 >> stream\nhello\nendstream",
  }, 7);
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* text = form.GetField(0);
  CPdfiumFormField* rich = form.GetField(1);
  CPdfiumFormField* combo = form.GetField(2);
  CPdfiumFormField* list = form.GetField(3);
  // Plain text does not fall back to DV; the other kinds do.
  EXPECT_EQ(text->GetValue(), L"");
  EXPECT_EQ(text->GetDefaultValue(), L"d");
  EXPECT_EQ(rich->GetValue(), L"rd");
  EXPECT_EQ(list->GetValue(), L"b");
  EXPECT_EQ(form.GetField(6)->GetValue(), L"hello");

  EXPECT_TRUE(text->SetValue(L"caf\u00e9"));
  EXPECT_EQ(text->GetValue(), L"caf\u00e9");
  EXPECT_TRUE(text->SetValue(L"dv", true));
  EXPECT_EQ(text->GetDefaultValue(), L"dv");

  EXPECT_TRUE(rich->SetValue(L"<p>x</p>"));
  EXPECT_EQ(rich->GetRichTextString(), L"<p>x</p>");

  EXPECT_TRUE(combo->SetValue(L"2"));
  ASSERT_NE(combo->GetFieldDict()->GetArrayFor("I"), nullptr);
  EXPECT_EQ(combo->GetSelectedIndex(0), 1);
  EXPECT_TRUE(combo->SetValue(L"typed"));
  EXPECT_FALSE(combo->GetFieldDict()->KeyExist("I"));
  EXPECT_EQ(combo->GetValue(), L"typed");

  EXPECT_TRUE(list->SetValue(L"a"));
  EXPECT_EQ(list->GetSelectedIndices(), std::vector<int>({0}));
  EXPECT_FALSE(list->SetValue(L"none"));
  EXPECT_FALSE(list->SetValue(L"c", true));
  EXPECT_EQ(list->GetSelectedIndices(), std::vector<int>({0}));

  EXPECT_FALSE(form.GetField(4)->SetValue(L"x"));
  EXPECT_FALSE(form.GetField(5)->SetValue(L"x"));
  EXPECT_FALSE(form.GetField(5)->GetFieldDict()->KeyExist("V"));
}

TEST(FormField, OptionsAndSelection) {
  auto pdf = FormWith({
      "<< /T (single) /FT /Ch /Opt [[(1) (One)] (Two) [(3) (Three)]] /I [2] /V (3) /DV (Two) /TI 1 >>",
      "<< /T (multi) /FT /Ch /Ff 2097152 /Opt [(a) (b) (c)] >>",
  });
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* single = form.GetField(0);
  CPdfiumFormField* multi = form.GetField(1);
  ASSERT_EQ(single->CountOptions(), 3);
  EXPECT_EQ(single->GetOptionLabel(0), L"One");
  EXPECT_EQ(single->GetOptionValue(0), L"1");
  EXPECT_EQ(single->GetOptionLabel(1), L"Two");
  EXPECT_EQ(single->GetOptionValue(1), L"Two");
  EXPECT_EQ(single->GetOptionLabel(3), L"");
  EXPECT_EQ(single->FindOption(L"Three"), 2);
  EXPECT_EQ(single->GetSelectedIndices(), std::vector<int>({2}));
  EXPECT_EQ(single->GetDefaultSelectedItem(), 1);
  EXPECT_EQ(single->GetTopVisibleIndex(), 1);

  EXPECT_TRUE(single->SetItemSelection(0, true));
  EXPECT_EQ(single->GetSelectedIndices(), std::vector<int>({0}));
  EXPECT_EQ(single->GetFieldDict()->GetStringFor("V"), "1");
  EXPECT_FALSE(single->SetItemSelection(3, true));
  EXPECT_TRUE(single->SetDefaultSelectedItem(2));
  EXPECT_EQ(single->GetFieldDict()->GetStringFor("DV"), "3");
  single->SetTopVisibleIndex(0);
  EXPECT_FALSE(single->GetFieldDict()->KeyExist("TI"));

  EXPECT_TRUE(multi->SetItemSelection(2, true));
  EXPECT_TRUE(multi->SetItemSelection(0, true));
  EXPECT_EQ(multi->GetSelectedIndices(), std::vector<int>({0, 2}));
  const CPdfiumArray* value = multi->GetFieldDict()->GetArrayFor("V");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetStringAt(1), "c");
  EXPECT_TRUE(multi->SetItemSelection(0, false));
  EXPECT_EQ(multi->GetFieldDict()->GetStringFor("V"), "c");
  EXPECT_TRUE(multi->ClearSelection());
  EXPECT_EQ(multi->CountSelectedItems(), 0);
  EXPECT_FALSE(multi->GetFieldDict()->KeyExist("I"));

  EXPECT_EQ(multi->InsertOption(L"first", 0), 0);
  EXPECT_EQ(multi->InsertOption(L"last", 99), 4);
  EXPECT_TRUE(multi->SetOptionValue(4, L"L"));
  EXPECT_EQ(multi->GetOptionLabel(4), L"last");
  EXPECT_EQ(multi->GetOptionValue(4), L"L");
  EXPECT_TRUE(multi->SetItemSelection(1, true));
  EXPECT_TRUE(multi->ClearOptions());
  EXPECT_EQ(multi->CountOptions(), 0);
  EXPECT_FALSE(multi->GetFieldDict()->KeyExist("I"));
  EXPECT_EQ(multi->GetFieldDict()->GetStringFor("V"), "a");
}

// Resetting a choice restores its default value and selects the default
// items; a combo box, which shows one value, selects only the first.
TEST(FormField, ResetChoiceSelectsTheDefaultItems) {
  auto pdf = FormWith({
      "<< /T (combo) /FT /Ch /Ff 131072 /Opt [(a) (b) (c)] /V (a) /I [0] /DV [(b) (c)] >>",
      "<< /T (list) /FT /Ch /Ff 2097152 /Opt [(a) (b) (c)] /V (a) /I [0] /DV [(b) (c)] >>",
      "<< /T (none) /FT /Ch /Opt [(a) (b)] /V (a) /I [0] >>",
  });
  CPdfiumInterForm form(pdf.doc(), false);
  const std::vector<std::vector<int>> expected = {{1}, {1, 2}, {}};
  for (int i = 0; i < 3; ++i) {
    CPdfiumFormField* field = form.GetField(i);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->ResetField()) << i;
    EXPECT_EQ(field->GetSelectedIndices(), expected[i]) << i;
    EXPECT_EQ(field->GetFieldDict()->KeyExist("V"), i != 2) << i;
  }
}

TEST(FormField, HugeOptionArraysStopAtTheCap) {
  std::string options;
  options.reserve(500000);
  for (int i = 0; i < 70000; ++i) options += "(o) ";
  auto pdf = FormWith({"<< /T (big) /FT /Ch /Opt [" + options + "] /I [69999 5] >>"});
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* big = form.GetField(0);
  EXPECT_EQ(big->CountOptions(), 65536);
  EXPECT_EQ(big->GetSelectedIndices(), std::vector<int>({5}));
  EXPECT_EQ(big->InsertOption(L"more", -1), -1);
}

// A radio field (3) with three widgets, on-states a, b and c, b on; and a
// check box field (7) whose two widgets share the on-state Yes.
form_test::Pdf RadioForm(uint32_t flags) {
  auto radio = [](const char* state, const char* as) {
    return std::string("<< /Type /Annot /Subtype /Widget /Parent 3 0 R /Rect [0 0 10 10] /AS /") + as +
           " /AP << /N << /" + state + " 10 0 R /Off 10 0 R >> >> >>";
  };
  const std::string box =
      "<< /Type /Annot /Subtype /Widget /Parent 7 0 R /AP << /N << /Yes 10 0 R /Off 10 0 R >> >> /AS /Off >>";
  return BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [3 0 R 7 0 R] >> >>",
      "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>",
      "<< /T (radio) /FT /Btn /Ff " + std::to_string(flags) + " /Kids [4 0 R 5 0 R 6 0 R] /V /b /DV /c >>",
      radio("a", "Off"),
      radio("b", "b"),
      radio("c", "Off"),
      "<< /T (box) /FT /Btn /Kids [8 0 R 9 0 R] >>",
      box,
      box,
      "<< /Length 0 >> stream\n\nendstream",
  });
}

std::string States(const CPdfiumFormField* field) {
  std::string states;
  for (size_t i = 0; i < field->CountControls(); ++i) {
    states += field->GetControl(i)->GetWidget()->GetNameFor("AS").ToStdString() + " ";
  }
  return states;
}

TEST(FormField, RadioButtonsCheckOneControl) {
  auto pdf = RadioForm(0x8000);
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* radio = form.GetField(0);
  ASSERT_EQ(radio->CountControls(), 3u);
  EXPECT_EQ(radio->GetValue(), L"b");
  EXPECT_EQ(radio->GetDefaultValue(), L"c");
  EXPECT_TRUE(radio->GetControl(2)->IsDefaultChecked());
  EXPECT_TRUE(radio->CheckControl(0, true));
  EXPECT_EQ(States(radio), "a Off Off ");
  EXPECT_EQ(radio->GetFieldDict()->GetNameFor("V"), "a");
  EXPECT_TRUE(radio->SetValue(L"c"));
  EXPECT_EQ(States(radio), "Off Off c ");
  EXPECT_TRUE(radio->CheckControl(2, false));
  EXPECT_EQ(radio->GetValue(), L"Off");
  EXPECT_TRUE(radio->ResetField());
  EXPECT_EQ(States(radio), "Off Off c ");
}

TEST(FormField, NoToggleToOffKeepsTheCheckedRadio) {
  auto pdf = RadioForm(0x8000 | 0x4000);
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* radio = form.GetField(0);
  EXPECT_FALSE(radio->CheckControl(1, false));
  EXPECT_EQ(States(radio), "Off b Off ");
  // Unchecking a control that is off changes nothing and succeeds.
  EXPECT_TRUE(radio->CheckControl(0, false));
}

TEST(FormField, CheckBoxesSharingAnOnStateMoveTogether) {
  auto pdf = RadioForm(0x8000);
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* box = form.GetField(1);
  ASSERT_EQ(box->GetType(), PdfiumFieldType::kCheckBox);
  EXPECT_EQ(box->GetValue(), L"Off");
  EXPECT_TRUE(box->CheckControl(1, true));
  EXPECT_EQ(States(box), "Yes Yes ");
  EXPECT_EQ(box->GetValue(), L"Yes");
  EXPECT_TRUE(box->SetValue(L"Off"));
  EXPECT_EQ(States(box), "Off Off ");
  EXPECT_TRUE(box->DefaultCheckControl(0));
  EXPECT_EQ(box->GetFieldDict()->GetNameFor("DV"), "Yes");
  EXPECT_TRUE(box->ResetField());
  EXPECT_EQ(States(box), "Yes Yes ");
  EXPECT_TRUE(box->DefaultCheckControl(-1));
  EXPECT_FALSE(box->GetFieldDict()->KeyExist("DV"));
}

TEST(FormField, RadiosInUnisonShareTheirState) {
  auto pdf = RadioForm(0x8000 | 0x2000000);
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* radio = form.GetField(0);
  // Give the first two widgets the same on-state.
  auto* first = radio->GetControl(0)->GetWidget();
  first->GetDictFor("AP")->GetDictFor("N")->SetFor("b", first->GetDictFor("AP")->GetDictFor("N")->GetObjectFor("a")->Clone());
  first->GetDictFor("AP")->GetDictFor("N")->RemoveFor("a");
  EXPECT_TRUE(radio->CheckControl(1, true));
  EXPECT_EQ(States(radio), "b b Off ");
}

TEST(FormField, ExportValuesComeFromOpt) {
  auto pdf = BuildDocument({
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [3 0 R] >> >>",
      "<< /Type /Pages /Kids [<< /Type /Page /MediaBox [0 0 200 200] >>] /Count 1 >>",
      "<< /T (r) /FT /Btn /Ff 32768 /Opt [(North) (South)] /Kids [4 0 R 5 0 R] >>",
      "<< /Parent 3 0 R /AP << /N << /0 6 0 R /Off 6 0 R >> >> /AS /Off >>",
      "<< /Parent 3 0 R /AP << /N << /1 6 0 R /Off 6 0 R >> >> /AS /1 >>",
      "<< /Length 0 >> stream\n\nendstream",
  });
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* radio = form.GetField(0);
  EXPECT_EQ(radio->GetControl(0)->GetExportValue(), L"North");
  EXPECT_EQ(radio->GetValue(), L"South");
  EXPECT_EQ(radio->GetControl(0)->GetCheckedAPState(), "0");
  EXPECT_TRUE(radio->SetValue(L"North"));
  EXPECT_EQ(States(radio), "0 Off ");
}

TEST(FormField, MaxLenFromTheFieldElseItsFirstWidget) {
  auto pdf = FormWith({"<< /T (m) /FT /Tx /Kids [4 0 R 5 0 R] >>", "<< /Parent 3 0 R /Rect [0 0 1 1] >>",
                       "<< /Parent 3 0 R /Rect [0 0 1 1] /MaxLen 7 >>"},
                      1);
  CPdfiumInterForm form(pdf.doc(), false);
  CPdfiumFormField* field = form.GetField(0);
  EXPECT_EQ(field->GetMaxLen(), 7);
  EXPECT_TRUE(field->SetMaxLen(3));
  EXPECT_EQ(field->GetMaxLen(), 3);
  EXPECT_TRUE(field->SetMaxLen(0));
  EXPECT_FALSE(field->GetFieldDict()->KeyExist("MaxLen"));
  EXPECT_FALSE(field->SetMaxLen(-1));
}

}  // namespace
