// The redaction applier over small fixtures: areas from QuadPoints (all
// four points of each group), characters removed with the others in
// place, forms removed whole or refused at an angle, the overlay and its
// absence, other annotation kinds, progress, text-only runs, the split of
// filled and stroked paths, shadings without clip paths, and the factory's
// objects.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_annotation.h"
#include "api/public/pdf_object_collection.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_path_object.h"
#include "api/public/pdf_progress.h"
#include "api/public/pdf_text_object.h"
#include "hostapi/redaction/redaction_factory.h"
#include "tests/hostapi/redaction/redaction_test_support.h"
#include "tests/support/raster_compare.h"

namespace {

using namespace redaction_test;
using namespace pageobj_test;

// Ten digits, each 11.12 wide, from x 20: digit n starts at 20 + 11.12 n and the last one ends at
// 131.2. The tests below work out their areas from this.
const char kDigits[] = "BT /F1 20 Tf 20 200 Td (0123456789) Tj ET";

// A handler that records every call and answers true.
class RecordingHandler final : public CPdfRefCounted<IPdfRedactionHandler> {
 public:
  struct Call {
    std::string kind;
    PdfRect area;
  };
  std::vector<Call> calls;

  // Like its siblings, answers true without touching the object, so the page stays as it was and
  // the same fixture can be applied again.
  bool RedactImage(const PdfRect* area, IPdfColor*, IPdfImageObject*) override { return Record("image", area); }
  bool RedactPath(const PdfRect* area, IPdfPathObject*) override { return Record("path", area); }
  bool RedactText(const PdfRect* area, IPdfPageObjectList*, IPdfPageObjectRef*) override {
    return Record("text", area);
  }
  bool RedactShading(const PdfRect* area, IPdfPageObjectList*, IPdfPageObjectRef*) override {
    return Record("shading", area);
  }
  bool Reserved9() override { return false; }

