#include "layout/export/running_paragraph.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "layout/export/export_geometry.h"
#include "layout/export/layout_target.h"
#include "layout/export/running_line_finder.h"
#include "layout/export/text_run.h"
#include "layout/model/text_word.h"

namespace {

bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

// A run of words of one line without a wide gap: where it stands across
// the page and its pieces.
struct WordGroup {
  float left = 0.0f;
  float right = 0.0f;
  std::vector<RunningPiece> pieces;
};

// The word groups of `line`: its words' texts joined by single spaces where
// RunningWordsParted parts them (as RunningLineText joins them), cut where a gap wider than the font size
// parts two words, and split where the page number begins and ends.
std::vector<WordGroup> LineGroups(ILayoutTarget& units, const CTakenRunningLine& taken, int64_t* pageNumber) {
  std::vector<WordGroup> groups;
  if (!taken.text) return groups;
  const CRunningLine& line = taken.line;
  // Page space to the displayed page across: the page is upright.
  const float shift = taken.displayed.left - std::min(line.rect.left, line.rect.right);
  size_t offset = 0;
  const CTextWord* previous = nullptr;
  for (const auto& word : taken.text->words) {
    if (!word) continue;
    const std::wstring& source = word->text;
    size_t begin = 0;
    size_t end = source.size();
    while (begin < end && IsSpace(source[begin])) ++begin;
    while (end > begin && IsSpace(source[end - 1])) --end;
    if (begin == end) continue;
    const TextRun run = BuildRunRecord(units, *word, 0.0f);
    RunningPiece style;
    style.font = run.fontName;
    style.size = units.FontSizeToUnits(run.fontSize);
    style.bold = run.bold != 0;
    style.italic = run.italic != 0;
    if (run.textColor) style.coloured = ColorToRgb(*run.textColor, &style.red, &style.green, &style.blue);
    const float left = std::min(word->rect.left, word->rect.right) + shift;
    const float right = std::max(word->rect.left, word->rect.right) + shift;
    const bool wide = !groups.empty() && left - groups.back().right > std::max(word->fontSize, 1.0f);
    const bool parted = previous && RunningWordsParted(*previous, *word);
    if (parted) ++offset;
    if (groups.empty() || wide) {
      groups.push_back({left, right, {}});
    } else if (parted) {
      // The space between two words, in the style of the second.
      RunningPiece space = style;
      space.text = L" ";
      groups.back().pieces.push_back(space);
    }
    previous = word.get();
    WordGroup& group = groups.back();
    group.right = std::max(group.right, right);
    const std::wstring text = source.substr(begin, end - begin);
    const size_t start = offset;
    offset += text.size();
    // The parts before, inside and after the field's characters.
    const size_t cuts[4] = {start, std::clamp(line.fieldStart, start, offset), std::clamp(line.fieldEnd, start, offset),
                            offset};
    for (int part = 0; part < 3; ++part) {
      if (cuts[part + 1] <= cuts[part]) continue;
      RunningPiece piece = style;
      piece.text = text.substr(cuts[part] - start, cuts[part + 1] - cuts[part]);
      piece.field = part == 1 && line.HasPageField();
      if (piece.field && *pageNumber < 0) {
        int64_t value = 0;
        for (wchar_t c : piece.text) value = value * 10 + (c - L'0');
        *pageNumber = value;
      }
      group.pieces.push_back(std::move(piece));
    }
  }
  return groups;
}

// A word processor sets a line of exact spacing with its baseline four
// fifths of the spacing below its top, whatever the font's own ascent: the
// points the pieces of the paragraph spanning `upper` to `lower` (displayed
// page, y growing downwards) are raised so that the first line's baseline
// lands on the source's. 0 when nothing can be measured or the move would
// pass half the font size.
float RunningLineRaise(const std::vector<const CTakenRunningLine*>& lines, float upper, float lower) {
  for (const CTakenRunningLine* line : lines) {
    if (!line || !line->text) continue;
    const CTextLine& text = *line->text;
    const float top = std::max(text.rect.top, text.rect.bottom);
    const float bottom = std::min(text.rect.top, text.rect.bottom);
    for (const auto& word : text.words) {
      if (!word || word->IsRotated() || word->vertical || word->baselineShift != 0.0f) continue;
      if (!(word->fontSize > 0.0f) || word->baseline < bottom || word->baseline > top) return 0.0f;
      // The baseline's depth below the paragraph's top on the displayed page.
      const float depth = line->displayed.bottom + (top - word->baseline) - upper;
      const float raise = 0.8f * (lower - upper) - depth;
      return std::isfinite(raise) && std::fabs(raise) <= 0.5f * word->fontSize ? raise : 0.0f;
    }
  }
  return 0.0f;
}

}  // namespace

