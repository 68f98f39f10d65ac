#pragma once

// CPptxTextFrameColumn: a paragraph (column) of a slide's text frame,
// which hands out line boxes (CPptxContainer).

#include <cstdint>
#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"

class ILayoutPage;

class CPptxTextFrameColumn : public CStoredPlacement<IFrameParagraphTarget> {
 public:
  explicit CPptxTextFrameColumn(std::shared_ptr<ILayoutPage> owner);

  std::shared_ptr<IBoxTarget> NewLineBox() override;

 private:
  std::shared_ptr<ILayoutPage> owner_;
};