 private:
  bool Record(const char* kind, const PdfRect* area) {
    calls.push_back({kind, *area});
    return true;
  }
};

class RecordingProgress final : public CPdfRefCounted<IPdfProgress> {
 public:
  std::vector<float> positions;
  float minimum = -1, maximum = -1;
  bool IsStopRequested() override { return false; }
  void SetRange(float low, float high) override {
    minimum = low;
    maximum = high;
  }
  void SetPosition(float position) override { positions.push_back(position); }
};

// Returns the first annotation of page 0, or an empty reference when there is none. The enumerator
// starts before the first element, so MoveNext has to come before GetCurrent.
PdfRef<IPdfAnnotation> FirstAnnotation(IPdfPages* pages) {
  PdfRef<IPdfPage> page(pages->GetPage(0));
  PdfRef<IPdfObjectCollection> annotations(page->GetAnnotations());
  PdfRef<IPdfObjectEnumerator> at(annotations->GetEnumerator());
  if (!at->MoveNext()) return PdfRef<IPdfAnnotation>();
  return PdfRef<IPdfAnnotation>(static_cast<IPdfAnnotation*>(at->GetCurrent()));
}

bool Near(const PdfRect& a, const PdfRect& b, float tolerance = 0.01f) {
  return std::fabs(a.left - b.left) < tolerance && std::fabs(a.right - b.right) < tolerance &&
         std::fabs(a.bottom - b.bottom) < tolerance && std::fabs(a.top - b.top) < tolerance;
}

TEST(RedactionApplier, QuadPointsGiveOneAreaPerGroupCoveringAllFourPoints) {
  // A page-sized filled path sees each area whole; the first group is a
  // turned quadrilateral whose second and third points span only part of it.
  Redact redact;
  redact.rect = {0, 300, 0, 300};
  // Eight numbers make a group. The first has x 30, 60, 10, 40 and y 100, 80, 70, 50, which gives
  // 10 to 60 by 50 to 100; the second gives 200 to 260 by 240 to 300. The rect is larger than
  // both, so using it instead would show.
  redact.quads = {30, 100, 60, 80, 10, 70, 40, 50, 200, 300, 250, 300, 200, 250, 260, 240};
  Loaded doc = LoadBytes(PageWithRedactions("0 0 400 400 re f", {redact}));
  PdfRef<IPdfRedactionApplier> applier = NewApplier(nullptr);
  PdfRef<RecordingHandler> handler(new RecordingHandler);
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  EXPECT_EQ(applier->ApplyRedaction(page.Get(), FirstAnnotation(doc.pages.Get()).Get(), handler.Get(), false), 0);
  ASSERT_EQ(handler->calls.size(), 2u);
  EXPECT_EQ(handler->calls[0].kind, "path");
  EXPECT_TRUE(Near(handler->calls[0].area, {10, 60, 50, 100}));
  EXPECT_TRUE(Near(handler->calls[1].area, {200, 260, 240, 300}));
}

TEST(RedactionApplier, FewerThanFourQuadPointsUseTheRect) {
  Redact redact;
  redact.rect = {50, 80, 60, 90};
  // Six numbers are three points, one short of a group, so the area comes from the rect.
  redact.quads = {1, 2, 3, 4, 5, 6};
  Loaded doc = LoadBytes(PageWithRedactions("0 0 400 400 re f", {redact}));
  PdfRef<IPdfRedactionApplier> applier = NewApplier(nullptr);
  PdfRef<RecordingHandler> handler(new RecordingHandler);
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  // The last argument asks for text only. Having nothing to treat is still a success.
  EXPECT_EQ(applier->ApplyRedaction(page.Get(), FirstAnnotation(doc.pages.Get()).Get(), handler.Get(), true), 0);
  // Text only: the path is left to itself.
  EXPECT_TRUE(handler->calls.empty());
  // The same page again, now with paths included; the recording handler has changed nothing, so
  // the path is still there to be met.
  EXPECT_EQ(applier->ApplyRedaction(page.Get(), FirstAnnotation(doc.pages.Get()).Get(), handler.Get(), false), 0);
  ASSERT_EQ(handler->calls.size(), 1u);
  EXPECT_TRUE(Near(handler->calls[0].area, {50, 80, 60, 90}));
}

TEST(RedactionApplier, CharactersTwoToFourOfTenGoAndTheOthersStayInPlace) {
  // Helvetica digits are 11.12 wide at size 20: characters 2 to 4 run from
  // 42.24 to 75.6.
  Redact redact;
  // Starts inside digit 2 (42.24 to 53.36) and ends inside digit 4 (64.48 to 75.6): a character
  // that is only partly under the area goes whole.
  redact.rect = {45, 72, 195, 215};
  Loaded doc = LoadBytes(PageWithRedactions(kDigits, {redact}));
  const std::string before = SaveToScratch(doc.document.Get(), "digits-before.pdf");
  PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
  ASSERT_EQ(ApplyPage(applier.Get(), doc.pages.Get(), 0), 0);
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  const auto objects = Objects(list.Get());
  ASSERT_GE(objects.size(), 1u);
  ASSERT_EQ(objects[0]->GetType(), kPdfPageObjectText);
  EXPECT_EQ(static_cast<IPdfTextObject*>(objects[0].Get())->GetCharCount(), 7);
  const std::string after = SaveToScratch(doc.document.Get(), "digits-after.pdf");
  const std::vector<Word> was = WordsOf(before, 1, 400), now = WordsOf(after, 1, 400);
  ASSERT_EQ(was.size(), 1u);
  // The gap left by the three digits has to stay open, which makes the text extraction see two
  // words. Closing it up would give a single 0156789.
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0].text, "01");
  EXPECT_EQ(now[1].text, "56789");
  EXPECT_NEAR(now[0].box.left, was[0].box.left, 0.05);
  EXPECT_NEAR(now[1].box.right, was[0].box.right, 0.05);
  EXPECT_NEAR(now[1].box.left, 20 + 5 * 11.12, 0.05);
  // The page's drawing, not the whole file: the file's random /ID may hold
  // any digits.
  const std::string contents = QdfPageContents(QdfText(after), 1);
  // Guards the next check, which would also pass on an empty or wrongly picked content stream.
  ASSERT_NE(contents.find("BT"), std::string::npos) << "the page's text is drawn";
  EXPECT_EQ(contents.find("234"), std::string::npos);
}

