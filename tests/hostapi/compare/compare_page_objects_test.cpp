// Paths and images of corpus pages: copies with one path point moved (on
// rl-graphics) and one block of an image repainted (on rl-images), made
// with the platform's own objects and saved through the public Save, then
// compared with their originals.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "api/public/pdf_document_compare.h"
#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/bitmap/pdfium_image_setter.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "tests/hostapi/compare/output_marks.h"
#include "tests/hostapi/text/public_text_fixture.h"
#include "hostapi/compare/compare_document_item.h"

namespace {

// Switches on text, path and image comparison in every run and ties path and image details to one
// flag. The flag is a plain field and the object is counted, so a test can keep its PdfRef and
// flip the flag between two comparisons.
class DetailOptions final : public CPdfRefCounted<IPdfCompareOptions> {
 public:
  bool GetCompareText() override { return true; }
  bool GetIgnoreTextStyle() override { return false; }
  bool GetIgnoreTextPosition() override { return true; }
  int32_t GetTextGranularity() override { return 6; }
  bool GetComparePaths() override { return true; }
  bool GetSkipPathDetails() override { return skipDetails; }
  bool GetCompareImages() override { return true; }
  bool GetSkipImageDetails() override { return skipDetails; }
  bool skipDetails = true;
};

// Accepts only a full success, so a document that loads as damaged gives an empty reference here
// as well.
PdfRef<IPdfDocument> Load(const std::string& path) {
  WireLibrary();
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<pdf_api_test::SharedStorageStream> stream(
      new pdf_api_test::SharedStorageStream(public_text::FileBytes(path)));
  if (document->Load(stream.Get(), "", kPdfLengthToNul) != kPdfLoadSuccess) return PdfRef<IPdfDocument>();
  return document;
}

// Holds the list it is given for the length of the walk, so callers can pass the result of Compare
// or CompareDetails straight in. A null list gives an empty vector. Where a test must tell null
// from a list without records, it checks the pointer itself.
std::vector<PdfRef<IPdfCompareResult>> Records(IPdfCompareResults* results) {
  std::vector<PdfRef<IPdfCompareResult>> out;
  PdfRef<IPdfCompareResults> held(results);
  if (!held) return out;
  PdfRef<IPdfTextEnumerator> walk(held->GetForwardEnumerator());
  while (walk && walk->MoveNext()) {
    IPdfCompareResult* record = nullptr;
    if (walk->GetCurrent(&record) && record) out.push_back(PdfRef<IPdfCompareResult>(record));
  }
  return out;
}

// The first object of page 1 that `pick` takes, in a document whose page 1
// content is parsed.
template <typename Pick>
CPdfiumPageObject* FirstObject(IPdfPage* page, Pick pick) {
  // The object returned still belongs to the page: edits through it change the page, and the page
  // must be held for as long as the pointer is used. Null means no engine page, no platform page
  // or no match.
  CEnginePage* engine = GetEnginePage(page);
  CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
  if (!platform) return nullptr;
  for (auto p = platform->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p))
    if (p->object && pick(p->object)) return p->object;
  return nullptr;
}

// Keeps everything one comparison needs alive together. Assigning an empty Compared lets go in the
// order of the fields, the documents first and the page records last. Leaving scope releases them
// the other way round.
struct Compared {
  PdfRef<IPdfDocument> before;
  PdfRef<IPdfDocument> after;
  PdfRef<IPdfDocumentCompare> compare;
  std::vector<PdfRef<IPdfCompareResult>> pages;
};

// Compares page 1 with page 1. When either file fails to load, the comparison is never made and
// the page list stays empty. With an output stream, the marked-up document is complete only after
// the returned struct has been released.
Compared CompareFirstPages(const std::string& a, const std::string& b, DetailOptions* options,
                           IPdfStream* output = nullptr) {
  Compared run;
  run.before = Load(a);
  run.after = Load(b);
  if (!run.before || !run.after) return run;
  run.compare = PdfRef<IPdfDocumentCompare>(textedit::compare::CreateDocumentCompare());
  const uint32_t first[] = {0};
  run.pages = Records(run.compare->Compare(run.before.Get(), first, 1, run.after.Get(), first, 1, output, options,
                                           nullptr));
  return run;
}

PdfRect BoxOf(const PdfQuad& quad) {
  // Starts from the first corner rather than from zeros, which would stretch every box to the page
  // origin. The order of the fields is left, right, bottom, top.
  PdfRect box{quad.points[0].x, quad.points[0].x, quad.points[0].y, quad.points[0].y};
  for (const PdfQuadPoint& p : quad.points) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.bottom = std::min(box.bottom, p.y);
    box.top = std::max(box.top, p.y);
  }
  return box;
}

