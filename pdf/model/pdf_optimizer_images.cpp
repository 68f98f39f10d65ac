// CPdfOptimizer::ReencodeImages and GetMedianImageResolution: the images a
// page draws, classed, downsampled and stored again; their resolutions.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/image_stream_encoder.h"
#include "pdf/model/pdf_optimizer.h"
#include "pdf/model/stream_filter_list.h"
#include "platform/image/pixel_image.h"
#include "platform/image/resample.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_loader.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/object/pdfium_syntax_chars.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace fmt = pdfium_bitmap_format;

namespace {

// Encoder quality by level, read through QualityValue. It clamps the level to index 4, so each
// table needs five entries. Colour and greyscale have separate scales: level 2 is 84 for a colour
// JPEG and 35 for a grey one.
constexpr float kJpegColor[] = {22, 55, 84, 94, 97};
constexpr float kJpegGray[] = {12, 21, 35, 66, 86};
constexpr float kJpxColor[] = {0.27f, 0.43f, 0.70f, 1.3f, 2.0f};
constexpr float kJpxGray[] = {0.14f, 0.29f, 0.43f, 0.57f, 0.85f};
constexpr float kAutomaticJpegQuality = 84;

// The values from kColor on index the option sets in ReencodeImages, so their order must match the
// order of that array. kNoBitmap has to be tested before the value is used as an index.
enum ImageColorClass { kNoBitmap = -1, kColor = 0, kGray = 1, kBilevel = 2 };

// An image page object and the form object that directly encloses it
// (null when the page draws it), with its bitmap once decoded.
struct ImageUse {
  // Borrowed from the page's object lists, so a use must not be read after the page drops its
  // parsed content.
  CPdfiumImageObject* object = nullptr;
  CPdfiumFormObject* form = nullptr;
  std::unique_ptr<CPdfiumBitmap> bitmap;
  // Set on the first decoding attempt, even a failed one, so a null bitmap with `loaded` true
  // means the image cannot be decoded and is not tried again.
  bool loaded = false;
};

// The image uses of a page-object list in list order, those of a form
// where the form stands (a work list: nested forms cost no stack).
void CollectImageObjects(CPdfiumPageObjects* objects, std::vector<ImageUse>* uses) {
  // A list with the place where its walk resumes once the forms met in it are done.
  struct Pending {
    CPdfiumPageObjects* list;
    PdfiumObjectPosition pos;
    CPdfiumFormObject* form;
  };
  std::vector<Pending> stack = {{objects, objects->GetHeadPosition(), nullptr}};
  while (!stack.empty()) {
    Pending& top = stack.back();
    if (!top.pos) {
      stack.pop_back();
      continue;
    }
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(top.pos);
    // `top` refers into the stack's storage, which the push of a nested form below may move. The
    // enclosing form is therefore copied and the position advanced first, and `top` is not touched
    // after the push.
    CPdfiumFormObject* enclosing = top.form;
    top.pos = CPdfiumPageObjects::GetNextPosition(top.pos);
    if (!object) continue;
    if (CPdfiumImageObject* image = object->AsImage()) {
      // Objects without an image are left out here, which lets the functions that take the
      // collected uses call GetImage() without a test of their own.
      if (image->GetImage()) uses->push_back({image, enclosing, nullptr, false});
    } else if (CPdfiumFormObject* form = object->AsForm()) {
      if (CPdfiumForm* inner = form->GetForm()) stack.push_back({inner, inner->GetHeadPosition(), form});
    }
  }
}

struct Resolution {
  float x = 0;
  float y = 0;
};

// Pixels divided by the shown size in inches, at 72 points to the inch: an image 600 pixels wide
// in a box 144 points wide covers 2 inches and has 300 dots per inch. For an image inside a form,
// the box is that of the directly enclosing form object.
Resolution EffectiveResolution(const ImageUse& use) {
  CPdfiumRect box = use.form ? use.form->GetBBox() : use.object->GetBBox();
  if (!use.form) {
    // The page-level box grows outward to whole points: edges at 10.4 and 99.5 become 10 and 100,
    // a width of 90 points or 1.25 inches.
    box = CPdfiumRect::FromLRTB(std::floor(box.left), std::ceil(box.right), std::ceil(box.top),
                                std::floor(box.bottom));
  }
  const CPdfiumImage* image = use.object->GetImage();
  const float width = std::fabs(box.right - box.left) / 72.0f;
  const float height = std::fabs(box.top - box.bottom) / 72.0f;
  return {static_cast<float>(image->GetPixelWidth()) / width,
          static_cast<float>(image->GetPixelHeight()) / height};
}

// Decodes the image once. An image mask is decoded as the one-bit gray
// image of its own samples (its Decode not applied), through a copy of
// its stream.
void LoadImageBitmap(ImageUse* use) {
  if (use->loaded || !use->object || !use->object->GetImage()) return;
  // Marked before the first step that can fail, so that each early return below also counts as the
  // one attempt.
  use->loaded = true;
  const CPdfiumStream* stream = use->object->GetImage()->GetStream();
  if (!stream || !stream->GetDict()) return;
  CPdfiumImageLoadOptions options;
  options.cmyk = true;
  options.ignoreMasks = true;
  CPdfiumImageLoader loader;
  // The samples are read as plain DeviceGray at one bit, which needs ImageMask and Decode gone
  // from the dictionary. The edits go to a clone, so the document's own stream stays an image
  // mask. The clone keeps its other entries, among them the filters that the raw data still needs
  // for decoding.
  if (stream->GetDict()->GetBooleanFor("ImageMask", false)) {
    auto dict = std::unique_ptr<CPdfiumDictionary>(
        static_cast<CPdfiumDictionary*>(stream->GetDict()->Clone().release()));
    dict->RemoveFor("ImageMask");
    dict->RemoveFor("Decode");
    dict->SetNewFor<CPdfiumName>("ColorSpace", "DeviceGray");
    dict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 1);
    std::vector<uint8_t> raw;
    if (!stream->GetRawData(&raw)) return;
    CPdfiumStream copy(std::move(dict));
    copy.InitMemoryData(std::move(raw));
    if (loader.Load(&copy, options) == PdfiumImageLoadStatus::kDone) use->bitmap = loader.DetachBitmap();
    return;
  }
  if (loader.Load(stream, options) == PdfiumImageLoadStatus::kDone) use->bitmap = loader.DetachBitmap();
}