TEST(RedactionApplier, EdgeTouchingAnAreaRemovesTheCharacterAndWholeObjectsGo) {
  struct Case {
    PdfRect area;
    int left;  // characters left; -1: the object is gone
  };
  // The object's box is its ink (20.86 to 130.26, 199.54 to 214.46); an
  // area that meets it removes each character whose box (origin to
  // advance, descent to ascent) the area touches.
  const Case cases[] = {{{130.2f, 140, 190, 210}, 9}, {{130.3f, 140, 190, 210}, 10}, {{0, 400, 199, 199.6f}, -1}};
  // An area from 130.2 meets the ink, which ends at 130.26, so the 9 goes and nine characters
  // stay. From 130.3 it misses the ink; although the advance box of the 9 runs to 131.2, the
  // object is not entered and all ten stay. The last area is a thin strip that overlaps the ink's
  // bottom by 0.06 and touches every character, so the object itself goes.
  for (const Case& c : cases) {
    Redact redact;
    redact.rect = c.area;
    Loaded doc = LoadBytes(PageWithRedactions(std::string("0 0 1 rg 0 0 5 5 re f ") + kDigits, {redact}));
    PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
    ASSERT_EQ(ApplyPage(applier.Get(), doc.pages.Get(), 0), 0);
    const auto objects = Objects(ListOf(doc.pages.Get(), 0).Get());
    // The path before the text, the text (unless gone), the overlay form.
    if (c.left < 0) {
      ASSERT_EQ(objects.size(), 2u);
      EXPECT_EQ(objects[0]->GetType(), kPdfPageObjectPath);
      EXPECT_EQ(objects[1]->GetType(), kPdfPageObjectForm);
    } else {
      ASSERT_EQ(objects.size(), 3u);
      EXPECT_EQ(static_cast<IPdfTextObject*>(objects[1].Get())->GetCharCount(), c.left);
    }
  }
}

TEST(RedactionApplier, WithoutOverlayTheContentIsWrittenAnywayAndTheResultIsFailure) {
  Redact redact;
  redact.rect = {0, 400, 150, 250};
  redact.overlay = false;
  Loaded doc = LoadBytes(PageWithRedactions(kDigits, {redact}));
  PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
  // The answer -1 reports the missing overlay, not an untouched page: the text is removed all the
  // same and is not put back.
  EXPECT_EQ(ApplyPage(applier.Get(), doc.pages.Get(), 0), -1);
  const std::string qdf = QdfText(SaveToScratch(doc.document.Get(), "no-ro.pdf"));
  EXPECT_EQ(qdf.find("0123456789"), std::string::npos);
}

TEST(RedactionApplier, OnlyRedactAnnotationsAreApplied) {
  Redact square;
  square.rect = {0, 400, 0, 400};
  square.subtype = "Square";
  square.overlay = false;
  {
    // The Square annotation covers the whole page, so the ten digits would be gone had it been
    // applied. Alone it makes both calls fail, since there is nothing to apply.
    Loaded doc = LoadBytes(PageWithRedactions(kDigits, {square}));
    PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
    PdfRef<IPdfPage> page(doc.pages->GetPage(0));
    EXPECT_EQ(applier->ApplyRedaction(page.Get(), FirstAnnotation(doc.pages.Get()).Get(), nullptr, false), -1);
    EXPECT_EQ(ApplyPage(applier.Get(), doc.pages.Get(), 0), -1);
    EXPECT_EQ(static_cast<IPdfTextObject*>(Objects(ListOf(doc.pages.Get(), 0).Get())[0].Get())->GetCharCount(), 10);
  }
  Redact redact;
  redact.rect = {0, 400, 150, 250};
  Loaded doc = LoadBytes(PageWithRedactions(kDigits, {square, redact}));
  PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
  // One applied annotation is enough for success; the Square before it is passed over, and its
  // missing overlay does not count as a failure.
  EXPECT_EQ(ApplyPage(applier.Get(), doc.pages.Get(), 0), 0);
  EXPECT_NE(Objects(ListOf(doc.pages.Get(), 0).Get())[0]->GetType(), kPdfPageObjectText);
}

