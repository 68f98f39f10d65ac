/*
 * Takes the lines listed in a page's runningLines out of its text and returns them with their
 * displayed places. For each listed line the search goes down from frame to band, column and
 * paragraph and stops at the first match. On the way back, containers left empty are erased and
 * the bounds of the remaining ones are renewed. Afterwards runningLines lists just the lines
 * taken, in the same order as the returned entries.
 */
#include "layout/export/running_line_removal.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "layout/export/running_line_finder.h"
#include "layout/model/layout_page.h"
#include "layout/model/rect_union.h"
#include "layout/model/text_frame.h"

namespace {

// Points a line's rectangle may differ by from the one the search saw.
constexpr float kMatchTolerance = 1.0f;

// Each edge is compared on its own: left edges at 72.0 and 72.8 agree, 72.0 and 73.5 do not.
bool SameRect(const CPdfiumRect& a, const CPdfiumRect& b) {
  return std::fabs(a.left - b.left) <= kMatchTolerance && std::fabs(a.right - b.right) <= kMatchTolerance &&
         std::fabs(a.bottom - b.bottom) <= kMatchTolerance && std::fabs(a.top - b.top) <= kMatchTolerance;
}

// Takes the line matching `wanted` out of the column's paragraphs (an
// emptied paragraph goes too); null when none matches.
std::unique_ptr<CTextLine> TakeFromColumn(CTextColumn& column, const CRunningLine& wanted) {
  for (auto paragraph = column.paragraphs.begin(); paragraph != column.paragraphs.end(); ++paragraph) {
    if (!*paragraph) continue;
    auto& lines = (*paragraph)->lines;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
      // The place alone is not enough. The text is rebuilt with RunningLineText, which also made
      // the finder's text, so both sides join words alike.
      if (!*line || !SameRect((*line)->rect, wanted.rect) || RunningLineText(**line) != wanted.text) continue;
      std::unique_ptr<CTextLine> taken = std::move(*line);
      lines.erase(line);
      // Erasing invalidates the loop iterators, which is why the function returns without
      // advancing them.
      if (lines.empty()) column.paragraphs.erase(paragraph);
      column.UpdateBounds();
      return taken;
    }
  }
  return nullptr;
}

// True when the band holds nothing but one line.
bool IsSingleLineBand(const CTextBand& band) {
  if (band.columns.size() != 1 || !band.columns.front()) return false;
  const auto& paragraphs = band.columns.front()->paragraphs;
  return paragraphs.size() == 1 && paragraphs.front() && paragraphs.front()->lines.size() == 1;
}

bool HasColumns(const std::shared_ptr<CTextBand>& band) { return band && band->columns.size() > 1; }

std::unique_ptr<CTextLine> TakeFromFrame(CTextFrame& frame, const CRunningLine& wanted) {
  // The finder reads lines from upright frames only, so the same test applies here.
  if (!frame.HasDirection() || frame.vertical || frame.GetRotation() != 0) return nullptr;
  for (auto band = frame.bands.begin(); band != frame.bands.end(); ++band) {
    if (!*band) continue;
    // A line whose band's going would leave a band of columns at the
    // frame's end (or start) stays: the writer lays columns out as
    // sections, and a page's last (first) section of columns flows them
    // otherwise.
    if (IsSingleLineBand(**band)) {
      const bool last = std::next(band) == frame.bands.end();
      const bool first = band == frame.bands.begin();
      // With bands of two columns and then a footer line, the footer stays. A frame's sole band is
      // both first and last, so neither neighbour is read.
      if ((last && !first && HasColumns(*std::prev(band))) || (first && !last && HasColumns(*std::next(band)))) {
        continue;
      }
    }
    auto& columns = (*band)->columns;
    for (auto column = columns.begin(); column != columns.end(); ++column) {
      if (!*column) continue;
      std::unique_ptr<CTextLine> taken = TakeFromColumn(**column, wanted);
      if (!taken) continue;
      if ((*column)->paragraphs.empty()) columns.erase(column);
      if (columns.empty()) {
        // This may destroy the band that `columns` refers to; nothing below may use it.
        frame.bands.erase(band);
      } else {
        CRectUnion bounds;
        for (const auto& rest : columns) {
          if (rest) bounds.Add(rest->rect);
        }
        (*band)->rect = bounds.Get();
      }
      return taken;
    }
  }
  // Floating columns belong to no band, so no neighbour test or band rectangle applies.
  for (auto column = frame.floatingLines.begin(); column != frame.floatingLines.end(); ++column) {
    if (!*column) continue;
    std::unique_ptr<CTextLine> taken = TakeFromColumn(**column, wanted);
    if (!taken) continue;
    if ((*column)->paragraphs.empty()) frame.floatingLines.erase(column);
    return taken;
  }
  return nullptr;
}

}  // namespace

std::vector<CTakenRunningLine> TakeRunningLines(CLayoutPage& page) {
  std::vector<CTakenRunningLine> taken;
  std::vector<CRunningLine> found;
  const CPdfiumRect box = page.PageToDeviceRect(page.GetPageSize());
  const float originX = std::min(box.left, box.right);
  const float originY = std::min(box.bottom, box.top);
  for (const CRunningLine& wanted : page.runningLines) {
    for (auto frame = page.items.begin(); frame != page.items.end(); ++frame) {
      if (!*frame) continue;
      std::unique_ptr<CTextLine> line = TakeFromFrame(**frame, wanted);
      if (!line) continue;
      CTextFrame& rest = **frame;
      // A frame that still has raw lines is kept.
      if (rest.bands.empty() && rest.floatingLines.empty() && rest.rawLines.empty()) {
        page.items.erase(frame);
      } else {
        rest.rect = rest.ComputeBounds();
      }
      CTakenRunningLine entry;
      entry.line = wanted;
      const CPdfiumRect device = page.PageToDeviceRect(line->rect);
      entry.displayed.left = std::min(device.left, device.right) - originX;
      entry.displayed.right = std::max(device.left, device.right) - originX;
      // With y growing downwards, `bottom` receives the smaller value, the upper edge: device
      // edges 740 and 752 with origin 0 give bottom 740 and top 752.
      entry.displayed.bottom = std::min(device.bottom, device.top) - originY;
      entry.displayed.top = std::max(device.bottom, device.top) - originY;
      entry.text = std::move(line);
      taken.push_back(std::move(entry));
      found.push_back(wanted);
      // The frame iterator may be invalid after the erase, so the loop must end here.
      break;
    }
  }
  // Replaced only now because the loop above reads the old list; a line that stayed in the text is
  // dropped from it.
  page.runningLines = std::move(found);
  return taken;
}
