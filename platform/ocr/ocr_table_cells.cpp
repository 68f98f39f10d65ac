#include "platform/ocr/ocr_table_cells.h"

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cwctype>
#include <utility>

namespace ocr {

namespace {

struct Span {
  int32_t from = 0;
  int32_t to = 0;
};

// Words of one row that stand together, and their horizontal extent.
struct Phrase {
  std::vector<const OcrWordModel*> words;
  Span span;
};

// One text line of the region with the words it holds, left to right.
struct Row {
  const OcrParagraphModel* paragraph = nullptr;
  std::vector<const OcrWordModel*> words;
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

// The x of each vertical rule that crosses the box's rows.
std::vector<int32_t> RulesAcross(const std::vector<OcrSeparatorModel>& rules, const OcrBox& box) {
  std::vector<int32_t> xs;
  for (const OcrSeparatorModel& rule : rules) {
    const int32_t top = std::min(rule.startY, rule.endY);
    const int32_t bottom = std::max(rule.startY, rule.endY);
    const bool vertical = std::abs(rule.endX - rule.startX) * 4 < bottom - top;
    const int32_t middle = box.top + (box.bottom - box.top) / 2;
    if (vertical && top <= middle && middle <= bottom) xs.push_back(rule.startX + (rule.endX - rule.startX) / 2);
  }
  return xs;
}

// The row's phrases: words part where the gap between them is three
// quarters of the row's height or more, where a vertical rule crosses
// the gap and at bars read as words (which are dropped).
void SplitPhrases(Row* row, const std::vector<OcrSeparatorModel>& rules) {
  std::stable_sort(row->words.begin(), row->words.end(),
                   [](const OcrWordModel* a, const OcrWordModel* b) { return a->box.left < b->box.left; });
  const int32_t minGap = std::max(1, (row->box.bottom - row->box.top) * 3 / 4);
  const std::vector<int32_t> ruleXs = RulesAcross(rules, row->box);
  std::vector<const OcrWordModel*> kept;
  bool ruled = false;
  for (const OcrWordModel* word : row->words) {
    if (IsRuleWord(*word)) {
      ruled = true;
      continue;
    }
    bool parts = row->phrases.empty() || ruled;
    if (!parts) {
      const int32_t end = row->phrases.back().span.to;
      parts = word->box.left - end >= minGap ||
              std::any_of(ruleXs.begin(), ruleXs.end(), [&](int32_t x) { return end <= x && x <= word->box.left; });
    }
    if (parts) row->phrases.push_back(Phrase{{}, Span{word->box.left, word->box.right}});
    Phrase& phrase = row->phrases.back();
    phrase.words.push_back(word);
    phrase.span.to = std::max(phrase.span.to, word->box.right);
    kept.push_back(word);
    ruled = false;
  }
  row->words = std::move(kept);
}

std::vector<Row> RowsOf(const OcrBlockModel& region, const std::vector<OcrSeparatorModel>& rules) {
  std::vector<Row> rows;
  for (const OcrParagraphModel& paragraph : region.paragraphs) {
    size_t next = 0;
    for (const OcrLineModel& line : paragraph.lines) {
      Row row;
      row.paragraph = &paragraph;
      row.baseline = line.baseline;
      const int64_t end = int64_t{line.firstChar} + line.charCount;
      // Words come in the order of their lines.
      for (; next < paragraph.words.size() && paragraph.words[next].firstChar < end; ++next) {
        const OcrWordModel& word = paragraph.words[next];
        if (word.firstChar < line.firstChar || !HasInk(word)) continue;
        if (row.words.empty()) {
          row.box = OcrBox{word.box.left, line.box.top, word.box.right, line.box.bottom};
        }
        Widen(&row.box, word.box);
        row.words.push_back(&word);
      }
      SplitPhrases(&row, rules);
      if (!row.words.empty()) rows.push_back(std::move(row));
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.box.top < b.box.top; });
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

// A text block of one paragraph of one line holding `words` of `row`.
OcrBlockModel Cell(const OcrBlockModel& region, const Row& row, const std::vector<const OcrWordModel*>& words) {
  OcrBlockModel cell;
  cell.type = kOcrBlockText;
  cell.rotation = region.rotation;
  cell.layout = region.layout;
  OcrParagraphModel paragraph;
  paragraph.fonts = row.paragraph->fonts;
  OcrBox box{words.front()->box.left, row.box.top, words.front()->box.right, row.box.bottom};
  const std::vector<OcrChar>& source = row.paragraph->chars;
  for (const OcrWordModel* word : words) {
    if (!paragraph.words.empty()) {
      // A space between two words, over the end of the one before.
      const OcrBox& before = paragraph.words.back().box;
      paragraph.chars.push_back(OcrChar{L' ', OcrBox{before.right, box.top, before.right, box.bottom}, 100, -1});
    }
    OcrWordModel copy = *word;
    copy.firstChar = static_cast<int32_t>(paragraph.chars.size());
    const size_t first = static_cast<size_t>(std::max(0, word->firstChar));
    const size_t last = std::min(source.size(), first + word->text.size());
    for (size_t i = first; i < last; ++i) paragraph.chars.push_back(source[i]);
    Widen(&box, word->box);
    paragraph.words.push_back(std::move(copy));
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

}  // namespace

std::vector<OcrBlockModel> SplitTableRegion(const OcrBlockModel& region, const std::vector<OcrSeparatorModel>& rules) {
  std::vector<Row> rows = RowsOf(region, rules);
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
      size_t cellColumn = 0;
      std::vector<const OcrWordModel*> words;
      for (const Phrase& phrase : row.phrases) {
        auto after = std::upper_bound(columns.begin(), columns.end(), phrase.span.from,
                                      [](int32_t x, const Span& column) { return x < column.from; });
        const size_t column = static_cast<size_t>(after - columns.begin());
        if (!words.empty() && column != cellColumn) {
          table.cells.push_back(Cell(region, row, words));
          words.clear();
        }
        cellColumn = column;
        words.insert(words.end(), phrase.words.begin(), phrase.words.end());
      }
      if (!words.empty()) table.cells.push_back(Cell(region, row, words));
    }
    table.region.push_back(box);
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace ocr
