/*
 * Encodes a decoded bitmap into an image's stream and rewrites the dictionary entries that
 * describe the data. EncodeImageStream picks an encoder by the compression value and afterwards
 * compares the stream with its earlier state to report a change. The encoders check or convert the
 * bitmap's format, encode into a buffer of their own and, with onlyIfSmaller, drop a result that
 * is not smaller, all before they touch the stream. The one-bit encoders also ask SenseOfBits
 * whether the samples need an inverted Decode array.
 */
#include "pdf/model/image_stream_encoder.h"

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/image/jpx_codec.h"
#include "platform/image/pixel_image.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_setter.h"
#include "platform/pdf/codec/ccitt_encoder.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/codec/jbig2_encoder.h"
#include "platform/pdf/codec/jpeg_encoder.h"
#include "platform/pdf/codec/run_length_encoder.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"

namespace fmt = pdfium_bitmap_format;

namespace {

// The Mask and SMask entries as they were, put back after the dictionary
// was rebuilt (a reference stays a reference to the same object).
class MaskEntries {
 public:
  // Both entries are cloned because a rebuild may drop them. An absent entry, or a null
  // dictionary, is remembered as null.
  explicit MaskEntries(const CPdfiumDictionary* dict) {
    for (const char* key : {"Mask", "SMask"}) {
      const CPdfiumObject* value = dict ? dict->GetObjectFor(key) : nullptr;
      saved_.push_back(value ? value->Clone() : nullptr);
    }
  }
  // Works once per object, since the saved values are moved out. An entry that was absent is
  // skipped, not removed from the dictionary.
  void Restore(CPdfiumDictionary* dict) {
    if (!dict) return;
    const char* keys[] = {"Mask", "SMask"};
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) dict->SetFor(keys[i], std::move(saved_[i]));
    }
  }

 private:
  std::vector<std::unique_ptr<CPdfiumObject>> saved_;
};

// A fresh image dictionary and data for the bitmap, Mask and SMask kept;
// the stream, or null when the platform could not store the bitmap.
CPdfiumStream* RebuildImage(CPdfiumImage* image, const CPdfiumBitmap& bitmap) {
  // The masks must be saved before PdfiumSetImage and put back on the dictionary fetched again
  // after it, because the image may hold another stream by then. For the same reason callers go on
  // with the returned pointer.
  MaskEntries masks(image->GetStream()->GetDict());
  if (!PdfiumSetImage(image, bitmap)) return nullptr;
  masks.Restore(image->GetStream()->GetDict());
  return image->GetStream();
}

bool IsImageMask(const CPdfiumDictionary* dict) {
  return dict && dict->GetBooleanFor("ImageMask", false);
}

int64_t StoredSize(const CPdfiumStream* stream) {
  return stream ? stream->GetRawSize() : 0;
}

// Bitmaps of one bit or with a palette become 24-bit colour; 32-bit ones
// other than CMYK lose their fourth channel the same way.
bool ToDirectColor(CPdfiumBitmap* bitmap, bool keepCmyk) {
  // Palette-free 8-bit and 24-bit bitmaps pass unchanged, so callers can read the channel count
  // off the bit depth afterwards. With keepCmyk a CMYK bitmap passes too; without it, it is
  // converted like the other 32-bit formats. False means the conversion failed.
  const uint32_t format = bitmap->GetFormat();
  const bool paletted = bitmap->GetBPP() <= 8 && !bitmap->GetPalette().empty();
  if (format == fmt::k1bpp || format == fmt::k1bppMask || (format == fmt::k8bpp && paletted) ||
      (bitmap->GetBPP() == 32 && !(keepCmyk && format == fmt::kCmyk))) {
    return bitmap->ConvertFormat(fmt::kRgb);
  }
  return true;
}

void SetDecodeInverted(CPdfiumDictionary* dict) {
  CPdfiumArray* decode = dict->SetNewFor<CPdfiumArray>("Decode");
  decode->AppendNew<CPdfiumNumber>(1);
  decode->AppendNew<CPdfiumNumber>(0);
}

// For data written from the raw bits of a one-bit bitmap (bit b shows
// palette entry b): whether the image must read them inverted. The
// bitmap of an image mask holds the mask's own samples, so its Decode
// stays as it was (nullopt).
enum class BitSense { kKeep, kPlain, kInverted };