// Tests each tenth entry up to 250 against a grey ramp, rising or, with `inverted`, falling: entry
// 10 must be 0A0A0A, or F5F5F5 (245) when inverted. The top byte is masked off, so alpha plays no
// part. A shorter palette is tested as far as it reaches.
bool IsGrayPalette(const std::vector<uint32_t>& palette, bool inverted) {
  for (size_t i = 0; i < palette.size() && i <= 250; i += 10) {
    const uint32_t v = static_cast<uint32_t>(inverted ? 255 - i : i);
    if ((palette[i] & 0xFFFFFF) != ((v << 16) | (v << 8) | v)) return false;
  }
  return true;
}

// Decodes the image if that has not been done and answers an ImageColorClass. As a side effect the
// bitmap stays in `use`, where ReencodeImages takes it from.
int ClassifyImage(ImageUse* use) {
  if (!use->object || !use->object->GetImage()) return kNoBitmap;
  LoadImageBitmap(use);
  if (!use->bitmap) return kNoBitmap;
  const CPdfiumBitmap& bitmap = *use->bitmap;
  const CPdfiumDictionary* dict = use->object->GetImage()->GetDict();
  // This comes before the format tests because the dictionary may declare one bit per component
  // while the loader delivers a deeper bitmap; such an image still takes the bilevel options.
  if (bitmap.GetBPP() == 1 || (dict && dict->GetIntegerFor("BitsPerComponent") == 1)) return kBilevel;
  if (bitmap.GetFormat() == fmt::k8bpp && bitmap.GetPalette().empty()) return kGray;
  if (bitmap.GetFormat() == fmt::k8bppMask) return kGray;
  if (bitmap.GetFormat() != fmt::k8bpp) return kColor;
  const std::vector<uint32_t>& palette = bitmap.GetPalette();
  // Eight-bit pixels with a palette are grey only if the palette is a ramp in one of the two
  // directions; any other palette makes the image colour.
  return IsGrayPalette(palette, false) || IsGrayPalette(palette, true) ? kGray : kColor;
}

