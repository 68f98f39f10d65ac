#pragma once

// CPptxPresentationPart: ppt/presentation.xml with its relationships, the
// main part of the presentation. It holds the root "p:presentation" and
// two counters of the whole presentation: the images the slides have put
// into the package (media files are numbered through the presentation)
// and the shape ids of the slide items, which start at 2 (1 is every
// slide's shape tree).

#include <cstdint>
#include <memory>

#include "writers/ooxml/opc_package_part.h"

class CPptxPresentationRelationships;

namespace pml {
class CPresentation;
}

class CPptxPresentationPart : public COpcPackagePart {
 public:
  CPptxPresentationPart();

  std::shared_ptr<pml::CPresentation> GetRoot() const { return root_; }
  std::shared_ptr<CPptxPresentationRelationships> GetPresentationRelationships() const {
    return relationships_;
  }

  uint64_t GetImageCount() const { return imageCount_; }
  void IncrementImageCount() { ++imageCount_; }
  // The id of the next slide item; every call gives a new one.
  uint64_t NextShapeId() { return nextShapeId_++; }
  // The first of `count` ids taken at once (a slide built ahead).
  uint64_t TakeShapeIds(uint64_t count) {
    const uint64_t first = nextShapeId_;
    nextShapeId_ += count;
    return first;
  }

 private:
  explicit CPptxPresentationPart(std::shared_ptr<CPptxPresentationRelationships> relationships);

  std::shared_ptr<CPptxPresentationRelationships> relationships_;
  std::shared_ptr<pml::CPresentation> root_;
  uint64_t imageCount_ = 0;
  uint64_t nextShapeId_ = 2;
};