BitSense SenseOfBits(const CPdfiumBitmap& bitmap, const CPdfiumDictionary* dict) {
  if (IsImageMask(dict)) return BitSense::kKeep;
  if (bitmap.GetFormat() == fmt::k1bppMask) return BitSense::kInverted;
  const std::vector<uint32_t>& palette = bitmap.GetPalette();
  // With white as entry 0 and black as entry 1 the grays are 255 and 0, so the result is kInverted
  // and Decode [1 0] shows bit 0 as white. Equal grays, or fewer than two entries, count as plain,
  // where bit 1 is white.
  if (palette.size() >= 2 && CPdfiumBitmap::GrayOf(palette[0]) > CPdfiumBitmap::GrayOf(palette[1])) {
    return BitSense::kInverted;
  }
  return BitSense::kPlain;
}

void ApplySense(BitSense sense, CPdfiumDictionary* dict) {
  if (sense == BitSense::kInverted) {
    SetDecodeInverted(dict);
  } else if (sense == BitSense::kPlain) {
    // Without a Decode entry a gray image uses the default [0 1], which is the plain sense; kKeep
    // reaches neither branch.
    dict->RemoveFor("Decode");
  }
}

// True does not mean that data was stored: a mask, a failed conversion or encoding, and a result
// that is not smaller all return true with the stream as it was.
bool EncodeJpeg2000(CPdfiumImage* image, CPdfiumBitmap* bitmap, bool onlyIfSmaller) {
  CPdfiumStream* stream = image->GetStream();
  if (IsImageMask(stream->GetDict())) return true;
  if (!ToDirectColor(bitmap, false)) return true;
  image::PixelImage picture;
  if (picture.CreateFromArray(bitmap->GetBuffer(), bitmap->GetWidth(), bitmap->GetHeight(),
                              bitmap->GetBPP(), bitmap->GetPitch()) != image::Status::kOk) {
    return true;
  }
  // A k8bpp bitmap with a palette became 24-bit above, so samples still at 8 bits are taken as
  // gray levels.
  if (bitmap->GetBPP() == 8) picture.SetGrayPalette();
  std::vector<uint8_t> data;
  if (image::EncodeJpx(picture, &data) != image::Status::kOk || data.empty()) return true;
  // This has to come before the rebuild, which replaces the stored data whose size is compared.
  // Equal sizes keep the old data.
  if (onlyIfSmaller && StoredSize(stream) <= static_cast<int64_t>(data.size())) return true;
  // The rebuild stores the bitmap in the platform's own form to get a fresh dictionary; the JPEG
  // 2000 data then takes the place of those samples.
  if (!(stream = RebuildImage(image, *bitmap))) return true;
  stream->SetData(std::move(data), true);
  CPdfiumDictionary* dict = stream->GetDict();
  // JPEG 2000 data carries its own colour space, and the entries removed here would describe the
  // samples it replaced.
  dict->RemoveFor("ColorSpace");
  dict->RemoveFor("Decode");
  dict->RemoveFor("DecodeParms");
  dict->SetNewFor<CPdfiumName>("Filter", "JPXDecode");
  return true;
}

bool EncodeJpeg(CPdfiumImage* image, CPdfiumBitmap* bitmap, bool onlyIfSmaller, float quality) {
  CPdfiumStream* stream = image->GetStream();
  if (IsImageMask(stream->GetDict())) return true;
  if (!ToDirectColor(bitmap, true)) return true;
  PdfiumJpegInput input = PdfiumJpegInput::kBgr;
  // After ToDirectColor the bitmap is taken as gray at 8 bits, as CMYK in that format, and as
  // blue-green-red otherwise.
  if (bitmap->GetBPP() == 8) {
    input = PdfiumJpegInput::kGray;
  } else if (bitmap->GetFormat() == fmt::kCmyk) {
    input = PdfiumJpegInput::kCmyk;
  }
  std::vector<uint8_t> data;
  // The quality loses its fraction: 75.9 encodes as 75.
  if (!PdfiumEncodeJpeg(bitmap->GetBuffer(), bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPitch(),
                        input, static_cast<int>(quality), &data)) {
    return true;
  }
  if (onlyIfSmaller && StoredSize(stream) <= static_cast<int64_t>(data.size())) return true;
  // PdfiumSetJpegImage takes the encoded data itself, so no bitmap rebuild is needed, only the
  // saving and restoring of the masks around it.
  MaskEntries masks(stream->GetDict());
  if (!PdfiumSetJpegImage(image, data.data(), data.size())) return true;
  masks.Restore(image->GetStream()->GetDict());
  return true;
}

