// Images added from host data: the dictionaries and row handling of raw,
// bilevel, JPEG and JPEG 2000 images, each placed on a page of a saved file
// that pdfimages lists by its encoding and, for the lossless ones, extracts
// with the input's samples; and the streams and shapes that are refused.

#include "hostapi/base/pdf_image_resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_document.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/hostapi/document/public_document_io.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

using Doc = pdf_api_test::EngineBackedDocument;

// Objects are numbered from 1 in the order given, which makes the page object 3. PlaceAndSave
// fetches it by that number, so the order must not change.
Doc OnePage() {
  return pdf_api_test::LoadEngineBacked(
      model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"})
          .bytes);
}

// The string is built from a pair of iterators, so zero bytes inside the data are kept.
PdfRef<MemoryHostStream> Bytes(const std::vector<uint8_t>& bytes) {
  return PdfRef<MemoryHostStream>(new MemoryHostStream(std::string(bytes.begin(), bytes.end())));
}

// An EXPECT is used because an ASSERT cannot stand in a function that returns a value. After a
// failed decode the test goes on and compares whatever is in the vector.
std::vector<uint8_t> Decoded(CPdfiumStream* stream) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(stream->GetDecodedData(1 << 20, &out));
  return out;
}

// Draws each image full-page on the one page, saves and writes the file.
std::string PlaceAndSave(Doc& doc, const std::vector<CPdfiumStream*>& images, const std::string& name) {
  CPdfiumDocument* pdf = doc.engine->GetPdfDocument();
  CPdfiumDictionary* page = pdf->GetOrParseIndirectObject(3)->AsDictionary();
  // New Resources and XObject dictionaries are set on the page. The keys Im0, Im1 and so on must
  // match the names that the content stream draws.
  auto* xobjects = page->SetNewFor<CPdfiumDictionary>("Resources")->SetNewFor<CPdfiumDictionary>("XObject");
  std::string content;
  for (size_t i = 0; i < images.size(); ++i) {
    const std::string key = "Im" + std::to_string(i);
    xobjects->SetFor(key, images[i], pdf);
    // Each image fills a 50 by 50 square, stacked upwards: the second gets "q 50 0 0 50 0 50 cm
    // /Im1 Do Q". The q and Q pair keeps one image's matrix from moving the next.
    content += "q 50 0 0 50 0 " + std::to_string(50 * i) + " cm /" + key + " Do Q\n";
  }
  CPdfiumStream* contents = pdf->NewIndirect<CPdfiumStream>();
  contents->SetData(reinterpret_cast<const uint8_t*>(content.data()), content.size(), false);
  // Without this entry the page would draw nothing, and the images would be mere resources of it.
  page->SetFor("Contents", contents, pdf);
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  EXPECT_TRUE(doc.document->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, saved->Bytes().data(), saved->Bytes().size());
  return path;
}

// The samples of a PNM file (P4, P5, P6) after its header.
std::vector<uint8_t> PnmSamples(const std::string& path) {
  const std::vector<uint8_t> file = vantrel::testing::ReadFileBytes(path);
  size_t at = 0;
  // A P4 header has three fields: the magic, the width and the height. P5 and P6 add a fourth, the
  // greatest sample value.
  int fields = file.size() > 1 && file[1] == '4' ? 3 : 4;
  while (fields > 0 && at < file.size()) {
    while (at < file.size() && std::isspace(file[at])) ++at;
    while (at < file.size() && !std::isspace(file[at])) ++at;
    --fields;
  }
  // Exactly one whitespace byte ends the header. Skipping more would eat samples, since a sample
  // may itself have the value of a space or a line feed.
  ++at;
  // When the header runs to the end of the file, the step above leaves the position one past the
  // size. The minimum brings it back, and the result is empty.
  return std::vector<uint8_t>(file.begin() + std::min(at, file.size()), file.end());
}

