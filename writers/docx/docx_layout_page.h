#pragma once

// CDocxLayoutPage: the builder of one page. Its construction closes the
// previous page's last section and starts the page's content, whose first
// paragraph takes the page bookmark; the setters write the page's size,
// margins, distances and text direction into the document's page setup,
// from which the page's sections are copied when they close. The element slots hand out
// the page's objects: pictures, shapes, groups, text lines and word runs
// are VML shapes anchored in the page's anchor paragraph (made by the first
// of them), tables are floating tables at the end of the body, and text
// frames write body paragraphs in column sections. Running heads and page
// numbers go into header and footer parts.

#include <cstdint>
#include <memory>

#include "layout/export/running_line_target.h"
#include "layout/export/stored_page_setup.h"

class CDocxLayoutTarget;
struct DocxPageSetup;

class CDocxLayoutPage final : public CStoredPageSetup,
                              public IRunningLineTarget,
                              public std::enable_shared_from_this<CDocxLayoutPage> {
 public:
  CDocxLayoutPage(uint32_t index, const std::shared_ptr<CDocxLayoutTarget>& target);
  ~CDocxLayoutPage() override = default;
  CDocxLayoutPage(const CDocxLayoutPage&) = delete;
  CDocxLayoutPage& operator=(const CDocxLayoutPage&) = delete;

  // Slots 0 to 7 (CStoredPageSetup): what was set last.
  // Slot 8: both sides at most 31768 twips.
  void SetPageSize(const LayoutPageSize& size) override;
  void SetLeftMargin(int32_t value) override;
  // Slot 10: the value as it is (0 for a negative one): the page's first
  // paragraph starts at the margin.
  void SetTopMargin(int32_t value) override;
  void SetRightMargin(int32_t value) override;
  void SetBottomMargin(int32_t value) override;
  void SetHeaderDistance(int32_t value) override;
  void SetFooterDistance(int32_t value) override;
  // Slot 15: "tbRl" for a vertical page, "lrTb" (no w:textDirection) for
  // an upright one; every page starts upright.
  void SetVertical(uint8_t vertical) override;
  // Slots 16 to 22.
  std::shared_ptr<ITextLineTarget> AddTextLine() override;
  std::shared_ptr<IPictureTarget> AddPicture() override;
  std::shared_ptr<IShapeTarget> AddShape() override;
  std::shared_ptr<ILayoutGroup> AddGroup() override;
  std::shared_ptr<ITextFrameTarget> AddTextFrame() override;
  std::shared_ptr<ITableTarget> AddTable() override;
  std::shared_ptr<IWordRunTarget> AddWordRun() override;

  // The page's running lines become its header and footer parts.
  void AddRunningLines(const std::vector<CTakenRunningLine>& lines) override;

  // The page's target; null once it is gone.
  std::shared_ptr<CDocxLayoutTarget> GetTarget() const { return target_.lock(); }

 private:
  // The target with an anchor paragraph for a floating object; null when
  // the target is gone or no paragraph can be made.
  std::shared_ptr<CDocxLayoutTarget> AnchorTarget();

  std::weak_ptr<CDocxLayoutTarget> target_;
  std::shared_ptr<DocxPageSetup> setup_;
};