TEST(ComparePageObjects, AMovedPathPointIsAModifiedPathAndItsSegment) {
  const std::string original = textedit_test::CorpusPath("rl-graphics.pdf");
  public_text::HostPage h = public_text::Open("rl-graphics.pdf");
  ASSERT_TRUE(h.page);
  // Three points or more leave a segment that the edit doesn't touch: a move and two lines make
  // two segments, and only the second changes. Without a shared segment the paths would not pair
  // up, and the result would be a delete and an insert instead of a modify. The last point must
  // end a straight line, so that moving it moves a segment's end.
  CPdfiumPageObject* found = FirstObject(h.page.Get(), [](CPdfiumPageObject* object) {
    return object->IsPath() && object->AsPath()->path.GetObject() &&
           object->AsPath()->path.GetObject()->GetPointCount() >= 3 &&
           object->AsPath()->path.GetObject()->GetPoints().back().IsType(PdfiumPathPointType::kLineTo);
  });
  ASSERT_NE(found, nullptr);
  CPdfiumPathObject* path = found->AsPath();
  // The last point moves 4 points up the page.
  std::vector<CPdfiumPathPoint>& points = path->path.GetWritable()->GetPoints();
  const CPdfiumMatrix& m = path->matrix;
  // Taken before the edit, because points refers to the path's own list. The edit is in path
  // space, so the 4 page points are divided by the matrix's y scale: with a scale of 2 the point
  // moves by 2 and lands 4 higher on the page.
  const CPdfiumPoint before = m.Transform(points.back().GetPoint());
  points.back().y += 4.0f / m.GetYUnit();
  const CPdfiumPoint after = m.Transform(points.back().GetPoint());
  // The points were changed directly, so the object's box is worked out again. The page content
  // must then be generated before Save, or the file would still hold the old path.
  path->CalcBoundingBox();
  ASSERT_TRUE(h.page->GenerateContent());
  const std::string edited = public_text::Save(h.document.Get(), "moved-point-rl-graphics.pdf");
  ASSERT_FALSE(edited.empty());

  PdfRef<DetailOptions> options(new DetailOptions);
  Compared closed = CompareFirstPages(original, edited, options.Get());
  ASSERT_EQ(closed.pages.size(), 1u);
  const auto paths = Records(closed.pages[0]->CompareDetails(nullptr));
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0]->GetKind(), kPdfCompareModify);
  EXPECT_EQ(paths[0]->GetContentKind(), kPdfComparePath);
  EXPECT_EQ(paths[0]->CompareDetails(nullptr), nullptr);  // path details are skipped by default

  options->skipDetails = false;
  Compared open = CompareFirstPages(original, edited, options.Get());
  ASSERT_EQ(open.pages.size(), 1u);
  const auto changedPaths = Records(open.pages[0]->CompareDetails(nullptr));
  ASSERT_EQ(changedPaths.size(), 1u);
  // The path record outlives the page records, the comparison and the
  // documents.
  open = Compared();
  const auto segments = Records(changedPaths[0]->CompareDetails(nullptr));
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->GetKind(), kPdfCompareModify);
  EXPECT_EQ(segments[0]->GetContentKind(), kPdfComparePathSegment);
  // The segment's quad: its start twice, then its end twice.
  const PdfQuad oldQuad = segments[0]->GetOldQuad();
  const PdfQuad newQuad = segments[0]->GetNewQuad();
  // Slots 2 and 3 both hold the end point, so the old side is read from one and the new side from
  // the other. The start in slot 0 is the same on both sides.
  EXPECT_NEAR(oldQuad.points[2].x, before.x, 0.01);
  EXPECT_NEAR(oldQuad.points[2].y, before.y, 0.01);
  EXPECT_NEAR(newQuad.points[3].x, after.x, 0.01);
  EXPECT_NEAR(newQuad.points[3].y, after.y, 0.01);
  EXPECT_FLOAT_EQ(oldQuad.points[0].x, newQuad.points[0].x);

  // In the side-by-side output the segment is a green Line between its end
  // points on each side, its interior colour green as well.
  PdfRef<pdf_api_test::SharedStorageStream> output(new pdf_api_test::SharedStorageStream(std::string()));
  {
    // The inner scope releases the comparison and its records before the stream's bytes are read
    // below.
    Compared marked = CompareFirstPages(original, edited, options.Get(), output.Get());
    ASSERT_EQ(marked.pages.size(), 1u);
    const auto markedPaths = Records(marked.pages[0]->CompareDetails(nullptr));
    ASSERT_EQ(markedPaths.size(), 1u);
    // The segment's own record is marked when it is opened.
    const auto markedSegments = Records(markedPaths[0]->CompareDetails(nullptr));
    ASSERT_EQ(markedSegments.size(), 1u);
    // A segment has no level beneath it, so the call returns null, but it still has to be made for
    // its marking.
    EXPECT_EQ(markedSegments[0]->CompareDetails(nullptr), nullptr);
  }
  const std::string side = vantrel::testing::ScratchDir() + "/side-rl-graphics.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(side, output->Bytes().data(), output->Bytes().size()));
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", side}).exitCode, 0);
  const auto marks = compare_test::PageMarks(side);
  ASSERT_EQ(marks.size(), 2u);
  const CPdfiumPoint ends[2] = {before, after};
  for (size_t k = 0; k < 2; ++k) {
    ASSERT_EQ(marks[k].size(), 1u) << "output page " << k + 1;
    const compare_test::Mark& mark = marks[k][0];
    EXPECT_EQ(mark.subtype, "/Line");
    EXPECT_EQ(mark.contents, "u:modify");
    EXPECT_EQ(mark.color, (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(mark.interior, (std::vector<double>{0, 1, 0}));
    ASSERT_EQ(mark.line.size(), 4u);
    // The unmoved start serves both output pages. Only the end differs: before on the old page,
    // after on the new one.
    EXPECT_NEAR(mark.line[0], oldQuad.points[0].x, 0.01);
    EXPECT_NEAR(mark.line[1], oldQuad.points[0].y, 0.01);
    EXPECT_NEAR(mark.line[2], ends[k].x, 0.01);
    EXPECT_NEAR(mark.line[3], ends[k].y, 0.01);
  }
}

TEST(ComparePageObjects, ARepaintedImageBlockIsOneImagePart) {
  const std::string original = textedit_test::CorpusPath("rl-images.pdf");
  public_text::HostPage h = public_text::Open("rl-images.pdf");
  ASSERT_TRUE(h.page);
  // An inline image is passed over, since the test loads and replaces the pixels through the
  // image's own stream.
  CPdfiumPageObject* found = FirstObject(h.page.Get(), [](CPdfiumPageObject* object) {
    return object->IsImage() && object->AsImage()->GetImage() && !object->AsImage()->GetImage()->IsInline();
  });
  ASSERT_NE(found, nullptr);
  CPdfiumImageObject* image = found->AsImage();
  CPdfiumImageLoader loader;
  ASSERT_EQ(loader.Load(image->GetImage()->GetStream()), PdfiumImageLoadStatus::kDone);
  std::unique_ptr<CPdfiumBitmap> bitmap = loader.DetachBitmap();
  ASSERT_TRUE(bitmap);
  // The size matters for the positions checked below: 320 by 200 pixels drawn over 320 by 200
  // points make one pixel one point.
  ASSERT_EQ(bitmap->GetWidth(), 320);
  ASSERT_EQ(bitmap->GetHeight(), 200);
  // Pixels 100..119 across, 50..69 down turn black and white by turns.
  for (int x = 100; x < 120; ++x)
    for (int y = 50; y < 70; ++y) bitmap->SetPixelARGB(x, y, (x + y) % 2 ? 0xFF000000 : 0xFFFFFFFF);
  // Only the image's stream changes and the page's drawing commands stay as they are, so the page
  // content isn't generated again. Both places that draw the image show the new pixels.
  ASSERT_TRUE(PdfiumSetImage(image->GetImage(), *bitmap));
  const std::string edited = public_text::Save(h.document.Get(), "repainted-rl-images.pdf");
  ASSERT_FALSE(edited.empty());
  ASSERT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", edited}).exitCode, 0);

  PdfRef<DetailOptions> options(new DetailOptions);
  options->skipDetails = false;
  Compared run = CompareFirstPages(original, edited, options.Get());
  ASSERT_EQ(run.pages.size(), 1u);
  // The page draws the image twice: upright over (72, 560)-(392, 760) and
  // rotated.
  const auto images = Records(run.pages[0]->CompareDetails(nullptr));
  ASSERT_EQ(images.size(), 2u);
  // Borrowed from the images list, which has to outlive it.
  const IPdfCompareResult* upright = nullptr;
  for (const auto& record : images) {
    EXPECT_EQ(record->GetKind(), kPdfCompareModify);
    EXPECT_EQ(record->GetContentKind(), kPdfCompareImage);
    // The lower left corner tells the two placements apart, within one point.
    const PdfRect placed = BoxOf(record->GetOldQuad());
    if (std::abs(placed.left - 72) < 1 && std::abs(placed.bottom - 560) < 1) upright = record.Get();
  }
  ASSERT_NE(upright, nullptr);
  const auto parts = Records(const_cast<IPdfCompareResult*>(upright)->CompareDetails(nullptr));
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->GetContentKind(), kPdfCompareImagePart);
  // A pixel of the image is a point of the page, rows counted from the top.
  const PdfRect box = BoxOf(parts[0]->GetOldQuad());
  // The edges are the first and last painted pixel indexes, not one past the last: 172 to 191
  // across and 691 to 710 up, so 20 pixels give a box 19 points wide.
  EXPECT_NEAR(box.left, 72 + 100, 0.01);
  EXPECT_NEAR(box.right, 72 + 119, 0.01);
  EXPECT_NEAR(box.top, 760 - 50, 0.01);
  EXPECT_NEAR(box.bottom, 760 - 69, 0.01);
  // The image was repainted but not moved, so the new side reports the same place.
  const PdfRect other = BoxOf(parts[0]->GetNewQuad());
  EXPECT_FLOAT_EQ(other.left, box.left);
  EXPECT_FLOAT_EQ(other.top, box.top);

  // Unchanged images (one with a soft mask, one grey, one rotated) give no
  // difference.
  Compared same = CompareFirstPages(original, original, options.Get());
  // Equal pages produce no page record at all, even with details switched on.
  EXPECT_TRUE(same.pages.empty());
}

}  // namespace