// Follows the same samples through three shapes, namely tight rows, rows with padding and samples
// wider than a byte, and then lets pdfimages read back the first two.
TEST(ImageResources, RawSamplesAreReadRowByRowAndPredicted) {
  Doc doc = OnePage();
  CPdfImageResources images(doc.engine);
  // 10 x 2 RGB through the dispatcher: 60 bytes.
  std::vector<uint8_t> rgb(60);
  // The values run 0, 4, 8 up to 236 without wrapping, so all 60 bytes differ and a swapped row or
  // colour channel would show.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 4);
  PdfRef<MemoryHostStream> data = Bytes(rgb);
  // The first argument selects the encoding: 0 is raw here, and 1 and 2 are used below for JPEG
  // and JPEG 2000. No stride or depth is passed, so tight rows of 10 * 3 = 30 bytes at 8 bits are
  // taken.
  CPdfiumStream* image = images.AddImage(0, kPdfImageRgb, data.Get(), 10, 2);
  ASSERT_TRUE(image);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  CPdfiumDictionary* dict = image->GetDict();
  EXPECT_EQ(dict->GetNameFor("Filter").AsView(), "FlateDecode");
  EXPECT_EQ(dict->GetNameFor("ColorSpace").AsView(), "DeviceRGB");
  CPdfiumDictionary* parms = dict->GetDictFor("DecodeParms");
  ASSERT_TRUE(parms);
  // Predictor 14 is one of the PNG predictors. A reader undoes it with Colors and Columns, so 3
  // and 10 must describe the real rows, or it would combine the wrong neighbouring bytes.
  EXPECT_EQ(parms->GetIntegerFor("Predictor"), 14);
  EXPECT_EQ(parms->GetIntegerFor("Colors"), 3);
  EXPECT_EQ(parms->GetIntegerFor("Columns"), 10);
  // A PDF stream must be an indirect object, so the image needs an object number of its own.
  EXPECT_NE(image->GetObjNum(), 0u);
  EXPECT_EQ(Decoded(image), rgb);

  // Stride 32: two bytes skipped after each 30-byte row.
  std::vector<uint8_t> padded;
  for (int row = 0; row < 2; ++row) {
    padded.insert(padded.end(), rgb.begin() + row * 30, rgb.begin() + row * 30 + 30);
    // The filler 0xEE is 238, which is not a multiple of 4 and so occurs nowhere in the samples. A
    // padding byte that slipped into the image would be seen.
    padded.push_back(0xEE);
    padded.push_back(0xEE);
  }
  PdfRef<MemoryHostStream> strided = Bytes(padded);
  // Two rows of 32 bytes make 64 bytes of input, of which only 60 are samples.
  CPdfiumStream* skipped = images.AddRawImage(strided.Get(), false, 32, kPdfImageRgb, 10, 2, 8);
  ASSERT_TRUE(skipped);
  EXPECT_EQ(Decoded(skipped), rgb);

  // 16 bits: each sample's two bytes exchanged, no prediction.
  PdfRef<MemoryHostStream> wide = Bytes({1, 2, 3, 4});
  // Two samples of two bytes fill the stride of 4 exactly, so there is no padding to skip.
  CPdfiumStream* swapped = images.AddRawImage(wide.Get(), false, 4, kPdfImageGray, 2, 1, 16);
  ASSERT_TRUE(swapped);
  EXPECT_FALSE(swapped->GetDict()->KeyExist("DecodeParms"));
  EXPECT_EQ(Decoded(swapped), (std::vector<uint8_t>{2, 1, 4, 3}));
  PdfRef<MemoryHostStream> three = Bytes({1, 2, 3, 4, 5, 6});
  // At 24 bits the whole sample is reversed, not just one pair exchanged: 1, 2, 3 becomes 3, 2, 1.
  // The order of the samples themselves stays the same.
  CPdfiumStream* turned = images.AddRawImage(three.Get(), false, 6, kPdfImageGray, 2, 1, 24);
  ASSERT_TRUE(turned);
  EXPECT_EQ(Decoded(turned), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));

  const std::string path = PlaceAndSave(doc, {image, skipped}, "raw-images.pdf");
  const auto list = vantrel::testing::RunToolUncached({"pdfimages", "-list", path}).output;
  EXPECT_NE(list.find("image"), std::string::npos) << list;
  const std::string prefix = vantrel::testing::ScratchDir() + "/raw";
  ASSERT_EQ(vantrel::testing::RunToolUncached({"pdfimages", path, prefix}).exitCode, 0);
  // Both images were made from the same samples, one with and one without padding, so both
  // extracted files must equal the one input.
  EXPECT_EQ(PnmSamples(prefix + "-000.ppm"), rgb);
  EXPECT_EQ(PnmSamples(prefix + "-001.ppm"), rgb);
}