uint32_t StretchFlag(uint32_t mode) {
  switch (mode) {
    case 1:
      return pdfium_stretch::kSubsample;
    case 2:
      return pdfium_stretch::kBilinear;
    case 3:
      return pdfium_stretch::kBicubic;
    default:
      return pdfium_stretch::kDefault;
  }
}

// Brings a bitmap to a new size: the platform stretch for 8 bits per pixel
// or more, the imaging kit's cubic resampling (which keeps the depth and
// palette) below. Null on failure.
std::unique_ptr<CPdfiumBitmap> Resize(const CPdfiumBitmap& source, int width, int height, uint32_t flag) {
  if (width < 1 || height < 1) return nullptr;
  if (source.GetBPP() >= 8) return source.StretchTo(width, height, flag);
  image::PixelImage picture;
  if (picture.CreateFromArray(source.GetBuffer(), source.GetWidth(), source.GetHeight(), source.GetBPP(),
                              source.GetPitch()) != image::Status::kOk) {
    return nullptr;
  }
  // Copies the complete colour table, 2 entries at one bit and 16 at four, so the resampling works
  // on the colours the indices stand for. Alpha is set to opaque.
  for (int i = 0; i < (1 << source.GetBPP()); ++i) {
    const uint32_t argb = source.GetPaletteArgb(i);
    picture.SetPaletteColor(i, {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                static_cast<uint8_t>(argb), 255});
  }
  image::PixelImage resized;
  if (image::Resample(picture, width, height, &resized) != image::Status::kOk) return nullptr;
  std::unique_ptr<CPdfiumBitmap> out = CPdfiumBitmap::Create(width, height, source.GetFormat());
  if (!out) return nullptr;
  // The two bitmaps may pad their rows differently; copying the smaller row length keeps memcpy
  // inside both buffers.
  const size_t rowBytes = std::min(static_cast<size_t>(out->GetPitch()), static_cast<size_t>(resized.Stride()));
  for (int y = 0; y < height; ++y) std::memcpy(out->GetScanline(y), resized.Row(y), rowBytes);
  if (!source.GetPalette().empty()) out->SetPalette(source.GetPalette());
  return out;
}

// The soft mask with Matte brought to the image's new size, when its size
// differs from it; *needed tells whether there was such a mask. False
// when it could not be made.
bool PrepareMatteMask(CPdfiumDocument* document, const CPdfiumDictionary* dict, const CPdfiumBitmap& working,
                      uint32_t flag, std::unique_ptr<CPdfiumImage>* mask,
                      std::unique_ptr<CPdfiumBitmap>* maskBitmap, bool* needed) {
  *needed = false;
  CPdfiumStream* smask = dict ? dict->GetStreamFor("SMask") : nullptr;
  const CPdfiumDictionary* smaskDict = smask ? smask->GetDict() : nullptr;
  // Without Matte the mask may differ in size from its image, so there is nothing to prepare and
  // the caller goes on with `needed` false.
  if (!smaskDict || !smaskDict->KeyExist("Matte")) return true;
  // `working` is already resampled here, so this compares the mask with the size about to be
  // stored, not with the image's present size.
  if (smaskDict->GetIntegerFor("Width") == working.GetWidth() &&
      smaskDict->GetIntegerFor("Height") == working.GetHeight()) {
    return true;
  }
  *needed = true;
  *mask = std::make_unique<CPdfiumImage>(document, smask);
  CPdfiumImageLoader loader;
  CPdfiumImageLoadOptions options;
  options.ignoreMasks = true;
  // False from here on makes the caller skip the image before anything is written, which leaves
  // image and mask as they were.
  if (loader.Load(smask, options) != PdfiumImageLoadStatus::kDone) return false;
  std::unique_ptr<CPdfiumBitmap> decoded = loader.DetachBitmap();
  if (!decoded) return false;
  *maskBitmap = Resize(*decoded, working.GetWidth(), working.GetHeight(), flag);
  return *maskBitmap != nullptr;
}

