#include "layout/table/stream/aligned_text_tables.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layout/extract/safe_sort.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/page_grid.h"
#include "layout/table/grid/table_grid.h"
#include "layout/table/stream/limits.h"
#include "layout/table/stream/text_table_plan.h"

namespace {

// Pieces of one row closer than this share of the font size are one
// phrase.
constexpr float kPhraseGap = 0.35f;
// Vertical overlap, as a share of the lower height, that puts a piece
// into a row.
constexpr float kRowOverlap = 0.5f;
// Largest gap between the text of two rows of one table, in text heights.
constexpr float kRowGap = 2.0f;
// Phrases this long are running text.
constexpr float kProseWords = 4.0f;
// Least rows and columns of a table.
constexpr size_t kLeastRows = 3;
constexpr size_t kLeastColumns = 3;
// Least gap between two columns, in font sizes.
constexpr float kColumnGap = 0.8f;
// Share of a column's phrases that must share an alignment, and how
// close (points) aligned edges are.
constexpr float kAlignedShare = 0.6f;
constexpr float kAlignTolerance = 2.5f;
// Share of the table's positions that hold text.
constexpr float kLeastFilled = 0.5f;
// Font sizes of one table stay within this factor of their median.
constexpr float kSizeFactor = 1.34f;
// A rule: a path at most this thick (points) across at least this share
// of the table's width.
constexpr float kRuleThickness = 3.0f;
constexpr float kRuleCover = 0.8f;
// Gaps above a table up to this (points) are not kept by the flow before
// it, and the margin its top keeps from the text above.
constexpr float kFlowGap = 12.0f;
constexpr float kFlowMargin = 0.5f;
// Margin of the outer edges around the text (points).
constexpr float kSideMargin = 1.5f;
// A contents page: at least this many rows, this share of them ending in
// a page number of its own, and this share of those numbers not falling.
constexpr size_t kLeastContentsRows = 8;
constexpr float kContentsNumbered = 0.75f;
constexpr float kContentsRising = 0.9f;
// Text of one fixed pitch: at least this many steps between letters, and
// this share of them within kPitchTolerance of their median.
constexpr size_t kLeastPitchSteps = 16;
constexpr float kFixedPitchShare = 0.9f;
constexpr float kPitchTolerance = 0.03f;

struct Phrase {
  float x0, x1, y0, y1;
  float words;
  float fontSize;
  // The words' extents across, in order, and their texts.
  std::vector<std::pair<float, float>> spans;
  std::vector<std::wstring> texts;
  // The advances from one letter to the next within its words.
  std::vector<float> pitches;
};

struct Row {
  float y0, y1;
  std::vector<Phrase> phrases;
};

struct Interval {
  float x0, x1;
  float words = 0.0f;
  size_t phrases = 0;
  // Cut from a wider column at a gap between words that every row has.
  bool cut = false;
};

struct Rule {
  float x0, x1, y;
};

struct Candidate {
  size_t first = 0, last = 0;
  std::vector<Interval> columns;
};

float Median(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  SafeStableSort(values, [](float a, float b) { return a < b; });
  return values[values.size() / 2];
}

// Takes a table read from the rows: makes it on the page, or keeps its
// plan; false when it was not taken.
using TakeTable = std::function<bool(CTextTablePlan& plan)>;

// The free pieces of the page: raw lines of upright frames outside every
// table and every planned area (device space), in device space.
std::vector<Phrase> CollectPieces(const CLayoutPage& page, const std::vector<CPdfiumRect>& planned = {}) {
  std::vector<CPdfiumRect> tables = planned;
  for (const auto& table : page.tables) {
    if (!table || !table->grid) continue;
    CPdfiumRect r = page.PageToDeviceRect(table->grid->GetOuterRect());
    r.Normalize();
    tables.push_back(r);
  }
  std::vector<Phrase> pieces;
  for (const auto& frame : page.items) {
    if (!frame || frame->vertical || frame->direction != 0 || frame->layer != 0) continue;
    for (const auto& line : frame->rawLines) {
      if (!line || line->words.empty()) continue;
      CPdfiumRect r = page.PageToDeviceRect(line->rect);
      r.Normalize();
      if (!(r.right > r.left) || !(r.top > r.bottom)) continue;
      const float cx = 0.5f * (r.left + r.right);
      const float cy = 0.5f * (r.bottom + r.top);
      const bool inTable = std::any_of(tables.begin(), tables.end(), [&](const CPdfiumRect& t) {
        return t.left <= cx && cx <= t.right && t.bottom <= cy && cy <= t.top;
      });
      if (inTable) continue;
      float size = 0.0f;
      float words = 0.0f;
      std::vector<std::pair<float, float>> spans;
      std::vector<std::wstring> texts;
      std::vector<float> pitches;
      for (const auto& word : line->words) {
        if (!word) continue;
        size = std::max(size, word->fontSize);
        words += 1.0f;
        const size_t n = std::min(word->text.size(), word->charStarts.size());
        for (size_t k = 1; k < n; ++k) {
          if (std::iswalpha(static_cast<wint_t>(word->text[k - 1])) && std::iswalpha(static_cast<wint_t>(word->text[k])))
            pitches.push_back(std::fabs(word->charStarts[k] - word->charStarts[k - 1]));
        }
        CPdfiumRect w = page.PageToDeviceRect(word->rect);
        w.Normalize();
        spans.emplace_back(w.left, w.right);
        texts.push_back(word->text);
      }
      if (!(size > 0.0f)) continue;
      pieces.push_back(
          {r.left, r.right, r.bottom, r.top, words, size, std::move(spans), std::move(texts), std::move(pitches)});
    }
  }
  return pieces;
}

std::vector<Row> BuildRows(std::vector<Phrase> pieces) {
  SafeStableSort(pieces, [](const Phrase& a, const Phrase& b) { return a.y0 + a.y1 < b.y0 + b.y1; });
  std::vector<Row> rows;
  for (const Phrase& piece : pieces) {
    if (!rows.empty()) {
      Row& row = rows.back();
      const float overlap = std::min(row.y1, piece.y1) - std::max(row.y0, piece.y0);
      if (overlap >= kRowOverlap * std::min(row.y1 - row.y0, piece.y1 - piece.y0)) {
        row.y0 = std::min(row.y0, piece.y0);
        row.y1 = std::max(row.y1, piece.y1);
        row.phrases.push_back(piece);
        continue;
      }
    }
    rows.push_back({piece.y0, piece.y1, {piece}});
  }
  // Pieces of a row side by side, those nearly touching joined into one
  // phrase.
  for (Row& row : rows) {
    SafeStableSort(row.phrases, [](const Phrase& a, const Phrase& b) { return a.x0 < b.x0; });
    std::vector<Phrase> joined;
    for (const Phrase& p : row.phrases) {
      if (!joined.empty()) {
        Phrase& q = joined.back();
        if (p.x0 - q.x1 < kPhraseGap * std::max(p.fontSize, q.fontSize)) {
          q.x1 = std::max(q.x1, p.x1);
          q.y0 = std::min(q.y0, p.y0);
          q.y1 = std::max(q.y1, p.y1);
          q.words += p.words;
          q.fontSize = std::max(q.fontSize, p.fontSize);
          q.spans.insert(q.spans.end(), p.spans.begin(), p.spans.end());
          q.texts.insert(q.texts.end(), p.texts.begin(), p.texts.end());
          q.pitches.insert(q.pitches.end(), p.pitches.begin(), p.pitches.end());
          continue;
        }
      }
      joined.push_back(p);
    }
    row.phrases = std::move(joined);
  }
  return rows;
}

// The columns of rows [first, last]: the union of their phrases' extents.
std::vector<Interval> ColumnsOf(const std::vector<Row>& rows, size_t first, size_t last) {
  std::vector<Interval> spans;
  for (size_t r = first; r <= last; ++r) {
    for (const Phrase& p : rows[r].phrases) spans.push_back({p.x0, p.x1, p.words, 1});
  }
  SafeStableSort(spans, [](const Interval& a, const Interval& b) { return a.x0 < b.x0; });
  std::vector<Interval> columns;
  for (const Interval& s : spans) {
    if (!columns.empty() && s.x0 <= columns.back().x1) {
      Interval& c = columns.back();
      c.x1 = std::max(c.x1, s.x1);
      c.words += s.words;
      c.phrases += s.phrases;
      continue;
    }
    columns.push_back(s);
  }
  return columns;
}

bool Prose(const Interval& column) {
  return column.phrases > 0 && column.words / static_cast<float>(column.phrases) >= kProseWords;
}

// A column cut where every row's words leave a gap at least this wide
// (in font sizes) at the same place: text printed in narrow cells runs
// together into one raw line, but its columns stay aligned.
constexpr float kWordColumnGap = 0.25f;
// Rows whose words a piece cut from a column must hold to be a column.
constexpr size_t kLeastCutRows = 3;

// Splits each column at the gaps that the words of all its phrases
// leave in common. With `wholeColumns`, a piece with the words of fewer
// than kLeastCutRows rows stays with its neighbour: it is the end (or
// start) of those rows' phrases where the other rows stop short, or word
// spaces of running text that fell on one place by chance, not a column.
std::vector<Interval> SplitAtCommonGaps(const std::vector<Row>& rows, size_t first, size_t last,
                                        const std::vector<Interval>& columns, bool wholeColumns) {
  std::vector<Interval> out;
  for (const Interval& column : columns) {
    // Each word's extent with the row it stands in.
    std::vector<std::pair<std::pair<float, float>, size_t>> spans;
    std::vector<const Phrase*> members;
    float size = 0.0f;
    for (size_t r = first; r <= last; ++r) {
      for (const Phrase& p : rows[r].phrases) {
        if (p.x0 < column.x0 || p.x1 > column.x1) continue;
        for (const auto& span : p.spans) spans.emplace_back(span, r);
        members.push_back(&p);
        size = std::max(size, p.fontSize);
      }
    }
    SafeStableSort(spans, [](const auto& a, const auto& b) { return a.first.first < b.first.first; });
    std::vector<std::pair<float, float>> pieces;
    // The rows with words in each piece.
    std::vector<std::vector<size_t>> pieceRows;
    for (const auto& [span, row] : spans) {
      if (!pieces.empty() && span.first - pieces.back().second < kWordColumnGap * size) {
        pieces.back().second = std::max(pieces.back().second, span.second);
        if (std::find(pieceRows.back().begin(), pieceRows.back().end(), row) == pieceRows.back().end())
          pieceRows.back().push_back(row);
        continue;
      }
      pieces.push_back(span);
      pieceRows.push_back({row});
    }
    for (size_t k = 0; wholeColumns && k < pieces.size() && pieces.size() > 1;) {
      if (pieceRows[k].size() >= kLeastCutRows) {
        ++k;
        continue;
      }
      const size_t into = k == 0 ? 1 : k - 1;
      pieces[into] = {std::min(pieces[into].first, pieces[k].first), std::max(pieces[into].second, pieces[k].second)};
      for (size_t row : pieceRows[k]) {
        if (std::find(pieceRows[into].begin(), pieceRows[into].end(), row) == pieceRows[into].end())
          pieceRows[into].push_back(row);
      }
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(k));
      pieceRows.erase(pieceRows.begin() + static_cast<std::ptrdiff_t>(k));
      k = 0;
    }
    if (pieces.size() < 2) {
      out.push_back(column);
      continue;
    }
    for (const auto& piece : pieces) {
      Interval part{piece.first, piece.second, 0.0f, 0, true};
      for (const Phrase* p : members) {
        if (p->x1 <= part.x0 || p->x0 >= part.x1) continue;
        part.phrases += 1;
        for (const auto& span : p->spans) part.words += span.first >= part.x0 && span.second <= part.x1 ? 1.0f : 0.0f;
      }
      out.push_back(part);
    }
  }
  return out;
}


