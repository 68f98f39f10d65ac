// Image XObject objects over rl-images and small fixtures: pixel edits
// (erase, crop, metadata removal) stored again and read back by poppler's
// pdfimages, masks, and the slots' error codes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_image_object.h"
#include "api/public/pdf_image_xobject.h"
#include "hostapi/base/pdf_buffer.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"

namespace {

using namespace pageobj_test;

// One line of `pdfimages -list`.
struct Listed {
  // The object number tells whether two rows draw the same stored image: rows that share an image
  // repeat its number.
  std::string type, color, enc;
  int width = 0, height = 0, object = 0;
};

std::vector<Listed> ListImages(const std::string& path) {
  std::vector<Listed> images;
  std::istringstream lines(vantrel::testing::RunTool({"pdfimages", "-list", path}).output);
  std::string line;
  // The first two lines are the column titles and a rule of dashes. They are dropped here so that
  // every line after them is an image row.
  std::getline(lines, line);
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    Listed item;
    std::string page, number, comp, bpc, interp;
    // The row is split at white space in the column order of pdfimages, and the columns that no
    // test needs go into throwaway strings. If the object column is not a number, as for an inline
    // image, object stays 0.
    fields >> page >> number >> item.type >> item.width >> item.height >> item.color >> comp >> bpc >> item.enc >>
        interp >> item.object;
    images.push_back(item);
  }
  return images;
}

// A decoded image as pdfimages writes it (PPM or PGM), one byte a sample.
struct Samples {
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> data;
  // Samples are stored row by row from the top, with the channels of a pixel side by side. With
  // width 320 and 3 channels, At(200, 150, 1) reads index (150 * 320 + 200) * 3 + 1 = 144601. The
  // position has to lie inside the image, so the tests assert the width before they read.
  int At(int x, int y, int c = 0) const {
    return data[(static_cast<size_t>(y) * width + x) * channels + c];
  }
};

Samples ReadNetpbm(const std::string& path) {
  Samples out;
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  std::string text(bytes.begin(), bytes.end());
  std::istringstream in(text);
  std::string magic;
  int maxval = 0;
  in >> magic >> out.width >> out.height >> maxval;
  // P6 is colour and P5 is gray. Zero channels is the mark of failure, which Extract relies on. A
  // header that does not parse leaves maxval at 0 and is refused by the next line as well.
  out.channels = magic == "P6" ? 3 : magic == "P5" ? 1 : 0;
  if (out.channels == 0 || maxval != 255) return Samples{};
  // Exactly one white space byte separates maxval from the samples. Skipping more would be wrong,
  // because a sample may itself have the value of a space or newline.
  const size_t start = static_cast<size_t>(in.tellg()) + 1;
  const size_t size = static_cast<size_t>(out.width) * out.height * out.channels;
  // A file that is cut short is refused here, before iterators past its end could be formed.
  if (bytes.size() < start + size) return Samples{};
  out.data.assign(bytes.begin() + static_cast<long>(start), bytes.begin() + static_cast<long>(start + size));
  return out;
}

// Image `index` of page 1 decoded by pdfimages.
Samples Extract(const std::string& path, int index, const std::string& tag) {
  // The tag keeps the files of different extractions apart in the shared scratch directory.
  const std::string prefix = vantrel::testing::ScratchDir() + "/imgx-" + tag;
  vantrel::testing::RunTool({"pdfimages", "-f", "1", "-l", "1", path, prefix});
  char name[32];
  // pdfimages numbers its files from 000, with at least three digits, so index 2 becomes "-002".
  // Soft masks are counted too, so the index is that of the row in ListImages.
  std::snprintf(name, sizeof name, "-%03d", index);
  for (const char* ext : {".ppm", ".pgm"}) {
    // pdfimages picks the extension by the kind of image, so both are tried. A file that gives no
    // samples has zero channels and the loop goes on.
    Samples samples = ReadNetpbm(prefix + name + ext);
    if (samples.channels) return samples;
  }
  return Samples{};
}

