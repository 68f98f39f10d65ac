#include "platform/pdf/bitmap/pdfium_image_setter.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/codec/dct_decoder.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/pdfium_image.h"

namespace fmt = pdfium_bitmap_format;

namespace {

// A fresh image dictionary of the given size.
std::unique_ptr<CPdfiumDictionary> ImageDict(int width, int height, int bpc) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", "XObject");
  dict->SetNewFor<CPdfiumName>("Subtype", "Image");
  dict->SetNewFor<CPdfiumNumber>("Width", width);
  dict->SetNewFor<CPdfiumNumber>("Height", height);
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", bpc);
  return dict;
}

void SetDecode(CPdfiumDictionary* dict, int components) {
  CPdfiumArray* decode = dict->SetNewFor<CPdfiumArray>("Decode");
  for (int i = 0; i < components; ++i) {
    decode->AppendNew<CPdfiumNumber>(1);
    decode->AppendNew<CPdfiumNumber>(0);
  }
}

// [/Indexed /DeviceRGB hival <lookup>] for a palette.
void SetIndexed(CPdfiumDictionary* dict, const CPdfiumBitmap& bitmap, int entries) {
  std::string lookup;
  for (int i = 0; i < entries; ++i) {
    const uint32_t argb = bitmap.GetPaletteArgb(i);
    lookup += static_cast<char>((argb >> 16) & 0xFF);
    lookup += static_cast<char>((argb >> 8) & 0xFF);
    lookup += static_cast<char>(argb & 0xFF);
  }
  CPdfiumArray* cs = dict->SetNewFor<CPdfiumArray>("ColorSpace");
  cs->AppendNew<CPdfiumName>("Indexed");
  cs->AppendNew<CPdfiumName>("DeviceRGB");
  cs->AppendNew<CPdfiumNumber>(entries - 1);
  cs->AppendNew<CPdfiumString>(CPdfiumByteString(lookup), true);
}

bool IsGrayRamp(const CPdfiumBitmap& bitmap) {
  for (int i = 0; i < 256; ++i)
    if ((bitmap.GetPaletteArgb(i) & 0xFFFFFF) != static_cast<uint32_t>(i) * 0x010101u) return false;
  return true;
}

// The pixel rows packed for the stream, and the dictionary describing them.
bool Pack(const CPdfiumBitmap& bitmap, CPdfiumDictionary* dict, std::vector<uint8_t>* rows) {
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  const uint32_t format = bitmap.GetFormat();
  auto packRows = [&](size_t rowBytes, auto&& writeRow) {
    rows->resize(rowBytes * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) writeRow(bitmap.GetScanline(y), rows->data() + rowBytes * static_cast<size_t>(y));
  };
  switch (format) {
    case fmt::k1bpp:
    case fmt::k1bppMask: {
      const size_t rowBytes = (static_cast<size_t>(w) + 7) / 8;
      packRows(rowBytes, [&](const uint8_t* src, uint8_t* dst) { std::copy(src, src + rowBytes, dst); });
      if (format == fmt::k1bppMask) {
        // Coverage 1 paints: a sample of 1 paints under Decode [1 0].
        dict->SetNewFor<CPdfiumBoolean>("ImageMask", true);
        SetDecode(dict, 1);
        return true;
      }
      const uint32_t c0 = bitmap.GetPaletteArgb(0) & 0xFFFFFF, c1 = bitmap.GetPaletteArgb(1) & 0xFFFFFF;
      if (c0 == 0 && c1 == 0xFFFFFF) {
        dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceGray");
      } else if (c0 == 0xFFFFFF && c1 == 0) {
        dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceGray");
        SetDecode(dict, 1);
      } else {
        SetIndexed(dict, bitmap, 2);
      }
      return true;
    }
    case fmt::k8bpp:
    case fmt::k8bppAlpha:
    case fmt::k8bppMask:
      packRows(static_cast<size_t>(w), [&](const uint8_t* src, uint8_t* dst) { std::copy(src, src + w, dst); });
      if (format == fmt::k8bppMask || bitmap.GetPalette().empty() || IsGrayRamp(bitmap))
        dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceGray");
      else
        SetIndexed(dict, bitmap, 256);
      return true;
    case fmt::kCmyk:
      packRows(static_cast<size_t>(w) * 4, [&](const uint8_t* src, uint8_t* dst) { std::copy(src, src + w * 4, dst); });
      dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceCMYK");
      return true;
    default: {
      // B, G, R (and unused or alpha) become R, G, B.
      const int bytes = bitmap.GetBPP() / 8;
      packRows(static_cast<size_t>(w) * 3, [&](const uint8_t* src, uint8_t* dst) {
        for (int x = 0; x < w; ++x) {
          dst[x * 3] = src[x * bytes + 2];
          dst[x * 3 + 1] = src[x * bytes + 1];
          dst[x * 3 + 2] = src[x * bytes];
        }
      });
      dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceRGB");
      return true;
    }
  }
}