bool AlignedColumn(const std::vector<Row>& rows, size_t first, size_t last, const Interval& column) {
  std::vector<float> lefts, rights, centres;
  for (size_t r = first; r <= last; ++r) {
    for (const Phrase& p : rows[r].phrases) {
      if (p.x1 <= column.x0 || p.x0 >= column.x1) continue;
      // The part of the phrase inside the column: its words there.
      float x0 = column.x1, x1 = column.x0;
      for (const auto& span : p.spans) {
        if (span.second <= column.x0 || span.first >= column.x1) continue;
        x0 = std::min(x0, span.first);
        x1 = std::max(x1, span.second);
      }
      if (!(x1 > x0)) continue;
      lefts.push_back(x0);
      rights.push_back(x1);
      centres.push_back(0.5f * (x0 + x1));
    }
  }
  if (lefts.size() < 2) return true;
  auto share = [](const std::vector<float>& values) {
    const float m = Median(values);
    size_t n = 0;
    for (float v : values) n += std::fabs(v - m) <= kAlignTolerance ? 1 : 0;
    return static_cast<float>(n) / static_cast<float>(values.size());
  };
  return std::max({share(lefts), share(rights), share(centres)}) >= kAlignedShare;
}

// The whole number that stands alone as the last phrase of row `row`, as
// a contents page sets its page numbers apart from the titles; -1 when the
// row ends otherwise (other text, a number within a phrase, more than nine
// digits).
int64_t NumberAtRowEnd(const Row& row) {
  if (row.phrases.size() < 2 || row.phrases.back().texts.size() != 1) return -1;
  std::wstring text;
  for (wchar_t c : row.phrases.back().texts.back()) {
    if (c != L' ' && c != L'\u00A0') text.push_back(c);
  }
  if (text.empty() || text.size() > 9) return -1;
  int64_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return -1;
    value = value * 10 + (c - L'0');
  }
  return value;
}