bool EncodeFlate(CPdfiumImage* image, CPdfiumBitmap* bitmap, bool onlyIfSmaller) {
  CPdfiumStream* stream = image->GetStream();
  CPdfiumDictionary* dict = stream->GetDict();
  if (!dict || IsImageMask(dict)) return true;
  if (!ToDirectColor(bitmap, true)) return true;
  const int width = bitmap->GetWidth();
  const int height = bitmap->GetHeight();
  const int components = bitmap->GetBPP() / 8;
  // A 16-bit bitmap, which ToDirectColor lets through, gives 2 here and is left alone.
  if (components != 1 && components != 3 && components != 4) return true;
  // Rows packed, blue-green-red turned into red-green-blue.
  const size_t rowBytes = static_cast<size_t>(width) * components;
  // Rows are stored without padding: three 24-bit pixels take 9 bytes here, even where the
  // bitmap's own row is longer. Gray and CMYK bytes are copied in their order.
  std::vector<uint8_t> packed(rowBytes * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = bitmap->GetScanline(y);
    uint8_t* dst = packed.data() + rowBytes * static_cast<size_t>(y);
    std::memcpy(dst, src, rowBytes);
    if (components == 3) {
      for (size_t x = 0; x < rowBytes; x += 3) std::swap(dst[x], dst[x + 2]);
    }
  }
  int64_t oldSize = StoredSize(stream);
  // Tries the PNG predictors in turn. With onlyIfSmaller each result must beat the best so far:
  // from 1000 stored bytes, 900 is stored, 950 is skipped and 850 replaces the 900. Without it,
  // the first predictor that encodes is used and the loop ends.
  for (int predictor = 10; predictor <= 15; ++predictor) {
    std::vector<uint8_t> data;
    if (!PdfiumFlateEncodeWithPredictor(packed.data(), packed.size(), predictor, components, 8, width, &data)) {
      continue;
    }
    if (onlyIfSmaller && oldSize <= static_cast<int64_t>(data.size())) continue;
    // The size must be read before the vector is moved into the stream.
    const int64_t newSize = static_cast<int64_t>(data.size());
    stream->SetData(std::move(data), true);
    const char* space = components == 4 ? "DeviceCMYK" : components == 3 ? "DeviceRGB" : "DeviceGray";
    dict->SetNewFor<CPdfiumName>("ColorSpace", space);
    dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 8);
    dict->SetNewFor<CPdfiumName>("Filter", "FlateDecode");
    CPdfiumDictionary* parms = dict->SetNewFor<CPdfiumDictionary>("DecodeParms");
    // The predictor has to be the one that made the data just stored, so the parameters are
    // written anew for each accepted result.
    parms->SetNewFor<CPdfiumNumber>("Predictor", predictor);
    parms->SetNewFor<CPdfiumNumber>("Colors", components);
    parms->SetNewFor<CPdfiumNumber>("Columns", width);
    parms->SetNewFor<CPdfiumNumber>("BitsPerComponent", 8);
    dict->SetNewFor<CPdfiumNumber>("Width", width);
    dict->SetNewFor<CPdfiumNumber>("Height", height);
    // The bitmap holds the samples with Decode applied.
    dict->RemoveFor("Decode");
    oldSize = newSize;
    if (!onlyIfSmaller) break;
  }
  return true;
}

