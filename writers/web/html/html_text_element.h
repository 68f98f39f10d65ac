#pragma once

// CHtmlTextElement: a text paragraph of the page, written with its lines
// and words in the frame's rotation and direction.

#include <string>

#include "platform/pdf/base/pdfium_rect.h"
#include "writers/web/html/html_element.h"
#include "writers/web/html/html_page_options.h"

class CLayoutPage;
class CTextFrame;
class CTextParagraph;

class CHtmlTextElement final : public CHtmlElement {
 public:
  CHtmlTextElement(CLayoutPage& page, CTextParagraph& paragraph, const CTextFrame& frame)
      : CHtmlElement(HtmlElementKind::kText, page), paragraph_(paragraph), frame_(frame) {}
  // Each line of the paragraph becomes the union of its words, the
  // paragraph the union of its lines (all zero without members); the box
  // is the paragraph's.
  void Update() override;
  void Write(std::wstring& out, const HtmlPageOptions& options) override;

 private:
  CTextParagraph& paragraph_;
  const CTextFrame& frame_;
};
