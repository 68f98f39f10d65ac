#include "writers/office97/doc/builder/doc_table.h"

#include <algorithm>

#include "writers/office97/doc/builder/doc_layout_page.h"
#include "writers/office97/doc/builder/doc_table_row.h"
#include "writers/office97/doc/builder/doc_text_line_box.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

namespace {

bool HoldsText(const CDocCellRecord& record) {
  if (!record.story || record.story->pieces.empty()) return false;
  return record.story->pieces.back().text != std::u32string(1, kCellMark);
}

}  // namespace

CDocTable::CDocTable(const std::shared_ptr<CWordFile>& file) : file_(file), inTextBox_(true) {}

bool CDocTable::EndsWithTable(const WordDocumentProperties& story) {
  const CPapxRun* runs[2] = {nullptr, nullptr};
  for (auto group = story.paragraphGroups.rbegin(); group != story.paragraphGroups.rend() && !runs[1]; ++group) {
    if (!*group) continue;
    for (auto run = (*group)->runs.rbegin(); run != (*group)->runs.rend() && !runs[1]; ++run) {
      if (!*run || (*run)->text.empty()) continue;
      (runs[0] ? runs[1] : runs[0]) = run->get();
    }
  }
  if (!runs[0] || !runs[1] || runs[0]->text != std::u32string(1, U'\r')) return false;
  if (runs[1]->text.empty() || runs[1]->text.back() != kCellMark) return false;
  for (const auto& sprm : runs[1]->sprms) {
    if (sprm && sprm->GetClassCode() == CSprmPFTtp::kCode) return true;
  }
  return false;
}

void CDocTable::SetRowCount(int64_t rows) {
  rowCount_ = rows;
  BuildRows();
}

void CDocTable::SetColumnCount(int64_t columns) {
  columnCount_ = columns;
  BuildRows();
}

void CDocTable::BuildRows() {
  if (rowCount_ <= 0 || columnCount_ <= 0) return;
  auto self = shared_from_this();
  const auto columns = static_cast<int32_t>(std::min<int64_t>(columnCount_, kMaxTableColumns));
  for (int64_t row = 0; row < rowCount_; ++row) rows_.push_back(std::make_shared<CDocTableRow>(self, columns, row));
}

std::shared_ptr<ITableRowTarget> CDocTable::NewRow() {
  if (nextRow_ >= rows_.size()) return nullptr;
  return rows_[nextRow_++];
}

void CDocTable::Finish() {
  if (rows_.empty()) return;
  auto file = file_.lock();
  if (!file) return;
  uint64_t filled = 0;
  for (const auto& row : rows_) {
    for (const auto& record : row->GetRecords()) {
      if (record && HoldsText(*record)) {
        record->hasContent = 1;
        ++filled;
      }
    }
  }
  // A table without text is left out; one with text is written however
  // few of its cells hold any, so that text is kept.
  if (filled == 0) return;
  if (inTextBox_) {
    auto entry = file->AddTextBox();
    if (!entry) return;
    textBox_ = std::make_shared<CDocTextLineBox>(file, entry);
    textBox_->SetBounds(bounds_);
  }
  // Only a table that really ends the main text gives up its closing
  // paragraph (a page's first table is flagged too, but text or a page
  // break stands in front of it).
  if (!inTextBox_ && afterTable_ && EndsWithTable(*file->mainStory)) file->RemoveLastCharacter();
  const size_t columns = rows_.front()->GetRecords().empty() ? 0 : rows_.front()->GetRecords().size() - 1;
  auto recordAt = [&](size_t row, size_t column) -> CDocCellRecord* {
    if (row >= rows_.size()) return nullptr;
    const auto& records = rows_[row]->GetRecords();
    return column < records.size() ? records[column].get() : nullptr;
  };
  for (size_t column = 0; column < columns; ++column) {
    for (size_t r = 0; r < rows_.size(); ++r) {
      CDocCellRecord* record = recordAt(r, column);
      const bool merged = record && record->verticallyMerged;
      const CDocCellRecord* below = recordAt(r + 1, column);
      if (record) record->verticalMerge = merged ? 1 : (below && below->verticallyMerged ? 3 : 0);
      rows_[r]->AddVerticalMerge(static_cast<uint8_t>(column), merged ? 1 : 3);
    }
  }
  for (const auto& row : rows_) row->FinishRow();
  if (auto page = flowPage_.lock()) {
    // LibreOffice sets a page's first row below the top margin by half
    // that row's top border: the margin gives it up (eighths of a point,
    // halved, in twips).
    int32_t eighths = 0;
    for (const auto& record : rows_.front()->GetRecords()) {
      if (record && record->borders[0] != kNilBrc) eighths = std::max<int32_t>(eighths, record->borders[0][4]);
    }
    page->GiveUpTopMargin((eighths * 20 + 8) / 16);
  }
  auto closing = std::make_shared<WordDocumentProperties>(std::weak_ptr<void>(file));
  closing->Initialize(file->mainStory, std::u32string(1, U'\r'));
  file->AppendStory(closing, InTextBox());
}

}  // namespace doc97