std::string SaveToScratch(const Loaded& doc, const std::string& name) {
  const std::string saved = pageobj_test::Saved(doc.document.Get());
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  // An EXPECT is used because the ASSERT macros return without a value and so can't be used in a
  // function that returns one. The path is returned even if the write failed.
  EXPECT_TRUE(vantrel::testing::WriteFileBytes(path, saved.data(), saved.size()));
  return path;
}

std::vector<PdfRef<IPdfImageObject>> ImageObjects(IPdfPageObjectList* list) {
  std::vector<PdfRef<IPdfImageObject>> images;
  for (const auto& object : Objects(list)) {
    if (object->GetType() == kPdfPageObjectImage) {
      // The pointer is borrowed from the ref held by the vector being walked, so Share makes a
      // reference of its own. Pointers returned by getters go straight into the PdfRef constructor
      // instead.
      images.push_back(PdfRef<IPdfImageObject>::Share(static_cast<IPdfImageObject*>(object.Get())));
    }
  }
  return images;
}

TEST(PdfImageXObject, EraseCropAndStoreAsPdfimagesSeesThem) {
  Loaded doc = LoadCorpus("rl-images.pdf");
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfImageObject>> images = ImageObjects(list.Get());
  ASSERT_EQ(images.size(), 4u);
  PdfRef<IPdfImageXObject> jpeg(images[0]->GetImageXObject());
  PdfRef<IPdfImageXObject> masked(images[1]->GetImageXObject());
  PdfRef<IPdfImageXObject> gray(images[2]->GetImageXObject());
  ASSERT_TRUE(jpeg && masked && gray);
  EXPECT_EQ(jpeg->GetCompressionKind(), kPdfImageCompressionDct);
  EXPECT_EQ(masked->GetCompressionKind(), kPdfImageCompressionOther);
  EXPECT_EQ(jpeg->GetWidth(), 320);
  EXPECT_EQ(gray->GetBitsPerComponent(), 8);
  PdfRef<IPdfColorSpace> space(gray->GetColorSpace());
  ASSERT_TRUE(space);
  EXPECT_EQ(space->GetFamily(), kPdfColorSpaceDeviceGray);

  // Erase the top-left corner of the JPEG and of the masked image.
  ASSERT_TRUE(jpeg->EraseRect(PdfRect{0, 100, 0, 50}, nullptr));
  // For an erase the vertical range counts from the top row down: the pixel check at the end finds
  // rows 5 to 40 of the JPEG cleared. A crop counts from the bottom up.
  ASSERT_TRUE(masked->EraseRect(PdfRect{0, 60, 0, 40}, nullptr));
  // Crops: columns 10 to 110, rows 20 to 70 from the bottom.
  PdfRef<IPdfImageXObject> grayCut(gray->CropImage(PdfRect{10, 110, 20, 70}));
  // The crop is 140 - 100 = 40 wide and 30 high. The soft mask has to be cut along with the image,
  // or its samples would no longer line up with the pixels.
  PdfRef<IPdfImageXObject> maskedCut(masked->CropImage(PdfRect{100, 140, 0, 30}));
  ASSERT_TRUE(grayCut && maskedCut);
  EXPECT_EQ(grayCut->GetWidth(), 100);
  EXPECT_EQ(grayCut->GetHeight(), 50);
  PdfRef<IPdfImageXObject> cutMask(maskedCut->GetSoftMask());
  ASSERT_TRUE(cutMask);
  EXPECT_EQ(cutMask->GetWidth(), 40);
  // The crops are separate image objects. The page draws them only after they have been set on its
  // image objects, which has to happen before the content is generated.
  ASSERT_TRUE(images[2]->SetImageXObject(grayCut.Get()));
  ASSERT_TRUE(images[1]->SetImageXObject(maskedCut.Get()));

  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  ASSERT_TRUE(page->GenerateContent());
  // All handles are released before the save, so the edits found in the file must have been kept
  // by the document itself.
  jpeg.Reset();
  masked.Reset();
  gray.Reset();
  images.clear();
  list.Reset();
  page.Reset();
  const std::string path = SaveToScratch(doc, "imgx-edited.pdf");
  EXPECT_EQ(vantrel::testing::RunTool({"qpdf", "--check", path}).exitCode, 0);

  const std::vector<Listed> listed = ListImages(path);
  // Four images and one soft mask make five rows. The mask follows its image directly, so the gray
  // crop is row 3.
  ASSERT_EQ(listed.size(), 5u);
  // The erased JPEG stays DCT at its size; the crops are Flate.
  EXPECT_EQ(listed[0].enc, "jpeg");
  EXPECT_EQ(listed[0].width, 320);
  EXPECT_EQ(listed[1].type, "image");
  EXPECT_EQ(listed[1].enc, "image");
  EXPECT_EQ(listed[1].width, 40);
  EXPECT_EQ(listed[1].height, 30);
  EXPECT_EQ(listed[2].type, "smask");
  EXPECT_EQ(listed[2].width, 40);
  EXPECT_EQ(listed[2].height, 30);
  EXPECT_EQ(listed[3].enc, "image");
  EXPECT_EQ(listed[3].color, "gray");
  EXPECT_EQ(listed[3].width, 100);
  EXPECT_EQ(listed[3].height, 50);

  // Erased pixels are 0 (the JPEG within its loss).
  const Samples erased = Extract(path, 0, "jpeg");
  // Checked first because a failed extraction gives width 0 and no data, and At would then read
  // outside the vector.
  ASSERT_EQ(erased.width, 320);
  // The samples stay at least five pixels inside the erased 100 by 50 corner, since JPEG blocks on
  // its edge mix erased and kept pixels. The limit of 24 allows for coding loss.
  for (int y = 5; y < 45; y += 7) {
    for (int x = 5; x < 95; x += 9) EXPECT_LE(erased.At(x, y), 24) << x << "," << y;
  }
  // This pixel lies outside the erased corner and must not be black, so an image that had been
  // cleared altogether would fail.
  EXPECT_GT(erased.At(200, 150) + erased.At(200, 150, 1) + erased.At(200, 150, 2), 60);
}

