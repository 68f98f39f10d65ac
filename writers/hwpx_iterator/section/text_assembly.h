#pragma once

// Text assembly: the text lines, text blocks and texts of a page become
// paragraphs (one per text line), runs (one per text, with one space run
// for a visible gap), line segments and the page's plain text, or text
// boxes: an anchored hp:rect whose hp:drawText holds the same paragraphs.
// Once a page has a text box, its later text items become text boxes too.

#include <cstdint>
#include <string>

#include "writers/hwpx_iterator/section/section_builder.h"

namespace hwpx_iterator {

class CHwpxShapeObject;

// The working record of one line.
struct HwpxLineSegRecord {
  std::wstring text;
  HwpxLineSeg seg;
  std::shared_ptr<CIteratorLink> attachment;
  PageRect rect;
  uint64_t objectCount = 0;
  PageMatrix transform = kIdentityPageMatrix;
  int64_t accumulatedWidth = 0;
  int32_t spaceWidth = 0;
};

// Fills `record` from `element` (all zero without one).
void MakeLineSeg(const CIteratorElement* element, HwpxLineSegRecord* record);

// Degrees (0 to 359) of a text's matrix; a text line or block answers its
// last child's; everything else 0.
int32_t GetItemRotationAngle(const CIteratorElement* item);
void SetContextRotation(CHwpxBuildContext& context);

// Left, top, right, bottom in HWPUNIT.
void BoxToHwpUnit(const PageRect& box, int32_t out[4]);

// Whether the context's item becomes a text box.
bool UseTextBox(const CHwpxBuildContext& context);

// Handles a text, text line or text block; true when it was handled.
bool BuildTextItem(HwpxBuilderState& state, CHwpxParaList& list, CHwpxSectionBuilder& builder,
                   CHwpxBuildContext& context, CHwpxPageState& page);
void BuildFlowText(HwpxBuilderState& state, CHwpxParaList& list, CHwpxSectionBuilder& builder,
                   CHwpxBuildContext& context, CHwpxPageState& page);
bool BuildTextBox(HwpxBuilderState& state, CHwpxParaList& list, CHwpxSectionBuilder& builder,
                  CHwpxBuildContext& context, CHwpxPageState& page);

// One space run when the gap between the previous text and the current one
// is at least a space wide; answers 1 then, else 0. `spaceWidth` gets the
// current text's space width.
int32_t InsertGapSpaces(CHwpxParagraph& paragraph, CHwpxSectionBuilder& builder, const CHwpxBuildContext& context,
                        CHwpxPageState& page, int32_t* spaceWidth);
// The character property of a text, or of a text line's last text; 0 else.
int64_t GetRunCharPrId(CHwpxSectionBuilder& builder, const CIteratorElement* item);

// Places a shape at `rect` (points) on the paper, with `rotation` degrees
// and at least `minWidth` HWPUNIT wide.
void SetShapePlacement(CHwpxShapeObject& shape, const PageRect& rect, int32_t rotation, int32_t minWidth);

}  // namespace hwpx_iterator