RunningParagraph BuildRunningParagraph(ILayoutTarget& units, int32_t pageWidth, int32_t leftMargin,
                                const std::vector<const CTakenRunningLine*>& lines, bool framed) {
  RunningParagraph paragraph;
  paragraph.framed = framed;
  paragraph.frameWidth = pageWidth;
  const int32_t origin = framed ? 0 : leftMargin;
  float upper = 0.0f;
  float lower = 0.0f;
  bool firstSegment = true;
  for (size_t index = 0; index < lines.size(); ++index) {
    const CTakenRunningLine& line = *lines[index];
    upper = index == 0 ? line.displayed.bottom : std::min(upper, line.displayed.bottom);
    lower = index == 0 ? line.displayed.top : std::max(lower, line.displayed.top);
    std::vector<WordGroup> groups = LineGroups(units, line, &paragraph.pageNumber);
    for (size_t g = 0; g < groups.size(); ++g) {
      // The line's anchor holds its only group; a line of several groups
      // keeps the left edges, but a right-anchored one its last group's
      // right edge.
      RunningLineAnchor anchor = RunningLineAnchor::kLeft;
      if (groups.size() == 1) anchor = line.line.anchor;
      else if (g + 1 == groups.size() && line.line.anchor == RunningLineAnchor::kRight) anchor = RunningLineAnchor::kRight;
      RunningSegment segment;
      float edge = groups[g].left;
      segment.tabKind = RunningTabKind::kLeft;
      if (anchor == RunningLineAnchor::kCentre) {
        edge = (groups[g].left + groups[g].right) / 2.0f;
        segment.tabKind = RunningTabKind::kCentre;
      } else if (anchor == RunningLineAnchor::kRight) {
        edge = groups[g].right;
        segment.tabKind = RunningTabKind::kRight;
      }
      segment.position = units.PointsToUnits(edge) - origin;
      if (firstSegment && anchor == RunningLineAnchor::kLeft) {
        paragraph.indent = segment.position;
      } else {
        segment.tab = true;
        segment.position = std::max(segment.position, 0);
      }
      segment.pieces = std::move(groups[g].pieces);
      paragraph.segments.push_back(std::move(segment));
      firstSegment = false;
    }
  }
  paragraph.lineHeight = std::max(units.PointsToUnits(lower - upper), 1);
  paragraph.frameTop = units.PointsToUnits(upper);
  paragraph.raise = RunningLineRaise(lines, upper, lower);
  const int32_t raise = units.FontSizeToUnits(paragraph.raise);
  if (raise != 0) {
    for (RunningSegment& segment : paragraph.segments) {
      for (RunningPiece& piece : segment.pieces) piece.position = raise;
    }
  }
  return paragraph;
}


std::vector<const CTakenRunningLine*> RunningLinesAt(const std::vector<CTakenRunningLine>& lines,
                                                     RunningLinePlace place) {
  std::vector<const CTakenRunningLine*> ofPlace;
  for (const CTakenRunningLine& line : lines) {
    if (line.line.place == place && line.text) ofPlace.push_back(&line);
  }
  std::stable_sort(ofPlace.begin(), ofPlace.end(), [](const CTakenRunningLine* a, const CTakenRunningLine* b) {
    return a->displayed.left < b->displayed.left;
  });
  return ofPlace;
}