// Whether rows [first, last] read as a contents page or an index: nearly
// every row ends in a page number and the numbers do not fall. Such rows
// stay text lines with their links; as a table they neither print nor
// edit as the source does.
bool ContentsRows(const std::vector<Row>& rows, size_t first, size_t last) {
  const size_t count = last - first + 1;
  if (count < kLeastContentsRows) return false;
  size_t numbered = 0;
  size_t rising = 0;
  int64_t previous = -1;
  for (size_t r = first; r <= last; ++r) {
    const int64_t number = NumberAtRowEnd(rows[r]);
    if (number < 0) continue;
    ++numbered;
    if (number >= previous) ++rising;
    previous = number;
  }
  return static_cast<float>(numbered) >= kContentsNumbered * static_cast<float>(count) &&
         static_cast<float>(rising) >= kContentsRising * static_cast<float>(numbered);
}

// Whether the letters of rows [first, last] all stand one pitch apart:
// text of a fixed-pitch font (a program listing, a command index), whose
// columns line up because every character takes the same room, not
// because the text is set in cells. It stays lines, spaces and all.
bool FixedPitchRows(const std::vector<Row>& rows, size_t first, size_t last) {
  std::vector<float> pitches;
  for (size_t r = first; r <= last; ++r) {
    for (const Phrase& p : rows[r].phrases) pitches.insert(pitches.end(), p.pitches.begin(), p.pitches.end());
  }
  if (pitches.size() < kLeastPitchSteps) return false;
  const float pitch = Median(pitches);
  if (!(pitch > 0.0f)) return false;
  size_t same = 0;
  for (float v : pitches) same += std::fabs(v - pitch) <= kPitchTolerance * pitch ? 1 : 0;
  return static_cast<float>(same) >= kFixedPitchShare * static_cast<float>(pitches.size());
}

