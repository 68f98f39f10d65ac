#pragma once

// The spreadsheet writers' side of sheet export: the workbook, its sheets
// and rows, cells with their rich-text runs and styles, and the pictures,
// shapes and text boxes anchored to cells. Slots are listed in order;
// slots the exporters never call have an empty default.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/layout_target.h"

class IBinaryStream;

// A cell's rich-text run.
class ITextRun {
 public:
  // Slots 0 to 6.
  virtual void SetText(const std::wstring& text) = 0;
  virtual void SetFontName(const std::wstring& name) = 0;
  virtual void SetFontSize(float points) = 0;
  virtual void SetColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual void SetBold(uint8_t bold) = 0;
  virtual void SetItalic(uint8_t italic) = 0;
  // 12 none, 13 single.
  virtual void SetUnderline(int32_t code) = 0;
  // Slot 7: completes a run of a word.
  virtual void Commit() = 0;
  // Slots 8, 9.
  virtual ~ITextRun() = default;
};

// Codes of CellStyle's alignments and borders.
enum CellHorizontalAlignment : uint32_t {
  kCellAlignCentre = 3,
  kCellAlignLeft = 4,
  kCellAlignRight = 5,
};
enum CellVerticalAlignment : uint32_t {
  kCellAlignBottom = 0,
  kCellAlignMiddle = 3,
  kCellAlignTop = 6,
};
enum CellBorderStyle : uint32_t {
  kCellBorderNone = 10,
  kCellBorderThick = 12,
  kCellBorderThin = 13,
};

struct CellStyleBorder {
  uint8_t present = 0;
  uint32_t style = kCellBorderNone;
  uint32_t color = 0xFF000000;
  bool operator==(const CellStyleBorder& other) const = default;
};

// The style of one cell, as handed to the writer's style table.
struct CellStyle {
  uint32_t horizontalAlignment = kCellAlignLeft;
  uint32_t verticalAlignment = kCellAlignMiddle;
  // The grid cell's border sides; 0 means no borders to write.
  uint32_t borderFlags = 0;
  uint8_t wrap = 0;
  uint8_t shrinkToFit = 0;
  // ARGB; 0xFFFFFFFF means no fill.
  uint32_t fillColor = 0xFFFFFFFF;
  // 0, or the font of a numeric cell's text.
  uint64_t fontId = 0;
  // -1 when handed over; the style table assigns it.
  int32_t numberFormatId = -1;
  std::wstring numberFormatCode;
  // Left, right, top, bottom.
  CellStyleBorder borders[4];
  bool operator==(const CellStyle& other) const = default;
};

class ICellStyleRegistry {
 public:
  // Slot 0: not called by the exporters.
  virtual void Reserved0() {}
  // Slot 1: the index of an equal style already in the table, or of the
  // style added.
  virtual int32_t RegisterStyle(const CellStyle& style) = 0;
  // Slots 2, 3.
  virtual ~ICellStyleRegistry() = default;
};

class ISheetCell {
 public:
  // Slot 0: both from 0.
  virtual void SetPosition(uint64_t row, uint64_t column) = 0;
  // Slot 1: an index of the style table.
  virtual void SetStyle(int32_t styleIndex) = 0;
  // Slot 2: a run appended to the cell's rich text.
  virtual std::shared_ptr<ITextRun> NewRun() = 0;
  // Slot 3: the cell's plain text so far.
  virtual std::wstring GetText() = 0;
  // Slot 4: the font of the cell's text.
  virtual uint64_t GetFontId() = 0;
  // Slot 5: the cell becomes a numeric cell holding this number.
  virtual void SetNumber(const std::wstring& number) = 0;
  // Slot 6: adds text and that many spaces to the plain text.
  virtual void AppendText(const std::wstring& text, uint32_t spaces) = 0;
  // Slot 7: completes a text cell.
  virtual void FinishText() = 0;
  // Slots 8, 9.
  virtual ~ISheetCell() = default;
};

class ISheetRow {
 public:
  // Slot 0: the sheet row from 0.
  virtual void SetIndex(uint64_t row) = 0;
  // Slot 1: always (1, the grid row's cell count).
  virtual void SetSpans(uint64_t firstColumn, uint64_t count) = 0;
  // Slot 2: points.
  virtual void SetHeight(float points) = 0;
  // Slot 3.
  virtual std::shared_ptr<ISheetCell> CreateCell() = 0;
  // Slots 4, 5.
  virtual ~ISheetRow() = default;
};

class ISheetRowWriter {
 public:
  // Slot 0.
  virtual std::shared_ptr<ISheetRow> CreateRow() = 0;
  // Slot 1: lets the writer complete buffered rows.
  virtual void Flush() = 0;
  // Slots 2, 3.
  virtual ~ISheetRowWriter() = default;
};

class ISheetPictureTarget {
 public:
  // Slot 0: the file name ("image" + number + ".jpg").
  virtual void SetName(const std::wstring& name) = 0;
  // Slot 1: the running object number.
  virtual void SetId(uint64_t id) = 0;
  // Slot 2: the anchor cell and the offsets in drawing units.
  virtual void SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) = 0;
  // Slot 3: drawing units.
  virtual void SetBounds(const LayoutRect& bounds) = 0;
  // Slot 4: not called by the exporters.
  virtual void Reserved4() {}
  // Slot 5: the JPEG file opened for reading, and its pixel size. The file
  // is the exporter's own copy, which the target may take.
  virtual void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) = 0;
  // Slots 6, 7.
  virtual ~ISheetPictureTarget() = default;
};

