#pragma once

// CTextColumn: one column of a band (kind 2), or a floating line of a
// frame: its paragraphs, and the fill and border a ruled box gives it.

#include <cstdint>
#include <list>
#include <memory>
#include <optional>

#include "layout/model/page_element.h"
#include "layout/model/text_paragraph.h"
#include "platform/pdf/page/pdfium_color.h"

using CTextParagraphList = std::list<std::unique_ptr<CTextParagraph>>;

class CTextColumn : public CPageElement {
 public:
  CTextColumn() : CPageElement(LayoutItemKind::kTextColumn) {}
  ~CTextColumn() override;

  // Recomputes the rectangles from the words up: each line of each
  // paragraph becomes the union of its words, each paragraph the union of
  // its lines, the column the union of its paragraphs; a rectangle with
  // nothing to unite becomes all zero.
  void UpdateBounds();

  CTextParagraphList paragraphs;
  // Fill and border of a framing box; none by default.
  std::optional<CPdfiumColor> fillColor;
  std::optional<CPdfiumColor> borderColor;
  // Fill opacity 0 to 255.
  uint32_t fillAlpha = 255;
  // Border width in device units.
  float borderWidth = 0.0f;
  // -1 when made; the element filter's tagging writes the cluster number.
  int32_t clusterNumber = -1;
};