// Rows [first, last] as a table: their columns without running text at
// either side; nullopt when they do not make one.
std::optional<Candidate> Evaluate(const std::vector<Row>& rows, size_t first, size_t last) {
  if (last - first + 1 < kLeastRows) return std::nullopt;
  std::vector<Interval> columns = ColumnsOf(rows, first, last);
  // Running text at either side is no part of the table; long phrases
  // whose words all rows leave gaps between at the same places are
  // columns that run together.
  auto runningText = [&](const Interval& column) {
    return Prose(column) && SplitAtCommonGaps(rows, first, last, {column}, false).size() < 2;
  };
  while (!columns.empty() && runningText(columns.front())) columns.erase(columns.begin());
  while (!columns.empty() && runningText(columns.back())) columns.pop_back();
  columns = SplitAtCommonGaps(rows, first, last, columns, true);
  if (columns.size() < kLeastColumns || columns.size() + 1 > stream_limits::kMaxEdges) return std::nullopt;
  const float left = columns.front().x0;
  const float right = columns.back().x1;
  std::vector<float> sizes;
  size_t filled = 0;
  for (size_t r = first; r <= last; ++r) {
    size_t inside = 0;
    for (const Phrase& p : rows[r].phrases) {
      // Running text beside the rows: the flow of that text and the
      // table would share their lines.
      if (p.x1 <= left || p.x0 >= right) return std::nullopt;
      if (p.x0 < left || p.x1 > right) return std::nullopt;
      sizes.push_back(p.fontSize);
      // A phrase running over cut columns fills each of them.
      for (const Interval& column : columns) inside += p.x0 < column.x1 && p.x1 > column.x0 ? 1 : 0;
    }
    if (inside < 2) return std::nullopt;
    filled += inside;
  }
  if (static_cast<float>(filled) < kLeastFilled * static_cast<float>(columns.size() * (last - first + 1)))
    return std::nullopt;
  const float size = Median(sizes);
  for (float s : sizes) {
    if (s > size * kSizeFactor || s * kSizeFactor < size) return std::nullopt;
  }
  for (size_t k = 1; k < columns.size(); ++k) {
    const float least = columns[k].cut || columns[k - 1].cut ? kWordColumnGap : kColumnGap;
    if (columns[k].x0 - columns[k - 1].x1 < least * size) return std::nullopt;
  }
  for (const Interval& column : columns) {
    if (!AlignedColumn(rows, first, last, column)) return std::nullopt;
  }
  if (FixedPitchRows(rows, first, last)) return std::nullopt;
  return Candidate{first, last, std::move(columns)};
}

