#pragma once

// CHtmlElement: a box of one page that the HTML page builder writes (a
// picture, CHtmlPictureElement; a table, CHtmlTableElement; a text
// paragraph, CHtmlTextElement), with its box on the displayed page and its
// reading-order number.

#include <cstdint>
#include <string>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "writers/web/html/html_page_options.h"

class CLayoutPage;

enum class HtmlElementKind : int32_t { kText = 0, kTable = 1, kPicture = 2 };

class CHtmlElement {
 public:
  CHtmlElement(HtmlElementKind kind, CLayoutPage& page) : kind_(kind), page_(page) {}
  virtual ~CHtmlElement() = default;
  // Recomputes the box and the order number from the source.
  virtual void Update() = 0;
  virtual void Write(std::wstring& out, const HtmlPageOptions& options) = 0;

  HtmlElementKind Kind() const { return kind_; }
  // The box on the displayed page (points, y down: bottom is the top edge).
  CPdfiumRect box;
  uint64_t order = 0;

 protected:
  HtmlElementKind kind_;
  CLayoutPage& page_;
};

// The positioned box (at the rectangle's corner through `matrix`) around
// the options' content; the content alone in inline mode.
void HtmlPositionedBox(std::wstring& out, const CPdfiumMatrix& matrix, const HtmlPageOptions& options,
                       const CPdfiumRect& rect);
