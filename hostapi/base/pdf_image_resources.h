#pragma once

// CPdfImageResources: the image XObjects of a document's resource cache,
// listed and added from host data: JPEG, JPEG 2000, raw samples (Flate,
// PNG prediction 14 up to 8 bits) and bilevel rows (JBIG2). Each added
// image becomes a new indirect image stream of the document, kept in the
// cache's image list. The adding operations set the last error (0 on
// success): 0x80131620 for a host stream that fails or ends early,
// 0x80131501 for data the codecs cannot read, 0x80070057 for shapes and
// kinds that are not allowed, 0x80131515 for a colour kind outside 1 to 3
// or a JPEG with a component count other than 1, 3 or 4. The public image
// list hands out image objects over these streams.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "api/public/pdf_image.h"

class CEngineDocument;
class CPdfResourceCache;
class CPdfiumDictionary;
class CPdfiumStream;
class IPdfStream;


class CPdfImageResources {
 public:
  // Over `document` (not owned) and its resource cache, made on first use.
  explicit CPdfImageResources(CEngineDocument* document);

  // The images the pages use, collected on the first call of each object.
  uint32_t GetCount();
  // The stream of entry `index`; null outside the list.
  CPdfiumStream* GetImage(int32_t index) const;
  // Takes entry `index` out of the list (the image stays in the document).
  bool RemoveImage(int32_t index);

  // Format 1 JPEG, 2 JPEG 2000, any other raw 8-bit samples of `kind`
  // (rows of width times the kind's bytes per pixel).
  CPdfiumStream* AddImage(int32_t format, int32_t kind, IPdfStream* data, int64_t width, int64_t height);
  CPdfiumStream* AddJpegImage(IPdfStream* data);
  CPdfiumStream* AddJpxImage(IPdfStream* data);
  // Rows of `stride` bytes; bits 1 (gray only: a bilevel image), 2, 4, 8,
  // 16 (byte pairs exchanged) or 24 (first and third byte of each group
  // exchanged). `wordOrder` is used by 1-bit images only.
  CPdfiumStream* AddRawImage(IPdfStream* data, bool wordOrder, int64_t stride, int32_t kind, int64_t width,
                             int64_t height, int32_t bits);
  // Rows padded to 32 bits; `wordOrder` false reverses the bytes of every
  // 32-bit word first. `invert` writes Decode [1 0]; `mask` makes a stencil
  // mask instead of a DeviceGray image.
  CPdfiumStream* AddBilevelImage(IPdfStream* data, bool wordOrder, int64_t stride, int64_t width, int64_t height,
                                 bool invert, bool mask);

  // Builds the image dictionary for encoded bytes; null when the data
  // cannot be understood (the last error set by the builder).
  using DictionaryBuilder = std::function<std::unique_ptr<CPdfiumDictionary>(const std::vector<uint8_t>&)>;

 private:
  // A new indirect stream over `bytes` with the builder's dictionary, kept
  // in the image list.
  CPdfiumStream* CreateImageResource(std::vector<uint8_t> bytes, const DictionaryBuilder& builder);

  CEngineDocument* document_;
  CPdfResourceCache* cache_;
  bool collected_ = false;
};