// The encoding that follows an image's own when resampled pixels must be
// stored and no encoding was chosen: JPEG for JPEG data, JPEG 2000,
// CCITT, JBIG2 and RunLength data likewise, Flate for everything else.
uint32_t SourceCompression(const CStreamFilterList& filters) {
  // The order decides for a filter chain: data under both FlateDecode and DCTDecode counts as
  // JPEG, because Flate is only the fallback at the end.
  if (filters.Contains("DCTDecode")) return kImageCompressionJpeg;
  if (filters.Contains("JPXDecode")) return kImageCompressionJpeg2000;
  if (filters.Contains("CCITTFaxDecode")) return kImageCompressionCcittG4;
  if (filters.Contains("JBIG2Decode")) return kImageCompressionJbig2;
  if (filters.Contains("RunLengthDecode")) return kImageCompressionRunLength;
  return kImageCompressionFlate;
}

// The lowest resolution at which the page shows each image stream (keyed
// by object number): resampling for the largest use keeps every other use
// at or above the target.
std::map<uint32_t, Resolution> LowestResolutions(const std::vector<ImageUse>& uses) {
  std::map<uint32_t, Resolution> lowest;
  for (const ImageUse& use : uses) {
    const CPdfiumImage* image = use.object->GetImage();
    const uint32_t number = image && image->GetStream() ? image->GetStream()->GetObjNum() : 0;
    // Number 0 identifies no shared stream. Such images get no entry, and ReencodeImages falls
    // back to the resolution of the single use.
    if (number == 0) continue;
    const Resolution resolution = EffectiveResolution(use);
    auto [it, fresh] = lowest.emplace(number, resolution);
    // Each axis takes its own minimum, possibly from different uses: 300 by 150 and 200 by 400
    // give 200 by 150.
    if (!fresh) {
      it->second.x = std::min(it->second.x, resolution.x);
      it->second.y = std::min(it->second.y, resolution.y);
    }
  }
  return lowest;
}

// Falls back to Automatic when the file's version predates the filter. Versions are ten times the
// PDF version: JBIG2 chosen for a 1.3 file (13) becomes Automatic, while at 14 it stays. A version
// of 0 or less means it is not known, and nothing is held back.
uint32_t GateCompression(uint32_t compression, int version) {
  if (version <= 0) return compression;
  if ((compression == kImageCompressionFlate && version < 12) ||
      (compression == kImageCompressionJbig2 && version < 14) ||
      (compression == kImageCompressionJpeg2000 && version < 15)) {
    return kImageCompressionAutomatic;
  }
  return compression;
}

// Turns a level into the number the encoder takes: level 7 for a grey JPEG is clamped to index 4
// and gives 86. Compressions other than JPEG and JPEG 2000 get 0.
float QualityValue(uint32_t compression, uint32_t level, bool color) {
  const uint32_t i = std::min<uint32_t>(level, 4);
  if (compression == kImageCompressionJpeg) return color ? kJpegColor[i] : kJpegGray[i];
  if (compression == kImageCompressionJpeg2000) return color ? kJpxColor[i] : kJpxGray[i];
  return 0;
}

}  // namespace

