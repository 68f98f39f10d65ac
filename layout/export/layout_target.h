#pragma once

// The writer side of page export. Every page-based writer (docx, Word 97,
// pptx, PowerPoint 97, Pages, HWPX) implements ILayoutTarget, one object
// per writer and document, which converts points into the writer's units
// and starts pages; ILayoutPage, the builder of one page, which holds the
// page's size and margins and creates its elements; and ILayoutGroup, a
// group of pictures, shapes and text lines that belong together.
//
// Writers are called by slot: each interface lists its operations in slot
// order with the slot number, and its destructor last. Objects are handed
// out and kept through shared pointers; every Add... slot may answer
// nothing.
//
// Calling order for one page: StartPage once; SetVertical at most once;
// the page setup (SetPageSize, IsVertical, the six margin and distance
// setters, then getters and setters of the margin fitting) before the
// first Add...; then the Add... calls in export order, each element filled
// completely before the next Add... (a group through its own slots 6 to 8,
// closed with Finish). Conversions may be called at any time and have no
// side effects.

#include <cstdint>
#include <memory>

class IBoxTarget;
class IPictureTarget;
class IShapeTarget;
class ITableTarget;
class ITextFrameTarget;
class ITextLineTarget;
class IWordRunTarget;

// An integer rectangle in writer units: x1 = left, y1 = the device
// "bottom" (the upper edge on the page image), x2 = right, y2 = the device
// "top" (the lower edge). A line segment uses the same four values as two
// end points.
struct LayoutRect {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  bool operator==(const LayoutRect& other) const = default;
};

// A page size in writer units.
struct LayoutPageSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const LayoutPageSize& other) const = default;
};

// Writer kinds (ILayoutTarget::GetKind).
enum LayoutTargetKind : uint32_t {
  kLayoutTargetDocx = 0,
  kLayoutTargetWord97 = 1,
  kLayoutTargetPptx = 2,
  kLayoutTargetPowerPoint97 = 3,
  kLayoutTargetPages = 4,
  kLayoutTargetHwpx = 8,
};

// Whether a writer kind is a Word document (.docx or Word 97), whose
// paragraphs Word and LibreOffice print alike.
inline bool IsWordDocumentKind(uint32_t kind) { return kind == kLayoutTargetDocx || kind == kLayoutTargetWord97; }

// Layout families (ILayoutTarget::GetLayoutFamily): how text is fitted.
enum LayoutFamily : uint32_t {
  kLayoutFamilyHwpx = 0,
  kLayoutFamilyWordProcessing = 1,
  kLayoutFamilyPresentation = 2,
  kLayoutFamilyPages = 3,
};

class ILayoutPage;

class ILayoutTarget {
 public:
  // Slot 0: the builder of a new page; null ends the export of the page.
  virtual std::shared_ptr<ILayoutPage> StartPage() = 0;
  // Slot 1: positions and sizes on both axes, in writer units.
  virtual int32_t PointsToUnits(float points) = 0;
  // Slot 2: a font size in font-size units.
  virtual int32_t FontSizeToUnits(float points) = 0;
  // Slot 3: a colour or alpha component 0..255 in the writer's scale.
  virtual uint32_t ColorComponent(int32_t component) = 0;
  // Slot 4: a distance inside text in text-spacing units.
  virtual int32_t PointsToTextUnits(float points) = 0;
  // Slot 5: text-spacing units per point.
  virtual float TextUnitsPerPoint() = 0;
  // Slot 6: writer units per point.
  virtual float UnitsPerPoint() = 0;
  // Slot 7: LayoutFamily.
  virtual uint32_t GetLayoutFamily() = 0;
  // Slot 8: LayoutTargetKind.
  virtual uint32_t GetKind() = 0;
  // Slots 9, 10: the page size limits in writer units.
  virtual int32_t GetMaxPageSize() = 0;
  virtual int32_t GetMinPageSize() = 0;
  // Slots 11, 12.
  virtual ~ILayoutTarget() = default;
};

class ILayoutGroup;

class ILayoutPage {
 public:
  // Slots 0 to 7: what was set last.
  virtual LayoutPageSize GetPageSize() = 0;
  virtual int32_t GetLeftMargin() = 0;
  virtual int32_t GetTopMargin() = 0;
  virtual int32_t GetRightMargin() = 0;
  virtual int32_t GetBottomMargin() = 0;
  virtual int32_t GetHeaderDistance() = 0;
  virtual int32_t GetFooterDistance() = 0;
  // The page holds vertical text.
  virtual uint8_t IsVertical() = 0;
  // Slots 8 to 15; a builder may ignore a setter, so callers read values
  // back through the getters.
  virtual void SetPageSize(const LayoutPageSize& size) = 0;
  virtual void SetLeftMargin(int32_t value) = 0;
  virtual void SetTopMargin(int32_t value) = 0;
  virtual void SetRightMargin(int32_t value) = 0;
  virtual void SetBottomMargin(int32_t value) = 0;
  virtual void SetHeaderDistance(int32_t value) = 0;
  virtual void SetFooterDistance(int32_t value) = 0;
  virtual void SetVertical(uint8_t vertical) = 0;
  // Slots 16 to 22: the page's elements; each may answer nothing.
  virtual std::shared_ptr<ITextLineTarget> AddTextLine() = 0;
  virtual std::shared_ptr<IPictureTarget> AddPicture() = 0;
  virtual std::shared_ptr<IShapeTarget> AddShape() = 0;
  virtual std::shared_ptr<ILayoutGroup> AddGroup() = 0;
  virtual std::shared_ptr<ITextFrameTarget> AddTextFrame() = 0;
  virtual std::shared_ptr<ITableTarget> AddTable() = 0;
  virtual std::shared_ptr<IWordRunTarget> AddWordRun() = 0;
  // Slots 23, 24.
  virtual ~ILayoutPage() = default;
};

class ILayoutGroup {
 public:
  // Slot 0: the group's rectangle in writer units.
  virtual void SetBounds(const LayoutRect& bounds) = 0;
  // Slot 1.
  virtual LayoutRect GetBounds() = 0;
  // Slots 2, 3: the stacking order; lower values are drawn first.
  virtual int32_t GetZOrder() = 0;
  virtual void SetZOrder(int32_t zOrder) = 0;
  // Slot 4: no operation.
  virtual void Reserved4() {}
  // Slot 5: answers nothing.
  virtual std::shared_ptr<void> Reserved5() { return nullptr; }
  // Slots 6 to 8: elements of the group, of the classes the page builder
  // hands out; each may answer nothing.
  virtual std::shared_ptr<ITextLineTarget> AddTextLine() = 0;
  virtual std::shared_ptr<IShapeTarget> AddShape() = 0;
  virtual std::shared_ptr<IPictureTarget> AddPicture() = 0;
  // Slot 9: called once after all children were added.
  virtual void Finish() = 0;
  // Slots 10, 11.
  virtual ~ILayoutGroup() = default;
};
