#pragma once

// CHtmlPictureElement: a picture of the page, written as a JPEG file
// through the options' namer and an "img" in a positioned box.

#include <string>

#include "platform/pdf/base/pdfium_rect.h"
#include "writers/web/html/html_element.h"
#include "writers/web/html/html_page_options.h"

class CLayoutPage;
class CPageElement;

class CHtmlPictureElement final : public CHtmlElement {
 public:
  CHtmlPictureElement(CLayoutPage& page, const CPageElement& picture)
      : CHtmlElement(HtmlElementKind::kPicture, page), picture_(picture) {}
  void Update() override;
  // The picture file through the namer and an "img" in a positioned box;
  // nothing when no file was written (a file left empty is removed).
  void Write(std::wstring& out, const HtmlPageOptions& options) override;

 private:
  const CPageElement& picture_;
};