// Works in two passes: the uses and their lowest resolutions are gathered first, then the images
// are stored one by one. Each image is classed, perhaps resampled, given its final compression,
// and written last, so that a failure on the way leaves it untouched.
void CPdfOptimizer::ReencodeImages(CPdfiumPage* page, bool onlyIfSmaller, const ImageOptionSet& colorSet,
                                   const ImageOptionSet& graySet, const ImageOptionSet& bilevelSet) {
  if (!document_ || !page) return;
  const int version = document_->GetParser() ? document_->GetParser()->GetFileVersion() : 0;
  ImageOptionSet sets[3] = {colorSet, graySet, bilevelSet};
  // Done before the loop so that the test for images no set would change already sees the
  // compressions that really apply.
  for (ImageOptionSet& set : sets) set.Compression = GateCompression(set.Compression, version);
  std::vector<ImageUse> uses;
  CollectImageObjects(page, &uses);
  const std::map<uint32_t, Resolution> lowest = LowestResolutions(uses);
  for (ImageUse& use : uses) {
    CPdfiumImage* image = use.object->GetImage();
    if (!image || !image->GetStream()) continue;
    const uint32_t number = image->GetStream()->GetObjNum();
    // Images numbered 0 are never entered in the set, so each of those is handled on its own.
    if (number != 0 && reencoded_.count(number)) continue;
    CStreamFilterList filters(document_, image->GetStream());
    const size_t filterCount = filters.Load();
    const bool automaticEncodes = filterCount == 0 || (filterCount == 1 && filters.GetAt(0) == "FlateDecode");
    // An image that no set would change is not decoded at all.
    if (std::all_of(std::begin(sets), std::end(sets), [&](const ImageOptionSet& set) {
          // The class is known only after decoding, so an image is skipped here just when all
          // three sets would leave it alone. One set that resamples or re-encodes is enough to
          // have it decoded.
          return set.DownsampleMode == 0 && (set.Compression == kImageCompressionUnchanged ||
                                             (set.Compression == kImageCompressionAutomatic && !automaticEncodes) ||
                                             set.Compression > kImageCompressionRunLength);
        })) {
      continue;
    }
    const int imageClass = ClassifyImage(&use);
    if (imageClass == kNoBitmap || !use.bitmap) continue;
    const ImageOptionSet& set = sets[imageClass];
    uint32_t compression = set.Compression;
    float quality = QualityValue(compression, set.Quality, imageClass == kColor);
    std::unique_ptr<CPdfiumBitmap> working = use.bitmap->Clone();
    if (!working) continue;
    bool resized = false;
    uint32_t flag = 0;
    if (set.DownsampleMode != 0) {
      auto shared = lowest.find(number);
      const Resolution resolution = shared != lowest.end() ? shared->second : EffectiveResolution(use);
      const float threshold = static_cast<float>(set.ThresholdResolution);
      // Both axes must lie strictly above the threshold; an image shown at exactly the threshold
      // keeps its pixels.
      if (resolution.x > threshold && resolution.y > threshold) {
        // An image of 1200 by 800 pixels shown at 300 dots per inch with a target of 150 becomes
        // 600 by 400. Fractions are cut off.
        const double w = std::trunc(set.TargetResolution * static_cast<double>(working->GetWidth()) / resolution.x);
        const double h = std::trunc(set.TargetResolution * static_cast<double>(working->GetHeight()) / resolution.y);
        // The pixel count must shrink: with a target of 400 for an image shown at 300, the result
        // would grow and is refused. The lower bound also stops a box without width or height,
        // whose infinite resolution gives a size of 0. The products are doubles, so large
        // dimensions do not overflow an int.
        if (w >= 1 && h >= 1 && w * h < static_cast<double>(working->GetWidth()) * working->GetHeight()) {
          flag = StretchFlag(set.DownsampleMode);
          // A failed resize is no reason to give up: `working` keeps its full size and the image
          // may still be re-encoded.
          if (auto smaller = Resize(*working, static_cast<int>(w), static_cast<int>(h), flag)) {
            working = std::move(smaller);
            resized = true;
          }
        }
      }
    }
    // Here the set's quality level is replaced by the fixed value, whether or not the image was
    // resampled. An image with other filters that was not resampled matches neither branch and
    // stays Automatic.
    if (compression == kImageCompressionAutomatic && automaticEncodes) {
      compression = kImageCompressionJpeg;
      quality = kAutomaticJpegQuality;
    } else if (resized && (compression == kImageCompressionAutomatic || compression == kImageCompressionUnchanged)) {
      // Resampled pixels are always stored, in the image's own kind of
      // encoding; otherwise the resampling would be lost.
      compression = GateCompression(SourceCompression(filters), version);
      // The source's own encoding passes the version gate too: resampled JPEG 2000 data in a 1.4
      // file comes back as Automatic, which names no encoding to store with, so Flate takes its
      // place.
      if (compression == kImageCompressionAutomatic) compression = kImageCompressionFlate;
      quality = compression == kImageCompressionJpeg ? kAutomaticJpegQuality
                                                     : QualityValue(compression, set.Quality, imageClass == kColor);
    }
    // A soft mask with Matte must keep the size of its image: it is made
    // at the new size first and stored only once the image is.
    std::unique_ptr<CPdfiumImage> mask;
    std::unique_ptr<CPdfiumBitmap> maskBitmap;
    bool maskNeeded = false;
    if (compression != kImageCompressionAutomatic && compression != kImageCompressionUnchanged &&
        !PrepareMatteMask(document_, image->GetDict(), *working, resized ? flag : 0, &mask, &maskBitmap,
                          &maskNeeded)) {
      // Leaves before the stream number is recorded, so a later use of the same image tries again.
      continue;
    }
    bool stored = false;
    EncodeImageStream(image, working.get(), resized, onlyIfSmaller, compression, quality, &stored);
    // Recorded even when nothing was stored, so an image whose new data was not smaller is not
    // decoded and encoded again for its next use.
    if (number != 0) reencoded_.insert(number);
    if (stored && maskNeeded && maskBitmap) {
      // The mask is written without the smaller-only condition, because its size has to follow the
      // image even if its data grows. Flate keeps the resampled mask values exact.
      EncodeImageStream(mask.get(), maskBitmap.get(), true, false, kImageCompressionFlate, quality);
    }
    // Releases the pixels now, as `uses` itself lives until the whole page is done.
    use.bitmap.reset();
  }
}