bool EncodeJbig2(CPdfiumImage* image, CPdfiumBitmap* bitmap, bool onlyIfSmaller) {
  CPdfiumStream* stream = image->GetStream();
  if (bitmap->GetBPP() != 1) return true;
  // The encoder reverses the bytes of each 32-bit word in place: it works
  // on a copy of the rows, whose stride it needs to be a multiple of 4.
  const int width = bitmap->GetWidth();
  const int height = bitmap->GetHeight();
  // Rounds the row up to whole 32-bit words: width 32 gives 4 bytes, width 33 gives 8.
  const int stride = ((width + 31) / 32) * 4;
  std::vector<uint32_t> rows(static_cast<size_t>(stride / 4) * static_cast<size_t>(height));
  auto* rowBytes = reinterpret_cast<uint8_t*>(rows.data());
  // The bitmap's pitch may differ from the stride; the smaller one bounds the copy, so neither row
  // is overrun, and bytes not copied stay zero.
  const size_t copy = static_cast<size_t>(std::min(stride, bitmap->GetPitch()));
  for (int y = 0; y < height; ++y) {
    std::memcpy(rowBytes + static_cast<size_t>(stride) * static_cast<size_t>(y), bitmap->GetScanline(y), copy);
  }
  uint8_t* data = nullptr;
  int32_t length = 0;
  EncodeJbig2Image(&data, static_cast<uint32_t>(width), height, rows.data(), stride, true, &length);
  // The encoder's buffer is released with free on every path from here on, the early returns
  // included.
  std::unique_ptr<uint8_t, decltype(&std::free)> owned(data, &std::free);
  if (!data || length <= 0) return true;
  if (onlyIfSmaller && StoredSize(stream) <= length) return true;
  CPdfiumDictionary* dict = stream->GetDict();
  if (!dict) return false;
  const BitSense sense = SenseOfBits(*bitmap, dict);
  dict->SetNewFor<CPdfiumNumber>("Width", width);
  dict->SetNewFor<CPdfiumNumber>("Height", height);
  // JBIG2 data reads 1 as black: the opposite of the bits' gray sense.
  const CPdfiumArray* decode = dict->GetArrayFor("Decode");
  const bool wasInverted = decode && decode->GetCount() > 0 && decode->GetNumberAt(0) != 0;
  // In the plain sense a 1 bit is white, but JBIG2 decodes it to sample 0, so Decode [1 0] is
  // needed to get white back. An inverted sense cancels out and needs no entry. A mask has its own
  // Decode flipped: [1 0] is removed, and none becomes [1 0].
  const bool invert = sense == BitSense::kKeep ? !wasInverted : sense == BitSense::kPlain;
  stream->SetData(owned.get(), static_cast<size_t>(length), true);
  dict->RemoveFor("DecodeParms");
  dict->SetNewFor<CPdfiumName>("Filter", "JBIG2Decode");
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 1);
  // The bits keep their gray sense (an Indexed space would read them as
  // palette indices).
  if (sense != BitSense::kKeep) dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceGray");
  if (invert) {
    SetDecodeInverted(dict);
  } else {
    dict->RemoveFor("Decode");
  }
  return true;
}

bool EncodeCcitt(CPdfiumImage* image, CPdfiumBitmap* bitmap, bool resized, bool onlyIfSmaller) {
  // Unlike the colour encoders, this one returns false whenever nothing is stored, also when the
  // data is merely not smaller.
  if (bitmap->GetBPP() != 1) return false;
  std::vector<uint8_t> data;
  if (!PdfiumEncodeCcittG4(bitmap->GetBuffer(), bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPitch(),
                           &data) ||
      data.empty()) {
    return false;
  }
  CPdfiumStream* stream = image->GetStream();
  if (onlyIfSmaller && StoredSize(stream) <= static_cast<int64_t>(data.size())) return false;
  // Both answers are taken from the image's own dictionary, before a rebuild can put another in
  // its place.
  const BitSense sense = SenseOfBits(*bitmap, stream->GetDict());
  const bool mask = IsImageMask(stream->GetDict());
  // A mask is not rebuilt, since only Mask and SMask are carried over to the fresh dictionary; its
  // size entries are simply overwritten below.
  if (resized && !mask && !(stream = RebuildImage(image, *bitmap))) return false;
  CPdfiumDictionary* dict = stream->GetDict();
  if (!dict) return false;
  stream->SetData(std::move(data), true);
  dict->SetNewFor<CPdfiumNumber>("Width", bitmap->GetWidth());
  dict->SetNewFor<CPdfiumNumber>("Height", bitmap->GetHeight());
  CPdfiumDictionary* parms = dict->SetNewFor<CPdfiumDictionary>("DecodeParms");
  // A negative K means pure two-dimensional Group 4 coding. Columns must be given because a reader
  // otherwise assumes 1728.
  parms->SetNewFor<CPdfiumNumber>("K", -1);
  parms->SetNewFor<CPdfiumNumber>("Columns", bitmap->GetWidth());
  parms->SetNewFor<CPdfiumNumber>("Rows", bitmap->GetHeight());
  dict->SetNewFor<CPdfiumName>("Filter", "CCITTFaxDecode");
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 1);
  // A stencil mask has no colour space.
  if (!mask) dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceGray");
  ApplySense(sense, dict);
  return true;
}

