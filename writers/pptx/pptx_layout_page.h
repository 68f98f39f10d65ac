#pragma once

// CPptxLayoutPage: the builder of one slide. It writes the slide's
// skeleton (the common slide data with its shape tree, then the colour
// mapping override) and appends one element to the shape tree per item
// the page export asks for, so later items lie on top. The page size is
// the writer's (SetPageSize is ignored); margins, distances and the
// vertical flag are kept and handed back only. It takes no word runs: the
// page export writes them as text lines.

#include <cstdint>
#include <memory>

#include "layout/export/stored_page_setup.h"

class CPptxSlidePart;

namespace pml {
class CCommonSlideData;
}

class CPptxLayoutPage : public CStoredPageSetup, public std::enable_shared_from_this<CPptxLayoutPage> {
 public:
  // With a null slide the builder writes nothing and makes no items.
  explicit CPptxLayoutPage(std::shared_ptr<CPptxSlidePart> slide);

  // The page size stays 0 (the slide size is the writer's); the rest is
  // stored (CStoredPageSetup).
  void SetPageSize(const LayoutPageSize&) override {}

  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<ILayoutGroup> AddGroup() override;
  // A text frame whose text lands on the slide as text boxes.
  std::shared_ptr<ITextFrameTarget> AddTextFrame() override;
  std::shared_ptr<ITableTarget> AddTable() override;
  std::shared_ptr<IWordRunTarget> AddWordRun() override { return nullptr; }

  std::shared_ptr<CPptxSlidePart> GetSlide() const { return slide_; }

 private:
  // The slide's common data ("p:cSld", made when missing).
  std::shared_ptr<pml::CCommonSlideData> SlideData();

  std::shared_ptr<CPptxSlidePart> slide_;
};