namespace {

// Whether decoded content holds the inline image operator BI as a token of
// its own.
bool HoldsInlineImage(const std::vector<uint8_t>& content) {
  // A position past the end counts as a boundary, so BI as the very last token is found.
  const auto bounds = [&](size_t at) { return at >= content.size() || !PdfiumIsRegular(content[at]); };
  // Written as `at + 1 < size` because `size - 1` would wrap around for empty content.
  for (size_t at = 0; at + 1 < content.size(); ++at) {
    // In "q BI /W 8" the operator is found, in "/BIG" it is not. A BI inside a string such as
    // "(BI)" matches as well; that merely costs the caller a parse.
    if (content[at] == 'B' && content[at + 1] == 'I' && (at == 0 || bounds(at - 1)) && bounds(at + 2)) return true;
  }
  return false;
}

// Whether the content stream `stream` may hold an inline image: true when
// it cannot be decoded.
bool StreamMayHoldInlineImage(const CPdfiumStream* stream) {
  std::vector<uint8_t> content;
  if (!stream->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &content)) return true;
  return HoldsInlineImage(content);
}

}  // namespace

// Answers false only after a complete look at contents and resources; wherever something cannot be
// read or exceeds a bound the answer is true, since a wrong false would make
// GetMedianImageResolution pass over the page's images.
bool CPdfOptimizer::PageMayDrawImages(CPdfiumPage* page) {
  if (!page || !page->GetDict()) return true;
  // The page's contents: one stream or an array of them.
  const CPdfiumObject* contents = page->GetDict()->GetDirectObjectFor("Contents");
  if (const CPdfiumStream* stream = contents ? contents->AsStream() : nullptr) {
    if (StreamMayHoldInlineImage(stream)) return true;
  } else if (const CPdfiumArray* parts = contents ? contents->AsArray() : nullptr) {
    if (parts->GetCount() > pdfium_page_limits::kMaxContentStreams) return true;
    // The parts can be searched one at a time because PDF divides contents between tokens, so BI
    // is not split over two streams.
    for (size_t i = 0; i < parts->GetCount(); ++i) {
      const CPdfiumObject* part = parts->GetDirectObjectAt(i);
      if (part && part->AsStream() && StreamMayHoldInlineImage(part->AsStream())) return true;
    }
  }
  // The resources of the page and of every form they reach, each once; a
  // walk past the bound counts as finding an image.
  constexpr size_t kMostResources = 4096;
  std::vector<const CPdfiumDictionary*> pending;
  std::vector<const CPdfiumDictionary*> seen;
  if (page->GetResources()) pending.push_back(page->GetResources());
  while (!pending.empty()) {
    const CPdfiumDictionary* resources = pending.back();
    pending.pop_back();
    // Forms can share resources or lead back to each other's, and without this test such a cycle
    // would not end. It precedes the bound, so a dictionary met again does not count towards it.
    if (std::find(seen.begin(), seen.end(), resources) != seen.end()) continue;
    if (seen.size() >= kMostResources) return true;
    seen.push_back(resources);
    const CPdfiumDictionary* objects = resources->GetDictFor("XObject");
    if (!objects) continue;
    for (size_t i = 0; i < objects->GetCount(); ++i) {
      const CPdfiumObject* value = objects->GetValueAt(i);
      const CPdfiumObject* direct = value ? value->GetDirect() : nullptr;
      const CPdfiumStream* stream = direct ? direct->AsStream() : nullptr;
      if (!stream) continue;
      const CPdfiumByteString subtype = stream->GetDict()->GetNameFor("Subtype");
      if (subtype == "PS") continue;
      // Anything but a form counts as an image here, including a stream with a missing or unknown
      // Subtype.
      if (subtype != "Form") return true;
      if (StreamMayHoldInlineImage(stream)) return true;
      if (const CPdfiumDictionary* inner = stream->GetDict()->GetDictFor("Resources")) pending.push_back(inner);
    }
  }
  return false;
}

