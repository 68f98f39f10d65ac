/*
 * Walks the frames of a page, then those of its table cells, and hands their raw lines and
 * paragraphs to one visitor that does the reordering. The walk is a template over the visitor
 * type, so both active variants cover the same content in the same order.
 */
#include "layout/text/direction_pass.h"

#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "layout/text/direction_visitor.h"
#include "pdf/model/engine_page.h"

namespace {

class CNullDirectionPass : public CDirectionPass {
 public:
  int32_t Run(CLayoutPage*) override { return 0; }
};

template <typename Visitor>
class CVisitingDirectionPass : public CDirectionPass {
 public:
  int32_t Run(CLayoutPage* page) override {
    if (!page) return 0;
    auto visitor = std::make_shared<Visitor>();
    // A page without an engine page counts as unrotated.
    const int64_t pageRotation = page->GetEnginePage() ? page->GetEnginePage()->GetRotate() : 0;
    auto visitFrame = [&](CTextFrame* frame) {
      if (!frame) return;
      // The frame's turn against the page; the remainder of a page
      // rotation keeps its sign, as the integer division gives it.
      const int64_t angle = (pageRotation - frame->GetRotation() + 360) % 360;
      // One visitor serves all frames and keeps its angle between calls, so the angle must be set
      // before the frame's first line. A page at 90 with a frame at 90 gives 360 % 360 = 0; a page
      // at 0 with a frame at 90 gives 270.
      visitor->SetAngle(static_cast<uint32_t>(angle));
      for (const auto& line : frame->rawLines) visitor->VisitLine(line.get());
      for (const auto& band : frame->bands) {
        if (!band) continue;
        for (const auto& column : band->columns) {
          for (const auto& paragraph : column->paragraphs) visitor->Visit(paragraph.get());
        }
      }
      for (const auto& column : frame->floatingLines) {
        if (!column) continue;
        for (const auto& paragraph : column->paragraphs) visitor->Visit(paragraph.get());
      }
    };
    for (const auto& frame : page->items) visitFrame(frame.get());
    for (const auto& table : page->tables) {
      if (!table) continue;
      for (const auto& cell : table->cells) {
        // A cell may lack a frame; visitFrame returns at once on null.
        if (cell) visitFrame(cell->frame.get());
      }
    }
    return 0;
  }
};

}  // namespace

std::shared_ptr<CDirectionPass> MakeDirectionPass(int32_t variant) {
  if (variant == 1) return std::make_shared<CVisitingDirectionPass<CCharDirectionVisitor>>();
  if (variant == 2) return std::make_shared<CVisitingDirectionPass<CWordDirectionVisitor>>();
  return std::make_shared<CNullDirectionPass>();
}