// An SMask stream of the bitmap's alpha; null when the bitmap has none or
// compression fails.
std::unique_ptr<CPdfiumStream> AlphaStream(const CPdfiumBitmap& bitmap) {
  if (!bitmap.HasAlpha()) return nullptr;
  const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
  std::vector<uint8_t> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(bitmap.GetPixelARGB(x, y) >> 24);
  std::vector<uint8_t> packed;
  if (!PdfiumFlateEncode(alpha.data(), alpha.size(), &packed)) return nullptr;
  auto dict = ImageDict(w, h, 8);
  dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceGray");
  dict->SetNewFor<CPdfiumName>("Filter", "FlateDecode");
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->SetData(std::move(packed), true);
  return stream;
}

}  // namespace

bool PdfiumSetImage(CPdfiumImage* image, const CPdfiumBitmap& bitmap) {
  CPdfiumStream* stream = image ? image->GetStream() : nullptr;
  if (!stream) return false;
  const int bpc = bitmap.GetBPP() == 1 ? 1 : 8;
  auto dict = ImageDict(bitmap.GetWidth(), bitmap.GetHeight(), bpc);
  std::vector<uint8_t> rows, packed;
  if (!Pack(bitmap, dict.get(), &rows) || !PdfiumFlateEncode(rows.data(), rows.size(), &packed)) return false;
  dict->SetNewFor<CPdfiumName>("Filter", "FlateDecode");
  if (CPdfiumDocument* document = image->GetDocument()) {
    if (std::unique_ptr<CPdfiumStream> alpha = AlphaStream(bitmap)) {
      const uint32_t number = document->AddIndirectObject(std::move(alpha));
      if (number) dict->SetFor("SMask", document->GetIndirectObject(number), document);
    }
  }
  stream->SetDict(std::move(dict));
  stream->SetData(std::move(packed), true);
  image->SetStream(stream);
  return true;
}

bool PdfiumSetJpegImage(CPdfiumImage* image, const uint8_t* data, size_t size) {
  CPdfiumStream* stream = image ? image->GetStream() : nullptr;
  CPdfiumJpegInfo info;
  if (!stream || !data || !PdfiumReadJpegHeader(data, size, &info)) return false;
  auto dict = ImageDict(info.width, info.height, info.bits_per_component > 0 ? info.bits_per_component : 8);
  const char* space = info.components == 1 ? "DeviceGray" : info.components == 3 ? "DeviceRGB" : "DeviceCMYK";
  dict->SetNewFor<CPdfiumName>("ColorSpace", space);
  if (info.components == 4 && info.adobe_marker) SetDecode(dict.get(), 4);
  dict->SetNewFor<CPdfiumName>("Filter", "DCTDecode");
  stream->SetDict(std::move(dict));
  stream->SetData(data, size, true);
  image->SetStream(stream);
  return true;
}
