#pragma once

// CPdfiumImageLoader, the decoded-bitmap loader: reads an image XObject
// (or an inline image's stream) into a bitmap and its mask. It reads
// Width, Height, BitsPerComponent (1 to 16), ColorSpace, Decode,
// ImageMask, Mask (a colour-key array or a stencil stream), SMask,
// SMaskInData and Matte, and decodes the filters (the generic ones, then
// DCT, JPX, JBIG2 or CCITT). The bitmap is:
//   - 0x101 (coverage: 1 where the fill colour paints) for an image mask;
//   - 0x001 or 0x008 for one-component images of 8 bits or less, with a
//     palette unless the image is plain gray;
//   - 0x420 for DeviceCMYK when the options ask for it;
//   - 0x018 (B, G, R) otherwise.
// The mask, when the image has one, is an 8-bit alpha bitmap (0x108), of
// the soft mask's own size for SMask.
//
// The announced size is checked against the image caps before anything is
// decoded, generic filters may produce at most that size plus a little
// slack, and data that falls short is padded with zeros (the image keeps
// its size). Loading runs Start, then Continue until it stops asking.

#include <cstdint>
#include <memory>
#include <vector>

class CPdfiumBitmap;
class CPdfiumColorSpace;
class CPdfiumDictionary;
class CPdfiumStream;
class IPdfiumColorSpaceSource;
class IPdfiumPause;

// How a load stands.
enum class PdfiumImageLoadStatus : int {
  kFailed = 0,
  kDone = 1,
  kToBeContinued = 2,
};

struct CPdfiumImageLoadOptions {
  // Deliver DeviceCMYK images as 0x420 instead of converting them to RGB.
  bool cmyk = false;
  // Leave Mask, SMask and SMaskInData alone (no mask is made).
  bool ignoreMasks = false;
  // The document's colour space cache, for nested spaces and ICC
  // profiles; null loads them directly.
  IPdfiumColorSpaceSource* colorSpaces = nullptr;
  // A colour space already resolved by the caller (an inline image naming
  // a resource); it replaces the dictionary's ColorSpace.
  std::shared_ptr<CPdfiumColorSpace> colorSpace;
};

class CPdfiumImageLoader {
 public:
  CPdfiumImageLoader();
  ~CPdfiumImageLoader();
  CPdfiumImageLoader(const CPdfiumImageLoader&) = delete;
  CPdfiumImageLoader& operator=(const CPdfiumImageLoader&) = delete;

  // Reads the image's dictionary and checks its size. kToBeContinued when
  // decoding can start; kFailed for a missing stream, a size outside the
  // caps or a colour space that cannot be used. The stream must outlive
  // the load.
  PdfiumImageLoadStatus Start(const CPdfiumStream* stream, const CPdfiumImageLoadOptions& options = {});
  // Decodes the image, then its mask, asking `pause` (may be null) between
  // the two. kDone with a bitmap; kFailed when nothing could be decoded.
  PdfiumImageLoadStatus Continue(IPdfiumPause* pause);
  // Start and Continue to the end in one call; kDone or kFailed.
  PdfiumImageLoadStatus Load(const CPdfiumStream* stream, const CPdfiumImageLoadOptions& options = {});

  // The decoded bitmap and mask, handed over to the caller (null when
  // there is none or they were taken).
  std::unique_ptr<CPdfiumBitmap> DetachBitmap();
  std::unique_ptr<CPdfiumBitmap> DetachMask();

  // What the dictionary announced.
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetBitsPerComponent() const { return bpc_; }
  int GetComponents() const { return components_; }
  bool IsImageMask() const { return imageMask_; }
  // The colour space in use; null for image masks.
  const std::shared_ptr<CPdfiumColorSpace>& GetColorSpace() const { return colorSpace_; }
  // True when data was missing or damaged and part of the image was
  // filled in.
  bool IsDamaged() const { return damaged_; }

 private:
  enum class Step { kIdle, kImage, kMask, kDone };

  void Reset();
  bool DecodeImage();
  bool DecodeMask();
  // Reads the dictionary's colour and decode settings; false when the
  // image cannot be read.
  bool ReadDictionary();

  const CPdfiumStream* stream_ = nullptr;
  const CPdfiumDictionary* dict_ = nullptr;
  CPdfiumImageLoadOptions options_;
  Step step_ = Step::kIdle;
  int width_ = 0;
  int height_ = 0;
  int bpc_ = 0;
  int components_ = 0;
  bool imageMask_ = false;
  bool damaged_ = false;
  bool jpx_ = false;
  std::shared_ptr<CPdfiumColorSpace> colorSpace_;
  std::vector<float> decode_;
  // Raw samples kept for a colour-key mask (Mask array): min and max per
  // component.
  std::vector<int> colorKey_;
  std::vector<uint8_t> jpxAlpha_;
  int jpxAlphaWidth_ = 0;
  int jpxAlphaHeight_ = 0;
  std::unique_ptr<CPdfiumBitmap> bitmap_;
  std::unique_ptr<CPdfiumBitmap> mask_;
};
