#pragma once

// CRuledBox: a box that the page's vector graphics outline, as the
// ruled-box search finds it: a rectangle drawn by one path (CPathBox),
// closed by four rulings (CRulingBox), or a double frame of two nearly
// equal boxes, one inside the other (CNestedBox). The cell text isolation
// treats each box as a cell and keeps the text it found inside in `cells`.
//
// Boxes live for one run of the ruled-table stage and are shared by the
// box list and the double frames that hold them.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/model/path_element.h"
#include "layout/model/text_frame.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumColor;

enum RuledBoxKind : uint32_t {
  kPathBox = 0,
  kRulingBox = 1,
  kNestedBox = 2,
};

// Text of one frame found inside a box: the top-level frame it came from
// (not owned) and the frame it is laid out in.
struct RuledCell {
  CTextFrame* source = nullptr;
  std::shared_ptr<CTextFrame> frame;
};

class CRuledBox {
 public:
  virtual ~CRuledBox();

  // The path elements that draw the box; empty when a part is missing.
  virtual std::vector<std::shared_ptr<CPathElement>> GetSources() const = 0;
  // The border's thickness in page units.
  virtual float GetBorderWidth() const = 0;
  // The border's colour (owned by a path object's colour state); null
  // when there is none.
  virtual const CPdfiumColor* GetBorderColor() const = 0;
  // The fill colour; null when the box is not filled.
  virtual const CPdfiumColor* GetFillColor() const = 0;
  // The fill opacity, 0 to 255.
  virtual uint32_t GetFillAlpha() const = 0;
  // True when no ruling runs on past the box by 1.0 or more.
  virtual bool IsTightFrame() const = 0;
  // The largest drawing order number among the box's paths.
  virtual uint64_t GetTopOrder() const = 0;

  RuledBoxKind GetKind() const { return kind_; }

  CPdfiumRect rect;
  // Filled by the cell text isolation.
  std::vector<RuledCell> cells;
  // True when some part of the border is not a plain rectangle path.
  bool nonPlainBorder = false;

 protected:
  explicit CRuledBox(RuledBoxKind kind) : kind_(kind) {}
  CRuledBox(const CRuledBox&) = delete;
  CRuledBox& operator=(const CRuledBox&) = delete;

 private:
  RuledBoxKind kind_;
};

using CRuledBoxList = std::vector<std::shared_ptr<CRuledBox>>;

// The area of a rectangle, normalised first.
float RuledArea(const CPdfiumRect& rect);
