#include "platform/ocr/ocr_table_cells.h"

#include <algorithm>
#include <cstddef>
#include <cwctype>
#include <utility>

namespace ocr {

namespace {

// One text line of the region with the words it holds.
struct Row {
  const OcrParagraphModel* paragraph = nullptr;
  std::vector<const OcrWordModel*> words;
  OcrBox box;
  int32_t baseline = 0;
};

struct Span {
  int32_t from = 0;
  int32_t to = 0;
};

bool HasInk(const OcrWordModel& word) {
  return word.box.right > word.box.left &&
         std::any_of(word.text.begin(), word.text.end(), [](wchar_t c) { return !std::iswspace(c); });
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

std::vector<Row> RowsOf(const OcrBlockModel& region) {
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
      if (!row.words.empty()) rows.push_back(std::move(row));
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.box.top < b.box.top; });
  return rows;
}

int32_t MedianHeight(const std::vector<Row>& rows, size_t from, size_t to) {
  std::vector<int32_t> heights;
  for (size_t i = from; i < to; ++i) heights.push_back(rows[i].box.bottom - rows[i].box.top);
  return Median(std::move(heights));
}

// Where the tables of the region start: row indexes, the first being 0.
std::vector<size_t> TableStarts(const std::vector<Row>& rows) {
  std::vector<int32_t> gaps;
  for (size_t i = 1; i < rows.size(); ++i) gaps.push_back(std::max(0, rows[i].box.top - rows[i - 1].box.bottom));
  const int32_t usualGap = Median(gaps);
  const int32_t height = MedianHeight(rows, 0, rows.size());
  std::vector<size_t> starts{0};
  for (size_t i = 1; i < rows.size(); ++i) {
    if (gaps[i - 1] > 2 * usualGap && gaps[i - 1] > height) starts.push_back(i);
  }
  return starts;
}

// The columns of rows [from, to): the words' horizontal extents merged
// wherever the gap between them is narrower than `minGap`.
std::vector<Span> Columns(const std::vector<Row>& rows, size_t from, size_t to, int32_t minGap) {
  std::vector<Span> extents;
  for (size_t i = from; i < to; ++i) {
    for (const OcrWordModel* word : rows[i].words) extents.push_back(Span{word->box.left, word->box.right});
  }
  std::sort(extents.begin(), extents.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> columns;
  for (const Span& extent : extents) {
    if (!columns.empty() && extent.from - columns.back().to < minGap) {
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

std::vector<OcrBlockModel> SplitTableRegion(const OcrBlockModel& region) {
  std::vector<Row> rows = RowsOf(region);
  std::vector<OcrBlockModel> tables;
  if (rows.empty()) return tables;
  std::vector<size_t> starts = TableStarts(rows);
  starts.push_back(rows.size());
  for (size_t t = 0; t + 1 < starts.size(); ++t) {
    const size_t from = starts[t];
    const size_t to = starts[t + 1];
    const int32_t minGap = std::max(1, MedianHeight(rows, from, to) * 3 / 4);
    const std::vector<Span> columns = Columns(rows, from, to, minGap);
    OcrBlockModel table;
    table.type = kOcrBlockTable;
    OcrBox box = rows[from].box;
    for (size_t r = from; r < to; ++r) {
      const Row& row = rows[r];
      Widen(&box, row.box);
      // Each word in the column its left edge lies in (the columns hold
      // every word whole), the row's words left to right.
      std::vector<std::pair<size_t, const OcrWordModel*>> placed;
      for (const OcrWordModel* word : row.words) {
        auto after = std::upper_bound(columns.begin(), columns.end(), word->box.left,
                                      [](int32_t x, const Span& column) { return x < column.from; });
        placed.emplace_back(static_cast<size_t>(after - columns.begin()), word);
      }
      std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->box.left < b.second->box.left;
      });
      for (size_t i = 0; i < placed.size();) {
        std::vector<const OcrWordModel*> words;
        size_t column = placed[i].first;
        for (; i < placed.size() && placed[i].first == column; ++i) words.push_back(placed[i].second);
        table.cells.push_back(Cell(region, row, words));
      }
    }
    table.region.push_back(box);
    tables.push_back(std::move(table));
  }
  return tables;
}

}  // namespace ocr
