#include "writers/pages/pages_tabular_model.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>

#include "writers/pages/pages_document_model.h"
#include "writers/pages/pages_style_sheet_part.h"

namespace pages {

CPagesTabularModel::CPagesTabularModel(CPagesStyleSheetPart* styles, CPagesDocumentModel* model, CXmlNode grid)
    : styles_(styles), model_(model), grid_(grid) {
  grid_.SetAttributeInt("sf:numcols", 0);
  grid_.SetAttributeInt("sf:numrows", 0);
  grid_.SetAttributeInt("sf:hiddennumcols", 0);
  grid_.SetAttributeInt("sf:hiddennumrows", 0);
  grid_.SetAttributeString("sf:ncc", "false");
  for (const char* name :
       {"sf:columns", "sf:vertical-gridline-styles", "sf:rows", "sf:horizontal-gridline-styles", "sf:datasource"})
    Child(grid_, name, true);
}

CXmlNode CPagesTabularModel::Child(CXmlNode parent, std::string_view name, bool unique) const {
  return CXmlNode(parent.GetDocument(), parent.AddChild(name, unique));
}

void CPagesTabularModel::SetColumnWidths(const std::vector<float>& widths) {
  CXmlNode columns(grid_.GetDocument(), grid_.FindChild("sf:columns"));
  for (float width : widths) {
    Child(columns, "sf:grid-column").SetAttributeFloat("sf:width", width);
    ++columns_;
    columns.SetAttributeInt("sf:count", static_cast<int32_t>(std::min<int64_t>(columns_, INT32_MAX)));
    grid_.SetAttributeInt("sf:numcols", static_cast<int32_t>(std::min<int64_t>(columns_, INT32_MAX)));
  }
  widthsSet_ = true;
  RebuildGridlines();
}

void CPagesTabularModel::SetRowHeights(const std::vector<float>& heights) {
  CXmlNode rows(grid_.GetDocument(), grid_.FindChild("sf:rows"));
  for (float height : heights) {
    Child(rows, "sf:grid-row").SetAttributeFloat("sf:height", height);
    ++rows_;
    rows.SetAttributeInt("sf:count", static_cast<int32_t>(std::min<int64_t>(rows_, INT32_MAX)));
    grid_.SetAttributeInt("sf:numrows", static_cast<int32_t>(std::min<int64_t>(rows_, INT32_MAX)));
  }
  heightsSet_ = true;
  RebuildGridlines();
}

void CPagesTabularModel::RebuildGridlines() {
  if (!styles_ || !model_ || !widthsSet_ || !heightsSet_ || columns_ == 0 || rows_ == 0) return;
  auto build = [&](const char* holderName, int64_t lines, int64_t segments,
                   std::vector<std::vector<CXmlNode>>& store) {
    CXmlNode holder(grid_.GetDocument(), grid_.FindChild(holderName));
    store.assign(static_cast<size_t>(lines), std::vector<CXmlNode>(static_cast<size_t>(segments)));
    for (int64_t line = 0; line < lines; ++line) {
      CXmlNode run = Child(holder, "sf:style-run");
      holder.SetAttributeInt("sf:array-size", static_cast<int32_t>(line + 1));
      run.SetAttributeInt("sf:gridline-index", static_cast<int32_t>(line));
      int32_t count = 0;
      for (int64_t segment = 0; segment < segments; ++segment) {
        std::string id;
        CXmlNode stroke = styles_->NewTableBorderStyle(model_->borderStyleCounter, &id);
        if (model_->borderStyleCounter < INT32_MAX) ++model_->borderStyleCounter;
        if (!stroke.GetNode()) continue;
        store[static_cast<size_t>(line)][static_cast<size_t>(segment)] = stroke;
        CXmlNode ref = Child(run, "sf:vector-style-ref");
        ref.SetAttributeInt("sf:start-index", static_cast<int32_t>(segment));
        ref.SetAttributeInt("sf:stop-index", static_cast<int32_t>(segment + 1));
        ref.SetAttributeString("sfa:IDREF", id);
        run.SetAttributeInt("sf:count", ++count);
      }
    }
  };
  build("sf:horizontal-gridline-styles", rows_ + 1, columns_, horizontal_);
  build("sf:vertical-gridline-styles", columns_ + 1, rows_, vertical_);
  covered_.assign(static_cast<size_t>(rows_), std::vector<bool>(static_cast<size_t>(columns_), false));
  // A table wider than the virtual grid goes on past its row ends: the
  // distances stay positive.
  rowEndSkip_ = std::max<int64_t>(0, kPagesVirtualColumns - columns_);
}

int64_t CPagesTabularModel::NewRow() {
  if (rowsStarted_ > 0) pending_ += rowEndSkip_;
  return rowsStarted_++;
}

bool CPagesTabularModel::IsCovered(const PagesTabularCell& cell) const {
  if (cell.row < 0 || cell.column < 0 || cell.row >= static_cast<int64_t>(covered_.size())) return false;
  const auto& row = covered_[static_cast<size_t>(cell.row)];
  return cell.column < static_cast<int64_t>(row.size()) && row[static_cast<size_t>(cell.column)];
}

void CPagesTabularModel::WriteDistance(CXmlNode entry) {
  if (!anyEntry_)
    entry.SetAttributeInt("sf:ct", 0);
  else if (pending_ != 1)
    entry.SetAttributeInt("sf:ct", static_cast<int32_t>(std::min<int64_t>(pending_, INT32_MAX)));
  anyEntry_ = true;
  pending_ = 1;
}

void CPagesTabularModel::EnsureElement(PagesTabularCell& cell) {
  if (cell.element.GetNode()) return;
  CXmlNode datasource(grid_.GetDocument(), grid_.FindChild("sf:datasource"));
  if (!datasource.GetNode()) return;
  cell.element = Child(datasource, "sf:t");
  Child(cell.element, "sf:ct");
  WriteDistance(cell.element);
}

void CPagesTabularModel::MarkCovered(const PagesTabularCell& cell) {
  int64_t lastRow = std::min<int64_t>(cell.row + std::max(cell.rowSpan, 1) - 1, rows_ - 1);
  int64_t lastColumn = std::min<int64_t>(cell.column + std::max(cell.columnSpan, 1) - 1, columns_ - 1);
  for (int64_t r = std::max<int64_t>(cell.row, 0); r <= lastRow; ++r) {
    if (r >= static_cast<int64_t>(covered_.size())) break;
    for (int64_t c = std::max<int64_t>(cell.column, 0); c <= lastColumn; ++c) {
      if (r == cell.row && c == cell.column) continue;
      if (c < static_cast<int64_t>(covered_[static_cast<size_t>(r)].size()))
        covered_[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
    }
  }
}

void CPagesTabularModel::SetRowSpan(PagesTabularCell& cell, int32_t span) {
  // A span past the grid ends at its edge.
  span = static_cast<int32_t>(std::clamp<int64_t>(span, 1, std::max<int64_t>(rows_ - cell.row, 1)));
  EnsureElement(cell);
  cell.element.SetAttributeInt("sf:row-span", span);
  cell.rowSpan = span;
  MarkCovered(cell);
}

void CPagesTabularModel::SetColumnSpan(PagesTabularCell& cell, int32_t span) {
  span = static_cast<int32_t>(std::clamp<int64_t>(span, 1, std::max<int64_t>(columns_ - cell.column, 1)));
  EnsureElement(cell);
  cell.element.SetAttributeInt("sf:col-span", span);
  cell.columnSpan = span;
  MarkCovered(cell);
}

void CPagesTabularModel::SetFill(PagesTabularCell& cell, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  if (!styles_ || !model_) return;
  EnsureElement(cell);
  std::string id;
  bool made = styles_->NewCellStyle(model_->cellStyleCounter, red, green, blue, alpha, &id);
  if (model_->cellStyleCounter < INT32_MAX) ++model_->cellStyleCounter;
  if (made && cell.element.GetNode()) cell.element.SetAttributeString("sf:s", id);
}

CXmlNode CPagesTabularModel::GetTextBody(PagesTabularCell& cell) {
  EnsureElement(cell);
  if (!cell.textBody.GetNode() && cell.element.GetNode()) {
    CXmlNode ct(cell.element.GetDocument(), cell.element.FindChild("sf:ct"));
    cell.textBody = Child(Child(ct, "sf:so", true), "sf:text-body", true);
  }
  return cell.textBody;
}

CXmlNode CPagesTabularModel::GetBorder(const PagesTabularCell& cell, PagesCellSide side) const {
  const std::vector<std::vector<CXmlNode>>& lines =
      (side == kPagesTop || side == kPagesBottom) ? horizontal_ : vertical_;
  int64_t line = 0, segment = 0;
  switch (side) {
    case kPagesTop:
      line = cell.row, segment = cell.column;
      break;
    case kPagesBottom:
      line = cell.row + 1, segment = cell.column;
      break;
    case kPagesLeft:
      line = cell.column, segment = cell.row;
      break;
    case kPagesRight:
      line = cell.column + 1, segment = cell.row;
      break;
  }
  if (line < 0 || segment < 0 || line >= static_cast<int64_t>(lines.size())) return {};
  const auto& segments = lines[static_cast<size_t>(line)];
  if (segment >= static_cast<int64_t>(segments.size())) return {};
  return segments[static_cast<size_t>(segment)];
}

void CPagesTabularModel::Finish(PagesTabularCell& cell) {
  if (cell.element.GetNode()) return;
  if (IsCovered(cell)) {
    ++pending_;
    return;
  }
  CXmlNode datasource(grid_.GetDocument(), grid_.FindChild("sf:datasource"));
  if (!datasource.GetNode()) return;
  cell.element = Child(datasource, "sf:g");
  WriteDistance(cell.element);
}

}  // namespace pages