TEST(RedactionApplier, ProgressRunsOverTheAnnotationsAndEmptyCollectionsFail) {
  std::vector<Redact> three(3);
  // Rectangles at the bottom of the page, 0 to 5, 10 to 15 and 20 to 25, far below the text at y
  // 200, so only the progress matters.
  for (int i = 0; i < 3; ++i) three[i].rect = {10.0f * i, 10.0f * i + 5, 0, 5};
  Loaded doc = LoadBytes(PageWithRedactions(kDigits, three));
  PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfObjectCollection> annotations(page->GetAnnotations());
  PdfRef<RecordingProgress> progress(new RecordingProgress);
  EXPECT_EQ(applier->ApplyRedactions(page.Get(), annotations.Get(), nullptr, progress.Get(), false), 0);
  EXPECT_EQ(progress->minimum, 0.0f);
  EXPECT_EQ(progress->maximum, 1.0f);
  // One position for each of the three annotations, 1/3, 2/3 and 1, then a closing 1 for the whole
  // run.
  ASSERT_EQ(progress->positions.size(), 4u);
  EXPECT_NEAR(progress->positions[0], 1.0 / 3, 1e-6);
  EXPECT_NEAR(progress->positions[1], 2.0 / 3, 1e-6);
  EXPECT_EQ(progress->positions[2], 1.0f);
  EXPECT_EQ(progress->positions[3], 1.0f);

  Loaded bare = LoadBytes(PageWithRedactions(kDigits, {}));
  PdfRef<IPdfRedactionApplier> other = NewApplier(bare.document.Get());
  EXPECT_EQ(ApplyPage(other.Get(), bare.pages.Get(), 0), -1);
  EXPECT_EQ(other->ApplyRedactions(nullptr, annotations.Get(), nullptr, nullptr, false), -1);
  EXPECT_EQ(other->ApplyRedaction(page.Get(), nullptr, nullptr, false), -1);
}

TEST(RedactionApplier, FormsGoWholeUnderAnAreaAndAreRefusedAtAnAngle) {
  // In form space FormSecret has its baseline at y 40 and Kept at y 80; the cases below place the
  // two differently against the area.
  const std::string drawing = "BT /F1 12 Tf 10 40 Td (FormSecret) Tj ET BT /F1 12 Tf 10 80 Td (Kept) Tj ET";
  const std::string form =
      "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /F1 << /Type /Font /Subtype "
      "/Type1 /BaseFont /Helvetica >> >> >> /Length " +
      std::to_string(drawing.size()) + " >>\nstream\n" + drawing + "\nendstream";
  struct Case {
    const char* name;
    std::string content;
    PdfRect area;
    int result;
    bool secretKept;
    bool keptKept;
  };
  // Covered: the form lands on 100 to 200 both ways, inside the area, and goes with both texts.
  // Entered: scaled by 2, the baselines are at y 180 and 260, and the area from 170 to 200 meets
  // the first alone. Turned: page x is 200 - y, so the baselines stand at x 160 and 120, and the
  // area from 140 to 170 again meets only FormSecret. At 30 degrees an upright area would be
  // slanted in form space; the answer is -1 and both texts stay.
  const Case cases[] = {
      {"covered", "q 1 0 0 1 100 100 cm /Fm1 Do Q", {90, 210, 90, 210}, 0, false, false},
      {"entered", "q 2 0 0 2 100 100 cm /Fm1 Do Q", {100, 300, 170, 200}, 0, false, true},
      {"turned 90 degrees", "q 0 1 -1 0 200 100 cm /Fm1 Do Q", {140, 170, 100, 200}, 0, false, true},
      {"at 30 degrees", "q 0.866 0.5 -0.5 0.866 150 100 cm /Fm1 Do Q", {100, 160, 100, 200}, -1, true, true},
  };
  for (const Case& c : cases) {
    Redact redact;
    redact.rect = c.area;
    Loaded doc = LoadBytes(PageWithRedactions(c.content, {redact}, "/XObject << /Fm1 5 0 R >>", {form}));
    PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
    EXPECT_EQ(ApplyPage(applier.Get(), doc.pages.Get(), 0), c.result) << c.name;
    const std::string qdf = QdfText(SaveToScratch(doc.document.Get(), "form.pdf"));
    EXPECT_EQ(qdf.find("(FormSecret)") != std::string::npos, c.secretKept) << c.name;
    EXPECT_EQ(qdf.find("(Kept)") != std::string::npos, c.keptKept) << c.name;
  }
}