std::vector<Rule> CollectRules(const CLayoutPage& page) {
  std::vector<Rule> rules;
  for (const auto& path : page.pathElements) {
    if (!path) continue;
    CPdfiumRect r = page.PageToDeviceRect(path->rect);
    r.Normalize();
    if (r.top - r.bottom <= kRuleThickness && r.right - r.left > 4.0f * kRuleThickness)
      rules.push_back({r.left, r.right, 0.5f * (r.bottom + r.top)});
  }
  return rules;
}

// True when some text of rows outside [first, last] lies between y0 and
// y1 across [x0, x1].
bool TextBetween(const std::vector<Row>& rows, size_t first, size_t last, float x0, float x1, float y0, float y1) {
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r >= first && r <= last) continue;
    for (const Phrase& p : rows[r].phrases) {
      if (p.x1 <= x0 || p.x0 >= x1) continue;
      if (p.y1 > y0 && p.y0 < y1) return true;
    }
  }
  return false;
}

bool MakeTable(const TakeTable& take, const std::vector<Row>& rows, const Candidate& c,
               const std::vector<Rule>& rules) {
  CTextTablePlan plan;
  float left = c.columns.front().x0 - kSideMargin;
  float right = c.columns.back().x1 + kSideMargin;
  const float width = right - left;

  // Row edges: between rows the middle of the gap; outside, half the
  // typical gap, kept clear of the text around.
  std::vector<float> gaps;
  for (size_t r = c.first; r < c.last; ++r) gaps.push_back(rows[r + 1].y0 - rows[r].y1);
  const float pad = std::max(0.5f * Median(gaps), kSideMargin);
  float top = rows[c.first].y0 - pad;
  float bottom = rows[c.last].y1 + pad;
  if (c.first > 0) top = std::max(top, 0.5f * (rows[c.first].y0 + rows[c.first - 1].y1));
  // A table in the text's flow follows the text above it without a gap
  // of its own (a gap up to kFlowGap is no spacer of the flow): its top
  // row reaches up to that text, so its rows keep their places.
  float above = -1.0f;
  for (size_t r = 0; r < c.first; ++r) {
    for (const Phrase& p : rows[r].phrases) {
      if (p.x1 > left && p.x0 < right && p.y1 <= rows[c.first].y0) above = std::max(above, p.y1);
    }
  }
  if (above >= 0.0f && top - above <= kFlowGap) top = std::min(top, above + kFlowMargin);
  if (c.last + 1 < rows.size()) bottom = std::min(bottom, 0.5f * (rows[c.last].y1 + rows[c.last + 1].y0));
  std::vector<float> ys{top};
  for (size_t r = c.first; r < c.last; ++r) ys.push_back(0.5f * (rows[r].y1 + rows[r + 1].y0));
  ys.push_back(bottom);

  // Rules across the table move the row edges onto themselves: one above
  // the first row or below the last within a row's pitch, and those in
  // the gaps between rows.
  const float pitch = rows[c.last].y1 - rows[c.first].y0;
  const float reach = pitch / static_cast<float>(c.last - c.first + 1);
  for (const Rule& rule : rules) {
    const float shared = std::min(rule.x1, right) - std::max(rule.x0, left);
    if (shared < kRuleCover * width || rule.x1 - rule.x0 > 2.0f * width) continue;
    const size_t rows_ = c.last - c.first + 1;
    if (rule.y < rows[c.first].y0 && rule.y > rows[c.first].y0 - reach &&
        !TextBetween(rows, c.first, c.last, left, right, rule.y, rows[c.first].y0)) {
      ys.front() = std::min(ys.front(), rule.y);
    } else if (rule.y > rows[c.last].y1 && rule.y < rows[c.last].y1 + reach &&
               !TextBetween(rows, c.first, c.last, left, right, rows[c.last].y1, rule.y)) {
      ys.back() = std::max(ys.back(), rule.y);
    } else {
      for (size_t k = 1; k < rows_; ++k) {
        const size_t r = c.first + k - 1;
        if (rule.y > rows[r].y1 && rule.y < rows[r + 1].y0) ys[k] = rule.y;
      }
      continue;
    }
    left = std::min(left, rule.x0);
    right = std::max(right, rule.x1);
  }

  plan.columnEdges.push_back(left);
  for (size_t k = 1; k < c.columns.size(); ++k)
    plan.columnEdges.push_back(0.5f * (c.columns[k - 1].x1 + c.columns[k].x0));
  plan.columnEdges.push_back(right);
  plan.rowEdges = std::move(ys);
  return take(plan);
}

