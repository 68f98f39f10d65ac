/*
 * Turns host image data into image streams of a PDF document and lists them in the resource cache.
 * JPEG and JPEG 2000 data is kept as it arrives, and its header supplies the dictionary. Raw
 * samples are read row by row and compressed with Flate, while one-bit rows go to the JBIG2
 * encoder. All these paths end in CreateImageResource, which calls a dictionary builder on the
 * final bytes, adds the stream to the document and then lists it. Failures mostly travel as a null
 * result plus the last error, so the order of the checks decides which code the caller sees.
 */
#include "hostapi/base/pdf_image_resources.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_stream.h"
#include "hostapi/base/pdf_api_limits.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_resource_cache.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/dct_decoder.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/codec/jbig2_encoder.h"
#include "platform/pdf/codec/jpx_decoder.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"

namespace {

using Dict = std::unique_ptr<CPdfiumDictionary>;

void SetName(CPdfiumDictionary* dict, const char* key, const char* name) {
  dict->SetNewFor<CPdfiumName>(key, CPdfiumByteString(std::string(name)));
}

// Type, Subtype, Width, Height and Length, in that order.
Dict BuildImageDictBase(int32_t width, int32_t height, size_t length) {
  auto dict = std::make_unique<CPdfiumDictionary>();
  SetName(dict.get(), "Type", "XObject");
  SetName(dict.get(), "Subtype", "Image");
  dict->SetNewFor<CPdfiumNumber>("Width", width);
  dict->SetNewFor<CPdfiumNumber>("Height", height);
  dict->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(length));
  return dict;
}

// Any kind other than gray or RGB comes out as DeviceCMYK, so the kind must be checked before this
// call, as AddRawImage does.
const char* ColorSpaceName(int32_t kind) {
  return kind == kPdfImageGray ? "DeviceGray" : kind == kPdfImageRgb ? "DeviceRGB" : "DeviceCMYK";
}

// The component count a JPEG frame header names (its first SOF marker);
// 0 when there is none.
int JpegFrameComponents(const std::vector<uint8_t>& data) {
  // Starts behind the two-byte start-of-image marker, which the caller has already checked.
  size_t i = 2;
  // Byte i + 9 is the furthest one read: marker (2), length (2), precision (1), height (2) and
  // width (2) come before the component count.
  while (i + 9 < data.size()) {
    if (data[i] != 0xFF) return 0;
    const uint8_t marker = data[i + 1];
    const size_t length = (size_t{data[i + 2]} << 8) | data[i + 3];
    // C4, C8 and CC lie inside the SOF range but are not frame headers (Huffman tables, a reserved
    // marker and arithmetic coding conditions), so they are stepped over like other segments.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return data[i + 9];
    if (length < 2) return 0;
    // The length counts its own two bytes but not the marker. A segment at 2 with length 16
    // therefore puts the next marker at 20.
    i += 2 + length;
  }
  return 0;
}

