#pragma once

// The page's main text frame as body paragraphs in column sections:
// CDocxTextFrame hands out one CDocxTextColumns per band of the frame,
// which hands out one CDocxContainer per column; a container writes its
// paragraphs (and in-flow tables) at the end of the body, every column
// after the first starting with a column break. The column widths and
// spaces collect in the layout target's pending columns and become the
// w:cols of the section that closes the band: the next band's column set,
// the next page or the end of the document writes it.

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

class CDocxLayoutPage;
class CDocxLayoutTarget;

class CDocxTextFrame final : public CStoredPlacement<ITextFrameTarget>,
                             public std::enable_shared_from_this<CDocxTextFrame> {
 public:
  explicit CDocxTextFrame(std::weak_ptr<CDocxLayoutPage> page);
  ~CDocxTextFrame() override = default;

  // Slots 0 to 3: stored (CStoredPlacement).
  // Slot 4: the column set of the next band; closes the columns of the
  // band before it with a section paragraph (std::bad_weak_ptr when the
  // frame is not held by a shared pointer).
  std::shared_ptr<IFrameParagraphTarget> NewParagraph() override;

  // The page's target; empty when the page or the target is gone.
  std::shared_ptr<CDocxLayoutTarget> GetTarget() const;

 private:
  std::weak_ptr<CDocxLayoutPage> page_;
};
