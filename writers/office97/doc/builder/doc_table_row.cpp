/*
 * Builds one table row as a list of cell records with the row-end record last, hands the cells out
 * in order, and finally turns the records into table sprms on the row end's paragraph. The
 * constructor makes the stories, the cells fill the records, and FinishRow reads them, so merges,
 * borders and fills must be set before it runs. FinishRow appends the stories to the file each
 * time it is called, so it belongs once at the end of a row.
 */
#include "writers/office97/doc/builder/doc_table_row.h"

#include <algorithm>

#include "writers/office97/doc/builder/doc_table.h"
#include "writers/office97/doc/builder/doc_table_cell.h"
#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

namespace {

constexpr char32_t kCellMark = 0x0007;
constexpr uint16_t kInsertedWidth = 360;
// The tallest row: a page's height.
constexpr int32_t kMaxRowHeight = 31680;

std::shared_ptr<WordDocumentProperties> NewCellStory(const std::shared_ptr<CWordFile>& file) {
  auto story = std::make_shared<WordDocumentProperties>(std::weak_ptr<void>(file));
  story->Initialize(file->mainStory, std::u32string(1, kCellMark));
  return story;
}

// Serves cell records as well as the row end: the story's last paragraph run, or its current one
// when there is no last. Null without a story.
std::shared_ptr<CPapxRun> RowEndParagraph(const CDocCellRecord& record) {
  if (!record.story) return nullptr;
  auto last = record.story->LastParagraphRun();
  return last ? last : record.story->GetCurrentParagraphRun();
}

}  // namespace

CDocTableRow::CDocTableRow(const std::shared_ptr<CDocTable>& table, int32_t columns, int64_t rowIndex)
    : table_(table), rowIndex_(rowIndex) {
  auto file = table ? table->GetFile() : nullptr;
  // Without a file no records are made, which is why the other methods test for an empty list
  // before they use back().
  if (!file) return;
  for (int32_t column = 0; column < columns; ++column) {
    auto record = std::make_shared<CDocCellRecord>();
    record->index = column;
    record->story = NewCellStory(file);
    if (auto paragraph = RowEndParagraph(*record)) {
      FindOrAppendSprm<CSprmPFInTable>(paragraph->sprms.Edit())->value = 1;
      FindOrAppendSprm<CSprmPItap>(paragraph->sprms.Edit())->value = 1;
    }
    records_.push_back(std::move(record));
  }
  auto rowEnd = std::make_shared<CDocCellRecord>();
  rowEnd->index = columns;
  rowEnd->story = NewCellStory(file);
  if (auto paragraph = RowEndParagraph(*rowEnd)) {
    auto& list = paragraph->sprms.Edit();
    FindOrAppendSprm<CSprmPFInTable>(list)->value = 1;
    FindOrAppendSprm<CSprmPFTtp>(list)->value = 1;
    FindOrAppendSprm<CSprmPItap>(list)->value = 1;
    // Stands in for the row's cells until FinishRow puts the real definition in its place.
    FindOrAppendSprm<CSprmTInsert>(list)->value = {0, static_cast<uint8_t>(columns), kInsertedWidth};
    FindOrAppendSprm<CSprmTIstd>(list)->value = 11;
    FindOrAppendSprm<CSprmTTlp>(list)->value = {0, 0x04A0};
    FindOrAppendSprm<CSprmTTableWidth>(list)->value = {1, 0};
  }
  records_.push_back(std::move(rowEnd));
}

// Negative input becomes 0, and the cap at 31680 keeps the negated value within int16_t: 600 is
// stored as -600, 40000 as -31680. A repeated call replaces the earlier height.
void CDocTableRow::SetHeight(int32_t height) {
  if (records_.empty()) return;
  if (auto paragraph = RowEndParagraph(*records_.back())) {
    // A negative height is exact: the row keeps the source's height even
    // where its cell's line is taller (as "at least" it would grow).
    const auto exact = static_cast<int16_t>(-std::clamp<int32_t>(height, 0, kMaxRowHeight));
    ReplaceOrAppendSprm<CSprmTDyaRowHeight>(paragraph->sprms.Edit())->value = exact;
  }
}

std::shared_ptr<ITableCellTarget> CDocTableRow::NewCell() {
  // The last record is the row end and must not be handed out as a cell. With three columns there
  // are four records, so the fourth call finds 3 + 1 >= 4 and gets nothing.
  if (records_.empty() || nextCell_ + 1 >= records_.size()) return nullptr;
  auto table = table_.lock();
  auto file = table ? table->GetFile() : nullptr;
  return std::make_shared<CDocTableCell>(records_[nextCell_++], records_.back(), file);
}

