#pragma once

// CPptxPicture: a picture of the slide ("p:pic") stretched over its box.
// SetImage copies the image bytes into a new media part of the
// presentation and embeds it; a picture whose bytes cannot be copied is
// taken off the slide again, leaving neither a relationship nor a media
// file behind.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"

class CPptxSlidePart;
class IBinaryStream;

namespace pml {
class CPicture;
}

class CPptxPicture : public IPictureTarget {
 public:
  // Writes the picture into `picture` with the id `id` ("Image" + id).
  CPptxPicture(std::shared_ptr<pml::CPicture> picture, std::shared_ptr<CPptxSlidePart> slide, uint64_t id);

  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  void SetName(const std::wstring&) override {}
  // The bytes of `stream` from its start become the picture's media part.
  // A stream that is missing, empty or cannot be read whole, or a media
  // file that cannot be written, removes the picture.
  void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) override;
  // Whether SetImage embedded an image.
  bool HasImage() const { return embedded_; }

 private:
  // Puts the stream's bytes in the file: a file stream's own file moves
  // there when it can, else the bytes are copied; false when they are not
  // there whole.
  static bool CopyImage(IBinaryStream* input, const std::wstring& path);

  LayoutRect bounds_;
  std::shared_ptr<pml::CPicture> picture_;
  std::shared_ptr<CPptxSlidePart> slide_;
  bool embedded_ = false;
};