bool EncodeRunLength(CPdfiumImage* image, CPdfiumBitmap* bitmap, bool resized, bool onlyIfSmaller) {
  if (bitmap->GetBPP() != 1) return false;
  const int width = bitmap->GetWidth();
  const int height = bitmap->GetHeight();
  // PDF rows end on a byte boundary: a width of 10 gives (10 + 7) / 8 = 2 bytes, without the
  // bitmap's further padding.
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  std::vector<uint8_t> packed(rowBytes * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::memcpy(packed.data() + rowBytes * static_cast<size_t>(y), bitmap->GetScanline(y), rowBytes);
  }
  std::vector<uint8_t> data = PdfiumRunLengthEncode(packed.data(), packed.size());
  if (data.empty()) return false;
  CPdfiumStream* stream = image->GetStream();
  if (onlyIfSmaller && StoredSize(stream) <= static_cast<int64_t>(data.size())) return false;
  BitSense sense = SenseOfBits(*bitmap, stream->GetDict());
  // SenseOfBits returns kKeep just for image masks, so this spares masks the rebuild as
  // EncodeCcitt does.
  if (resized && sense != BitSense::kKeep && !(stream = RebuildImage(image, *bitmap))) return false;
  CPdfiumDictionary* dict = stream->GetDict();
  if (!dict) return false;
  // Taken before the move, because Length is written after the vector has been given away.
  const size_t size = data.size();
  stream->SetData(std::move(data), true);
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 1);
  dict->SetNewFor<CPdfiumName>("Filter", "RunLengthDecode");
  dict->SetNewFor<CPdfiumName>("Subtype", "Image");
  dict->SetNewFor<CPdfiumNumber>("Width", width);
  dict->SetNewFor<CPdfiumNumber>("Height", height);
  dict->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(size));
  dict->RemoveFor("DecodeParms");
  // The image becomes a stencil mask, which has no colour space; the dark
  // pixels (sample 0 unless inverted) are the ones painted.
  dict->SetNewFor<CPdfiumBoolean>("ImageMask", true);
  dict->RemoveFor("ColorSpace");
  dict->RemoveFor("SMask");
  dict->RemoveFor("Mask");
  ApplySense(sense, dict);
  return true;
}

}  // namespace

bool EncodeImageStream(CPdfiumImage* image, CPdfiumBitmap* bitmap, bool resized, bool onlyIfSmaller,
                       uint32_t compression, float quality, bool* stored) {
  if (stored) *stored = false;
  if (!image || !bitmap || !image->GetStream()) return false;
  const CPdfiumStream* before = image->GetStream();
  // Size, kind and mark are noted now, because an encoder may give the image another stream.
  const int64_t beforeSize = before->GetRawSize();
  const PdfiumStreamDataKind beforeKind = before->GetDataKind();
  const uint32_t beforeModified = before->GetModified();
  // Cleared so that a mark found after the encoder has run can only come from it.
  const_cast<CPdfiumStream*>(before)->SetModified(0);
  bool result = true;
  switch (compression) {
    case kImageCompressionJpeg2000:
      result = EncodeJpeg2000(image, bitmap, onlyIfSmaller);
      break;
    case kImageCompressionJpeg:
      result = EncodeJpeg(image, bitmap, onlyIfSmaller, quality);
      break;
    case kImageCompressionFlate:
      result = EncodeFlate(image, bitmap, onlyIfSmaller);
      break;
    case kImageCompressionJbig2:
      result = EncodeJbig2(image, bitmap, onlyIfSmaller);
      break;
    case kImageCompressionCcittG4:
      result = EncodeCcitt(image, bitmap, resized, onlyIfSmaller);
      break;
    case kImageCompressionRunLength:
      result = EncodeRunLength(image, bitmap, resized, onlyIfSmaller);
      break;
    // Automatic, unchanged and unknown values store nothing and return true.
    default:
      break;
  }
  CPdfiumStream* after = image->GetStream();
  const bool changed = after != before || after->GetModified() != 0 ||
                       after->GetRawSize() != beforeSize || after->GetDataKind() != beforeKind;
  if (stored) *stored = changed;
  // Puts an earlier mark back: a stream marked 5 and left alone reads 0 here and gets max(0, 5) =
  // 5 again.
  if (after == before) after->SetModified(std::max(after->GetModified(), beforeModified));
  // The image reads its record (pixel size among it) from the stream again.
  image->SetStream(after);
  return result;
}