void CDocTableRow::AddVerticalMerge(uint8_t column, uint8_t vertMerge) {
  if (records_.empty() || column + 1u >= records_.size() || records_[column]->horizontallyMerged) return;
  // The cell's number among the cells written.
  uint8_t itc = 0;
  // Columns merged into the cell before them take no number. With column 1 merged into column 0,
  // column 2 is cell 1. The horizontal flags must therefore be final before this is called.
  for (size_t i = 0; i < column; ++i) {
    if (!records_[i]->horizontallyMerged) ++itc;
  }
  auto paragraph = RowEndParagraph(*records_.back());
  if (!paragraph) return;
  auto sprm = std::make_shared<CSprmTVertMerge>();
  sprm->value = {2, itc, vertMerge};
  paragraph->sprms.Edit().push_back(std::move(sprm));
}

namespace {

// Sides with equal borders share one sprm, with bit n of the mask standing for side n. Four equal
// sides give a single sprm with mask 0x0F; if only sides 0 and 2 match, theirs has 0x05 and sides
// 1 and 3 get their own. The cell range is half open, so a single cell i is passed as i and i + 1.
void EmitCellBorders(uint8_t itcFirst, uint8_t itcLim, const CDocCellRecord& record, SprmList& out) {
  bool used[4] = {false, false, false, false};
  for (size_t side = 0; side < 4; ++side) {
    if (used[side]) continue;
    used[side] = true;
    uint8_t mask = static_cast<uint8_t>(1u << side);
    for (size_t other = side + 1; other < 4; ++other) {
      if (!used[other] && record.borders[other] == record.borders[side]) {
        mask = static_cast<uint8_t>(mask | (1u << other));
        used[other] = true;
      }
    }
    const Brc& brc = record.borders[side];
    // A border with these four bytes all 0xFF is left out, along with every side grouped with it.
    if (brc[4] == 0xFF && brc[5] == 0xFF && brc[6] == 0xFF && brc[7] == 0xFF) continue;
    auto sprm = std::make_shared<CSprmTSetBrc>();
    // Bytes that follow: two cell numbers, the mask and the 8-byte Brc.
    sprm->value.cb = 11;
    sprm->value.itcFirst = itcFirst;
    sprm->value.itcLim = itcLim;
    sprm->value.bordersToApply = mask;
    sprm->value.brc = brc;
    out.push_back(std::move(sprm));
  }
}

// One shading sprm holding the SHDs of written[first, last).
template <typename SprmClass>
void EmitShadingRange(const std::vector<const CDocCellRecord*>& written, size_t first, size_t last,
                      SprmList& out) {
  // Short rows end here for the later sprms: with 10 cells the second call asks for 22 up to 10.
  // With 50 cells the three sprms hold 22, 22 and 6.
  if (first >= last) return;
  auto sprm = std::make_shared<SprmClass>();
  for (size_t i = first; i < last; ++i) sprm->value.rgShd.push_back(written[i]->shading);
  out.push_back(std::move(sprm));
}

// The shading of the row's cells when any has a fill: the first 22 cells'
// SHDs in sprmTDefTableShd, the next 22 in sprmTDefTableShd2nd, the rest
// in sprmTDefTableShd3rd.
void EmitCellShading(const std::vector<const CDocCellRecord*>& written, SprmList& out) {
  constexpr size_t kCellsPerSprm = 22;
  // One filled cell is enough to write entries for the whole row, since an SHD belongs to a cell
  // only by its position in the list.
  const bool any = std::any_of(written.begin(), written.end(),
                               [](const CDocCellRecord* record) { return !(record->shading == SHD()); });
  if (!any) return;
  const size_t count = written.size();
  EmitShadingRange<CSprmTDefTableShd>(written, 0, std::min(count, kCellsPerSprm), out);
  EmitShadingRange<CSprmTDefTableShd2nd>(written, kCellsPerSprm, std::min(count, 2 * kCellsPerSprm), out);
  EmitShadingRange<CSprmTDefTableShd3rd>(written, 2 * kCellsPerSprm, count, out);
}

}  // namespace

