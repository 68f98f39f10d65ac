// Filter chains of image streams, their decode parameters, and the sample
// rows an edited image is stored with.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostapi/pageobjects/image_edit_context.h"
#include "hostapi/pageobjects/image_filter_chain.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"

namespace {

// Three shapes come out of `parms`. A negative value with one name writes Filter as a bare name,
// zero writes an array with no DecodeParms, and a positive value adds that many empty
// dictionaries. The count is not tied to the number of names, so a test can hand over fewer
// parameters than filters.
std::unique_ptr<CPdfiumDictionary> Filters(std::vector<const char*> names, int parms) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  if (names.size() == 1 && parms < 0) {
    dict->SetNewFor<CPdfiumName>("Filter", names[0]);
    return dict;
  }
  CPdfiumArray* array = dict->SetNewFor<CPdfiumArray>("Filter");
  for (const char* name : names) array->AppendNew<CPdfiumName>(name);
  if (parms > 0) {
    CPdfiumArray* decode = dict->SetNewFor<CPdfiumArray>("DecodeParms");
    for (int i = 0; i < parms; ++i) decode->AppendNew<CPdfiumDictionary>();
  }
  return dict;
}

// The expected chain runs against the order of the Filter array. A reader undoes FlateDecode first
// and DCTDecode second, so an encoder has to apply DCT first, which gives {kDct, kFlate}. Filters
// outside the kept set, such as RunLengthDecode or JPXDecode, drop out without an entry.
TEST(ImageFilterChain, ChainsInEncodingOrder) {
  using C = PdfFilterCode;
  struct Case {
    std::vector<const char*> names;
    int parms;  // -1 a single name; 0 no DecodeParms; n entries
    std::vector<C> chain;
  } cases[] = {
      {{"FlateDecode"}, -1, {C::kFlate}},
      {{"RunLengthDecode"}, -1, {}},
      {{"FlateDecode", "DCTDecode"}, 2, {C::kDct, C::kFlate}},
      // An array without DecodeParms: every kept filter with its defaults.
      {{"ASCII85Decode", "FlateDecode"}, 0, {C::kFlate}},
      {{"ASCII85Decode", "DCTDecode"}, 0, {C::kDct}},
      // Parameters missing for the later filters: those are left out.
      {{"FlateDecode", "DCTDecode"}, 1, {C::kFlate}},
      {{"AHx", "JPXDecode"}, 2, {}},
  };
  for (const Case& c : cases) {
    // The dictionary is a temporary that dies with this statement, so the loop below reads only
    // the codes held by the entries themselves.
    const ImageFilterChain chain = ParseFilterChain(Filters(c.names, c.parms).get(), false);
    std::vector<C> codes;
    for (const ImageFilterEntry& entry : chain) codes.push_back(entry.code);
    EXPECT_EQ(codes, c.chain) << c.names.size() << " filters, parms " << c.parms;
  }
  // The length is passed apart from the text, and the abbreviation gives the same code as the full
  // name.
  EXPECT_EQ(FilterCodeFromName("Fl", 2), PdfFilterCode::kFlate);
  EXPECT_EQ(FilterCodeFromName("Foo", 3), PdfFilterCode::kOther);
  EXPECT_TRUE(ParseFilterChain(nullptr, false).empty());
}

TEST(ImageFilterChain, DecodeParamsKeepTheirDefaults) {
  CPdfiumDictionary empty;
  std::shared_ptr<CDecodeParams> ccitt = MakeDecodeParams(PdfFilterCode::kCcittFax, &empty);
  std::unique_ptr<CPdfiumObject> written = ccitt->Write();
  ASSERT_TRUE(written && written->IsDictionary());
  // 1728 is the value PDF gives Columns when the key is absent, so it has to show up although the
  // source dictionary is empty.
  EXPECT_EQ(written->AsDictionary()->GetIntegerFor("Columns"), 1728);
  EXPECT_TRUE(written->AsDictionary()->GetBooleanFor("EndOfBlock", false));
  CPdfiumDictionary flate;
  flate.SetNewFor<CPdfiumNumber>("Predictor", 12);
  written = MakeDecodeParams(PdfFilterCode::kLzw, &flate)->Write();
  EXPECT_EQ(written->AsDictionary()->GetIntegerFor("Predictor"), 12);
  // EarlyChange was never set in the source; its default is written next to the Predictor that
  // was.
  EXPECT_EQ(written->AsDictionary()->GetIntegerFor("EarlyChange"), 1);
  // A DCT filter writes no parameters at all, even when its source dictionary holds a Predictor.
  EXPECT_FALSE(MakeDecodeParams(PdfFilterCode::kDct, &flate)->Write());
}

TEST(ImageFilterChain, OneBitRowsEndOnAByte) {
  image::PixelImage picture;
  ASSERT_EQ(picture.Create(9, 2, 1), image::Status::kOk);
  picture.SetPixelIndex(0, 0, 1);
  picture.SetPixelIndex(8, 0, 1);
  picture.SetPixelIndex(7, 1, 1);
  const std::vector<uint8_t> rows = CopyImagePixels(picture);
  // Nine one-bit pixels take two bytes, and rows are not padded any further, so two rows give four
  // bytes. The leftmost pixel is the top bit: pixel 0 is 0x80 in the first byte, pixel 8 is 0x80
  // in the second, and pixel 7 of the next row is 0x01.
  EXPECT_EQ(rows, (std::vector<uint8_t>{0x80, 0x80, 0x01, 0x00}));
  ASSERT_EQ(picture.Create(2, 1, 24), image::Status::kOk);
  picture.SetPixelColor(0, 0, {10, 20, 30, 255});
  // At 24 bits the alpha of 255 is dropped and the untouched second pixel reads as zeros, so two
  // pixels make six bytes.
  EXPECT_EQ(CopyImagePixels(picture), (std::vector<uint8_t>{10, 20, 30, 0, 0, 0}));
}

}  // namespace