TEST(ImageResources, BilevelRowsBecomeJbig2) {
  Doc doc = OnePage();
  CPdfImageResources images(doc.engine);
  // Width 33: rows of 8 bytes; a checkerboard of bytes, rows given in
  // byte order (word-order flag true: no reversal).
  std::vector<uint8_t> rows(16);
  // The index divided by 8 is the row: the first row is eight bytes of 0xF0 and the second eight
  // of 0x0F. Exchanged rows would therefore be noticed.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = (i / 8) % 2 ? 0x0F : 0xF0;
  PdfRef<MemoryHostStream> data = Bytes(rows);
  // A width of 33 needs 5 bytes a row, and the other 3 bytes of the stride of 8 are padding. The
  // last argument asks for a stencil mask, as the call further down shows.
  CPdfiumStream* image = images.AddBilevelImage(data.Get(), true, 8, 33, 2, false, false);
  ASSERT_TRUE(image);
  CPdfiumDictionary* dict = image->GetDict();
  EXPECT_EQ(dict->GetNameFor("Filter").AsView(), "JBIG2Decode");
  EXPECT_EQ(dict->GetNameFor("ColorSpace").AsView(), "DeviceGray");
  EXPECT_EQ(dict->GetIntegerFor("BitsPerComponent"), 1);
  EXPECT_FALSE(dict->KeyExist("Decode"));
  // 1-bit gray raw samples are bilevel images with Decode [1 0].
  PdfRef<MemoryHostStream> again = Bytes(rows);
  // In raw gray a set bit is white, while a set JBIG2 pixel is shown as black. The raw route
  // therefore needs the inverted Decode, which the direct bilevel route above must not have.
  CPdfiumStream* raw = images.AddRawImage(again.Get(), true, 8, kPdfImageGray, 33, 2, 1);
  ASSERT_TRUE(raw);
  ASSERT_TRUE(raw->GetDict()->GetArrayFor("Decode"));
  EXPECT_EQ(raw->GetDict()->GetArrayFor("Decode")->GetIntegerAt(0), 1);
  PdfRef<MemoryHostStream> maskData = Bytes(rows);
  CPdfiumStream* mask = images.AddBilevelImage(maskData.Get(), true, 8, 33, 2, false, true);
  ASSERT_TRUE(mask);
  // A stencil mask paints with the current colour, so PDF gives it no ColorSpace.
  EXPECT_TRUE(mask->GetDict()->GetBooleanFor("ImageMask"));
  EXPECT_FALSE(mask->GetDict()->KeyExist("ColorSpace"));

  // Only the first image is placed, which makes it number "-000" in the extraction below.
  const std::string path = PlaceAndSave(doc, {image}, "jbig2-image.pdf");
  const auto list = vantrel::testing::RunToolUncached({"pdfimages", "-list", path}).output;
  EXPECT_NE(list.find("jbig2"), std::string::npos) << list;
  const std::string prefix = vantrel::testing::ScratchDir() + "/bilevel";
  ASSERT_EQ(vantrel::testing::RunToolUncached({"pdfimages", path, prefix}).exitCode, 0);
  // pdfimages writes set JBIG2 pixels as black (0 in PBM is white): the
  // 33-pixel rows come back as 5 bytes each, padding bits cleared.
  const std::vector<uint8_t> pbm = PnmSamples(prefix + "-000.pbm");
  ASSERT_EQ(pbm.size(), 10u);
  EXPECT_EQ(pbm[0], 0xF0);
  // The fifth byte of a row holds just its 33rd pixel, in the top bit. Of the input 0xF0 that
  // leaves 0x80, with the seven padding bits zero.
  EXPECT_EQ(pbm[4], 0x80);
  // Byte 5 begins the second row, because a row takes 5 bytes in the PBM file.
  EXPECT_EQ(pbm[5], 0x0F);
}