Dict BuildJpegImageDict(const std::vector<uint8_t>& data) {
  CPdfiumJpegInfo info;
  if (!PdfiumReadJpegHeader(data.data(), data.size(), &info)) {
    // Runs after the header reader has refused the data, just to choose the error: a frame header
    // with a nonzero component count means an unsupported JPEG, anything else unreadable data.
    const int components = data.size() > 2 && data[0] == 0xFF && data[1] == 0xD8 ? JpegFrameComponents(data) : 0;
    // A frame of two (or more than four) components has no colour space.
    SetPdfLastError(components > 0 ? PdfErrorCode::kNotSupported : PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  Dict dict = BuildImageDictBase(info.width, info.height, data.size());
  if (info.components == 4) {
    SetName(dict.get(), "ColorSpace", "DeviceCMYK");
    // Writes [1 0 1 0 1 0 1 0], which reverses each of the four inks: a sample of 255 decodes to 0
    // and a sample of 0 to full ink.
    auto* decode = dict->SetNewFor<CPdfiumArray>("Decode");
    for (int i = 0; i < 4; ++i) {
      decode->AppendNew<CPdfiumNumber>(1);
      decode->AppendNew<CPdfiumNumber>(0);
    }
  } else {
    SetName(dict.get(), "ColorSpace", info.components == 3 ? "DeviceRGB" : "DeviceGray");
  }
  dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", info.bits_per_component);
  SetName(dict.get(), "Filter", "DCTDecode");
  // Written when the header reader reports no colour transform, so that a viewer does not apply
  // its default YCC conversion to the components.
  if (!info.color_transform) dict->SetNewFor<CPdfiumDictionary>("DecodeParms")->SetNewFor<CPdfiumNumber>("ColorTransform", 0);
  return dict;
}

Dict BuildJpxImageDict(const std::vector<uint8_t>& data) {
  CPdfiumJpxInfo info;
  if (!PdfiumReadJpxHeader(data.data(), data.size(), &info)) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  Dict dict = BuildImageDictBase(info.width, info.height, data.size());
  // ColorSpace and BitsPerComponent are left out on purpose: with JPXDecode the PDF format lets
  // both come from the JPEG 2000 data itself.
  SetName(dict.get(), "Filter", "JPXDecode");
  return dict;
}

// Reads the whole stream: null on an empty stream (no error) or a failed
// seek, 0x80131620 when it delivers fewer bytes than its size.
bool ReadWhole(IPdfStream* data, std::vector<uint8_t>* bytes) {
  // A null stream counts as empty, so it also gives false without setting an error.
  const int64_t size = data ? data->GetSize() : 0;
  if (size <= 0) return false;
  // Checked before the resize, so a huge reported size is refused instead of being allocated.
  if (static_cast<uint64_t>(size) > pdf_api_limits::kMaxDecodedStreamBytes) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (data->Seek(0, 0) < 0) return false;
  bytes->resize(static_cast<size_t>(size));
  if (data->Read(bytes->data(), bytes->size()) != bytes->size()) {
    SetPdfLastError(PdfErrorCode::kWriteFailed);
    return false;
  }
  return true;
}

// Reads `height` rows of `take` bytes each `stride` bytes apart into
// `rows` (rows of `rowLength` bytes); false with 0x80131620 on a short read
// or a failed seek.
bool ReadRows(IPdfStream* data, int64_t stride, size_t take, size_t rowLength, int64_t height, uint8_t* rows) {
  if (data->Seek(0, 0) < 0) return false;
  for (int64_t row = 0; row < height; ++row) {
    // Rows land rowLength apart even when fewer bytes are taken, so the tail of a short row keeps
    // the value the caller's buffer started with.
    uint8_t* at = rows + static_cast<size_t>(row) * rowLength;
    if (data->Read(at, take) != take) {
      SetPdfLastError(PdfErrorCode::kWriteFailed);
      return false;
    }
    const int64_t skip = stride - static_cast<int64_t>(take);
    // No skip follows the last row, so a stream may end right after its samples. With a stride of
    // 12 and 10 bytes taken, 2 bytes are skipped between rows.
    if (skip > 0 && row + 1 < height && data->Seek(skip, 1) == -1) {
      SetPdfLastError(PdfErrorCode::kWriteFailed);
      return false;
    }
  }
  return true;
}

// Width and height inside the codecs' limits, and a buffer of `rowLength`
// times height inside the library's; false with 0x80070057 otherwise.
bool CheckShape(int64_t width, int64_t height, uint64_t rowLength) {
  // The limit is divided by the height instead of multiplying the two sizes, which could overflow.
  // The height test comes first in the chain and so also keeps the division from dividing by zero.
  const bool ok = width > 0 && height > 0 && width <= pdfium_limits::kMaxImageDimension &&
                  height <= pdfium_limits::kMaxImageDimension && rowLength > 0 &&
                  rowLength <= pdf_api_limits::kMaxDecodedStreamBytes / static_cast<uint64_t>(height);
  if (!ok) SetPdfLastError(PdfErrorCode::kInvalidArgument);
  return ok;
}

}  // namespace

CPdfImageResources::CPdfImageResources(CEngineDocument* document)
    : document_(document), cache_(document ? document->GetResourceCache() : nullptr) {}

// Collects once per object; later calls just read the cache's current count, which includes images
// added since.
uint32_t CPdfImageResources::GetCount() {
  if (!cache_) return 0;
  if (!collected_) {
    cache_->CollectResources("Image");
    collected_ = true;
  }
  return static_cast<uint32_t>(cache_->GetImageCount());
}

// Reads the cache as it stands and does not trigger the collection that GetCount does.
CPdfiumStream* CPdfImageResources::GetImage(int32_t index) const {
  CPdfiumImage* image = cache_ ? cache_->GetImage(index) : nullptr;
  return image ? image->GetStream() : nullptr;
}

bool CPdfImageResources::RemoveImage(int32_t index) {
  if (!cache_ || index < 0 || index >= cache_->GetImageCount()) return false;
  cache_->RemoveImage(index);
  return true;
}

CPdfiumStream* CPdfImageResources::AddImage(int32_t format, int32_t kind, IPdfStream* data, int64_t width,
                                            int64_t height) {
  if (!document_ || !document_->GetPdfDocument()) return nullptr;
  // Both encoded formats ignore the kind, width and height passed in; the data's own header
  // supplies them.
  if (format == 2) return AddJpxImage(data);
  if (format == 1) return AddJpegImage(data);
  // Tested here so that a bad kind gives kInvalidArgument; AddRawImage would report kNotSupported
  // for it.
  if (kind < kPdfImageGray || kind > kPdfImageCmyk) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  const int64_t pixelBytes = kind == kPdfImageGray ? 1 : kind == kPdfImageRgb ? 3 : 4;
  // The width is bounded before it is multiplied into the stride below.
  if (width <= 0 || width > pdfium_limits::kMaxImageDimension) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  // The rows are taken as tightly packed: an RGB image 100 pixels wide gets a stride of 300.
  return AddRawImage(data, false, pixelBytes * width, kind, width, height, 8);
}

CPdfiumStream* CPdfImageResources::AddJpegImage(IPdfStream* data) {
  std::vector<uint8_t> bytes;
  if (!ReadWhole(data, &bytes)) return nullptr;
  return CreateImageResource(std::move(bytes), BuildJpegImageDict);
}

CPdfiumStream* CPdfImageResources::AddJpxImage(IPdfStream* data) {
  std::vector<uint8_t> bytes;
  if (!ReadWhole(data, &bytes)) return nullptr;
  return CreateImageResource(std::move(bytes), BuildJpxImageDict);
}

CPdfiumStream* CPdfImageResources::AddRawImage(IPdfStream* data, bool wordOrder, int64_t stride, int32_t kind,
                                               int64_t width, int64_t height, int32_t bits) {
  // One-bit data leaves for the bilevel path before the checks below, with Decode reversed and no
  // stencil mask.
  if (bits == 1) {
    if (kind != kPdfImageGray) {
      SetPdfLastError(PdfErrorCode::kInvalidArgument);
      return nullptr;
    }
    return AddBilevelImage(data, wordOrder, stride, width, height, true, false);
  }
  if (kind < kPdfImageGray || kind > kPdfImageCmyk) {
    SetPdfLastError(PdfErrorCode::kNotSupported);
    return nullptr;
  }
  const int32_t components = kind == kPdfImageGray ? 1 : kind == kPdfImageRgb ? 3 : 4;
  if (bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  if (!data || width <= 0 || width > pdfium_limits::kMaxImageDimension) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  // Rounds the row up to whole bytes: 4 bits, 3 components and 5 pixels make 60 bits, so 8 bytes.
  // The width was bounded above, before this product is formed.
  const uint64_t rowLength = (static_cast<uint64_t>(bits) * static_cast<uint64_t>(width) * components + 7) / 8;
  if (!CheckShape(width, height, rowLength)) return nullptr;
  // ReadRows can skip forward between rows but never back, so a stride shorter than a row is
  // refused.
  if (stride < static_cast<int64_t>(rowLength)) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  std::vector<uint8_t> rows(static_cast<size_t>(rowLength * static_cast<uint64_t>(height)));
  if (!ReadRows(data, stride, rowLength, rowLength, height, rows.data())) return nullptr;
  if (bits == 16) {
    // PDF stores 16-bit samples high byte first, so the exchange suits input that has the low byte
    // first.
    for (size_t i = 0; i + 1 < rows.size(); i += 2) std::swap(rows[i], rows[i + 1]);
  } else if (bits == 24) {
    for (size_t i = 0; i + 2 < rows.size(); i += 3) std::swap(rows[i], rows[i + 2]);
  }
  // Samples of 16 and 24 bits are compressed without prediction.
  const bool predicted = bits <= 8;
  std::vector<uint8_t> encoded;
  // The predictor, components, bits and width used here must match the DecodeParms written below,
  // or a reader would undo the prediction wrongly.
  const bool ok = predicted ? PdfiumFlateEncodeWithPredictor(rows.data(), rows.size(), 14, components, bits,
                                                            static_cast<int>(width), &encoded)
                            : PdfiumFlateEncode(rows.data(), rows.size(), &encoded);
  if (!ok) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  const auto w = static_cast<int32_t>(width);
  const auto h = static_cast<int32_t>(height);
  return CreateImageResource(std::move(encoded), [=](const std::vector<uint8_t>& bytes) {
    // The size is that of the compressed bytes, so Length describes the stream as stored and not
    // the raw rows.
    Dict dict = BuildImageDictBase(w, h, bytes.size());
    SetName(dict.get(), "ColorSpace", ColorSpaceName(kind));
    dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", bits);
    SetName(dict.get(), "Filter", "FlateDecode");
    if (predicted) {
      auto* parms = dict->SetNewFor<CPdfiumDictionary>("DecodeParms");
      parms->SetNewFor<CPdfiumNumber>("Predictor", 14);
      parms->SetNewFor<CPdfiumNumber>("Colors", components);
      parms->SetNewFor<CPdfiumNumber>("Columns", w);
      parms->SetNewFor<CPdfiumNumber>("BitsPerComponent", bits);
    }
    return dict;
  });
}

CPdfiumStream* CPdfImageResources::AddBilevelImage(IPdfStream* data, bool wordOrder, int64_t stride, int64_t width,
                                                   int64_t height, bool invert, bool mask) {
  if (!data || width <= 0 || width > pdfium_limits::kMaxImageDimension || stride < 0) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  // Rows padded to 32 bits.
  const uint64_t rowLength = ((static_cast<uint64_t>(width) + 31) / 8) & ~uint64_t{3};
  // The padded row length is what gets checked, since it sizes the word buffer: a width of 33
  // gives 8 bytes, or two words, per row.
  if (!CheckShape(width, height, rowLength)) return nullptr;
  // The rows are read straight into the 32-bit words the encoder takes.
  std::vector<uint32_t> words(static_cast<size_t>(rowLength / 4 * static_cast<uint64_t>(height)));
  // A stride below the padded row is accepted here, unlike in AddRawImage. At width 33 a stride of
  // 5 reads 5 bytes and leaves 3 zero; a stride of 12 reads 8 and skips 4.
  const size_t take = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(stride), rowLength));
  if (!ReadRows(data, stride, take, rowLength, height, reinterpret_cast<uint8_t*>(words.data()))) return nullptr;
  uint8_t* out = nullptr;
  int32_t length = 0;
  // The encoder allocates the output and hands it over, so this function must release it with
  // std::free on both paths.
  EncodeJbig2Image(&out, static_cast<uint32_t>(width), static_cast<int32_t>(height), words.data(),
                   static_cast<int32_t>(rowLength), !wordOrder, &length);
  if (!out || length <= 0) {
    // Also covers a buffer returned with no usable length; freeing null does nothing.
    std::free(out);
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  std::vector<uint8_t> encoded(out, out + length);
  std::free(out);
  const auto w = static_cast<int32_t>(width);
  const auto h = static_cast<int32_t>(height);
  return CreateImageResource(std::move(encoded), [=](const std::vector<uint8_t>& bytes) {
    Dict dict = BuildImageDictBase(w, h, bytes.size());
    if (mask) {
      // A stencil mask must not have a ColorSpace in PDF, so the two entries exclude each other.
      dict->SetNewFor<CPdfiumBoolean>("ImageMask", true);
    } else {
      SetName(dict.get(), "ColorSpace", "DeviceGray");
    }
    if (invert) {
      auto* decode = dict->SetNewFor<CPdfiumArray>("Decode");
      decode->AppendNew<CPdfiumNumber>(1);
      decode->AppendNew<CPdfiumNumber>(0);
    }
    dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 1);
    SetName(dict.get(), "Filter", "JBIG2Decode");
    return dict;
  });
}