TEST(PdfImageXObject, ErasingAMaskedImageClearsImageAndSoftMask) {
  Loaded doc = LoadCorpus("rl-images.pdf");
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfImageObject>> images = ImageObjects(list.Get());
  ASSERT_EQ(images.size(), 4u);
  PdfRef<IPdfImageXObject> masked(images[1]->GetImageXObject());
  PdfRef<IPdfImageXObject> before(masked->GetSoftMask());
  ASSERT_TRUE(before);
  const uint32_t maskNumber = before->GetObjectNumber();
  ASSERT_TRUE(masked->EraseRect(PdfRect{0, 60, 0, 40}, nullptr));
  PdfRef<IPdfImageXObject> after(masked->GetSoftMask());
  ASSERT_TRUE(after);
  // The mask is fetched anew after the erase and has the same object number, so its samples were
  // replaced in place.
  EXPECT_EQ(after->GetObjectNumber(), maskNumber);
  masked.Reset();
  before.Reset();
  after.Reset();
  images.clear();
  list.Reset();
  const std::string path = SaveToScratch(doc, "imgx-masked.pdf");
  const std::vector<Listed> listed = ListImages(path);
  ASSERT_GE(listed.size(), 3u);
  EXPECT_EQ(listed[1].enc, "image");
  EXPECT_EQ(listed[2].type, "smask");
  const Samples image = Extract(path, 1, "masked");
  const Samples mask = Extract(path, 2, "smask");
  ASSERT_EQ(image.width, 200);
  ASSERT_EQ(mask.width, 200);
  for (int y = 0; y < 40; y += 5) {
    // These points lie inside the erased 60 by 40 pixels. Both images are stored without loss
    // here, so the samples must be exactly 0, unlike those of the JPEG. A soft mask value of 0 is
    // fully transparent.
    for (int x = 0; x < 60; x += 6) {
      EXPECT_EQ(mask.At(x, y), 0) << x << "," << y;
      EXPECT_EQ(image.At(x, y) + image.At(x, y, 1) + image.At(x, y, 2), 0) << x << "," << y;
    }
  }
  // Outside the rectangle the soft mask still shows the image somewhere.
  int shown = 0;
  for (int y = 60; y < 200; y += 10) {
    // The erased columns are 0 to 59, so sampling starts at 60. The comparison adds 1 for each
    // sample that is not transparent.
    for (int x = 60; x < 200; x += 10) shown += mask.At(x, y) > 0;
  }
  EXPECT_GT(shown, 0);
}