// Takes real JPEG and JPEG 2000 data out of corpus files, adds both through the dispatcher and
// checks that pdfimages recognises the two encodings in the saved result.
TEST(ImageResources, JpegAndJpxFromCorpusImages) {
  Doc doc = OnePage();
  CPdfImageResources images(doc.engine);
  const std::string dir = vantrel::testing::ScratchDir();
  ASSERT_EQ(vantrel::testing::RunToolUncached(
                {"pdfimages", "-j", "-f", "1", "-l", "1", vantrel::testing::CorpusPath("scan-jpeg.pdf"), dir + "/j"})
                .exitCode,
            0);
  ASSERT_EQ(vantrel::testing::RunToolUncached({"pdfimages", "-jp2", "-f", "1", "-l", "1",
                                               vantrel::testing::CorpusPath("scan-jpx.pdf"), dir + "/x"})
                .exitCode,
            0);
  const std::vector<uint8_t> jpeg = vantrel::testing::ReadFileBytes(dir + "/j-000.jpg");
  const std::vector<uint8_t> jpx = vantrel::testing::ReadFileBytes(dir + "/x-000.jp2");
  ASSERT_FALSE(jpeg.empty());
  ASSERT_FALSE(jpx.empty());
  PdfRef<MemoryHostStream> jpegData = Bytes(jpeg);
  // The format, width and height are all passed as 0, because a JPEG carries them in its own
  // header. The check for a positive Width shows that they were read from there.
  CPdfiumStream* fromJpeg = images.AddImage(1, 0, jpegData.Get(), 0, 0);
  ASSERT_TRUE(fromJpeg);
  EXPECT_EQ(fromJpeg->GetDict()->GetNameFor("Filter").AsView(), "DCTDecode");
  EXPECT_GT(fromJpeg->GetDict()->GetIntegerFor("Width"), 0);
  PdfRef<MemoryHostStream> jpxData = Bytes(jpx);
  CPdfiumStream* fromJpx = images.AddImage(2, 0, jpxData.Get(), 0, 0);
  ASSERT_TRUE(fromJpx);
  EXPECT_EQ(fromJpx->GetDict()->GetNameFor("Filter").AsView(), "JPXDecode");
  // JPEG 2000 data can describe its own colours, and PDF lets a JPXDecode image leave out
  // ColorSpace for that reason.
  EXPECT_FALSE(fromJpx->GetDict()->KeyExist("ColorSpace"));
  const std::string path = PlaceAndSave(doc, {fromJpeg, fromJpx}, "codec-images.pdf");
  const auto list = vantrel::testing::RunToolUncached({"pdfimages", "-list", path}).output;
  EXPECT_NE(list.find("jpeg"), std::string::npos) << list;
  EXPECT_NE(list.find("jpx"), std::string::npos) << list;
  // The list counts what the pages use.
  EXPECT_EQ(images.GetCount(), 2u);
}

