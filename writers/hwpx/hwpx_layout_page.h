#pragma once

// CHwpxLayoutPage: the builder of one page. Its builders append their
// paragraphs to the one section after those of the earlier pages; the
// page's first paragraph starts the page (CHwpxPackage::StartPageIn) with
// the page's size x 5 in HWPUNIT. The margins are ignored (the section's
// are fixed). Text lines, text frames, word runs and the text lines of
// groups become flowing paragraphs; tables and pictures stand in paragraphs of
// their own in the flow; curves are not written yet.

#include <memory>

#include "layout/export/stored_page_setup.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxLayoutPage : public CStoredPageSetup {
 public:
  explicit CHwpxLayoutPage(std::shared_ptr<CHwpxLayoutTarget> target) : target_(std::move(target)) {}

  // The size goes to the package's open page; the setters keep no value:
  // the getters answer 0.
  void SetPageSize(const LayoutPageSize& size) override;
  void SetLeftMargin(int32_t) override {}
  void SetTopMargin(int32_t) override {}
  void SetRightMargin(int32_t) override {}
  void SetBottomMargin(int32_t) override {}
  void SetHeaderDistance(int32_t) override {}
  void SetFooterDistance(int32_t) override {}
  void SetVertical(uint8_t) override {}

  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<ILayoutGroup> AddGroup() override;
  std::shared_ptr<ITextFrameTarget> AddTextFrame() override;
  std::shared_ptr<ITableTarget> AddTable() override;
  std::shared_ptr<IWordRunTarget> AddWordRun() override;

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
};

}  // namespace hwpx
