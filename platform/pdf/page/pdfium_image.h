#pragma once

// CPdfiumImage: an image XObject stream of a document (shared through the
// page data cache), or an inline image, which owns its stream. It answers
// what the dictionary declares; decoding the pixels is the bitmap
// layer's.

#include <cstdint>
#include <memory>

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumStream;

class CPdfiumImage {
 public:
  // The image of `stream`, which the document keeps (not owned).
  CPdfiumImage(CPdfiumDocument* document, CPdfiumStream* stream);
  // An inline image: the image owns `stream`.
  CPdfiumImage(CPdfiumDocument* document, std::unique_ptr<CPdfiumStream> stream);
  ~CPdfiumImage();
  CPdfiumImage(const CPdfiumImage&) = delete;
  CPdfiumImage& operator=(const CPdfiumImage&) = delete;

  CPdfiumDocument* GetDocument() const { return document_; }
  CPdfiumStream* GetStream() const { return stream_; }
  CPdfiumDictionary* GetDict() const;
  bool IsInline() const { return owned_ != nullptr; }
  // The stream's object number; 0 for inline images.
  uint32_t GetObjNum() const;

  // Width and Height; 0 when missing, not positive or beyond
  // pdfium_limits::kMaxImageDimension.
  uint32_t GetPixelWidth() const { return width_; }
  uint32_t GetPixelHeight() const { return height_; }
  // BitsPerComponent (1 for image masks; 0 when missing).
  int GetBitsPerComponent() const { return bitsPerComponent_; }
  // True for a stencil mask (ImageMask true).
  bool IsMask() const { return mask_; }
  bool IsInterpolate() const { return interpolate_; }
  // The optional-content dictionary (OC); null when none.
  CPdfiumDictionary* GetOC() const;

  // Points the image at another stream of the document (after the image
  // was rebuilt) and reads its dictionary again.
  void SetStream(CPdfiumStream* stream);

 private:
  void ReadDict();

  CPdfiumDocument* document_;
  std::unique_ptr<CPdfiumStream> owned_;
  CPdfiumStream* stream_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  int bitsPerComponent_ = 0;
  bool mask_ = false;
  bool interpolate_ = false;
};