// Visits the pages one after another and takes one value per use, so an image drawn three times
// weighs three times.
float CPdfOptimizer::GetMedianImageResolution() {
  if (!engine_ || !document_) return 0.0f;
  std::vector<float> values;
  for (int i = 0; i < document_->GetPageCount(); ++i) {
    std::shared_ptr<CEnginePage> page = engine_->GetPage(i);
    CPdfiumPage* platformPage = page ? page->GetPlatformPage() : nullptr;
    if (!platformPage) continue;
    // Remembered so that the page can be left as it was found: content parsed for this measurement
    // is dropped again, content parsed earlier stays.
    const bool wasParsed = platformPage->GetParseState() == PdfiumParseState::kParsed;
    if (!wasParsed && !PageMayDrawImages(platformPage)) continue;
    page->ParseContent();
    std::vector<ImageUse> uses;
    CollectImageObjects(platformPage, &uses);
    for (const ImageUse& use : uses) {
      const Resolution resolution = EffectiveResolution(use);
      values.push_back((resolution.x + resolution.y) / 2);
    }
    // Has to follow the loop over `uses`, which points into the parsed content.
    if (!wasParsed) page->ClearCaches();
  }
  if (values.empty()) return 0.0f;
  std::sort(values.begin(), values.end());
  // With an even count this is the lower of the two middle values, not their mean: 72, 150, 300
  // and 600 give index 1, which is 150.
  return values[(values.size() - 1) / 2];
}