// Rules of one span (their ends within this many points) bound a table
// set between rules only; a table's rules stand at most this many of its
// rows' text heights apart.
constexpr float kSpanTolerance = 3.0f;
constexpr float kRuledRowsApart = 4.0f;

// Tables set between rules only (a rule above the rows, one below them
// and maybe one under the header, all of one span): the pieces within
// the rules' span and between the first and the last are read as rows of
// their own, so that running text beside them (the other column of the
// page) does not keep them from being a table. A piece that crosses the
// span's ends leaves the rules alone. `pieces` are the page's
// (CollectPieces).
int FindRuledSpanTables(const TakeTable& take, const std::vector<Rule>& rules, const std::vector<Phrase>& pieces) {
  std::vector<Rule> sorted = rules;
  SafeStableSort(sorted, [](const Rule& a, const Rule& b) { return a.y < b.y; });
  std::vector<bool> used(sorted.size(), false);
  int made = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (used[i]) continue;
    const Rule& top = sorted[i];
    // The rules of the same span below it, each within reach of the one
    // before; the last of them closes the table.
    size_t last = i;
    float reach = 0.0f;
    for (size_t j = i + 1; j < sorted.size(); ++j) {
      if (std::fabs(sorted[j].x0 - top.x0) > kSpanTolerance || std::fabs(sorted[j].x1 - top.x1) > kSpanTolerance)
        continue;
      float height = 0.0f;
      for (const Phrase& p : pieces) {
        if (p.y0 > sorted[last].y && p.y1 < sorted[j].y && p.x0 >= top.x0 - kSpanTolerance &&
            p.x1 <= top.x1 + kSpanTolerance)
          height = std::max(height, p.y1 - p.y0);
      }
      if (!(height > 0.0f)) break;
      if (reach == 0.0f) reach = height;
      if (sorted[j].y - sorted[last].y > kRuledRowsApart * reach * static_cast<float>(kLeastRows)) break;
      last = j;
    }
    if (last == i) continue;
    const Rule& bottom = sorted[last];
    std::vector<Phrase> inside;
    bool crossed = false;
    for (const Phrase& p : pieces) {
      if (p.y1 <= top.y || p.y0 >= bottom.y) continue;
      const bool within = p.x0 >= top.x0 - kSpanTolerance && p.x1 <= top.x1 + kSpanTolerance;
      const bool apart = p.x1 <= top.x0 || p.x0 >= top.x1;
      if (within) inside.push_back(p);
      else if (!apart) crossed = true;
    }
    if (crossed || inside.size() < kLeastRows * 2) continue;
    const std::vector<Row> rows = BuildRows(std::move(inside));
    if (rows.size() < kLeastRows) continue;
    std::optional<Candidate> c = Evaluate(rows, 0, rows.size() - 1);
    if (!c || ContentsRows(rows, 0, rows.size() - 1)) continue;
    if (!MakeTable(take, rows, *c, rules)) continue;
    ++made;
    for (size_t k = i; k <= last; ++k) used[k] = true;
  }
  return made;
}

