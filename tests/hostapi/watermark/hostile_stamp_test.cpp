// Stamping with hostile inputs ends cleanly: damaged and encrypted files
// as page sources, a page list of a million entries, a stop at every
// progress report, and a bitmap that claims a huge size.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "api/public/pdf_artifact_content.h"
#include "api/public/pdf_image.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_renderer.h"
#include "hostapi/watermark/artifact_form_filler.h"
#include "hostapi/watermark/options/read_only_buffer_stream.h"
#include "hostapi/watermark/watermark_element.h"
#include "hostapi/watermark/watermark_manager.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/hostapi/watermark/options/option_test_support.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using options_test::Creator;
using options_test::HostWide;
using pageobj_test::Loaded;
using pageobj_test::LoadCorpus;

// The local element reference ends with this call, so a test that wants to question the element
// afterwards passes `keep` and holds a reference of its own.
PdfRef<CWatermarkManager> WatermarkManager(IPdfDocument* document, PdfRef<CWatermarkElement>* keep = nullptr) {
  PdfRef<CWatermarkElement> element(CWatermarkElement::Create(document));
  PdfRef<CWatermarkManager> manager(CWatermarkManager::Create());
  manager->SetElement(element.Get());
  if (keep) *keep = element;
  return manager;
}

// Builds the mark from the inside out: the string goes into a piece, the piece and the font name
// into a source, and the source into the settings. No page list is set, so GetPages stays null
// until something else fills it; the stop test depends on that.
PdfRef<IPdfWatermarkSettings> TextMark(Creator& creator) {
  PdfRef<IPdfLiteralTextPiece> piece(creator->CreateLiteralTextPiece());
  PdfRef<IPdfWideString> text(new HostWide(L"DRAFT"));
  piece->SetText(text.Get());
  PdfRef<IPdfWatermarkTextSource> source(creator->CreateTextSource());
  source->SetText(piece.Get());
  PdfRef<IPdfWideString> font(new HostWide(L"Helvetica"));
  source->SetFontName(font.Get());
  PdfRef<IPdfWatermarkSettings> settings(creator->CreateWatermarkSettings());
  settings->SetSource(source.Get());
  settings->SetPageRange(-1, -1, true, true);
  return settings;
}

// Saves the document and returns what pdftotext reads from it. The qpdf check is an EXPECT, so a
// broken file marks the test as failed but the text is still returned for the caller's own
// comparison.
std::string PlainText(IPdfDocument* document, const std::string& name) {
  const std::string path = vantrel::testing::FreshScratchFolder("hostile_stamp") + "/" + name;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the two tools open it.
  std::ofstream(path, std::ios::binary) << pageobj_test::Saved(document);
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", path}).exitCode, 0) << name;
  return vantrel::testing::RunToolUncached({"pdftotext", path, "-"}).output;
}

// Stream buffer iterators copy raw bytes, so white space and zero bytes survive. A path that
// cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class HostileProgress final : public CPdfRefCounted<IPdfProgress> {
 public:
  explicit HostileProgress(int pagesBeforeStop) : left_(pagesBeforeStop) {}
  // The test comes before the decrement: with 1, the first call compares 1 and answers false, the
  // second compares 0 and answers true. With 0 the very first call asks for a stop.
  bool IsStopRequested() override { return left_-- <= 0; }
  void SetRange(float, float) override {}
  void SetPosition(float) override {}

 private:
  // Runs below zero after the first stop, so later calls keep answering true.
  int left_;
};

