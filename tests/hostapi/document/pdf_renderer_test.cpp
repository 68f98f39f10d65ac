// The public renderer against pdftoppm on the corpus, its pause and
// continue, cairo contexts, argument errors and hostile sizes; font files
// over the programs mutool extracts from the corpus.

#include "hostapi/document/pdf_renderer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_font_file.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/public_strings.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::TakeBytes;

using model_test::MemoryHostStream;
using vantrel::testing::RgbImage;

// An empty `pages` stands for a failed load. Tests check it to skip or stop instead of keeping the
// load status.
struct Loaded {
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfPages> pages;
};

Loaded LoadBytes(const std::string& bytes, const char* password = "") {
  Loaded loaded;
  loaded.document = PdfRef<IPdfDocument>(NewPdfDocument());
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(bytes));
  // kPdfLengthToNul has the password measured up to its terminator. A failure is not reported
  // here, since the corpus holds files that a test may want to pass over.
  if (loaded.document->Load(stream.Get(), password, kPdfLengthToNul) == kPdfLoadSuccess)
    loaded.pages = PdfRef<IPdfPages>(loaded.document->GetPages());
  return loaded;
}

std::string FileBytes(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

std::string CorpusBytes(const std::string& name) { return FileBytes(vantrel::testing::CorpusPath(name)); }

// What a shell command writes to its standard output.
std::string RunAndRead(const std::string& command) {
  // The output is gathered by byte count, so zero bytes in a binary image survive. A command that
  // can't be started gives an empty string, and its exit status is not looked at.
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// A progress object that asks to stop the first `stops` times.
class StopProgress final : public CPdfRefCounted<IPdfProgress> {
 public:
  explicit StopProgress(int stops) : stops_(stops) {}
  // The value is compared before it is lowered. With stops_ at 1 the first call sees 1 and asks to
  // stop, the second sees 0 and does not, and from then on the value is negative and the answer
  // stays false.
  bool IsStopRequested() override { return stops_-- > 0; }
  void SetRange(float, float) override {}
  void SetPosition(float) override {}

 private:
  int stops_;
};

// Expects four bytes per pixel in the order blue, green, red, unused, and packs them as red,
// green, blue without row padding, ready for JudgeRender.
RgbImage ToRgb(IPdfBitmapObject* bitmap) {
  RgbImage image;
  image.width = bitmap->GetWidth();
  image.height = bitmap->GetHeight();
  const uint8_t* pixels = bitmap->GetBuffer();
  for (int y = 0; y < image.height; ++y) {
    // Rows are found by the pitch, which may be wider than four bytes per pixel. The cast makes
    // the product size_t, so a large bitmap does not overflow int.
    const uint8_t* row = pixels + static_cast<size_t>(y) * bitmap->GetPitch();
    for (int x = 0; x < image.width; ++x) {
      image.rgb.push_back(row[x * 4 + 2]);
      image.rgb.push_back(row[x * 4 + 1]);
      image.rgb.push_back(row[x * 4]);
    }
  }
  return image;
}

// Renders a page at `dpi` as the host does; `stops` pauses the render that
// many times before ContinueRender finishes it.
PdfRef<IPdfBitmapObject> Render(IPdfRenderer* renderer, IPdfPage* page, double dpi, uint32_t flags = 1,
                                int stops = 0) {
  float width = 0, height = 0;
  page->GetSize(&width, &height);
  // Rounds up to whole pixels, but first takes off a little for float noise: 595.276 becomes 596,
  // while 612.0005 becomes 612 and not 613. A size one pixel off would not line up with the
  // reference image.
  const int w = static_cast<int>(std::ceil(width * dpi / 72.0 - 1e-3));
  const int h = static_cast<int>(std::ceil(height * dpi / 72.0 - 1e-3));
  PdfRef<IPdfBitmapObject> bitmap(renderer->CreateBitmap(kPdfBitmapRgb32, w, h, 0));
  if (!bitmap) return bitmap;
  // The render paints only the marks of the page, so the white paper has to be there beforehand,
  // as it is in the pdftoppm images.
  bitmap->Clear(0xFFFFFFFF);
  PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
  PdfRef<StopProgress> progress(new StopProgress(stops));
  // RenderPage returns true for a paused render as well. Only the status tells whether it is
  // finished, so the loop below continues until the status changes and the check after it insists
  // on done.
  EXPECT_TRUE(renderer->RenderPage(page, flags, 0, target.Get(), page->GetDisplayMatrix(0, 0, w, h, 0),
                                   progress.Get()));
  while (renderer->GetRenderStatus() == kPdfRenderToBeContinued) renderer->ContinueRender(progress.Get());
  EXPECT_EQ(renderer->GetRenderStatus(), kPdfRenderDone);
  return bitmap;
}

// Compares pitch times height bytes, so row padding and the unused fourth byte of each pixel must
// agree too. This suits two renders by the same renderer, not a comparison with another program.
bool SamePixels(IPdfBitmapObject* a, IPdfBitmapObject* b) {
  return a->GetHeight() == b->GetHeight() && a->GetPitch() == b->GetPitch() &&
         std::memcmp(a->GetBuffer(), b->GetBuffer(), static_cast<size_t>(a->GetPitch()) * a->GetHeight()) == 0;
}

TEST(PdfRenderer, CorpusPagesMatchPdftoppmAt72Dpi) {
  PdfRef<IPdfRenderer> renderer(NewPdfRenderer());
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    // Files whose names start with "enc-" need the user password, so enc-aes-128.pdf gets "user".
    // Those with "owneronly" in the name open with an empty one.
    const char* password = name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos ? "user" : "";
    Loaded doc = LoadBytes(CorpusBytes(name), password);
    if (!doc.pages) continue;
    // At most the first four pages of each file are compared, which bounds the time spent on long
    // documents.
    const int32_t count = std::min(doc.pages->GetCount(), 4);
    for (int32_t i = 0; i < count; ++i) {
      SCOPED_TRACE(name + " page " + std::to_string(i + 1));
      PdfRef<IPdfPage> page(doc.pages->GetPage(i));
      ASSERT_TRUE(page);
      // pdftoppm draws annotations unless told otherwise, so the flags here must ask for them as
      // well. AnnotationsFollowTheFlags below compares both settings.
      PdfRef<IPdfBitmapObject> ours = Render(renderer.Get(), page.Get(), 72, kPdfRenderContent | 6);
      ASSERT_TRUE(ours);
      // pdftoppm counts pages from 1 and GetPage from 0, hence i + 1.
      const RgbImage reference = vantrel::testing::PdftoppmPage(vantrel::testing::CorpusPath(name), i + 1, 72, password);
      // Files pdftoppm cannot open (a repaired cross-reference) have no reference.
      if (reference.width == 0) continue;
      const auto verdict = vantrel::testing::JudgeRender(ToRgb(ours.Get()), reference);
      EXPECT_TRUE(verdict.MatchesPixels()) << verdict.forth.withinShare << " " << verdict.forth.meanDifference;
      // Checked apart from the pixels because on a mostly white page lost text changes only a
      // small share of them.
      EXPECT_TRUE(verdict.KeepsInk()) << verdict.ink.keptShare;
    }
  }
}

TEST(PdfRenderer, AnnotationsFollowTheFlags) {
  const std::string path = vantrel::testing::CorpusPath("mu-annots.pdf");
  Loaded doc = LoadBytes(CorpusBytes("mu-annots.pdf"));
  ASSERT_TRUE(doc.pages);
  PdfRef<IPdfRenderer> renderer(NewPdfRenderer());
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  // Flags 7 are held against pdftoppm's default output and flags 1, further down, against its
  // output with -hide-annotations. Together they show that annotations appear only when asked for.
  const auto with = vantrel::testing::JudgeRender(ToRgb(Render(renderer.Get(), page.Get(), 72, 7).Get()),
                                                  vantrel::testing::PdftoppmPage(path, 1, 72));
  EXPECT_TRUE(with.MatchesPixels() && with.KeepsInk());
  // Without an output name pdftoppm writes the image to standard output, where RunAndRead picks it
  // up.
  const RgbImage hidden = vantrel::testing::ReadPpm(
      RunAndRead("pdftoppm -r 72 -f 1 -l 1 -hide-annotations " + path));
  const auto without = vantrel::testing::JudgeRender(ToRgb(Render(renderer.Get(), page.Get(), 72, 1).Get()), hidden);
  EXPECT_TRUE(without.MatchesPixels() && without.KeepsInk());
}

TEST(PdfRenderer, PausedRenderHoldsItsPageAndContinuesToTheSamePixels) {
  Loaded doc = LoadBytes(CorpusBytes("rl-graphics.pdf"));
  ASSERT_TRUE(doc.pages);
  PdfRef<IPdfRenderer> renderer(NewPdfRenderer());
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfBitmapObject> whole = Render(renderer.Get(), page.Get(), 72);
  // Three pauses in one render must leave no trace: the result is compared byte for byte with the
  // uninterrupted one.
  PdfRef<IPdfBitmapObject> paused = Render(renderer.Get(), page.Get(), 72, 1, 3);
  EXPECT_TRUE(SamePixels(whole.Get(), paused.Get()));

  // The host lets go of the page and the target while the render waits.
  PdfRef<IPdfBitmapObject> bitmap(renderer->CreateBitmap(kPdfBitmapRgb32, whole->GetWidth(), whole->GetHeight(), 0));
  bitmap->Clear(0xFFFFFFFF);
  PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
  PdfRef<IPdfPage> loose(doc.pages->GetPage(0));
  // Asks to stop exactly once, so RenderPage comes back with work left and the references can be
  // dropped in between.
  PdfRef<StopProgress> stop(new StopProgress(1));
  ASSERT_TRUE(renderer->RenderPage(loose.Get(), 1, 0, target.Get(),
                                   loose->GetDisplayMatrix(0, 0, whole->GetWidth(), whole->GetHeight(), 0),
                                   stop.Get()));
  EXPECT_EQ(renderer->GetRenderStatus(), kPdfRenderToBeContinued);
  // From here on the renderer itself must keep the page and the target alive. The test holds on to
  // `bitmap` only to read the pixels afterwards.
  loose.Reset();
  target.Reset();
  // Without a progress object nothing can ask for a pause, so one call finishes the render.
  renderer->ContinueRender(nullptr);
  EXPECT_EQ(renderer->GetRenderStatus(), kPdfRenderDone);
  EXPECT_TRUE(SamePixels(whole.Get(), bitmap.Get()));
}

TEST(PdfRenderer, CairoContextGetsTheSamePixels) {
  Loaded doc = LoadBytes(CorpusBytes("rl-text-lists.pdf"));
  ASSERT_TRUE(doc.pages);
  PdfRef<IPdfRenderer> renderer(NewPdfRenderer());
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfBitmapObject> direct = Render(renderer.Get(), page.Get(), 72);
  const int w = direct->GetWidth(), h = direct->GetHeight();
  // CAIRO_FORMAT_RGB24 keeps each pixel in a 32-bit word. On a little-endian machine its bytes lie
  // as blue, green, red, unused, the layout ToRgb reads.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  // A new image surface starts as zeros, which is black in this format. It is painted white to
  // match the bitmap that Render clears.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  PdfRef<IPdfBitmap> target(renderer->AttachContext(cr, 0));
  ASSERT_TRUE(target);
  EXPECT_TRUE(renderer->RenderPage(page.Get(), 1, 0, target.Get(), page->GetDisplayMatrix(0, 0, w, h, 0), nullptr));
  EXPECT_EQ(renderer->GetRenderStatus(), kPdfRenderDone);
  target.Reset();
  // cairo requires a flush before the surface memory is read directly, since drawing may still be
  // pending.
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  RgbImage fromContext;
  fromContext.width = w;
  fromContext.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c : {2, 1, 0}) fromContext.rgb.push_back(data[y * stride + x * 4 + c]);
  // The context device draws through the host's own cairo state, so edges
  // may blend differently; the pages must agree as two renders do.
  const auto verdict = vantrel::testing::JudgeRender(fromContext, ToRgb(direct.Get()));
  EXPECT_TRUE(verdict.MatchesPixels() && verdict.KeepsInk());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  // For a bad size cairo returns a surface in an error state, not null, and cairo_create passes
  // that state on to the context. AttachContext must notice it, and both objects still have to be
  // destroyed.
  cairo_surface_t* broken = cairo_image_surface_create(CAIRO_FORMAT_RGB24, -1, -1);
  cairo_t* bad = cairo_create(broken);
  EXPECT_EQ(renderer->AttachContext(bad, 0), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  EXPECT_EQ(renderer->AttachContext(nullptr, 0), nullptr);
  cairo_destroy(bad);
  cairo_surface_destroy(broken);
}

// Slot 11 draws a page's object list as a page layer, which gives the
// page's own render; slot 12 draws a form's objects (an empty form leaves
// the target white). Lists, forms and targets of the wrong kind are refused.
TEST(PdfRenderer, PageObjectListsAndFormsRenderAsTheirPage) {
  // This suite has no fixture to do the wiring, so the test does it before it asks for the object
  // list and the factory.
  WireLibrary();
  Loaded doc = LoadBytes(CorpusBytes("rl-graphics.pdf"));
  ASSERT_TRUE(doc.pages);
  PdfRef<IPdfRenderer> renderer(NewPdfRenderer());
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfBitmapObject> whole = Render(renderer.Get(), page.Get(), 72);
  ASSERT_TRUE(whole);
  const int w = whole->GetWidth(), h = whole->GetHeight();
  const PdfMatrix matrix = page->GetDisplayMatrix(0, 0, w, h, 0);
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  ASSERT_TRUE(list);
  PdfRef<IPdfBitmapObject> bitmap(renderer->CreateBitmap(kPdfBitmapRgb32, w, h, 0));
  bitmap->Clear(0xFFFFFFFF);
  PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
  EXPECT_TRUE(renderer->RenderPageObjects(list.Get(), 0, target.Get(), matrix, nullptr));
  EXPECT_EQ(renderer->GetRenderStatus(), kPdfRenderDone);
  EXPECT_TRUE(SamePixels(bitmap.Get(), whole.Get()));

  PdfRef<IPdfObjectFactory> factory(doc.document->GetObjectFactory());
  ASSERT_TRUE(factory);
  const PdfRect box{0, 0, 100, 100};
  PdfRef<IPdfUnknown> form(factory->CreateFormXObject(&box));
  ASSERT_TRUE(form);
  // Wipes the page drawn just before. Otherwise its marks would still be there and the check that
  // every byte is 0xFF would fail.
  bitmap->Clear(0xFFFFFFFF);
  EXPECT_TRUE(renderer->RenderObject(form.Get(), 0, target.Get(), matrix, nullptr));
  EXPECT_EQ(renderer->GetRenderStatus(), kPdfRenderDone);
  const uint8_t* pixels = bitmap->GetBuffer();
  EXPECT_TRUE(std::all_of(pixels, pixels + static_cast<size_t>(bitmap->GetPitch()) * h,
                          [](uint8_t b) { return b == 0xFF; }));

  // The refusals come in two kinds: a null source or target gives kNullOutPointer, while an object
  // of the wrong kind, such as a page given as a list or a list given as a form, gives
  // kInvalidArgument.
  EXPECT_FALSE(renderer->RenderPageObjects(nullptr, 0, target.Get(), matrix, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  EXPECT_FALSE(renderer->RenderObject(form.Get(), 0, nullptr, matrix, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  EXPECT_FALSE(renderer->RenderPageObjects(page.Get(), 0, target.Get(), matrix, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(renderer->RenderObject(list.Get(), 0, target.Get(), matrix, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A target attached to no bitmap is refused as an invalid argument, unlike the null target
  // above.
  PdfRef<IPdfBitmap> empty(renderer->AttachBitmap(nullptr));
  EXPECT_FALSE(renderer->RenderPageObjects(list.Get(), 0, empty.Get(), matrix, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
}

TEST(PdfRenderer, ArgumentsAndFlags) {
  Loaded doc = LoadBytes(CorpusBytes("rl-graphics.pdf"));
  PdfRef<IPdfRenderer> renderer(NewPdfRenderer());
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfBitmapObject> bitmap(renderer->CreateBitmap(kPdfBitmapRgb32, 10, 10, 0));
  PdfRef<IPdfBitmap> target(renderer->AttachBitmap(bitmap.Get()));
  const PdfMatrix identity;
  // With no flags set the call still succeeds and ends as done.
  EXPECT_TRUE(renderer->RenderPage(page.Get(), 0, 0, target.Get(), identity, nullptr));
  EXPECT_EQ(renderer->GetRenderStatus(), kPdfRenderDone);
  EXPECT_FALSE(renderer->RenderPage(nullptr, 1, 0, target.Get(), identity, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  // A bitmap object is no target: it must go through AttachBitmap first.
  EXPECT_FALSE(renderer->RenderPage(page.Get(), 1, 0, reinterpret_cast<IPdfBitmap*>(bitmap.Get()), identity, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  PdfRef<IPdfBitmap> empty(renderer->AttachBitmap(nullptr));
  // Checked before the next RenderPage, which sets the same code itself and would hide whether
  // AttachBitmap had set it.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(renderer->RenderPage(page.Get(), 1, 0, empty.Get(), identity, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(renderer->NotSupported13(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
}

TEST(PdfRendererHostile, HugePagesAndBitmapsAreRefused) {
  Loaded doc = LoadBytes(model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                               "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] >>"})
                             .bytes);
  ASSERT_TRUE(doc.pages);
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfRenderer> renderer(NewPdfRenderer());
  float width = 0, height = 0;
  page->GetSize(&width, &height);
  // 14400 points at 600 dpi are 14400 * 600 / 72 = 120000 pixels a side. At four bytes each that
  // is 57.6 billion bytes, far more than a 32-bit size can hold.
  const int side = static_cast<int>(width * 600 / 72);
  EXPECT_EQ(renderer->CreateBitmap(kPdfBitmapRgb32, side, side, 0), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // In order: a negative width, a zero height, a format that is refused although its size is fine,
  // a pitch of 4 for a row of ten pixels, sides whose product overflows 32 bits, and a pitch that
  // would be -1 as a signed number. Each must give null and set the error.
  const struct {
    uint32_t format;
    int32_t width, height;
    uint32_t pitch;
  } cases[] = {{0x020, -1, 10, 0}, {0x020, 10, 0, 0}, {0x777, 10, 10, 0}, {0x020, 10, 10, 4},
               {0x020, INT32_MAX, INT32_MAX, 0}, {0x020, 10, 10, 0xFFFFFFFF}};
  for (const auto& c : cases) {
    EXPECT_EQ(renderer->CreateBitmap(c.format, c.width, c.height, c.pitch), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  }
}

// The font programs mutool extracts from a corpus file.
std::vector<std::string> ExtractedFonts(const std::string& name) {
  // mutool extract writes into the current directory, hence the cd. A folder for each corpus file
  // keeps the fonts of two files apart.
  const std::string folder = vantrel::testing::ScratchDir() + "/fonts-" + name;
  const std::string command = "mkdir -p " + folder + " && cd " + folder + " && mutool extract " +
                              vantrel::testing::CorpusPath(name) + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::vector<std::string> fonts;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string file = entry->d_name;
      // The folder also holds extracted images and the "." and ".." entries; the prefix leaves
      // only fonts. readdir promises no order, so callers can't count on which font comes first.
      if (file.rfind("font-", 0) == 0) fonts.push_back(folder + "/" + file);
    }
    closedir(dir);
  }
  return fonts;
}

TEST(PdfFontFile, EmbeddedProgramsOpenFromMemoryAndStreams) {
  for (const std::string name : {"rl-truetype.pdf", "lo-cjk.pdf"}) {
    const std::vector<std::string> fonts = ExtractedFonts(name);
    // Without this check an empty list would skip the inner loop and the test would pass with
    // nothing opened.
    EXPECT_FALSE(fonts.empty()) << name;
    for (const std::string& path : fonts) {
      SCOPED_TRACE(path);
      // Declared before the font objects, so the bytes are still there when those are destroyed,
      // whether or not a font opened from memory copies them.
      const std::string bytes = FileBytes(path);
      PdfRef<IPdfFontFile> memory(
          NewFontFileFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size())));
      ASSERT_TRUE(memory);
      PdfRef<MemoryHostStream> stream(new MemoryHostStream(bytes));
      int32_t faces = 0;
      PdfRef<IPdfFontFile> streamed(NewFontFileFromStream(stream.Get(), 0, &faces));
      ASSERT_TRUE(streamed);
      EXPECT_EQ(faces, 1);
      // The same bytes count as embedded when they come from memory and as not embedded when they
      // come from a stream.
      EXPECT_TRUE(memory->IsEmbedded());
      EXPECT_FALSE(streamed->IsEmbedded());
      // mutool gives TrueType programs the ending .ttf, so fonts with any other ending must answer
      // false. The size test comes first because size() - 4 would wrap round on a shorter path and
      // substr would throw.
      const bool sfnt = path.size() > 4 && path.substr(path.size() - 4) == ".ttf";
      EXPECT_EQ(memory->IsTrueType(), sfnt);
      EXPECT_EQ(TakeBytes(memory->GetFaceName()), TakeBytes(streamed->GetFaceName()));
      EXPECT_EQ(memory->GetAscent(), streamed->GetAscent());
      EXPECT_EQ(memory->GetGlyphWidth(1), streamed->GetGlyphWidth(1));
      PdfRect box;
      // Glyph 1 may have no box, which is accepted. When there is one, its edges must be in order.
      if (memory->GetGlyphBox(1, &box)) {
        EXPECT_TRUE(box.left <= box.right && box.bottom <= box.top);
      }
      PdfRef<IPdfWideString> postscript(memory->GetPostScriptName());
      EXPECT_GT(postscript->GetLength(), 0u);
      EXPECT_EQ(GetEngineFontFile(memory.Get()) != nullptr, true);
    }
  }
}

TEST(PdfFontFileMutation, BytesThatAreNoFontAreRefused) {
  // at(0) throws when no font was extracted, so the test fails there instead of reading past an
  // empty list.
  const std::string bytes = FileBytes(ExtractedFonts("rl-truetype.pdf").at(0));
  // The start of a real font cut off after 12 bytes, a block of zeros, and text that begins like
  // another file type.
  const std::vector<std::string> damaged = {bytes.substr(0, 12), std::string(64, '\0'), "%PDF-1.4 not a font"};
  for (const std::string& data : damaged) {
    EXPECT_EQ(NewFontFileFromMemory(reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint32_t>(data.size())),
              nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(data));
    // Starts at a value no count can have, so the 0 below proves that the failed call wrote it.
    int32_t faces = -5;
    EXPECT_EQ(NewFontFileFromStream(stream.Get(), 0, &faces), nullptr);
    EXPECT_EQ(faces, 0);
  }
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(bytes));
  int32_t faces = 0;
  // The file has a single face, so index 7 is refused, yet the face count is still reported as 1.
  // A host can learn the valid range from the failed call.
  EXPECT_EQ(NewFontFileFromStream(stream.Get(), 7, &faces), nullptr);
  EXPECT_EQ(faces, 1);
}

}  // namespace
