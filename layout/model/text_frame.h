#pragma once

// CTextFrame: a frame of text on the page (kind 0): before layout the raw
// lines the text page builder made; after it bands of columns of
// paragraphs in reading order, plus floating lines held besides the
// bands. The frame's direction (0 to 3; 4 or more for none) and its
// vertical flag give its rotation and the matrix into its upright layout
// space, in which y grows downwards.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/model/page_element.h"
#include "layout/model/text_band.h"
#include "platform/pdf/base/pdfium_matrix.h"

class CLayoutPage;

class CTextFrame : public CPageElement {
 public:
  // Direction value of a frame without one.
  static constexpr uint32_t kNoDirection = 4;

  CTextFrame() : CPageElement(LayoutItemKind::kTextFrame) {}
  ~CTextFrame() override;

  // The rotation in degrees: for a horizontal frame 90 x direction, for a
  // vertical one 270, 0, 90, 180 for directions 0 to 3; 0 without a
  // direction.
  virtual int32_t GetRotation() const;

  // True when the direction is below 4.
  bool HasDirection() const { return direction < kNoDirection; }
  // The matrix from page space into the frame's upright layout space
  // (BuildRotationMatrix of the rotation over the page box); the identity
  // without a direction.
  CPdfiumMatrix GetRotationMatrix(const CLayoutPage& page) const;
  // The union of the bands' rectangles and the floating lines' rectangles,
  // over whichever of the two has members; all zero when both are empty.
  // The members' rectangles are used as they stand.
  CPdfiumRect ComputeBounds() const;

  // Raw lines of the text page builder.
  CTextLineList rawLines;
  // 0 to 3 a reading direction; kNoDirection or more none.
  uint32_t direction = 0;
  // Bands in reading order.
  CTextBandVector bands;
  // Lines held besides the bands.
  std::vector<std::unique_ptr<CTextColumn>> floatingLines;
  // The text runs vertically.
  bool vertical = false;
  // Set on the frame that is exported as a whole text frame.
  bool mainFrame = false;
  // The drawing layer the text came from: 0 the page's content, 1 on the
  // annotation appearances.
  int32_t layer = 0;
};