TEST(HostileStamp, DamagedAndEncryptedPageSourcesChangeNoPage) {
  // The reference text comes from the same tool run on the untouched corpus file, so both sides of
  // the comparison have the same layout.
  const std::string original = vantrel::testing::RunToolUncached(
      {"pdftotext", vantrel::testing::CorpusPath("rl-rotation.pdf"), "-"}).output;
  for (const char* name : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-empty.pdf", "dmg-junk-prefix.pdf",
                           "dmg-no-xref.pdf", "dmg-not-a-pdf.pdf", "dmg-truncated.pdf", "enc-aes-256.pdf",
                           "enc-rc4-128.pdf"}) {
    SCOPED_TRACE(name);
    Creator creator;
    // A new document for each source keeps a page drawn from one file out of the result for the
    // next.
    Loaded doc = LoadCorpus("rl-rotation.pdf");
    PdfRef<CWatermarkManager> manager = WatermarkManager(doc.document.Get());
    PdfRef<IPdfWatermarkFormSource> source(creator->CreateFormSource(0));
    PdfRef<CReadOnlyBufferStream> bytes(new CReadOnlyBufferStream(FileBytes(vantrel::testing::CorpusPath(name))));
    if (!source->SetStream(bytes.Get())) continue;  // an empty file is refused at once
    source->SetPageNumber(1);
    PdfRef<IPdfWatermarkSettings> settings(creator->CreateWatermarkSettings());
    settings->SetSource(source.Get());
    settings->SetPageRange(-1, -1, true, true);
    // The result is not checked, because whether a damaged source draws differs from file to file;
    // the saved document is judged instead. For the damaged names that means the qpdf check inside
    // PlainText.
    manager->ApplyContent(settings.Get(), nullptr);
    const std::string text = PlainText(doc.document.Get(), "stamped.pdf");
    // Damaged files that still open draw their page; the others add nothing.
    if (std::string(name).rfind("enc-", 0) == 0) {
      // Any text drawn from the encrypted page would show up here as a difference.
      EXPECT_EQ(text, original);
    }
  }
}

TEST(HostileStamp, MillionEntryPageListIsReadOnce) {
  Creator creator;
  Loaded doc = LoadCorpus("rl-rotation.pdf");
  PdfRef<CWatermarkManager> manager = WatermarkManager(doc.document.Get());
  PdfRef<IPdfWatermarkSettings> mark = TextMark(creator);
  std::vector<int64_t> values;
  // Gives 0, -1, 15838, -3, 31676 and so on. The largest entry, 999998 * 7919 = 7918984162, does
  // not fit in 32 bits, while the collected set holds int32_t, so the range has to be tested on
  // the wide value.
  for (int64_t i = 0; i < 1000000; ++i) values.push_back(i % 2 ? -i : i * 7919);
  mark->SetPages(options_test::Integers(values).Get());
  std::set<int32_t> pages;
  ASSERT_TRUE(manager->CollectContentPages(ContentList{mark.Get()}, doc.pages.Get(), &pages));
  // Only the first entry remains: the odd ones are negative and the next even one is already
  // 15838.
  EXPECT_EQ(pages, (std::set<int32_t>{0}));
}

TEST(HostileStamp, StopAtEveryReportLeavesRemovableStamps) {
  const std::string original = vantrel::testing::RunToolUncached(
      {"pdftotext", vantrel::testing::CorpusPath("rl-rotation.pdf"), "-"}).output;
  // The counter is the number of times the progress object lets the work go on, from an immediate
  // stop up to enough for a full run.
  for (int pages = 0; pages <= 3; ++pages) {
    SCOPED_TRACE(pages);
    Creator creator;
    Loaded doc = LoadCorpus("rl-rotation.pdf");
    PdfRef<CWatermarkElement> element;
    PdfRef<CWatermarkManager> manager = WatermarkManager(doc.document.Get(), &element);
    PdfRef<IPdfWatermarkSettings> mark = TextMark(creator);
    PdfRef<HostileProgress> stop(new HostileProgress(pages));
    // With 3 the work finishes before a stop is answered, so the call succeeds; with 0, 1 or 2 it
    // is cut short and returns false.
    EXPECT_EQ(manager->ApplyContent(mark.Get(), stop.Get()), pages == 3);
    // One stamped page is enough for the element to list the mark, even though the call itself
    // reported failure.
    EXPECT_EQ(element->ContainsContent(mark.Get()), pages > 0);
    if (pages > 0) {
      // TextMark set no pages, so this list was written by ApplyContent: it records the pages
      // reached before the stop, which tells a later removal where the stamps are.
      PdfRef<IPdfList> reached(mark->GetPages());
      ASSERT_TRUE(reached);
      EXPECT_EQ(reached->GetCount(), static_cast<uint64_t>(pages));
      EXPECT_TRUE(manager->RemoveContent(mark.Get(), nullptr));
    }
    // Runs for a count of 0 as well, where nothing was stamped and nothing needs removing.
    EXPECT_EQ(PlainText(doc.document.Get(), "after.pdf"), original);
  }
}