// Common end of the adding paths. The document comes to own the stream and the cache the image
// object, so the returned pointer is borrowed and must not be deleted.
CPdfiumStream* CPdfImageResources::CreateImageResource(std::vector<uint8_t> bytes, const DictionaryBuilder& builder) {
  CPdfiumDocument* pdf = document_ ? document_->GetPdfDocument() : nullptr;
  if (!pdf || !cache_) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // The builder has to run while the bytes are still here; they are moved into the stream further
  // down.
  Dict dict = builder(bytes);
  if (!dict) {
    // An error already set, such as kNotSupported from the JPEG builder, is kept; kLoadFailed just
    // fills in when there is none.
    if (GetPdfLastError() == PdfErrorCode::kSuccess) SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  auto stream = std::make_unique<CPdfiumStream>(std::move(dict));
  stream->SetData(std::move(bytes), true);
  // Taken before ownership moves to the document, because the unique pointer is empty after that
  // call.
  CPdfiumStream* stored = stream.get();
  if (!pdf->AddIndirectObject(std::move(stream))) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  auto image = std::make_unique<CPdfiumImage>(pdf, stored);
  // An image whose width or height reads as 0 is not listed.
  if (image->GetPixelWidth() == 0 || image->GetPixelHeight() == 0) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  cache_->AddImage(std::move(image));
  // Clears any code left by an earlier operation, so success always reads as kSuccess.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return stored;
}