// A one-page document drawing image XObject /Im1 (object 5); `extra` are
// further objects from 6 on.
std::string PageWithImage(const std::string& imageDict, const std::string& data,
                          const std::vector<std::string>& extra = {}) {
  // An image fills the unit square, so this matrix draws it 100 by 100 points large with its lower
  // left corner at (50, 50).
  const std::string content = "q 100 0 0 100 50 50 cm /Im1 Do Q";
  // An object's number is its place in this list counted from one. The references 2 0 R to 5 0 R
  // depend on that order, and appending extra at the end is what gives its first entry the number
  // 6.
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Contents 4 0 R "
      "/Resources << /XObject << /Im1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /XObject /Subtype /Image " + imageDict + " /Length " + std::to_string(data.size()) +
          " >>\nstream\n" + data + "\nendstream",
  };
  objects.insert(objects.end(), extra.begin(), extra.end());
  return model_test::BuildPdf(objects).bytes;
}

// Returns the first image in drawing order, or an empty ref if the page has none. The list and the
// page objects are released on return, and the result holds its own reference.
PdfRef<IPdfImageXObject> FirstImage(const Loaded& doc) {
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  for (const auto& object : Objects(list.Get())) {
    if (object->GetType() == kPdfPageObjectImage) {
      return PdfRef<IPdfImageXObject>(static_cast<IPdfImageObject*>(object.Get())->GetImageXObject());
    }
  }
  return PdfRef<IPdfImageXObject>();
}

TEST(PdfImageXObject, CompressionKindByFilter) {
  struct Case {
    const char* filter;
    uint32_t kind;
  } cases[] = {
      {"/Filter [/FlateDecode /DCTDecode]", kPdfImageCompressionDct},
      {"/Filter [/JPXDecode]", kPdfImageCompressionJpx},
      {"/Filter /DCTDecode", kPdfImageCompressionDct},
      {"", kPdfImageCompressionOther},
  };
  // The two bytes fill a 2 by 1 gray image but are no valid JPEG or JPEG 2000 data, so the kind
  // has to come from the filter names alone. In a chain the DCTDecode at the end decides, and an
  // array with one name counts like the bare name.
  for (const Case& c : cases) {
    Loaded doc = LoadBytes(PageWithImage(std::string("/Width 2 /Height 1 /ColorSpace /DeviceGray "
                                                     "/BitsPerComponent 8 ") + c.filter, "ab"));
    PdfRef<IPdfImageXObject> image = FirstImage(doc);
    ASSERT_TRUE(image) << c.filter;
    EXPECT_EQ(image->GetCompressionKind(), c.kind) << c.filter;
  }
}