// The search of FindAlignedTextTables; every table found goes to `take`.
int FindTables(const CLayoutPage& page, const TakeTable& take) {
  // The areas of the tables taken, in device space.
  std::vector<CPdfiumRect> taken;
  const TakeTable keep = [&](CTextTablePlan& plan) {
    CPdfiumRect area;
    if (!plan.columnEdges.empty() && !plan.rowEdges.empty()) {
      area = CPdfiumRect::FromLRBT(plan.columnEdges.front(), plan.columnEdges.back(), plan.rowEdges.front(),
                                   plan.rowEdges.back());
    }
    if (!take(plan)) return false;
    taken.push_back(area);
    return true;
  };
  const std::vector<Rule> rules = CollectRules(page);
  std::vector<Phrase> pieces = CollectPieces(page);
  const int ruled = FindRuledSpanTables(keep, rules, pieces);
  // The tables taken take their words out of the pieces.
  if (ruled > 0) pieces = CollectPieces(page, taken);
  if (pieces.size() < kLeastRows * kLeastColumns || pieces.size() > stream_limits::kMaxPieces) return ruled;
  const std::vector<Row> rows = BuildRows(std::move(pieces));
  // A contents page or an index keeps its entries as lines, however its
  // runs of rows break where a title wraps.
  if (!rows.empty() && ContentsRows(rows, 0, rows.size() - 1)) return ruled;
  int made = ruled;
  size_t i = 0;
  while (i < rows.size()) {
    std::optional<Candidate> best;
    size_t runEnd = i;
    for (size_t j = i; j < rows.size() && j - i + 2 <= stream_limits::kMaxEdges; ++j) {
      if (rows[j].phrases.size() < 2) break;
      if (j > i) {
        const float height = std::max(rows[j].y1 - rows[j].y0, rows[j - 1].y1 - rows[j - 1].y0);
        if (rows[j].y0 - rows[j - 1].y1 > kRowGap * height) break;
      }
      if (ColumnsOf(rows, i, j).size() < 2) break;
      runEnd = j;
      if (std::optional<Candidate> c = Evaluate(rows, i, j)) best = std::move(c);
    }
    // A contents page's run of entries is no table, nor is any part of it.
    if (best && ContentsRows(rows, i, runEnd)) {
      i = runEnd + 1;
      continue;
    }
    if (best && MakeTable(keep, rows, *best, rules)) {
      ++made;
      i = best->last + 1;
    } else {
      ++i;
    }
  }
  return made;
}

}  // namespace

int FindAlignedTextTables(CLayoutPage& page) {
  return FindTables(page, [&](CTextTablePlan& plan) { return MakeTextTable(page, plan); });
}

std::vector<CTextTablePlan> PlanAlignedTextTables(const CLayoutPage& page) {
  std::vector<CTextTablePlan> plans;
  FindTables(page, [&](CTextTablePlan& plan) {
    if (!IsTextTablePlanValid(plan)) return false;
    plans.push_back(std::move(plan));
    return true;
  });
  return plans;
}