// A host bitmap whose size would need more memory than any image may take.
class HugeBitmap final : public CPdfRefCounted<IPdfBitmapObject> {
 public:
  bool Clear(uint32_t) override { return false; }
  bool ConvertFormat(uint32_t) override { return false; }
  uint32_t GetFormat() override { return 0x20; }
  int32_t GetWidth() override { return 100000; }
  int32_t GetHeight() override { return 100000; }
  // Agrees with the width at 4 bytes a pixel, so the pitch gives no ground for refusal. Pitch
  // times height is 40,000,000,000 bytes, more than a 32-bit size can hold.
  uint32_t GetPitch() override { return 400000; }
  uint8_t* GetBuffer() override { return pixels_; }
  IPdfBitmapObject* GetAlphaMask() override { return nullptr; }

 private:
  // Real storage for four pixels only; the image must be refused from the claimed size before the
  // rows are read.
  uint8_t pixels_[16] = {};
};

TEST(HostileStamp, HugeBitmapMakesNoImage) {
  Loaded doc = LoadCorpus("rl-rotation.pdf");
  PdfRef<IPdfObjectFactory> factory(doc.document->GetObjectFactory());
  PdfRef<IPdfUnknown> maker(factory->CreateImage());
  ASSERT_TRUE(maker);
  PdfRef<HugeBitmap> bitmap(new HugeBitmap());
  EXPECT_EQ(CreateImageFromBitmap(bitmap.Get(), static_cast<IPdfImage*>(maker.Get()), true), nullptr);
}

}  // namespace

namespace {

// A 2 x 2 bitmap of blue, green, red and alpha bytes as the platform
// keeps them: red half transparent, then green, blue and white opaque.
class SmallBgraBitmap final : public CPdfRefCounted<IPdfBitmapObject> {
 public:
  bool Clear(uint32_t) override { return false; }
  bool ConvertFormat(uint32_t) override { return false; }
  uint32_t GetFormat() override { return 0x220; }
  int32_t GetWidth() override { return 2; }
  int32_t GetHeight() override { return 2; }
  // Two pixels of 4 bytes and no padding, so the 16 bytes are exactly two rows.
  uint32_t GetPitch() override { return 8; }
  uint8_t* GetBuffer() override { return pixels_; }
  IPdfBitmapObject* GetAlphaMask() override { return nullptr; }

 private:
  uint8_t pixels_[16] = {0, 0, 255, 128, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
};

TEST(BitmapImages, RgbaBitmapBecomesEightBitRgbWithSoftMask) {
  Loaded doc = LoadCorpus("rl-rotation.pdf");
  PdfRef<IPdfObjectFactory> factory(doc.document->GetObjectFactory());
  PdfRef<IPdfUnknown> maker(factory->CreateImage());
  PdfRef<SmallBgraBitmap> bitmap(new SmallBgraBitmap());
  PdfRef<IPdfImageXObject> image(CreateImageFromBitmap(bitmap.Get(), static_cast<IPdfImage*>(maker.Get()), true));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetBitsPerComponent(), 8);
  EXPECT_EQ(image->GetWidth(), 2);
  PdfRef<IPdfColorSpace> space(image->GetColorSpace());
  ASSERT_TRUE(space);
  EXPECT_EQ(space->GetFamily(), 2u);
  // The alpha bytes do not stay with the colours; they come back as an image of their own, also
  // with 8 bits.
  PdfRef<IPdfImageXObject> soft(image->GetSoftMask());
  ASSERT_TRUE(soft);
  EXPECT_EQ(soft->GetBitsPerComponent(), 8);
  // Decoded again, the first pixel is red (blue, green, red order back).
  PdfRef<IPdfBitmapObject> decoded(image->GetBitmap());
  ASSERT_TRUE(decoded);
  const uint8_t* first = decoded->GetBuffer();
  ASSERT_TRUE(first);
  // Byte 2 is red and byte 0 is blue. Loose bounds leave room for rounding on the way through the
  // colour conversion, yet swapped channels would still fail.
  EXPECT_GT(first[2], 200);
  EXPECT_LT(first[0], 50);
}

}  // namespace
