#pragma once

// CHtmlTableElement: a table of the page, written as an HTML table in a
// positioned box at the grid's outer rectangle.

#include <string>

#include "platform/pdf/base/pdfium_rect.h"
#include "writers/web/html/html_element.h"
#include "writers/web/html/html_page_options.h"

class CLayoutPage;
class CTableGrid;

class CHtmlTableElement final : public CHtmlElement {
 public:
  CHtmlTableElement(CLayoutPage& page, const CTableGrid& table)
      : CHtmlElement(HtmlElementKind::kTable, page), table_(table) {}
  // The grid's outer box; the largest order number of its cells' frames.
  void Update() override;
  void Write(std::wstring& out, const HtmlPageOptions& options) override;

 private:
  const CTableGrid& table_;
};

// The outer rectangle of a grid with at least two edges each way; zero
// otherwise.
CPdfiumRect HtmlTableRect(const CTableGrid& table);