TEST(ImageResourcesHostile, BadStreamsShapesAndKinds) {
  Doc doc = OnePage();
  CPdfImageResources images(doc.engine);
  // The code field is the last error expected after the refusal. "Short stride" gives 5 bytes
  // where two RGB pixels need 6. "Short data" has a valid shape of 2 * 6 = 12 bytes but supplies
  // only 5, so it fails while reading and has a different code from the bad shapes.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t kind;
    // These are 64 bits wide so that the large cases arrive whole. Cut to 32 bits, a height of
    // 2^62 would become 0 and a width of 2^31 would turn negative.
    int64_t width, height, stride;
    int32_t bits;
    uint32_t code;
  } cases[] = {
      {"12 bits", std::vector<uint8_t>(8), kPdfImageGray, 2, 2, 4, 12, PdfErrorCode::kInvalidArgument},
      {"kind 4", std::vector<uint8_t>(8), 4, 2, 2, 4, 8, PdfErrorCode::kNotSupported},
      {"1 bit RGB", std::vector<uint8_t>(8), kPdfImageRgb, 2, 2, 4, 1, PdfErrorCode::kInvalidArgument},
      {"short stride", std::vector<uint8_t>(8), kPdfImageRgb, 2, 2, 5, 8, PdfErrorCode::kInvalidArgument},
      {"short data", std::vector<uint8_t>(5), kPdfImageRgb, 2, 2, 6, 8, PdfErrorCode::kWriteFailed},
      {"width 2^31", std::vector<uint8_t>(8), kPdfImageGray, int64_t{1} << 31, 1, int64_t{1} << 31, 8,
       PdfErrorCode::kInvalidArgument},
      {"height 2^62", std::vector<uint8_t>(8), kPdfImageGray, 4, int64_t{1} << 62, 4, 8,
       PdfErrorCode::kInvalidArgument},
      {"rows past the cap", std::vector<uint8_t>(8), kPdfImageCmyk, 1 << 20, 1 << 20, int64_t{4} << 20, 8,
       PdfErrorCode::kInvalidArgument},
      {"negative width", std::vector<uint8_t>(8), kPdfImageGray, -4, 2, 4, 8, PdfErrorCode::kInvalidArgument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PdfRef<MemoryHostStream> data = Bytes(c.bytes);
    // Clears the code so that one left by the case before cannot make this one pass.
    SetPdfLastError(PdfErrorCode::kSuccess);
    EXPECT_EQ(images.AddRawImage(data.Get(), false, c.stride, c.kind, c.width, c.height, c.bits), nullptr);
    EXPECT_EQ(GetPdfLastError(), c.code);
  }
  PdfRef<MemoryHostStream> none = Bytes({});
  EXPECT_EQ(images.AddJpegImage(none.Get()), nullptr);
  // A width of 2^40 pixels would need 2^37 bytes a row, far beyond the stride of 4.
  EXPECT_EQ(images.AddBilevelImage(none.Get(), false, 4, int64_t{1} << 40, 1, false, false), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A JPEG frame of two components is refused; other junk cannot be read.
  PdfRef<MemoryHostStream> twoComponents = Bytes({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0E, 0x08, 0x00, 0x01, 0x00, 0x01,
                                                  0x02, 0x01, 0x11, 0x00, 0x02, 0x11, 0x00, 0xFF, 0xD9});
  // This stream and the junk below are refused with different codes: kNotSupported for a frame
  // that was understood but is not handled, kLoadFailed for data that makes no sense.
  EXPECT_EQ(images.AddJpegImage(twoComponents.Get()), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  PdfRef<MemoryHostStream> junk = Bytes({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(images.AddJpxImage(junk.Get()), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // Through the dispatcher an unknown pixel format is an invalid argument, whereas format 4 given
  // straight to AddRawImage above is reported as not supported. Callers that look at the code must
  // expect both.
  EXPECT_EQ(images.AddImage(0, 7, junk.Get(), 2, 2), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A truncated JPEG read from a stream that claims more than it has.
  PdfRef<MemoryHostStream> truncated = Bytes({0xFF, 0xD8, 0xFF});
  truncated->SetReadChunk(1);
  EXPECT_EQ(images.AddJpegImage(truncated.Get()), nullptr);
  // Data that ends too early gives the same code here as the "short data" case of the raw images.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kWriteFailed);
  // None of the refused images may leave an entry behind. With the list empty, index 0 cannot be
  // removed either.
  EXPECT_EQ(images.GetCount(), 0u);
  EXPECT_FALSE(images.RemoveImage(0));
  EXPECT_EQ(images.GetImage(-1), nullptr);
}

}  // namespace