TEST(RedactionApplier, TextOnlyLeavesTheDrawingAndStillEntersForms) {
  const std::string drawing = "0 0 1 rg 0 0 100 100 re f BT /F1 12 Tf 10 40 Td (FormSecret) Tj ET";
  const std::string form =
      "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /F1 << /Type /Font /Subtype "
      "/Type1 /BaseFont /Helvetica >> >> >> /Length " +
      std::to_string(drawing.size()) + " >>\nstream\n" + drawing + "\nendstream";
  Redact redact;
  // In form space, after taking off the shift of 100 and the scale of 2, this strip is y 37.5 to
  // 50, across the text at 40. It also lies over the red page fill and the form's blue one.
  redact.rect = {100, 400, 175, 200};
  Loaded doc = LoadBytes(PageWithRedactions("1 0 0 rg 0 0 400 400 re f q 2 0 0 2 100 100 cm /Fm1 Do Q", {redact},
                                            "/XObject << /Fm1 5 0 R >>", {form}));
  PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
  ASSERT_EQ(ApplyPage(applier.Get(), doc.pages.Get(), 0, true), 0);
  const std::string path = SaveToScratch(doc.document.Get(), "text-only.pdf");
  const std::string qdf = QdfText(path);
  // The form's content is changed although the form object itself is not text: the flag limits
  // what is treated, not where the walk goes.
  EXPECT_EQ(qdf.find("(FormSecret)"), std::string::npos);
  EXPECT_NE(qdf.find("0 0 400 400 re"), std::string::npos);
  const vantrel::testing::RgbImage image = vantrel::testing::PdftoppmPage(path, 1, 72);
  ASSERT_EQ(image.width, 400);
  // Both fills stay under the area.
  const uint8_t* page = &image.rgb[(static_cast<size_t>(400 - 187) * 400 + 50) * 3];
  // Page point (150, 187), row 213 from the top, is in the area and over the form's square. Red 0
  // and blue 255 mean that the form's fill still hides the red page fill beneath.
  const uint8_t* inForm = &image.rgb[(static_cast<size_t>(400 - 187) * 400 + 150) * 3];
  EXPECT_EQ(page[0], 255);
  EXPECT_EQ(page[2], 0);
  EXPECT_EQ(inForm[0], 0);
  EXPECT_EQ(inForm[2], 255);
}

TEST(RedactionApplier, FilledAndStrokedPathBecomesAStrokePartAndAFillPartWithAHole) {
  Redact redact;
  // Lies wholly inside the square from 100 to 300, away from its outline, so only the fill has
  // anything to lose.
  redact.rect = {150, 250, 150, 250};
  Loaded doc = LoadBytes(PageWithRedactions("1 0 0 RG 0 0 1 rg 100 100 200 200 re B", {redact}));
  PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
  ASSERT_EQ(ApplyPage(applier.Get(), doc.pages.Get(), 0), 0);
  const auto objects = Objects(ListOf(doc.pages.Get(), 0).Get());
  // Stroke part, fill part and the overlay form, in that order. One object could not serve for
  // both paints, as stroking the cut fill would draw a line around the hole.
  ASSERT_EQ(objects.size(), 3u);
  auto* stroke = static_cast<IPdfPathObject*>(objects[0].Get());
  auto* fill = static_cast<IPdfPathObject*>(objects[1].Get());
  ASSERT_EQ(objects[1]->GetType(), kPdfPageObjectPath);
  EXPECT_EQ(stroke->GetPaintMode(), static_cast<uint32_t>(kPdfPaintStroke));
  EXPECT_EQ(fill->GetPaintMode(), static_cast<uint32_t>(kPdfPaintFill));
  // The outline is outside the area and stays whole; the fill has an
  // outer ring and a hole.
  PdfRef<IPdfPath> fillPath(fill->GetPath());
  int moves = 0;
  // Flag 6 marks a move-to and each ring starts with one, so two of them mean an outer ring and a
  // hole.
  for (int32_t i = 0; i < fillPath->GetPointCount(); ++i) moves += fillPath->GetPointFlag(i) == 6;
  EXPECT_EQ(moves, 2);
  const std::string path = SaveToScratch(doc.document.Get(), "split.pdf");
  const vantrel::testing::RgbImage image = vantrel::testing::PdftoppmPage(path, 1, 72);
  ASSERT_EQ(image.width, 400);
  auto pixel = [&](int x, int y) { return &image.rgb[(static_cast<size_t>(400 - y) * 400 + x) * 3]; };
  EXPECT_EQ(pixel(200, 200)[0], 255);  // the hole shows the page
  EXPECT_EQ(pixel(200, 200)[2], 255);
  EXPECT_EQ(pixel(120, 120)[0], 0);  // the fill outside the area
  EXPECT_EQ(pixel(120, 120)[2], 255);
}

