#include "platform/ocr/ocr_table_cells.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cwctype>
#include <iterator>
#include <numeric>
#include <utility>

#include "platform/ocr/ocr_export.h"

namespace ocr {

namespace {

constexpr size_t kMaxGridRules = 2000;

struct Span {
  int32_t from = 0;
  int32_t to = 0;
};

// Words of one text line that stand together, and their extent.
struct Phrase {
  const OcrParagraphModel* paragraph = nullptr;
  std::vector<const OcrWordModel*> words;
  Span span;
  int32_t top = 0;
  int32_t bottom = 0;
};

// One row: the phrases of the text lines that stand side by side.
struct Row {
  std::vector<Phrase> phrases;
  OcrBox box;
  int32_t baseline = 0;
};

bool HasInk(const OcrWordModel& word) {
  return word.box.right > word.box.left &&
         std::any_of(word.text.begin(), word.text.end(), [](wchar_t c) { return !std::iswspace(c); });
}

// A vertical rule read as text: bars only.
bool IsRuleWord(const OcrWordModel& word) {
  return std::all_of(word.text.begin(), word.text.end(),
                     [](wchar_t c) { return c == L'|' || c == L'\u00A6' || c == L'\u2502' || std::iswspace(c); });
}

void Widen(OcrBox* box, const OcrBox& other) {
  box->left = std::min(box->left, other.left);
  box->top = std::min(box->top, other.top);
  box->right = std::max(box->right, other.right);
  box->bottom = std::max(box->bottom, other.bottom);
}

int32_t Median(std::vector<int32_t> values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

bool IsVertical(const OcrSeparatorModel& rule) {
  return std::abs(rule.endX - rule.startX) * 4 < std::abs(rule.endY - rule.startY);
}

bool IsHorizontal(const OcrSeparatorModel& rule) {
  return std::abs(rule.endY - rule.startY) * 4 < std::abs(rule.endX - rule.startX);
}

// The x of each vertical rule that crosses the middle of the box.
std::vector<int32_t> RulesAcross(const std::vector<OcrSeparatorModel>& rules, const OcrBox& box) {
  std::vector<int32_t> xs;
  const int32_t middle = box.top + (box.bottom - box.top) / 2;
  for (const OcrSeparatorModel& rule : rules) {
    if (!IsVertical(rule)) continue;
    if (std::min(rule.startY, rule.endY) <= middle && middle <= std::max(rule.startY, rule.endY))
      xs.push_back(rule.startX + (rule.endX - rule.startX) / 2);
  }
  return xs;
}

// The phrases of one text line (words left to right): words part where
// the gap between them is three quarters of the line's height or more,
// where a vertical rule crosses the gap and at bars read as words (which
// are dropped).
std::vector<Phrase> Phrases(const OcrParagraphModel& paragraph, std::vector<const OcrWordModel*> words,
                            const OcrBox& line, const std::vector<OcrSeparatorModel>& rules) {
  std::stable_sort(words.begin(), words.end(),
                   [](const OcrWordModel* a, const OcrWordModel* b) { return a->box.left < b->box.left; });
  const int32_t minGap = std::max(1, (line.bottom - line.top) * 3 / 4);
  const std::vector<int32_t> ruleXs = RulesAcross(rules, line);
  std::vector<Phrase> phrases;
  bool ruled = false;
  for (const OcrWordModel* word : words) {
    if (IsRuleWord(*word)) {
      ruled = true;
      continue;
    }
    bool parts = phrases.empty() || ruled;
    if (!parts) {
      const int32_t end = phrases.back().span.to;
      parts = word->box.left - end >= minGap ||
              std::any_of(ruleXs.begin(), ruleXs.end(), [&](int32_t x) { return end <= x && x <= word->box.left; });
    }
    if (parts) phrases.push_back(Phrase{&paragraph, {}, Span{word->box.left, word->box.right}, line.top, line.bottom});
    Phrase& phrase = phrases.back();
    phrase.words.push_back(word);
    phrase.span.to = std::max(phrase.span.to, word->box.right);
    ruled = false;
  }
  return phrases;
}

// Whether a horizontal rule runs between the two rows, under some of the
// lower row's width.
bool RuleBetween(const std::vector<OcrSeparatorModel>& rules, const Row& upper, const Row& lower) {
  const int32_t from = upper.box.top + (upper.box.bottom - upper.box.top) / 2;
  const int32_t to = lower.box.top + (lower.box.bottom - lower.box.top) / 2;
  return std::any_of(rules.begin(), rules.end(), [&](const OcrSeparatorModel& rule) {
    const int32_t y = rule.startY + (rule.endY - rule.startY) / 2;
    return IsHorizontal(rule) && from < y && y < to && std::min(rule.startX, rule.endX) < lower.box.right &&
           std::max(rule.startX, rule.endX) > lower.box.left;
  });
}

// The rows of the region, top first. Text lines whose heights overlap by
// more than half the lower one's height make one row; with
// `rowsBetweenRules`, so do all the lines between two horizontal rules.
std::vector<Row> RowsOf(const OcrBlockModel& region, const std::vector<OcrSeparatorModel>& rules,
                        bool rowsBetweenRules = false) {
  std::vector<Row> lines;
  for (const OcrParagraphModel& paragraph : region.paragraphs) {
    size_t next = 0;
    for (const OcrLineModel& line : paragraph.lines) {
      const int64_t end = int64_t{line.firstChar} + line.charCount;
      std::vector<const OcrWordModel*> words;
      OcrBox box;
      // Words come in the order of their lines.
      for (; next < paragraph.words.size() && paragraph.words[next].firstChar < end; ++next) {
        const OcrWordModel& word = paragraph.words[next];
        if (word.firstChar < line.firstChar || !HasInk(word)) continue;
        if (words.empty()) box = OcrBox{word.box.left, line.box.top, word.box.right, line.box.bottom};
        Widen(&box, word.box);
        words.push_back(&word);
      }
      if (words.empty()) continue;
      Row row;
      row.phrases = Phrases(paragraph, std::move(words), box, rules);
      row.box = box;
      row.baseline = line.baseline;
      if (!row.phrases.empty()) lines.push_back(std::move(row));
    }
  }
  std::stable_sort(lines.begin(), lines.end(), [](const Row& a, const Row& b) { return a.box.top < b.box.top; });
  std::vector<Row> rows;
  for (Row& line : lines) {
    if (!rows.empty()) {
      Row& last = rows.back();
      const int32_t overlap = std::min(last.box.bottom, line.box.bottom) - std::max(last.box.top, line.box.top);
      const int32_t height = std::min(last.box.bottom - last.box.top, line.box.bottom - line.box.top);
      if (overlap * 2 > height || (rowsBetweenRules && !RuleBetween(rules, last, line))) {
        Widen(&last.box, line.box);
        last.phrases.insert(last.phrases.end(), line.phrases.begin(), line.phrases.end());
        continue;
      }
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

// Where the tables of the region start: row indexes, the first being 0.
std::vector<size_t> TableStarts(const std::vector<Row>& rows) {
  std::vector<int32_t> gaps;
  std::vector<int32_t> heights{rows.front().box.bottom - rows.front().box.top};
  for (size_t i = 1; i < rows.size(); ++i) {
    gaps.push_back(std::max(0, rows[i].box.top - rows[i - 1].box.bottom));
    heights.push_back(rows[i].box.bottom - rows[i].box.top);
  }
  const int32_t usualGap = Median(gaps);
  const int32_t height = Median(std::move(heights));
  std::vector<size_t> starts{0};
  for (size_t i = 1; i < rows.size(); ++i) {
    if (gaps[i - 1] > 2 * usualGap && gaps[i - 1] > height) starts.push_back(i);
  }
  return starts;
}

// The columns of rows [from, to): the extents of the phrases of the rows
// that hold more than one (of all rows when none does), merged where they
// overlap, left to right.
std::vector<Span> Columns(const std::vector<Row>& rows, size_t from, size_t to) {
  std::vector<Span> extents;
  for (int pass = 0; pass < 2 && extents.empty(); ++pass) {
    for (size_t i = from; i < to; ++i) {
      if (pass == 0 && rows[i].phrases.size() < 2) continue;
      for (const Phrase& phrase : rows[i].phrases) extents.push_back(phrase.span);
    }
  }
  std::sort(extents.begin(), extents.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> columns;
  for (const Span& extent : extents) {
    if (!columns.empty() && extent.from <= columns.back().to) {
      columns.back().to = std::max(columns.back().to, extent.to);
    } else {
      columns.push_back(extent);
    }
  }
  return columns;
}

// A text block of one paragraph of one line holding the words of
// `phrases` (upper text lines first), their characters and fonts.
OcrBlockModel Cell(const OcrBlockModel& region, const Row& row, std::vector<const Phrase*> phrases) {
  std::stable_sort(phrases.begin(), phrases.end(), [](const Phrase* a, const Phrase* b) {
    return a->top != b->top ? a->top < b->top : a->span.from < b->span.from;
  });
  OcrBlockModel cell;
  cell.type = kOcrBlockText;
  cell.rotation = region.rotation;
  cell.layout = region.layout;
  OcrParagraphModel paragraph;
  // Where each source paragraph's fonts start among the cell's.
  std::vector<std::pair<const OcrParagraphModel*, int32_t>> fontStarts;
  const OcrWordModel* first = phrases.front()->words.front();
  OcrBox box{first->box.left, row.box.top, first->box.right, row.box.bottom};
  for (const Phrase* phrase : phrases) {
    auto known = std::find_if(fontStarts.begin(), fontStarts.end(),
                              [&](const auto& entry) { return entry.first == phrase->paragraph; });
    if (known == fontStarts.end()) {
      fontStarts.emplace_back(phrase->paragraph, static_cast<int32_t>(paragraph.fonts.size()));
      paragraph.fonts.insert(paragraph.fonts.end(), phrase->paragraph->fonts.begin(), phrase->paragraph->fonts.end());
      known = fontStarts.end() - 1;
    }
    const std::vector<OcrChar>& source = phrase->paragraph->chars;
    for (const OcrWordModel* word : phrase->words) {
      if (!paragraph.words.empty()) {
        // A space between two words, over the end of the one before.
        const OcrBox& before = paragraph.words.back().box;
        paragraph.chars.push_back(OcrChar{L' ', OcrBox{before.right, box.top, before.right, box.bottom}, 100, -1});
      }
      OcrWordModel copy = *word;
      copy.firstChar = static_cast<int32_t>(paragraph.chars.size());
      const size_t from = static_cast<size_t>(std::max(0, word->firstChar));
      const size_t to = std::min(source.size(), from + word->text.size());
      for (size_t i = from; i < to; ++i) {
        OcrChar c = source[i];
        if (c.font >= 0) c.font += known->second;
        paragraph.chars.push_back(c);
      }
      Widen(&box, word->box);
      paragraph.words.push_back(std::move(copy));
    }
  }
  paragraph.chars.push_back(OcrChar{L'\n', OcrBox{}, 100, -1});
  OcrLineModel line;
  line.charCount = static_cast<int32_t>(paragraph.chars.size());
  line.baseline = row.baseline;
  line.box = box;
  paragraph.lines.push_back(line);
  paragraph.box = box;
  cell.paragraphs.push_back(std::move(paragraph));
  cell.region.push_back(box);
  return cell;
}

// Union-find over rule indexes.
size_t Root(std::vector<size_t>& parents, size_t i) {
  while (parents[i] != i) i = parents[i] = parents[parents[i]];
  return i;
}

std::vector<OcrBlockModel> SplitRows(const OcrBlockModel& region, const std::vector<OcrSeparatorModel>& rules,
                                     bool rowsBetweenRules) {
  std::vector<Row> rows = RowsOf(region, rules, rowsBetweenRules);
  std::vector<OcrBlockModel> tables;
  if (rows.empty()) return tables;
  std::vector<size_t> starts = TableStarts(rows);
  starts.push_back(rows.size());
  for (size_t t = 0; t + 1 < starts.size(); ++t) {
    const size_t from = starts[t];
    const size_t to = starts[t + 1];
    const std::vector<Span> columns = Columns(rows, from, to);
    OcrBlockModel table;
    table.type = kOcrBlockTable;
    OcrBox box = rows[from].box;
    for (size_t r = from; r < to; ++r) {
      const Row& row = rows[r];
      Widen(&box, row.box);
      // A phrase belongs to the last column that starts at or before its
      // left edge; the phrases of one column make one cell.
      std::vector<std::pair<size_t, const Phrase*>> placed;
      for (const Phrase& phrase : row.phrases) {
        auto after = std::upper_bound(columns.begin(), columns.end(), phrase.span.from,
                                      [](int32_t x, const Span& column) { return x < column.from; });
        placed.emplace_back(static_cast<size_t>(after - columns.begin()), &phrase);
      }
      std::stable_sort(placed.begin(), placed.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      for (size_t i = 0; i < placed.size();) {
        std::vector<const Phrase*> phrases;
        const size_t column = placed[i].first;
        for (; i < placed.size() && placed[i].first == column; ++i) phrases.push_back(placed[i].second);
        table.cells.push_back(Cell(region, row, std::move(phrases)));
      }
    }
    table.region.push_back(box);
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace

std::vector<OcrBlockModel> SplitTableRegion(const OcrBlockModel& region, const std::vector<OcrSeparatorModel>& rules) {
  return SplitRows(region, rules, false);
}

void JoinTableHeaders(OcrPageModel* page, std::vector<size_t>* regions, const std::vector<OcrSeparatorModel>& rules) {
  if (!page || !regions || regions->empty()) return;
  std::vector<bool> joined(page->blocks.size(), false);
  std::vector<bool> isRegion(page->blocks.size(), false);
  for (size_t r : *regions) {
    if (r < isRegion.size()) isRegion[r] = true;
  }
  for (size_t r : *regions) {
    if (r >= page->blocks.size()) continue;
    OcrBlockModel& region = page->blocks[r];
    std::vector<int32_t> tops;
    for (const OcrParagraphModel& paragraph : region.paragraphs) {
      for (const OcrLineModel& line : paragraph.lines) tops.push_back(line.box.top);
    }
    if (tops.size() < 2) continue;
    std::sort(tops.begin(), tops.end());
    std::vector<int32_t> steps;
    for (size_t i = 1; i < tops.size(); ++i) steps.push_back(tops[i] - tops[i - 1]);
    const int32_t pitch = Median(std::move(steps));
    if (pitch <= 0) continue;
    const OcrBox box = OcrUnionBox(region.region);
    // Text blocks within the region's width, in the row's height above it.
    OcrBlockModel header;
    std::vector<size_t> members;
    for (size_t i = 0; i < page->blocks.size(); ++i) {
      const OcrBlockModel& block = page->blocks[i];
      if (isRegion[i] || joined[i] || block.type != kOcrBlockText || block.region.empty()) continue;
      const OcrBox above = OcrUnionBox(block.region);
      if (above.left < box.left - pitch / 2 || above.right > box.right + pitch / 2) continue;
      if (above.bottom > box.top + pitch / 4 || above.top < box.top - 2 * pitch) continue;
      members.push_back(i);
      header.paragraphs.insert(header.paragraphs.end(), block.paragraphs.begin(), block.paragraphs.end());
    }
    // One row of two phrases or more heads the table's columns.
    std::vector<Row> rows = RowsOf(header, rules);
    if (members.empty() || rows.size() != 1 || rows.front().phrases.size() < 2) continue;
    for (size_t i : members) {
      joined[i] = true;
      const OcrBlockModel& block = page->blocks[i];
      region.paragraphs.insert(region.paragraphs.end(), block.paragraphs.begin(), block.paragraphs.end());
      region.region.insert(region.region.end(), block.region.begin(), block.region.end());
    }
  }
  // The joined blocks leave the page; the regions' places move up.
  std::vector<size_t> moved(page->blocks.size());
  std::vector<OcrBlockModel> kept;
  for (size_t i = 0; i < page->blocks.size(); ++i) {
    moved[i] = kept.size();
    if (!joined[i]) kept.push_back(std::move(page->blocks[i]));
  }
  page->blocks = std::move(kept);
  for (size_t& r : *regions) {
    if (r < moved.size()) r = moved[r];
  }
}

std::vector<OcrSeparatorModel> PageRules(const OcrPageModel& page) {
  std::vector<OcrSeparatorModel> rules;
  for (const OcrBlockModel& block : page.separatorBlocks) {
    if (block.type == kOcrBlockSeparator) rules.push_back(block.separator);
  }
  return rules;
}

void FindRuledTables(OcrPageModel* page) {
  if (!page) return;
  const std::vector<OcrSeparatorModel> rules = PageRules(*page);
  // Every rule is compared with every other: a page of more rules than a
  // table could hold is no grid.
  if (rules.size() > kMaxGridRules) return;
  // Rules that cross or touch (within a twentieth of an inch) are one grid.
  const int32_t reach = std::max(2, page->xDpi / 20);
  std::vector<size_t> parents(rules.size());
  std::iota(parents.begin(), parents.end(), size_t{0});
  for (size_t h = 0; h < rules.size(); ++h) {
    if (!IsHorizontal(rules[h])) continue;
    const OcrSeparatorModel& across = rules[h];
    for (size_t v = 0; v < rules.size(); ++v) {
      if (!IsVertical(rules[v])) continue;
      const OcrSeparatorModel& down = rules[v];
      const int32_t x = down.startX + (down.endX - down.startX) / 2;
      const int32_t y = across.startY + (across.endY - across.startY) / 2;
      if (x >= std::min(across.startX, across.endX) - reach && x <= std::max(across.startX, across.endX) + reach &&
          y >= std::min(down.startY, down.endY) - reach && y <= std::max(down.startY, down.endY) + reach)
        parents[Root(parents, h)] = Root(parents, v);
    }
  }
  // Grids of three rules each way or more (two rows and two columns).
  struct Grid {
    int32_t horizontal = 0;
    int32_t vertical = 0;
    OcrBox box;
  };
  std::vector<Grid> grids(rules.size());
  for (size_t i = 0; i < rules.size(); ++i) {
    Grid& grid = grids[Root(parents, i)];
    const OcrBox extent{std::min(rules[i].startX, rules[i].endX), std::min(rules[i].startY, rules[i].endY),
                        std::max(rules[i].startX, rules[i].endX), std::max(rules[i].startY, rules[i].endY)};
    if (grid.horizontal + grid.vertical == 0) grid.box = extent;
    Widen(&grid.box, extent);
    grid.horizontal += IsHorizontal(rules[i]);
    grid.vertical += IsVertical(rules[i]);
  }
  for (const Grid& grid : grids) {
    if (grid.horizontal < 3 || grid.vertical < 3) continue;
    // The text blocks whose middle lies inside the grid are its text.
    OcrBlockModel region;
    region.type = kOcrBlockText;
    std::vector<size_t> members;
    for (size_t i = 0; i < page->blocks.size(); ++i) {
      const OcrBlockModel& block = page->blocks[i];
      if (block.type != kOcrBlockText || block.region.empty()) continue;
      const OcrBox box = OcrUnionBox(block.region);
      const int32_t x = box.left + (box.right - box.left) / 2;
      const int32_t y = box.top + (box.bottom - box.top) / 2;
      if (x < grid.box.left || x > grid.box.right || y < grid.box.top || y > grid.box.bottom) continue;
      if (members.empty()) {
        region.rotation = block.rotation;
        region.layout = block.layout;
      }
      members.push_back(i);
      region.paragraphs.insert(region.paragraphs.end(), block.paragraphs.begin(), block.paragraphs.end());
    }
    if (members.empty()) continue;
    std::vector<OcrBlockModel> tables = SplitRows(region, rules, true);
    if (tables.empty()) continue;
    // The tables take the place of the first of the blocks they hold.
    std::vector<OcrBlockModel> blocks;
    blocks.reserve(page->blocks.size() - members.size() + tables.size());
    size_t member = 0;
    for (size_t i = 0; i < page->blocks.size(); ++i) {
      if (member < members.size() && members[member] == i) {
        if (member++ == 0) blocks.insert(blocks.end(), std::make_move_iterator(tables.begin()),
                                         std::make_move_iterator(tables.end()));
        continue;
      }
      blocks.push_back(std::move(page->blocks[i]));
    }
    page->blocks = std::move(blocks);
  }
}

}  // namespace ocr
