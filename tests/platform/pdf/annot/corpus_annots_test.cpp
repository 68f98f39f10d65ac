// The annotation lists of corpus pages against qpdf --json=2: per page the
// Annots objects in order, and per annotation its subtype, rectangle,
// flags, appearance state and whether it has a normal appearance.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/page/pdfium_page.h"
#include "tests/platform/pdf/form/form_fixture.h"

namespace {

using pdfium_test::JsonValue;

float Number(const JsonValue& value) { return std::stof(value.text); }

class CorpusAnnots : public testing::TestWithParam<const char*> {};

TEST_P(CorpusAnnots, AgreeWithQpdf) {
  const std::string name = GetParam();
  auto pdf = form_test::LoadCorpus(name);
  ASSERT_NE(pdf.doc(), nullptr);
  JsonValue storage;
  const JsonValue* objects = form_test::QpdfObjects(name, &storage);
  ASSERT_NE(objects, nullptr);
  size_t seen = 0;
  for (int index = 0; index < pdf.doc()->GetPageCount(); ++index) {
    SCOPED_TRACE(testing::Message() << "page " << index);
    CPdfiumDictionary* pageDict = pdf.doc()->GetPageDictionary(index);
    const JsonValue* page = form_test::QpdfObject(*objects, pageDict->GetObjNum());
    ASSERT_NE(page, nullptr);
    const JsonValue* annots = page->Find("/Annots");
    if (annots && form_test::QpdfRefNumber(*annots)) annots = form_test::QpdfObject(*objects, form_test::QpdfRefNumber(*annots));
    CPdfiumPage platformPage;
    platformPage.Load(pdf.doc(), pageDict, false);
    CPdfiumAnnotList list(&platformPage);
    ASSERT_EQ(list.Count(), annots ? annots->items.size() : 0u);
    for (size_t i = 0; i < list.Count(); ++i) {
      uint32_t number = form_test::QpdfRefNumber(annots->items[i]);
      SCOPED_TRACE(testing::Message() << "object " << number);
      const CPdfiumAnnot* annot = list.GetAt(i);
      ASSERT_EQ(annot->GetAnnotDict()->GetObjNum(), number);
      const JsonValue* theirs = form_test::QpdfObject(*objects, number);
      ASSERT_NE(theirs, nullptr);
      EXPECT_EQ("/" + std::string(CPdfiumAnnot::SubtypeToString(annot->GetSubtype())), theirs->Find("/Subtype")->text);
      const JsonValue* rect = theirs->Find("/Rect");
      ASSERT_NE(rect, nullptr);
      ASSERT_EQ(rect->items.size(), 4u);
      CPdfiumRect expected = CPdfiumRect::FromPdfArray(Number(rect->items[0]), Number(rect->items[1]),
                                                       Number(rect->items[2]), Number(rect->items[3]));
      expected.Normalize();
      CPdfiumRect ours = annot->GetRect();
      EXPECT_NEAR(ours.left, expected.left, 1e-3);
      EXPECT_NEAR(ours.right, expected.right, 1e-3);
      EXPECT_NEAR(ours.bottom, expected.bottom, 1e-3);
      EXPECT_NEAR(ours.top, expected.top, 1e-3);
      const JsonValue* flags = theirs->Find("/F");
      EXPECT_EQ(annot->GetFlags(), flags ? static_cast<uint32_t>(std::stoul(flags->text)) : 0u);
      const JsonValue* state = theirs->Find("/AS");
      EXPECT_EQ(annot->GetAppearanceState().ToStdString(), state ? state->text.substr(1) : "");
      const JsonValue* ap = theirs->Find("/AP");
      if (ap && form_test::QpdfRefNumber(*ap)) ap = form_test::QpdfObject(*objects, form_test::QpdfRefNumber(*ap));
      bool hasNormal = ap && ap->Find("/N");
      EXPECT_EQ(annot->GetAnnotDict()->GetDictFor("AP") && annot->GetAnnotDict()->GetDictFor("AP")->KeyExist("N"),
                hasNormal);
      // A single stream, or the stream of the state AS names.
      if (hasNormal && !state) {
        EXPECT_EQ(annot->GetAPStream(PdfiumAppearanceMode::kNormal) != nullptr,
                  form_test::QpdfRefNumber(*ap->Find("/N")) != 0);
      }
      if (hasNormal && state) {
        const JsonValue* normal = ap->Find("/N");
        EXPECT_EQ(annot->GetAPStream(PdfiumAppearanceMode::kNormal) != nullptr,
                  normal->Find(state->text) != nullptr);
      }
      ++seen;
    }
  }
  EXPECT_GT(seen, 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusAnnots, testing::Values("mu-annots.pdf", "rl-form.pdf", "rl-links-outline.pdf"));

}  // namespace