TEST(RedactionApplier, ShadingWithoutClipPathsLosesTheArea) {
  const std::string shading =
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 400 0] /Extend [true true] /Function << "
      "/FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";
  Redact redact;
  redact.rect = {100, 200, 100, 200};
  // The sh operator fills the whole current clip, which here is the page, and has no path of its
  // own that could be cut.
  Loaded doc = LoadBytes(PageWithRedactions("/Sh1 sh", {redact}, "/Shading << /Sh1 5 0 R >>", {shading}));
  PdfRef<IPdfRedactionApplier> applier = NewApplier(doc.document.Get());
  ASSERT_EQ(ApplyPage(applier.Get(), doc.pages.Get(), 0), 0);
  const vantrel::testing::RgbImage image =
      vantrel::testing::PdftoppmPage(SaveToScratch(doc.document.Get(), "shading.pdf"), 1, 72);
  ASSERT_EQ(image.width, 400);
  auto pixel = [&](int x, int y) { return &image.rgb[(static_cast<size_t>(400 - y) * 400 + x) * 3]; };
  // The shading runs from red to blue with green 0 at both ends and so throughout, while the white
  // page has 255; the green channel alone tells them apart. Points left and right of the area must
  // both keep the shading.
  EXPECT_EQ(pixel(150, 150)[1], 255);  // white: the shading is gone there
  EXPECT_LT(pixel(50, 150)[1], 40);    // the shading outside
  EXPECT_LT(pixel(250, 150)[1], 40);
}

TEST(RedactionApplier, FactoryObjectsAnswerTheirIdsAndReservedSlots) {
  PdfRef<IPdfRedactionFactory> factory(NewRedactionFactory());
  ASSERT_TRUE(factory);
  // The factory refuses the applier's id, while the applier and the document handler below answer
  // to it.
  EXPECT_FALSE(factory->QueryInterface(kPdfRedactionApplierId, nullptr));
  uint32_t reserved = 7;
  PdfRef<IPdfRedactionApplier> applier(factory->CreateRedactionApplier(&reserved));
  EXPECT_EQ(reserved, 0u);
  void* untouched = &reserved;
  // QueryInterface answers yes but leaves the out pointer alone: it still holds the address put in
  // before, so a caller must not take an interface from it.
  EXPECT_TRUE(applier->QueryInterface(kPdfRedactionApplierId, &untouched));
  EXPECT_EQ(untouched, &reserved);
  EXPECT_FALSE(applier->Reserved11());
  EXPECT_FALSE(applier->SetDocument(nullptr));
  PdfRect area{0, 1, 0, 1};
  // Without a document or handler, images, paths and shadings are refused.
  EXPECT_FALSE(applier->RedactPath(&area, nullptr));
  EXPECT_FALSE(applier->RedactImage(&area, nullptr, nullptr));
  EXPECT_FALSE(applier->RedactShading(&area, nullptr, nullptr));
  Loaded doc = LoadBytes(PageWithRedactions(kDigits, {}));
  PdfRef<IPdfRedactionHandler> handler(factory->CreateDocumentHandler(doc.document.Get()));
  ASSERT_TRUE(handler);
  EXPECT_FALSE(handler->Reserved9());
  EXPECT_TRUE(handler->QueryInterface(kPdfRedactionApplierId, nullptr));
  // The text treatment on the page's text object through the handler.
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  // The start position stands before the first object; MoveNext has to step onto the text before
  // the position is handed over.
  PdfRef<IPdfPageObjectRef> at(list->GetStart());
  ASSERT_TRUE(at->MoveNext());
  // Digit 0 covers 20 to 31.12 and digit 1 starts there, so an area ending at 30 takes one
  // character and leaves nine.
  PdfRect chars{20, 30, 195, 215};
  EXPECT_TRUE(handler->RedactText(&chars, list.Get(), at.Get()));
  EXPECT_EQ(static_cast<IPdfTextObject*>(Objects(list.Get())[0].Get())->GetCharCount(), 9);
}

}  // namespace
