/*
 * Checks how form controls change their widget dictionaries: button state names, visibility flags,
 * check box style, highlighting and the default appearance's font. Each test builds a small PDF
 * through the fixture, reaches controls by way of the model's fields (or calls PrepareButtonState
 * on a widget directly), then looks at the raw dictionaries by object number. The order of the
 * bodies given to LoadForm therefore matters: the form is object 4 and the field or first field is
 * object 5.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "platform/pdf/form/pdfium_default_appearance.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/annot/engine/form_fixture.h"

namespace form_test {
namespace {

using FormControlTest = FormTest;

// Fixes the numbering for the button tests: the field is object 5 and the font object 9, so kids
// go in 6 to 8 and the appearance stream lands in 10.
constexpr const char* kForm = "<< /Fields [5 0 R] /DR << /Font << /Helv 9 0 R >> >> /DA (/Helv 0 Tf 0 g) >>";
constexpr const char* kHelv = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// A button widget of field 5 whose N and D both offer the given state and Off, drawn by the one
// stream in object 10. AS names the state when the widget is on, and Off otherwise.
std::string Kid(const std::string& state, bool on) {
  return "<< /Type /Annot /Subtype /Widget /Parent 5 0 R /Rect [0 0 10 10] /AS /" + std::string(on ? state : "Off") +
         " /AP << /N << /" + state + " 10 0 R /Off 10 0 R >> /D << /" + state + " 10 0 R /Off 10 0 R >> >> >>";
}

constexpr const char* kAppearance =
    "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 0 >>\nstream\n\nendstream";

// The field flags 49152 are 32768 (Radio) plus 16384 (NoToggleToOff).
TEST_F(FormControlTest, PrepareButtonStateNumbersRadioStates) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {kForm, "<< /T (r) /FT /Btn /Ff 49152 /V /b /Kids [6 0 R 7 0 R 8 0 R] >>", Kid("a", false),
                      Kid("b", true), Kid("c", false), kHelv, kAppearance},
                     "6 0 R 7 0 R 8 0 R"),
            0);
  // Called on one kid, yet it renames the states of its siblings too; the 3 covers the down
  // appearances along with the normal ones.
  PrepareButtonState(Object(6), 3);
  for (uint32_t kid = 6; kid <= 8; ++kid) {
    // The new name is the kid's position in the field: object 6 becomes 0, object 7 becomes 1 and
    // object 8 becomes 2.
    const std::string state = std::to_string(kid - 6);
    for (const char* kind : {"N", "D"}) {
      const CPdfiumDictionary* states = Object(kid)->GetDictFor("AP")->GetDictFor(kind);
      EXPECT_TRUE(states->KeyExist(state)) << kid << kind;
      EXPECT_TRUE(states->KeyExist("Off"));
      // Still two states, so the number replaced the old name instead of being added beside it.
      EXPECT_EQ(states->GetCount(), 2u);
    }
  }
  // AS must follow the rename: the kid that was on as b now says 1, and one that was off stays
  // Off.
  EXPECT_EQ(Object(6)->GetNameFor("AS"), "Off");
  EXPECT_EQ(Object(7)->GetNameFor("AS"), "1");
  // The old names move to the field's Opt in kid order, so the export values are not lost with the
  // state names.
  const CPdfiumArray* opt = Object(5)->GetArrayFor("Opt");
  ASSERT_NE(opt, nullptr);
  ASSERT_EQ(opt->GetCount(), 3u);
  EXPECT_EQ(opt->GetUnicodeTextAt(0), L"a");
  EXPECT_EQ(opt->GetUnicodeTextAt(1), L"b");
  EXPECT_EQ(opt->GetUnicodeTextAt(2), L"c");
}

TEST_F(FormControlTest, PrepareButtonStateSharesCheckBoxStates) {
  // The empty dictionary fills object 8, which keeps the font at 9 and the appearance at 10, where
  // kForm and Kid refer to them.
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {kForm, "<< /T (c) /FT /Btn /Kids [6 0 R 7 0 R] >>", Kid("Yes", true), Kid("Yes", false),
                      "<< >>", kHelv, kAppearance}),
            0);
  // Both check boxes had the state Yes, so both get the name 0 rather than 0 and 1, and go on
  // sharing one state.
  PrepareButtonState(Object(6), 0);
  EXPECT_TRUE(Object(6)->GetDictFor("AP")->GetDictFor("N")->KeyExist("0"));
  EXPECT_TRUE(Object(7)->GetDictFor("AP")->GetDictFor("N")->KeyExist("0"));
  // Mode 0 leaves the down appearances alone.
  EXPECT_TRUE(Object(7)->GetDictFor("AP")->GetDictFor("D")->KeyExist("Yes"));
  // Opt still has an entry for each kid, even when the texts are equal.
  const CPdfiumArray* opt = Object(5)->GetArrayFor("Opt");
  ASSERT_NE(opt, nullptr);
  ASSERT_EQ(opt->GetCount(), 2u);
  EXPECT_EQ(opt->GetUnicodeTextAt(0), L"Yes");
  EXPECT_EQ(opt->GetUnicodeTextAt(1), L"Yes");
}

TEST_F(FormControlTest, SetControlCheckedPreparesStatesAndChecks) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {kForm, "<< /T (r) /FT /Btn /Ff 49152 /V /b /Kids [6 0 R 7 0 R 8 0 R] >>", Kid("a", false),
                      Kid("b", true), Kid("c", false), kHelv, kAppearance},
                     "6 0 R 7 0 R 8 0 R"),
            0);
  auto fields = Model()->FindFieldsByName(L"r");
  ASSERT_EQ(fields.size(), 1u);
  ASSERT_EQ(fields[0]->GetFieldControls().size(), 3u);
  // Unchecking an unchecked control changes nothing.
  EXPECT_TRUE(fields[0]->SetControlChecked(0, false));
  // Opt appears when the states are renumbered, so its absence shows that the call above left the
  // field as it was.
  EXPECT_FALSE(Object(5)->KeyExist("Opt"));
  // Checking renumbers the states first, so the third widget's AS becomes 2 and not c, and the
  // widget that was on goes to Off.
  EXPECT_TRUE(fields[0]->SetControlChecked(2, true));
  EXPECT_EQ(Object(8)->GetNameFor("AS"), "2");
  EXPECT_EQ(Object(7)->GetNameFor("AS"), "Off");
  EXPECT_TRUE(fields[0]->GetFieldControls()[2]->IsControlChecked());
  // The export value is still the old name c, although the state is now called 2.
  EXPECT_EQ(fields[0]->GetFieldControls()[2]->GetControlExportValue(), L"c");
}

// Annotation flags in F: 2 is Hidden, 4 is Print and 32 is NoView.
struct FlagCase {
  int flagsBefore;
  bool visible;
  int flagsAfter;
};

class ControlVisibility : public FormTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ControlVisibility, SetsTheFlagsThatKeepPrinting) {
  const FlagCase& c = GetParam();
  // Field and widget are one dictionary here, object 5, so F is read back from the field's object.
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {kForm, "<< /T (t) /FT /Tx /Subtype /Widget /Rect [0 0 10 10] /F " +
                                 std::to_string(c.flagsBefore) + " >>"}),
            0);
  auto fields = Model()->FindFieldsByName(L"t");
  ASSERT_EQ(fields.size(), 1u);
  auto control = fields[0]->GetFieldControls().at(0);
  control->SetControlVisible(c.visible);
  EXPECT_EQ(Object(5)->GetIntegerFor("F"), c.flagsAfter);
}

// Hiding a printing widget adds NoView alone (4 + 32 = 36), so it still prints; one that does not
// print gets Hidden as well (2 + 32 = 34). Showing 38 removes Hidden and NoView and leaves Print,
// 4. Hiding 6 keeps its Hidden flag and adds NoView, 38.
INSTANTIATE_TEST_SUITE_P(Cases, ControlVisibility,
                         ::testing::Values(FlagCase{4, false, 36}, FlagCase{0, false, 34}, FlagCase{38, true, 4},
                                           FlagCase{6, false, 38}));

TEST_F(FormControlTest, CheckBoxStylesAndPrinting) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R 6 0 R 7 0 R] /DR << /Font << /Helv 8 0 R >> >> /DA (/Helv 0 Tf 0 g) >>",
                      "<< /T (x) /FT /Btn /Subtype /Widget /Rect [0 0 1 1] /MK << /CA (8) >> /F 6 >>",
                      "<< /T (y) /FT /Btn /Subtype /Widget /Rect [0 0 1 1] >>",
                      "<< /T (z) /FT /Btn /Ff 32768 /Subtype /Widget /Rect [0 0 1 1] >>", kHelv}),
            0);
  auto x = Model()->FindFieldsByName(L"x").at(0)->GetFieldControls().at(0);
  auto y = Model()->FindFieldsByName(L"y").at(0)->GetFieldControls().at(0);
  auto z = Model()->FindFieldsByName(L"z").at(0)->GetFieldControls().at(0);
  // The caption 8 in MK gives style 3. Without a caption the result depends on the button: 0 for a
  // check box, 1 for the radio button z.
  EXPECT_EQ(x->GetCheckBoxStyle(), 3);
  EXPECT_EQ(y->GetCheckBoxStyle(), 0);
  EXPECT_EQ(z->GetCheckBoxStyle(), 1);
  // Style 6 is not taken and must not leave an empty MK behind; style 5 creates MK and stores the
  // caption H.
  y->SetCheckBoxStyle(6);
  EXPECT_FALSE(Object(6)->KeyExist("MK"));
  y->SetCheckBoxStyle(5);
  EXPECT_EQ(Object(6)->GetDictFor("MK")->GetStringFor("CA"), "H");
  EXPECT_FALSE(x->IsControlPrintable());  // hidden, though Print is set
  // Without an H entry the highlighting reads as Invert.
  EXPECT_EQ(x->GetControlHighlighting(), ControlHighlightMode::kInvert);
  x->SetControlHighlighting(ControlHighlightMode::kPush);
  EXPECT_EQ(Object(5)->GetNameFor("H"), "P");
  // LoadForm was given no annotation list, so the widget is on no page and its index is -1.
  EXPECT_EQ(x->GetControlPageIndex(Document().GetPdfDocument()), -1);
}

// Changing the font must rewrite just the font's tag in DA: the size 11 and the blue fill colour
// come through unchanged.
TEST_F(FormControlTest, DefaultAppearanceFontKeepsSize) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R] /DR << /Font << /Helv 6 0 R >> >> /DA (/Helv 0 Tf 0 g) >>",
                      "<< /T (t) /FT /Tx /Subtype /Widget /Rect [0 0 1 1] /DA (/Helv 11 Tf 0 0 1 rg) >>", kHelv}),
            0);
  auto control = Model()->FindFieldsByName(L"t").at(0)->GetFieldControls().at(0);
  EXPECT_NE(control->GetControlDAFont(), nullptr);
  EXPECT_EQ(control->GetControlNormalIcon(), nullptr);
  CPdfiumFont* courier = Model()->AddStandardFormFont("Courier");
  ASSERT_NE(courier, nullptr);
  control->SetControlDefaultAppearance(Model(), courier);
  CPdfiumDefaultAppearance da(Object(5)->GetStringFor("DA"));
  EXPECT_NE(da.GetFontName(), "Helv");
  EXPECT_FLOAT_EQ(da.GetFontSize(), 11);
  // The operands 0 0 1 rg are pure blue, read back as opaque ARGB.
  EXPECT_EQ(da.GetFillColor(), 0xFF0000FFu);
  // The tag written into DA must lead back to the same font through the form's font resources, or
  // the text could not be drawn with it.
  EXPECT_EQ(Model()->GetFormFontByTag(da.GetFontName()).font, courier);
}

}  // namespace
}  // namespace form_test
