#pragma once

// CXlsxTextBox: free text of a sheet, a shape ("xdr:sp") with a text body
// in its own anchor: no fill, a rectangle of the box's size, a body that
// grows with its text and does not wrap, and one paragraph whose runs are
// the shared DrawingML runs (CDmlTextRun) declaring "en-US" and "zh-CN".

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/sheet_targets.h"
#include "writers/xlsx/xlsx_anchored_object.h"

namespace dml {
class CNonVisualDrawingProps;
class CXdrShape;
}  // namespace dml

class CXlsxTextBox : public ISheetTextBoxTarget, protected CXlsxAnchoredObject {
 public:
  CXlsxTextBox(std::shared_ptr<dml::CXdrAnchor> anchor, std::shared_ptr<CXlsxDrawingPart> drawing);

  // Slot 0: "name".
  void SetName(const std::wstring& name) override;
  // Slot 1: "id", then a new empty "xdr:cNvSpPr" after "xdr:cNvPr".
  void SetId(uint64_t id) override;
  // Slot 2: the anchor cell and the offsets into it (EMU).
  void SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) override;
  // Slot 3: the size in "xdr:ext", a new transform, the rectangle
  // geometry and no fill.
  void SetBounds(const LayoutRect& bounds) override;
  // Slot 6: a further run in the body's first paragraph; null without it.
  std::shared_ptr<ISheetTextBoxRun> NewRun() override;

  // The stored rectangle: a text box keeps none, so four zeros.
  LayoutRect GetRect() const { return rect_; }
  // A clipped, wrapping, top-anchored body and a new paragraph holding
  // one run of `text`.
  void SetText(const std::wstring& text);

 private:
  LayoutRect rect_;
  std::shared_ptr<dml::CXdrShape> shape_;
  std::shared_ptr<dml::CNonVisualDrawingProps> properties_;
};