class ISheetShapeTarget {
 public:
  // Slot 0: drawing units.
  virtual void SetBounds(const LayoutRect& bounds) = 0;
  // Slot 1: not called by the exporters.
  virtual void Reserved1() {}
  // Slots 2 to 4.
  virtual void SetName(const std::wstring& name) = 0;
  virtual void SetId(uint64_t id) = 0;
  virtual void SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) = 0;
  // Slots 5, 6: codes as for IShapeTarget.
  virtual void SetLineWidth(float points) = 0;
  virtual void SetLineCap(int32_t cap) = 0;
  // Slot 7: not called.
  virtual void SetLineJoin(int32_t) {}
  // Slot 8.
  virtual void SetDashStyle(int32_t style) = 0;
  // Slot 9.
  virtual void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Slot 10: 0 to 65535.
  virtual void SetFillOpacity(uint32_t opacity) = 0;
  // Slot 11.
  virtual void SetLineColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Slots 12 to 17: the path in drawing units from the shape's corner.
  virtual void ClearPath() = 0;
  virtual void MoveTo(int32_t x, int32_t y) = 0;
  virtual void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) = 0;
  virtual void LineTo(int32_t x, int32_t y) = 0;
  virtual void ClosePath() = 0;
  virtual void EndPath() = 0;
  // Slots 18, 19.
  virtual ~ISheetShapeTarget() = default;
};

// Character properties of a text box run.
class ISheetRunProperties {
 public:
  // Slot 0.
  virtual void SetBold(uint8_t bold) = 0;
  // Slot 1: not called.
  virtual void Reserved1() {}
  // Slot 2: `kind` is always 0 here.
  virtual void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Slot 3: not called.
  virtual void Reserved3() {}
  // Slot 4.
  virtual void SetItalic(uint8_t italic) = 0;
  // Slots 5, 6: not called.
  virtual void Reserved5() {}
  virtual void Reserved6() {}
  // Slot 7.
  virtual void SetFontName(const std::wstring& name) = 0;
  // Slot 8: not called.
  virtual void Reserved8() {}
  // Slot 9: hundredths of a point.
  virtual void SetFontSize(int32_t hundredths) = 0;
  // Slot 10: only 1 (single) is passed.
  virtual void SetUnderline(int32_t kind) = 0;
  // Slots 11, 12.
  virtual ~ISheetRunProperties() = default;
};

class ISheetTextBoxRun {
 public:
  // Slot 0.
  virtual std::shared_ptr<ISheetRunProperties> NewRunProperties() = 0;
  // Slot 1: `flag` is always 1 here.
  virtual void AddText(const std::wstring& text, uint8_t flag) = 0;
  // Slots 2, 3.
  virtual ~ISheetTextBoxRun() = default;
};

class ISheetTextBoxTarget {
 public:
  // Slots 0 to 3.
  virtual void SetName(const std::wstring& name) = 0;
  virtual void SetId(uint64_t id) = 0;
  virtual void SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) = 0;
  virtual void SetBounds(const LayoutRect& bounds) = 0;
  // Slots 4, 5: not called by the exporters.
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  // Slot 6.
  virtual std::shared_ptr<ISheetTextBoxRun> NewRun() = 0;
  // Slots 7, 8.
  virtual ~ISheetTextBoxTarget() = default;
};

class ISheetWriter {
 public:
  // Slot 0.
  virtual void Begin(uint8_t hasColumns, uint8_t hasMergedRanges) = 0;
  // Slot 1: column from 0, width in points.
  virtual void SetColumnWidth(uint32_t column, double points) = 0;
  // Slot 2.
  virtual void UseDefaultColumnWidths() = 0;
  // Slot 3: 1-based, inclusive.
  virtual void Merge(uint64_t firstRow, uint64_t firstColumn, uint64_t lastRow, uint64_t lastColumn) = 0;
  // Slot 4.
  virtual void Finish() = 0;
  // Slot 5: the sheet row from 0; may answer nothing.
  virtual std::shared_ptr<ISheetRowWriter> OpenRow(uint64_t row) = 0;
  // Slots 6 to 8.
  virtual std::shared_ptr<ISheetPictureTarget> AddPicture() = 0;
  virtual std::shared_ptr<ISheetTextBoxTarget> AddTextBox() = 0;
  virtual std::shared_ptr<ISheetShapeTarget> AddShape() = 0;
  // Slot 9: after the rows of every page.
  virtual void EndRows() = 0;
  // Slots 10, 11.
  virtual ~ISheetWriter() = default;
};

class IWorkbookTarget {
 public:
  // Slot 0: the writer's own document end; the exporter never calls it.
  virtual void CloseWorkbook() = 0;
  // Slot 1.
  virtual std::shared_ptr<ISheetWriter> NewSheet() = 0;
  // Slot 2: the same object on every call.
  virtual std::shared_ptr<ICellStyleRegistry> GetStyleRegistry() = 0;
  // Slot 3: points in drawing units.
  virtual int32_t PointsToDrawingUnits(float points) = 0;
  // Slot 4: after every exported page.
  virtual void EndPage() = 0;
  // Slots 5, 6.
  virtual ~IWorkbookTarget() = default;
};
