// The text page's page-object edits on rl-graphics and rl-images as a host
// makes them: each edit's step, the page saved and drawn by pdftoppm, the
// saved content's order read back, and Undo giving back the content bytes
// of the unedited page.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "api/public/pdf_color.h"
#include "api/public/pdf_image_object.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_path_object.h"
#include "api/public/pdf_path_style.h"
#include "hostapi/pageobjects/pdf_page_object_color.h"
#include "tests/support/raster_compare.h"
#include "tests/hostapi/text/public_text_fixture.h"

namespace {

using public_text::HostPage;
using vantrel::testing::RgbImage;

constexpr float kPageHeight = 841.89f;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The pdftoppm colour at page point (x, y) of a saved file's first page
// drawn at 72 dpi.
Rgb PixelAt(const RgbImage& image, float x, float y) {
  const int px = static_cast<int>(x);
  const int py = static_cast<int>(kPageHeight - y);
  if (px < 0 || py < 0 || px >= image.width || py >= image.height) return {-1, -1, -1};
  const size_t at = (static_cast<size_t>(py) * image.width + px) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

bool Near(float a, float b, float slack = 0.5f) { return std::fabs(a - b) <= slack; }

// A position on the first object of the page whose box is (about) the
// given one; null when there is none.
PdfRef<IPdfPageObjectRef> FindByBox(IPdfTextPage* text, float left, float bottom, float right, float top) {
  PdfRef<IPdfPageObjectList> list(text->GetPageObjects());
  PdfRef<IPdfPageObjectRef> at(list ? list->GetStart() : nullptr);
  while (at && at->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(at->GetObject());
    const PdfRect box = object ? object->GetBBox() : PdfRect{};
    if (Near(box.left, left, 2) && Near(box.bottom, bottom, 2) && Near(box.right, right, 2) && Near(box.top, top, 2)) {
      return at;
    }
  }
  return PdfRef<IPdfPageObjectRef>();
}

PdfRef<IPdfPageObjectMain> ObjectAt(IPdfPageObjectRef* at) {
  return PdfRef<IPdfPageObjectMain>(at ? at->GetObject() : nullptr);
}

// rl-graphics' objects: the half-transparent red disc, the opaque blue one
// drawn after it (they overlap between x 280 and 380), and the grey and
// CMYK rectangles at the foot of the page.
struct Graphics {
  HostPage h;
  std::string before;  // the page's own content, generated and saved
  std::string beforePath;
  PdfRef<IPdfPageObjectRef> red, blue, grey, cmyk;
};

Graphics OpenGraphics(const std::string& name) {
  Graphics g;
  g.h = public_text::Open("rl-graphics.pdf");
  if (!g.h.text) return g;
  g.before = public_text::GenerateAndRead(g.h, name + "-before.pdf", &g.beforePath);
  g.red = FindByBox(g.h.text.Get(), 220, 170, 380, 330);
  g.blue = FindByBox(g.h.text.Get(), 280, 170, 440, 330);
  g.grey = FindByBox(g.h.text.Get(), 200, 100, 300, 150);
  g.cmyk = FindByBox(g.h.text.Get(), 72, 100, 172, 150);
  return g;
}

// The file saved after the edit, its first page drawn; Undo, then the
// content generated again must be the content of the unedited page.
struct Edited {
  std::string path;
  std::string content;
  RgbImage image;
};

Edited SaveEdited(const HostPage& h, const std::string& name) {
  Edited e;
  e.content = public_text::GenerateAndRead(h, name, &e.path);
  if (!e.path.empty()) e.image = vantrel::testing::PdftoppmPage(e.path, 1, 72);
  return e;
}

// A host's path style with the parts it is given.
class HostStyle final : public IPdfPathStyle {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  int32_t GetDashCount() override { return dashCount; }
  const float* GetDashArray() override { return dashes; }
  float GetDashPhase() override { return 0; }
  uint32_t GetLineCap() override { return 0; }
  uint32_t GetLineJoin() override { return 0; }
  float GetLineWidth() override { return lineWidth; }
  float GetMiterLimit() override { return 10; }
  uint32_t GetMask() override { return mask; }
  IPdfColor* GetFillColor() override { return fill; }
  IPdfColor* GetStrokeColor() override { return stroke; }
  uint32_t GetFillMode() override { return fillMode; }
  bool GetStroke() override { return strokeFlag; }

  uint32_t mask = 0;
  int32_t dashCount = 0;
  const float* dashes = nullptr;
  float lineWidth = 1;
  IPdfColor* fill = nullptr;
  IPdfColor* stroke = nullptr;
  uint32_t fillMode = 0;
  bool strokeFlag = false;
};

PdfRef<IPdfColor> Rgb3(float r, float g, float b) {
  const float rgb[3] = {r, g, b};
  return PdfRef<IPdfColor>(CreateRgbColor(rgb));
}

// One edit of rl-graphics and what pdftoppm must show after it: at each
// point, a test on the colour.
struct PixelCheck {
  float x, y;
  std::function<bool(const Rgb&)> holds;
  const char* what;
};

struct GraphicsCase {
  const char* name;
  std::function<IPdfEditStep*(Graphics&)> edit;
  std::vector<PixelCheck> before;
  std::vector<PixelCheck> after;
};

bool IsBlue(const Rgb& c) { return c.r < 40 && c.g < 40 && c.b > 215; }
bool IsWhite(const Rgb& c) { return c.r > 240 && c.g > 240 && c.b > 240; }
bool IsRedOverBlue(const Rgb& c) { return c.r > 100 && c.r < 160 && c.g < 40 && c.b > 100 && c.b < 160; }
bool IsPaleRed(const Rgb& c) { return c.r > 240 && c.g > 100 && c.g < 160 && c.b > 100 && c.b < 160; }
bool IsPaleBlue(const Rgb& c) { return c.r > 100 && c.r < 160 && c.g > 100 && c.g < 160 && c.b > 240; }
bool IsGrey(const Rgb& c) { return c.r < 100 && std::abs(c.r - c.g) < 10 && std::abs(c.r - c.b) < 10; }
bool IsGreen(const Rgb& c) { return c.r < 40 && c.g > 215 && c.b < 40; }

const std::vector<GraphicsCase>& GraphicsCases() {
  static const std::vector<GraphicsCase> cases = {
      {"BringToFront",
       [](Graphics& g) { return g.h.text->BringToFront(g.red.Get(), nullptr); },
       {{330, 250, IsBlue, "the blue disc over the red one"}},
       {{330, 250, IsRedOverBlue, "the half-transparent red disc over the blue one"}}},
      {"SendBackward",
       [](Graphics& g) { return g.h.text->SendBackward(g.blue.Get(), nullptr); },
       {{330, 250, IsBlue, "the blue disc over the red one"}},
       {{330, 250, IsRedOverBlue, "the blue disc behind the red one"}}},
      {"SetPageObjectAlpha",
       [](Graphics& g) {
         PdfRef<IPdfPageObjectMain> blue = ObjectAt(g.blue.Get());
         return g.h.text->SetPageObjectAlpha(blue.Get(), false, 0.5f);
       },
       {{420, 250, IsBlue, "opaque blue"}},
       {{420, 250, IsPaleBlue, "blue at half alpha over white"}}},
      {"CropPageObject",
       [](Graphics& g) {
         PdfRef<IPdfPageObjectMain> blue = ObjectAt(g.blue.Get());
         return g.h.text->CropPageObject(blue.Get(), PdfRect{360, 450, 160, 340});
       },
       {{300, 250, IsBlue, "the blue disc's left part"}},
       {{300, 250, IsPaleRed, "only the red disc left of the crop"}, {400, 250, IsBlue, "the blue disc kept"}}},
      {"RotatePageObject",
       [](Graphics& g) {
         PdfRef<IPdfPageObjectMain> grey = ObjectAt(g.grey.Get());
         return g.h.text->RotatePageObject(grey.Get(), PdfPoint{250, 125}, 90);
       },
       {{210, 125, IsGrey, "the wide rectangle"}, {250, 165, IsWhite, "above the rectangle"}},
       {{210, 125, IsWhite, "left of the upright rectangle"}, {250, 165, IsGrey, "the upright rectangle"}}},
      {"SetPathStyle",
       [](Graphics& g) {
         PdfRef<IPdfPageObjectMain> cmyk = ObjectAt(g.cmyk.Get());
         PdfRef<IPdfColor> green = Rgb3(0, 1, 0);
         HostStyle style;
         style.mask = kPdfPathStyleFillColor;
         style.fill = green.Get();
         return g.h.text->SetPathStyle(cmyk.Get(), &style);
       },
       {{120, 125, [](const Rgb& c) { return !IsGreen(c); }, "the CMYK fill"}},
       {{120, 125, IsGreen, "the new RGB green fill"}}},
      {"RemovePageObject",
       [](Graphics& g) { return g.h.text->RemovePageObject(g.grey.Get(), nullptr); },
       {{250, 125, IsGrey, "the grey rectangle"}},
       {{250, 125, IsWhite, "nothing where the rectangle was"}}},
  };
  return cases;
}

TEST(PageObjectEditing, GraphicsEditsDrawnAndUndone) {
  for (const GraphicsCase& c : GraphicsCases()) {
    SCOPED_TRACE(c.name);
    Graphics g = OpenGraphics(std::string("graphics-") + c.name);
    ASSERT_TRUE(g.h.text);
    ASSERT_TRUE(g.red && g.blue && g.grey && g.cmyk);
    const RgbImage original = vantrel::testing::PdftoppmPage(g.beforePath, 1, 72);
    for (const PixelCheck& p : c.before) EXPECT_TRUE(p.holds(PixelAt(original, p.x, p.y))) << "before: " << p.what;

    PdfRef<IPdfEditStep> step(c.edit(g));
    ASSERT_TRUE(step) << std::hex << GetPdfLastError();
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
    const Edited edited = SaveEdited(g.h, std::string("graphics-") + c.name + ".pdf");
    EXPECT_EQ(public_text::QpdfCheck(edited.path), 0);
    EXPECT_NE(edited.content, g.before);
    for (const PixelCheck& p : c.after) EXPECT_TRUE(p.holds(PixelAt(edited.image, p.x, p.y))) << "after: " << p.what;

    ASSERT_TRUE(step->Undo(nullptr));
    EXPECT_FALSE(step->Undo(nullptr));
    EXPECT_EQ(public_text::GenerateAndRead(g.h, std::string("graphics-") + c.name + "-undone.pdf"), g.before);
    ASSERT_TRUE(step->Redo(nullptr));
    EXPECT_EQ(public_text::GenerateAndRead(g.h, std::string("graphics-") + c.name + "-redone.pdf"), edited.content);
  }
}

// The order qpdf sees in the saved content: the disc drawn last is the
// one whose fill colour is set last ("scn" as the generator writes it).
TEST(PageObjectEditing, RestackedOrderInTheSavedContent) {
  Graphics g = OpenGraphics("graphics-order");
  ASSERT_TRUE(g.h.text && g.red);
  auto lastFill = [](const std::string& path) {
    const std::string qdf = path + ".qdf.pdf";
    vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", path, qdf});
    const std::string text = public_text::FileBytes(qdf);
    const size_t red = text.rfind("1 0 0 scn");
    const size_t blue = text.rfind("0 0 1 scn");
    return red == std::string::npos || blue == std::string::npos ? std::string("none")
           : red > blue                                            ? std::string("red")
                                                                   : std::string("blue");
  };
  EXPECT_EQ(lastFill(g.beforePath), "blue");
  PdfRef<IPdfPageObjectRef> out;
  IPdfPageObjectRef* reported = nullptr;
  PdfRef<IPdfEditStep> step(g.h.text->BringToFront(g.red.Get(), &reported));
  ASSERT_TRUE(step);
  out = PdfRef<IPdfPageObjectRef>(reported);
  // Without a target the move reports the entry after the last object that
  // stayed: the red disc, now the last.
  ASSERT_TRUE(out);
  PdfRef<IPdfPageObjectRef> end(PdfRef<IPdfPageObjectList>(g.h.text->GetPageObjects())->GetEnd());
  ASSERT_TRUE(end->MovePrev());
  EXPECT_TRUE(out->IsSamePosition(end.Get()));
  EXPECT_TRUE(ObjectAt(out.Get())->GetBBox().left < 230);
  std::string path;
  public_text::GenerateAndRead(g.h, "graphics-order-front.pdf", &path);
  EXPECT_EQ(lastFill(path), "red");
}

// The front-most object brought to the front: the step holds nothing, the
// host's out-pointer is not written, and the content stays as it was.
TEST(PageObjectEditing, BringToFrontOnTheFrontMostObjectRecordsNothing) {
  Graphics g = OpenGraphics("graphics-front");
  ASSERT_TRUE(g.h.text && g.grey);
  PdfRef<IPdfPageObjectList> list(g.h.text->GetPageObjects());
  PdfRef<IPdfPageObjectRef> last(list->GetEnd());
  ASSERT_TRUE(last->MovePrev());
  ASSERT_TRUE(last->IsSamePosition(g.grey.Get()));
  IPdfPageObjectRef* sentinel = reinterpret_cast<IPdfPageObjectRef*>(uintptr_t{0x10});
  IPdfPageObjectRef* out = sentinel;
  PdfRef<IPdfEditStep> step(g.h.text->BringToFront(last.Get(), &out));
  ASSERT_TRUE(step);
  EXPECT_EQ(out, sentinel);
  EXPECT_EQ(public_text::GenerateAndRead(g.h, "graphics-front-after.pdf"), g.before);
  EXPECT_TRUE(step->Undo(nullptr));
  EXPECT_TRUE(step->Redo(nullptr));
}

// The text objects of the model's blocks stay where the model has them.
TEST(PageObjectEditing, ABlocksTextObjectIsNeitherRemovedNorMovedAlone) {
  HostPage h = public_text::Open("rl-images.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfPageObjectList> list(h.text->GetPageObjects());
  PdfRef<IPdfPageObjectRef> at(list->GetStart());
  bool found = false;
  while (at->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(at->GetObject());
    if (object && object->GetType() == 1 && object->GetBBox().top > 790) {
      found = true;
      break;
    }
  }
  ASSERT_TRUE(found);
  const int32_t count = list->GetCount();
  using Slot = std::function<IPdfEditStep*()>;
  const std::vector<std::pair<const char*, Slot>> slots = {
      {"RemovePageObject", [&] { return h.text->RemovePageObject(at.Get(), nullptr); }},
      {"BringToFront", [&] { return h.text->BringToFront(at.Get(), nullptr); }},
      {"SendToBack", [&] { return h.text->SendToBack(at.Get(), nullptr); }},
      {"BringForward", [&] { return h.text->BringForward(at.Get(), nullptr); }},
      {"SendBackward", [&] { return h.text->SendBackward(at.Get(), nullptr); }},
  };
  for (const auto& [name, slot] : slots) {
    EXPECT_EQ(slot(), nullptr) << name;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument) << name;
  }
  EXPECT_EQ(list->GetCount(), count);
  // The whole block moves: to the back, then to the front again.
  std::vector<PdfRef<IPdfTextBlock>> blocks = public_text::Blocks(h.text.Get());
  ASSERT_FALSE(blocks.empty());
  PdfRef<IPdfEditStep> back(h.text->SendTextBlockToBack(blocks[0].Get()));
  ASSERT_TRUE(back);
  PdfRef<IPdfPageObjectRef> first(list->GetStart());
  ASSERT_TRUE(first->MoveNext());
  EXPECT_EQ(ObjectAt(first.Get())->GetType(), 1);
  EXPECT_TRUE(back->Undo(nullptr));
}

// rl-images: a new image drawn from one of the page's images, and the
// large JPEG turned a quarter about its centre.
TEST(PageObjectEditing, ImagesInsertedAndRotated) {
  HostPage h = public_text::Open("rl-images.pdf");
  ASSERT_TRUE(h.text);
  const std::string before = public_text::GenerateAndRead(h, "images-before.pdf");
  PdfRef<IPdfPageObjectRef> jpeg = FindByBox(h.text.Get(), 72, 560, 392, 760);
  PdfRef<IPdfPageObjectRef> grey = FindByBox(h.text.Get(), 72, 300, 232, 400);
  ASSERT_TRUE(jpeg && grey);
  PdfRef<IPdfPageObjectMain> greyObject = ObjectAt(grey.Get());
  ASSERT_EQ(greyObject->GetType(), 2);
  PdfRef<IPdfImageXObject> greyImage(static_cast<IPdfImageObject*>(greyObject.Get())->GetImageXObject());
  ASSERT_TRUE(greyImage);

  PdfRef<IPdfPageObjectList> list(h.text->GetPageObjects());
  PdfRef<IPdfPageObjectRef> end(list->GetEnd());
  IPdfPageObjectRef* made = nullptr;
  PdfRef<IPdfEditStep> insert(h.text->InsertImageObject(end.Get(), greyImage.Get(), &made, 420, 600, 100, 100));
  ASSERT_TRUE(insert) << std::hex << GetPdfLastError();
  PdfRef<IPdfPageObjectRef> inserted(made);
  ASSERT_TRUE(inserted);
  PdfRef<IPdfPageObjectMain> insertedObject = ObjectAt(inserted.Get());
  const PdfRect box = insertedObject->GetBBox();
  EXPECT_TRUE(Near(box.left, 420) && Near(box.right, 520) && Near(box.bottom, 600) && Near(box.top, 700));

  PdfRef<IPdfPageObjectMain> jpegObject = ObjectAt(jpeg.Get());
  PdfRef<IPdfEditStep> rotate(h.text->RotatePageObject(jpegObject.Get(), PdfPoint{232, 660}, 90));
  ASSERT_TRUE(rotate);

  std::string path;
  const std::string content = public_text::GenerateAndRead(h, "images-edited.pdf", &path);
  EXPECT_EQ(public_text::QpdfCheck(path), 0);
  // pdfimages lists one more drawing of the grey image (object 6).
  const std::string listed = vantrel::testing::RunToolUncached({"pdfimages", "-list", path}).output;
  size_t greyDraws = 0;
  for (size_t at = listed.find(" gray "); at != std::string::npos; at = listed.find(" gray ", at + 1)) ++greyDraws;
  EXPECT_EQ(greyDraws, 3u) << listed;  // the smask, the old grey picture and the new one
  const RgbImage image = vantrel::testing::PdftoppmPage(path, 1, 72);
  EXPECT_FALSE(IsWhite(PixelAt(image, 470, 650))) << "the inserted grey picture";
  // The JPEG's footprint turned upright: 132..332 wide, 500..820 high.
  EXPECT_TRUE(IsWhite(PixelAt(image, 100, 600))) << "left of the turned picture";
  EXPECT_FALSE(IsWhite(PixelAt(image, 232, 800))) << "the turned picture above its old top";

  ASSERT_TRUE(rotate->Undo(nullptr));
  ASSERT_TRUE(insert->Undo(nullptr));
  EXPECT_EQ(public_text::GenerateAndRead(h, "images-undone.pdf"), before);
}

// The cases the restacking and style rules single out, on rl-graphics'
// three capped lines (72..272 at y 780, 760 and 740; behind them nothing
// overlaps the second) and the rectangles at the foot of the page.
TEST(PageObjectEditing, StackingAndStyleEdgeCases) {
  HostPage h = public_text::Open("rl-graphics.pdf");
  ASSERT_TRUE(h.text);
  PdfRef<IPdfPageObjectList> list(h.text->GetPageObjects());
  auto lineAt = [&](float y) { return FindByBox(h.text.Get(), 70, y - 2, 274, y + 2); };
  auto isFirst = [&](float y) {
    PdfRef<IPdfPageObjectRef> first(list->GetStart());
    return first->MoveNext() && first->IsSamePosition(lineAt(y).Get());
  };
  ASSERT_TRUE(lineAt(760) && lineAt(740));
  // Nothing behind overlaps the middle line: one step back is the start.
  PdfRef<IPdfEditStep> back(h.text->SendBackward(lineAt(760).Get(), nullptr));
  ASSERT_TRUE(back);
  EXPECT_TRUE(isFirst(760));
  // Nothing in front overlaps the CMYK rectangle (the grey one beside it
  // only comes near): one step forward is the end.
  PdfRef<IPdfPageObjectRef> cmyk = FindByBox(h.text.Get(), 72, 100, 172, 150);
  ASSERT_TRUE(cmyk);
  PdfRef<IPdfEditStep> forward(h.text->BringForward(cmyk.Get(), nullptr));
  ASSERT_TRUE(forward);
  PdfRef<IPdfPageObjectRef> last(list->GetEnd());
  ASSERT_TRUE(last->MovePrev());
  EXPECT_NEAR(ObjectAt(last.Get())->GetBBox().left, 71.5, 0.1);
  ASSERT_TRUE(forward->Undo(nullptr));
  ASSERT_TRUE(back->Undo(nullptr));
  EXPECT_TRUE(isFirst(780));

  // Two horizontal flips give the matrix back; so do their Undos.
  PdfRef<IPdfPageObjectMain> line = ObjectAt(lineAt(780).Get());
  const PdfMatrix start = line->GetMatrix();
  PdfRef<IPdfEditStep> flip1(h.text->FlipPageObjectHorizontally(line.Get()));
  PdfRef<IPdfEditStep> flip2(h.text->FlipPageObjectHorizontally(line.Get()));
  ASSERT_TRUE(flip1 && flip2);
  auto same = [&](const PdfMatrix& m) {
    return Near(m.a, start.a, 1e-4f) && Near(m.d, start.d, 1e-4f) && Near(m.e, start.e, 1e-3f) &&
           Near(m.f, start.f, 1e-3f);
  };
  EXPECT_TRUE(same(line->GetMatrix()));
  const PdfRect box = line->GetBBox();
  EXPECT_TRUE(Near(box.left, 70, 2.5f) && Near(box.right, 274, 2.5f));
  ASSERT_TRUE(flip2->Undo(nullptr));
  ASSERT_TRUE(flip1->Undo(nullptr));
  EXPECT_TRUE(same(line->GetMatrix()));

  // A fill colour alone fills an unfilled path (nonzero); the fill bit
  // with no colour takes the fill away; the stroke bit follows whether a
  // stroke colour is given.
  auto* path = static_cast<IPdfPathObject*>(line.Get());
  ASSERT_EQ(path->GetPaintMode(), static_cast<uint32_t>(kPdfPaintStroke));
  PdfRef<IPdfColor> green = Rgb3(0, 1, 0);
  HostStyle fill;
  fill.mask = kPdfPathStyleFillColor;
  fill.fill = green.Get();
  PdfRef<IPdfEditStep> filled(h.text->SetPathStyle(line.Get(), &fill));
  ASSERT_TRUE(filled);
  EXPECT_EQ(path->GetPaintMode(), static_cast<uint32_t>(kPdfPaintFill | kPdfPaintStroke));
  EXPECT_FALSE(path->IsEvenOdd());
  HostStyle unfill;
  unfill.mask = kPdfPathStyleFillColor | kPdfPathStyleStrokeColor;
  PdfRef<IPdfEditStep> bare(h.text->SetPathStyle(line.Get(), &unfill));
  ASSERT_TRUE(bare);
  EXPECT_EQ(path->GetPaintMode(), 0u);
  ASSERT_TRUE(bare->Undo(nullptr));
  ASSERT_TRUE(filled->Undo(nullptr));
  EXPECT_EQ(path->GetPaintMode(), static_cast<uint32_t>(kPdfPaintStroke));

  // A crop keeps only the part of the box inside the rectangle.
  PdfRef<IPdfPageObjectMain> cmykObject = ObjectAt(FindByBox(h.text.Get(), 72, 100, 172, 150).Get());
  ASSERT_TRUE(cmykObject);
  PdfRef<IPdfEditStep> crop(h.text->CropPageObject(cmykObject.Get(), PdfRect{120, 400, 0, 1000}));
  ASSERT_TRUE(crop);
  const PdfRect cut = cmykObject->GetBBox();
  EXPECT_TRUE(Near(cut.left, 120, 0.01f) && Near(cut.right, 172.5f, 0.01f) && Near(cut.bottom, 99.5f, 0.01f) &&
              Near(cut.top, 150.5f, 0.01f));
  ASSERT_TRUE(crop->Undo(nullptr));
  EXPECT_TRUE(Near(cmykObject->GetBBox().left, 71.5f, 0.01f));

  // A new path with a style: the grey rectangle's path filled green,
  // inserted behind everything; the grey rectangle still covers it.
  PdfRef<IPdfPageObjectMain> grey = ObjectAt(FindByBox(h.text.Get(), 200, 100, 300, 150).Get());
  ASSERT_TRUE(grey);
  PdfRef<IPdfPath> rect(static_cast<IPdfPathObject*>(grey.Get())->GetPath());
  ASSERT_TRUE(rect);
  PdfRef<IPdfPageObjectRef> head(list->GetStart());
  IPdfPageObjectRef* made = nullptr;
  PdfRef<IPdfEditStep> insert(h.text->InsertPathObject(head.Get(), rect.Get(), &fill, &made));
  ASSERT_TRUE(insert);
  PdfRef<IPdfPageObjectRef> inserted(made);
  PdfRef<IPdfPageObjectRef> first(list->GetStart());
  ASSERT_TRUE(first->MoveNext());
  EXPECT_TRUE(first->IsSamePosition(inserted.Get()));
  EXPECT_EQ(static_cast<IPdfPathObject*>(ObjectAt(first.Get()).Get())->GetPaintMode(),
            static_cast<uint32_t>(kPdfPaintFill));
  PdfRef<IPdfEditStep> front(h.text->BringToFront(inserted.Get(), nullptr));
  ASSERT_TRUE(front);
  const Edited edited = SaveEdited(h, "graphics-new-path.pdf");
  EXPECT_TRUE(IsGreen(PixelAt(edited.image, 250, 125)));
}

}  // namespace