TEST(PdfImageXObject, MasksMetadataAndFlags) {
  const std::string gray(16, '\x80');
  // The 16 bytes are one for each of the 4 by 4 pixels. The metadata's length of 5 covers "<x/>"
  // and one newline; the second newline only separates the data from endstream.
  Loaded doc = LoadBytes(PageWithImage("/Width 4 /Height 4 /ColorSpace /DeviceGray /BitsPerComponent 8 "
                                       "/Metadata 6 0 R",
                                       gray, {"<< /Type /Metadata /Subtype /XML /Length 5 >>\nstream\n<x/>\n\nendstream"}));
  PdfRef<IPdfImageXObject> image = FirstImage(doc);
  ASSERT_TRUE(image);
  // A made-up error is set first so that the check below can tell a call that clears the error
  // from one that leaves it alone. A missing mask counts as success with an empty result.
  SetPdfLastError(0x1234);
  EXPECT_FALSE(PdfRef<IPdfImageXObject>(image->GetMask()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  EXPECT_FALSE(image->SetMask(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(image->SetSoftMask(image.Get()));  // never its own mask
  EXPECT_FALSE(PdfRef<IPdfArray>(image->GetDecode()));
  EXPECT_FALSE(image->IsImageMask());
  EXPECT_TRUE(image->SetImageMask(false));
  EXPECT_FALSE(image->IsImageMask());

  PdfRef<IPdfStream> metadata(image->GetMetadata());
  ASSERT_TRUE(metadata);
  EXPECT_GT(metadata->GetSize(), 0);
  // An uncompressed image loses its metadata without being stored again.
  EXPECT_TRUE(image->RemoveMetadata());
  // After the removal the getter still returns a stream, an empty one, so callers have to look at
  // the size and not for null.
  PdfRef<IPdfStream> none(image->GetMetadata());
  ASSERT_TRUE(none);
  EXPECT_EQ(none->GetSize(), 0);
  // This image has no filter and the erase is refused, whereas the Flate images in the tests below
  // accept one. Removing metadata that is already gone still succeeds.
  EXPECT_FALSE(image->EraseRect(PdfRect{0, 2, 0, 2}, nullptr));
  EXPECT_TRUE(image->RemoveMetadata());
}

TEST(PdfImageXObject, InlineImagesAreNeitherMasksNorMasked) {
  Loaded doc = LoadBytes(pageobj_test::OnePage("q 10 0 0 10 0 0 cm BI /W 2 /H 1 /CS /G /BPC 8 ID ab EI Q"));
  PdfRef<IPdfImageXObject> inlined = FirstImage(doc);
  ASSERT_TRUE(inlined);
  EXPECT_TRUE(inlined->IsInline());
  EXPECT_EQ(inlined->GetWidth(), 2);
  // An inline image is refused as a mask, here for itself and below for a stream image. A mask
  // entry has to refer to an image stored as an object of its own, which an inline image is not.
  EXPECT_FALSE(inlined->SetSoftMask(inlined.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  Loaded other = LoadBytes(PageWithImage("/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "a"));
  PdfRef<IPdfImageXObject> stream = FirstImage(other);
  EXPECT_FALSE(stream->SetMask(inlined.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Now the argument is a stream image and the target is inline, so the error is that of the
  // operation. The first SetSoftMask call had an inline target too but reported the argument, so
  // the argument's kind is judged first.
  EXPECT_FALSE(inlined->SetSoftMask(stream.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
  PdfRef<IPdfBitmapObject> bitmap(inlined->GetBitmap());
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->GetWidth(), 2);
}

TEST(PdfImageXObject, GetBitmapCarriesTheSoftMaskAsAlpha) {
  Loaded doc = LoadCorpus("rl-images.pdf");
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfImageObject>> images = ImageObjects(list.Get());
  ASSERT_EQ(images.size(), 4u);
  PdfRef<IPdfImageXObject> masked(images[1]->GetImageXObject());
  PdfRef<IPdfBitmapObject> bitmap(masked->GetBitmap());
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->GetWidth(), 200);
  // The alpha is handed out as a bitmap of its own with 8 bits a pixel, so partial transparency in
  // the soft mask can be kept.
  PdfRef<IPdfBitmapObject> alpha(bitmap->GetAlphaMask());
  ASSERT_TRUE(alpha);
  EXPECT_EQ(alpha->GetFormat(), kPdfBitmapMask8);
}

// Reads the whole stream after its filters are undone, so the tests can compare plain samples. The
// buffer is sized by GetSize before the read, and the image must have a stream.
std::string Decoded(IPdfImageXObject* image) {
  PdfRef<IPdfStream> stream(image->GetStream());
  std::string bytes(static_cast<size_t>(stream->GetSize()), '\0');
  stream->Read(bytes.data(), bytes.size());
  return bytes;
}

// Stencils keep their own samples and Decode: an image mask erased without
// colour space takes sample 0 (painted); the stencil of a Mask entry,
// erased with its image, takes 1 (masked out) while the image turns black.
TEST(PdfImageXObject, StencilMasksKeepTheirSamples) {
  // The length is given because the data contains zero bytes, at which a string built from the
  // bare literal would end.
  const std::string ones("\x78\x9c\xfb\xff\x1f\x00\x02\xff\x01\xff", 10);
  Loaded doc = LoadBytes(PageWithImage("/Width 8 /Height 2 /ImageMask true /Filter /FlateDecode", ones));
  PdfRef<IPdfImageXObject> stencil = FirstImage(doc);
  ASSERT_TRUE(stencil && stencil->IsImageMask());
  // Edges go to the nearest whole pixel: 3.6 becomes 4 columns and 0.6 becomes 1 row. A row of
  // eight one-bit samples is one byte, so the top row becomes 0F, four zeros and four ones, while
  // the second stays FF.
  ASSERT_TRUE(stencil->EraseRect(PdfRect{0, 3.6f, 0, 0.6f}, nullptr));
  EXPECT_EQ(Decoded(stencil.Get()), std::string("\x0F\xFF", 2));
  // Columns 2 to 5.6 give 6 - 2 = 4, and rows 1 to 1.6, counted from the bottom, give the top row.
  // Its samples 2 to 5 are 0, 0, 1, 1, which padded to a byte is 30 in hex. The lower row would
  // have given F0.
  PdfRef<IPdfImageXObject> cut(stencil->CropImage(PdfRect{2, 5.6f, 1, 1.6f}));
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->IsImageMask());
  EXPECT_EQ(cut->GetWidth(), 4);
  EXPECT_EQ(cut->GetHeight(), 1);
  EXPECT_EQ(Decoded(cut.Get()), std::string("\x30", 1));

  // The mask's dictionary below states its length as 10, which has to match this string. The
  // length of the gray data is worked out by PageWithImage.
  const std::string zeros("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10);
  const std::string gray("\x78\x9c\x6b\x68\x40\x05\x00\x44\x10\x08\x01", 11);
  Loaded masked = LoadBytes(PageWithImage(
      "/Width 4 /Height 4 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Mask 6 0 R", gray,
      {"<< /Type /XObject /Subtype /Image /Width 8 /Height 2 /ImageMask true /Filter /FlateDecode /Length 10 >>\n"
       "stream\n" + zeros + "\nendstream"}));
  PdfRef<IPdfImageXObject> image = FirstImage(masked);
  ASSERT_TRUE(image);
  // In the image, 1.6 rounds to 2 cleared columns. The mask has 8 by 2 samples over the same 4 by
  // 4 pixels, so the unrounded edges are scaled: 1.6 * 2 = 3.2 gives 3 columns and 1.6 / 2 = 0.8
  // gives 1 row. Three set bits are E0, and the second row stays 00.
  ASSERT_TRUE(image->EraseRect(PdfRect{0, 1.6f, 0, 1.6f}, nullptr));
  EXPECT_EQ(Decoded(image.Get()).substr(0, 4), std::string("\x00\x00\x80\x80", 4));
  PdfRef<IPdfImageXObject> mask(image->GetMask());
  ASSERT_TRUE(mask);
  EXPECT_EQ(Decoded(mask.Get()), std::string("\xE0\x00", 2));
}

TEST(PdfImageXObject, InsertedAndBuiltImagesDrawTheDocumentsImage) {
  Loaded doc = LoadCorpus("rl-images.pdf");
  PdfRef<IPdfPageObjectList> list = ListOf(doc.pages.Get(), 0);
  std::vector<PdfRef<IPdfImageObject>> images = ImageObjects(list.Get());
  ASSERT_EQ(images.size(), 4u);
  PdfRef<IPdfImageXObject> jpeg(images[0]->GetImageXObject());
  PdfRef<IPdfPageObjectRef> end(list->GetEnd());
  // The matrix maps the unit square to 400..520 by 40..115 points. The builder's image below takes
  // x, y, width and height and covers 72..232 by 40..140.
  PdfRef<IPdfPageObjectRef> inserted(list->InsertImage(end.Get(), PdfMatrix{120, 0, 0, 75, 400, 40}, jpeg.Get()));
  ASSERT_TRUE(inserted);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  PdfRef<IPdfPage> page(doc.pages->GetPage(0));
  PdfRef<IPdfContentBuilder> builder(page->GetContentBuilder());
  ASSERT_TRUE(builder);
  ASSERT_TRUE(builder->AddImage(jpeg.Get(), 72, 40, 160, 100));
  EXPECT_FALSE(builder->AddImage(nullptr, 0, 0, 1, 1));

  // An image of another document is refused.
  Loaded other = LoadBytes(PageWithImage("/Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "a"));
  PdfRef<IPdfImageXObject> foreign = FirstImage(other);
  // The image's object lives in the other document, so this page could not refer to it. The list,
  // the builder and the image object all refuse it, and their failed calls must add no row to the
  // count below.
  EXPECT_FALSE(PdfRef<IPdfPageObjectRef>(list->InsertImage(end.Get(), PdfMatrix{1, 0, 0, 1, 0, 0}, foreign.Get())));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(builder->AddImage(foreign.Get(), 0, 0, 1, 1));
  EXPECT_FALSE(images[1]->SetImageXObject(foreign.Get()));

  ASSERT_TRUE(page->GenerateContent());
  jpeg.Reset();
  images.clear();
  inserted.Reset();
  end.Reset();
  list.Reset();
  builder.Reset();
  page.Reset();
  const std::string path = SaveToScratch(doc, "imgx-inserted.pdf");
  EXPECT_EQ(vantrel::testing::RunTool({"qpdf", "--check", path}).exitCode, 0);
  const std::vector<Listed> listed = ListImages(path);
  // The page had five rows, four images and a soft mask, and the two new drawings come last. Both
  // repeat the object number of the first row, so the image is drawn again and not stored again.
  ASSERT_EQ(listed.size(), 7u);
  EXPECT_EQ(listed[5].object, listed[0].object);
  EXPECT_EQ(listed[6].object, listed[0].object);
  // Both new images show on the rendered page where they were put.
  const auto render = vantrel::testing::PdftoppmPage(path, 1, 72);
  ASSERT_GT(render.width, 0);
  auto inked = [&](int x, int y) {
    // Page y runs upward and image rows run downward, hence height - y. At 72 dpi one pixel is one
    // point, so no scaling is needed.
    const uint8_t* p = &render.rgb[(static_cast<size_t>(render.height - y) * render.width + x) * 3];
    return p[0] + p[1] + p[2] < 3 * 230;
  };
  int hits = 0;
  // Both lines run near the middle of an image: y 90 in 40..140 and y 77 in 40..115. They take 13
  // and 9 samples, and more than 12 of the 22 must be inked, which leaves room for light parts of
  // the picture.
  for (int x = 80; x < 225; x += 12) hits += inked(x, 90);
  for (int x = 410; x < 515; x += 12) hits += inked(x, 77);
  EXPECT_GT(hits, 12);
}

TEST(HostilePdfImageXObject, BombsAndDamagedBuffersGiveResults) {
  // Claims a gigapixel image over two bytes of data.
  Loaded doc = LoadBytes(PageWithImage("/Width 100000 /Height 100000 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                                       "/Filter /FlateDecode",
                                       "xx"));
  PdfRef<IPdfImageXObject> bomb = FirstImage(doc);
  // The image may be missing or present, and both are accepted. If it is there, each call must
  // fail instead of making room for 100000 * 100000 * 3 bytes, which is 30 GB.
  if (bomb) {
    EXPECT_FALSE(PdfRef<IPdfBitmapObject>(bomb->GetBitmap()));
    EXPECT_FALSE(bomb->EraseRect(PdfRect{0, 10, 0, 10}, nullptr));
    EXPECT_FALSE(PdfRef<IPdfImageXObject>(bomb->CropImage(PdfRect{0, 10, 0, 10})));
  }
  // A rectangle far outside, or not a number, erases nothing and crops
  // nothing.
  Loaded small = LoadBytes(PageWithImage("/Width 4 /Height 4 /ColorSpace /DeviceGray /BitsPerComponent 8 "
                                         "/Filter /FlateDecode",
                                         std::string("\x78\x9c\x6b\x68\x40\x05\x00\x44\x10\x08\x01", 11)));
  PdfRef<IPdfImageXObject> image = FirstImage(small);
  ASSERT_TRUE(image);
  const float nan = std::strtof("nan", nullptr);
  EXPECT_FALSE(PdfRef<IPdfImageXObject>(image->CropImage(PdfRect{nan, nan, nan, nan})));
  EXPECT_FALSE(PdfRef<IPdfImageXObject>(image->CropImage(PdfRect{1e30f, 2e30f, -5, -1})));
  // This rectangle reaches past the image on every side and so contains it, and the erase
  // succeeds. Its edges are far beyond the range of an int, so they have to be limited to the
  // image before they can serve as pixel positions.
  EXPECT_TRUE(image->EraseRect(PdfRect{-1e30f, 1e30f, -1e30f, 1e30f}, nullptr));

  // Empty and mutated buffers: refused with 0x80131501 or read, never a
  // crash; the object stays usable.
  PdfRef<IPdfBuffer> saved(image->SaveToBuffer());
  ASSERT_TRUE(saved);
  // The bytes are copied out so that the mutants are made from a fixed original, while the saved
  // buffer itself stays whole for the last load.
  const std::vector<uint8_t> bytes(saved->GetData(), saved->GetData() + saved->GetSize());
  PdfRef<IPdfBuffer> empty(NewBuffer(new std::vector<uint8_t>(), true));
  EXPECT_FALSE(image->LoadFromBuffer(empty.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(40, 20, &flips, &truncations);
  for (const auto& mutant : vantrel::testing::MakeMutants(bytes, 59, flips, truncations)) {
    PdfRef<IPdfBuffer> damaged(NewBuffer(new std::vector<uint8_t>(mutant.bytes), true));
    // A mutant may still load, so success is not an error here; a refusal has to report
    // kLoadFailed. The same image object takes one mutant after another, so each load starts from
    // whatever the one before left.
    if (!image->LoadFromBuffer(damaged.Get())) {
      EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
    }
    EXPECT_GE(image->GetWidth(), 0) << mutant.description;
    // The bitmap is asked for and released at once. Whether there is one does not matter, only
    // that decoding damaged data comes back.
    PdfRef<IPdfBitmapObject>(image->GetBitmap());
  }
  EXPECT_FALSE(image->LoadFromBuffer(nullptr));
  // Loading the original again after all the mutants brings back the width of 4, so no failed or
  // odd load has spoiled the object for good.
  EXPECT_TRUE(image->LoadFromBuffer(saved.Get()));
  EXPECT_EQ(image->GetWidth(), 4);
}

}  // namespace