void CDocTableRow::FinishRow() {
  auto table = table_.lock();
  auto file = table ? table->GetFile() : nullptr;
  if (!file || records_.empty()) return;
  const size_t cells = records_.size() - 1;
  // The cells written: a horizontally merged cell widens the one before it.
  const std::vector<int32_t>& grid = table->GetColumnWidths();
  std::vector<const CDocCellRecord*> written;
  std::vector<int64_t> widths;
  for (size_t i = 0; i < cells; ++i) {
    const auto& record = records_[i];
    // The table's grid decides the width, with negatives taken as 0; the record's own width counts
    // only for columns past the grid's end.
    const int64_t width = i < grid.size() ? std::max(grid[i], 0) : record->width;
    // Grid widths 1000, 500 and 700 with the middle cell merged give two cells of 1500 and 700. A
    // merged flag in the first column has no cell to widen, so that cell is written itself.
    if (record->horizontallyMerged && !written.empty()) {
      widths.back() += width;
      continue;
    }
    if (!record->story) continue;
    written.push_back(record.get());
    widths.push_back(width);
  }
  const size_t count = written.size();
  SprmList columnWidths;
  SprmList cellWidths;
  SprmList borders;
  for (size_t i = 0; i < count; ++i) {
    EmitCellBorders(static_cast<uint8_t>(i), static_cast<uint8_t>(i + 1), *written[i], borders);
  }
  SprmList shading;
  EmitCellShading(written, shading);
  // Neighbours of equal width share one entry with a half-open cell range: widths 1500, 1500, 700
  // give cells 0 to 2 at 1500 and 2 to 3 at 700.
  for (size_t first = 0; first < count;) {
    size_t last = first + 1;
    while (last < count && widths[last] == widths[first]) ++last;
    const auto width = static_cast<uint16_t>(std::clamp<int64_t>(widths[first], 0, 31680));
    auto column = std::make_shared<CSprmTDxaCol>();
    column->value = {static_cast<uint8_t>(first), static_cast<uint8_t>(last), width};
    columnWidths.push_back(std::move(column));
    auto cell = std::make_shared<CSprmTCellWidth>();
    cell->value = {5, static_cast<uint8_t>(first), static_cast<uint8_t>(last), 3, width};
    cellWidths.push_back(std::move(cell));
    first = last;
  }
  const auto& rowEnd = records_.back();
  auto paragraph = RowEndParagraph(*rowEnd);
  if (paragraph) {
    auto& list = paragraph->sprms.Edit();
    // The row's cells and their edges: readers build a row from this, not
    // from an insertion of cells.
    auto definition = std::make_shared<CSprmTDefTable>();
    definition->value.cb = 1;  // recounted when written
    definition->value.itcMac = static_cast<uint8_t>(count);
    // A table inside a column starts at its offset from the column (as
    // the first cell edge: readers shift the edges again for a left indent
    // given apart).
    int64_t edge = table->InColumn() ? std::clamp<int64_t>(table->GetRelativeBounds().x1, -31680, 31680) : 0;
    // There is one edge more than there are cells. A start of 200 with widths 1500 and 700 gives
    // 200, 1700, 2400; the clamping keeps each edge within int16_t.
    definition->value.rgdxaCenter.push_back(static_cast<int16_t>(edge));
    for (size_t i = 0; i < count; ++i) {
      edge = std::clamp<int64_t>(edge + widths[i], -31680, 31680);
      definition->value.rgdxaCenter.push_back(static_cast<int16_t>(edge));
      std::array<uint8_t, 20> tc{};
      // fVertMerge (0x20) and fVertRestart (0x40) as the cell's merge says:
      // readers merge the cells from these flags.
      const uint8_t merge = written[i]->verticalMerge;
      tc[0] = merge == 1 ? 0x20 : merge == 3 ? 0x60 : 0x00;
      tc[1] = 0x06;  // ftsWidth 3: twips
      const auto width = static_cast<uint16_t>(std::clamp<int64_t>(widths[i], 0, 31680));
      // Low byte first: 1500 (0x05DC) is stored as DC 05.
      tc[2] = static_cast<uint8_t>(width);
      tc[3] = static_cast<uint8_t>(width >> 8);
      definition->value.rgTc80.push_back(tc);
    }
    bool placed = false;
    // The definition takes the insertion's own position, so it stays ahead of vertical merges
    // added after construction. Sprms apply in order, and those that name cells by number need the
    // cells defined first.
    for (auto& entry : list) {
      if (entry && entry->GetClassCode() == CSprmTInsert::kCode) {
        entry = definition;
        placed = true;
        break;
      }
    }
    if (!placed) list.push_back(definition);
    for (auto* extra : {&columnWidths, &cellWidths, &borders, &shading}) list.insert(list.end(), extra->begin(), extra->end());
  }
  // Cells go out from left to right with the row end after them, since the row-end paragraph
  // closes the row in the text.
  for (const CDocCellRecord* record : written) file->AppendStory(record->story, table->InTextBox());
  if (rowEnd->story) file->AppendStory(rowEnd->story, table->InTextBox());
}

}  // namespace doc97
