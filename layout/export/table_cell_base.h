#pragma once

// CTableCellBase: a table cell builder that ignores every call it does not
// override, so that a writer implements only the slots it has a use for.
// The four border slots come together in SetBorder and the four margin
// slots in ClearMargin, each with the side it is for; both ignore the call
// unless overridden, as do the other setters. NewParagraph stays for the
// writer to give.

#include <cstdint>

#include "layout/export/table_targets.h"

// The side of a cell a border or margin call is for.
enum class TableCellSide : uint8_t { kTop, kLeft, kRight, kBottom };

class CTableCellBase : public ITableCellTarget {
 public:
  void SetRow(int64_t) override {}
  void SetColumn(int64_t) override {}
  void SetRowSpan(int64_t) override {}
  void SetColumnSpan(int64_t) override {}
  void SetHorizontalMerge(uint8_t) override {}
  void SetVerticalMerge(uint8_t) override {}
  void SetBounds(const LayoutRect&) override {}
  void SetTopBorder(const LayoutRect& segment, const TableCellBorder& border) override {
    SetBorder(TableCellSide::kTop, segment, border);
  }
  void SetLeftBorder(const LayoutRect& segment, const TableCellBorder& border) override {
    SetBorder(TableCellSide::kLeft, segment, border);
  }
  void SetRightBorder(const LayoutRect& segment, const TableCellBorder& border) override {
    SetBorder(TableCellSide::kRight, segment, border);
  }
  void SetBottomBorder(const LayoutRect& segment, const TableCellBorder& border) override {
    SetBorder(TableCellSide::kBottom, segment, border);
  }
  void ClearLeftMargin() override { ClearMargin(TableCellSide::kLeft); }
  void ClearRightMargin() override { ClearMargin(TableCellSide::kRight); }
  void ClearTopMargin() override { ClearMargin(TableCellSide::kTop); }
  void ClearBottomMargin() override { ClearMargin(TableCellSide::kBottom); }
  void SetEmpty() override {}
  void SetFillColor(uint8_t, uint8_t, uint8_t) override {}
  void SetTextRotation(int32_t) override {}
  void SetVertical(uint8_t) override {}

 protected:
  // The border of `side`, drawn along `segment`.
  virtual void SetBorder(TableCellSide side, const LayoutRect& segment, const TableCellBorder& border);
  // The inner margin of `side` becomes 0.
  virtual void ClearMargin(TableCellSide side);
};
