/*
 * Loads small hand-written PDFs and checks what the form dictionaries look like once the form
 * model exists: AcroForm defaults, kids merged into their parent, stray entries, and looping or
 * very deep trees. LoadForm takes the catalog entry, the object bodies and optionally the page's
 * Annots. The bodies are numbered from 4 upwards, so the references inside the strings depend on
 * their order. The form tests require Model() to be non-null first, then read raw dictionaries
 * through AcroForm() and Object(), or field records through the model. The last test calls
 * CollectParentChain directly and needs no form.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/form_field_record.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/engine/form_normalization.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_default_appearance.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/pdf/annot/engine/form_fixture.h"

namespace form_test {
namespace {

using FormNormalizationTest = FormTest;

// Appended as the last body, so the number after /Helv in DR must be the position of this string
// counted from 4; adding an object before it means changing that reference too.
constexpr const char* kHelvFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

TEST_F(FormNormalizationTest, NoAcroFormGetsAnIndirectOneWithEmptyFieldsAndNoDefaults) {
  ASSERT_EQ(LoadForm("", {}), 0);
  ASSERT_NE(Model(), nullptr);
  CPdfiumDocument* pdf = Document().GetPdfDocument();
  // GetObjectFor returns the stored entry unresolved, which is what lets the next check tell a
  // reference from a dictionary written directly into the catalog.
  const CPdfiumObject* stored = pdf->GetRoot()->GetObjectFor("AcroForm");
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->IsReference());
  CPdfiumDictionary* form = AcroForm();
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->GetArrayFor("Fields"), nullptr);
  EXPECT_EQ(form->GetArrayFor("Fields")->GetCount(), 0u);
  EXPECT_FALSE(form->KeyExist("DR"));
  EXPECT_FALSE(form->KeyExist("DA"));
  EXPECT_TRUE(Model()->GetFields().empty());
}

// DA repair replaces only the font: size and colours stay.
struct DaCase {
  // Null means the form has no DA key at all, which differs from a DA without a font.
  const char* da;
  float size;
  // Alpha comes first, so the operands 1 0 0 rg are expected as 0xFFFF0000.
  uint32_t fill;
};

class DefaultAppearanceRepair : public FormTest, public ::testing::WithParamInterface<DaCase> {};

TEST_P(DefaultAppearanceRepair, NamesHelveticaAndKeepsSizeAndColour) {
  const DaCase& c = GetParam();
  const std::string da = c.da ? std::string(" /DA (") + c.da + ")" : "";
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R", {"<< /Fields []" + da + " >>"}), 0);
  ASSERT_NE(Model(), nullptr);
  // The repaired string is parsed again instead of compared as text, so operator order and spacing
  // may change without failing the test.
  CPdfiumDefaultAppearance repaired(AcroForm()->GetStringFor("DA"));
  EXPECT_EQ(repaired.GetFontName(), "Helv") << repaired.GetString().c_str();
  EXPECT_FLOAT_EQ(repaired.GetFontSize(), c.size);
  EXPECT_EQ(repaired.GetFillColor(), c.fill);
}

// The three ways to lack a font: a Tf with an empty name, no Tf at all, and no DA. Without Tf the
// size reads as 0, and without a colour operator the fill is opaque black.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultAppearanceRepair,
                         ::testing::Values(DaCase{"/ 12 Tf 1 0 0 rg", 12.0f, 0xFFFF0000},
                                           DaCase{"0 0 1 rg", 0.0f, 0xFF0000FF},
                                           DaCase{nullptr, 0.0f, 0xFF000000}));

TEST_F(FormNormalizationTest, DefaultAppearanceThatNamesAFontStaysAsItIs) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R", {"<< /Fields [] /DA (/F9 9 Tf 0 1 0 rg) >>"}), 0);
  ASSERT_NE(Model(), nullptr);
  // F9 is defined nowhere in this file, so a name in DA is enough to keep the string; it need not
  // resolve to a font.
  EXPECT_EQ(AcroForm()->GetStringFor("DA"), "/F9 9 Tf 0 1 0 rg");
  // Without a usable font in DR the platform adds Helvetica.
  ASSERT_NE(AcroForm()->GetDictFor("DR"), nullptr);
  EXPECT_NE(AcroForm()->GetDictFor("DR")->GetDictFor("Font"), nullptr);
}

TEST_F(FormNormalizationTest, KidsNamedLikeTheirParentMergeIntoOneFieldWithTwoWidgets) {
  // The parent has only a name; FT stands in both kids and V only in the first. The merge has to
  // lift them to object 5 and strip the kids down to plain widgets.
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R] >>", "<< /T (a) /Kids [6 0 R 7 0 R] >>",
                      "<< /Type /Annot /Subtype /Widget /T (a) /FT /Tx /V (first) /Parent 5 0 R /Rect [0 0 10 10] "
                      "/P 3 0 R >>",
                      "<< /Type /Annot /Subtype /Widget /T (a) /FT /Tx /Parent 5 0 R /Rect [20 0 30 10] /P 3 0 R >>"},
                     "6 0 R 7 0 R"),
            0);
  ASSERT_NE(Model(), nullptr);
  CPdfiumDictionary* parent = Object(5);
  EXPECT_EQ(parent->GetNameFor("FT"), "Tx");
  EXPECT_EQ(parent->GetStringFor("V"), "first");
  for (uint32_t kid : {6u, 7u}) {
    for (const char* key : {"T", "FT", "V", "DV", "Ff"}) EXPECT_FALSE(Object(kid)->KeyExist(key)) << kid << key;
  }
  // Unmerged, the kids would be fields called a.a, so finding exactly one field named a shows that
  // the kids' own T no longer counts.
  auto fields = Model()->FindFieldsByName(L"a");
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0]->GetFieldObjNum(), 5u);
  EXPECT_EQ(fields[0]->GetFieldType(), 6);
  EXPECT_EQ(fields[0]->GetFieldControls().size(), 2u);
  EXPECT_EQ(fields[0]->GetFieldValue(), L"first");
}

TEST_F(FormNormalizationTest, KidsWithOtherNamesStayFieldsOfTheirOwn) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R] >>", "<< /T (a) /Kids [6 0 R 7 0 R] >>",
                      "<< /T (b) /FT /Tx /Parent 5 0 R /Subtype /Widget /Rect [0 0 1 1] >>",
                      "<< /T (b) /FT /Tx /Parent 5 0 R /Subtype /Widget /Rect [0 0 1 1] >>"}),
            0);
  ASSERT_NE(Model(), nullptr);
  EXPECT_EQ(Object(6)->GetStringFor("T"), "b");
  EXPECT_EQ(Object(7)->GetStringFor("T"), "b");
  // FT is lifted only when kids merge. Here the names differ from the parent's, so object 5 stays
  // a pure naming node and the kids become two fields sharing the full name a.b.
  EXPECT_FALSE(Object(5)->KeyExist("FT"));
  EXPECT_EQ(Model()->FindFieldsByName(L"a.b").size(), 2u);
}

TEST_F(FormNormalizationTest, EntryRepairs) {
  // Object 5 names the AcroForm dictionary as its parent, and widget 7 names the check box 6
  // although it is listed in the Kids of 5.
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R 6 0 R] /DR << /Font << /Helv 8 0 R >> >> /DA (/Helv 0 Tf 0 g) >>",
                      "<< /T (t) /FT /Tx /MaxLen 0 /Parent 4 0 R /Kids [7 0 R] >>",
                      "<< /T (c) /FT /Btn /MaxLen 0 /Subtype /Widget /Rect [0 0 1 1] >>",
                      "<< /Subtype /Widget /Opt [(x)] /Parent 6 0 R /Rect [0 0 1 1] >>", kHelvFont}),
            0);
  ASSERT_NE(Model(), nullptr);
  EXPECT_FALSE(Object(5)->KeyExist("Parent"));  // a top-level field has no parent
  EXPECT_FALSE(Object(5)->KeyExist("MaxLen"));  // a zero MaxLen of a text field goes
  EXPECT_TRUE(Object(6)->KeyExist("MaxLen"));   // a check box keeps it
  EXPECT_FALSE(Object(7)->KeyExist("Opt"));     // a nameless widget has no options
  // Where Kids and Parent disagree, Kids decides: the widget's Parent is turned from 6 to 5.
  EXPECT_EQ(Object(7)->GetDictFor("Parent"), Object(5));
  EXPECT_EQ(AcroForm()->GetStringFor("DA"), "/Helv 0 Tf 0 g");
}

TEST_F(FormNormalizationTest, NamelessNodeBetweenFieldAndWidgetsIsDissolved) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R] /DR << /Font << /Helv 9 0 R >> >> /DA (/Helv 0 Tf 0 g) >>",
                      "<< /T (x) /FT /Tx /Kids [6 0 R] >>", "<< /Kids [7 0 R 8 0 R] /Parent 5 0 R >>",
                      "<< /Subtype /Widget /Parent 6 0 R /Rect [0 0 1 1] >>",
                      "<< /Subtype /Widget /Parent 6 0 R /Rect [0 0 1 1] >>", kHelvFont}),
            0);
  ASSERT_NE(Model(), nullptr);
  // The Kids array of 5 held only node 6; it now holds that node's two widgets in their old order,
  // and their Parent skips the node as well.
  const CPdfiumArray* kids = Object(5)->GetArrayFor("Kids");
  ASSERT_NE(kids, nullptr);
  ASSERT_EQ(kids->GetCount(), 2u);
  EXPECT_EQ(kids->GetDictAt(0), Object(7));
  EXPECT_EQ(kids->GetDictAt(1), Object(8));
  EXPECT_EQ(Object(7)->GetDictFor("Parent"), Object(5));
  auto fields = Model()->FindFieldsByName(L"x");
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0]->GetFieldControls().size(), 2u);
}

// Reads change nothing: a widget without Rect stays in the document and
// its field's Kids, but gets no control record.
TEST_F(FormNormalizationTest, WidgetWithoutRectIsSkippedNotRemoved) {
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R] /DR << /Font << /Helv 9 0 R >> >> /DA (/Helv 0 Tf 0 g) >>",
                      "<< /T (f) /FT /Tx /Kids [6 0 R 7 0 R 8 0 R] >>",
                      "<< /Subtype /Widget /Parent 5 0 R /Rect [0 0 1 1] >>",
                      "<< /Subtype /Widget /Parent 5 0 R >>",
                      "<< /Subtype /Widget /Parent 5 0 R /Rect [2 2 3 3] >>", kHelvFont}),
            0);
  ASSERT_NE(Model(), nullptr);
  EXPECT_EQ(Object(5)->GetArrayFor("Kids")->GetCount(), 3u);
  auto fields = Model()->FindFieldsByName(L"f");
  ASSERT_EQ(fields.size(), 1u);
  ASSERT_EQ(fields[0]->GetFieldControls().size(), 2u);
  // Control records follow the order of Kids with the gap closed, so index 1 is widget 8 and not
  // 7; a control index is no index into Kids.
  EXPECT_EQ(fields[0]->GetFieldControls()[0]->GetControlWidgetObjNum(), 6u);
  EXPECT_EQ(fields[0]->GetFieldControls()[1]->GetControlWidgetObjNum(), 8u);
}

TEST_F(FormNormalizationTest, HostileKidsLoopsEnd) {
  // A Kids array holding its own parent, and two nameless nodes that hold
  // each other.
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R",
                     {"<< /Fields [5 0 R 6 0 R] /DR << /Font << /Helv 9 0 R >> >> /DA (/Helv 0 Tf 0 g) >>",
                      "<< /T (loop) /FT /Tx /Kids [5 0 R 7 0 R] >>", "<< /T (ring) /Kids [7 0 R] >>",
                      "<< /Kids [8 0 R] /Parent 6 0 R >>", "<< /Kids [7 0 R] /Parent 7 0 R >>", kHelvFont}),
            0);
  // Getting this far is the main check, since a walk without a guard against repeats would never
  // return from these loops.
  ASSERT_NE(Model(), nullptr);
  EXPECT_NE(Model()->GetPlatformForm(), nullptr);
}

TEST_F(FormNormalizationTest, HostileDeepTreeStopsAtDepth32) {
  // Fields 5 .. 44 each the only kid of the one before; the last is a text
  // field with MaxLen 0, which lies below depth 32 and stays unrepaired.
  std::vector<std::string> objects = {"<< /Fields [5 0 R] /DR << /Font << /Helv 45 0 R >> >> /DA (/Helv 0 Tf 0 g) >>"};
  // Stops at 43 so that the leaf becomes object 44 and the font 45, the number DR already refers
  // to.
  for (int n = 5; n < 44; ++n) {
    objects.push_back("<< /T (n" + std::to_string(n) + ") /Kids [" + std::to_string(n + 1) + " 0 R] >>");
  }
  objects.push_back("<< /T (leaf) /FT /Tx /MaxLen 0 /Subtype /Widget /Rect [0 0 1 1] >>");
  objects.push_back(kHelvFont);
  ASSERT_EQ(LoadForm("/AcroForm 4 0 R", objects), 0);
  ASSERT_NE(Model(), nullptr);
  // The same MaxLen 0 is removed from a text field near the root in EntryRepairs; here it survives
  // because the leaf lies 39 levels below object 5. The limit keeps recursion bounded on deep
  // files.
  EXPECT_TRUE(Object(44)->KeyExist("MaxLen"));
}

TEST_F(FormNormalizationTest, ParentChainStopsAtARepeatedObject) {
  // Object 4 points to 5, 5 to 6, and 6 back to 5. The chain leaves out the starting object and
  // ends when 5 turns up again, which gives 5, 6.
  ASSERT_EQ(LoadForm("", {"<< /Parent 5 0 R >>", "<< /Parent 6 0 R >>", "<< /Parent 5 0 R >>"}), 0);
  std::vector<CPdfiumDictionary*> chain = CollectParentChain(Object(4));
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0], Object(5));
  EXPECT_EQ(chain[1], Object(6));
}

}  // namespace
}  // namespace form_test
