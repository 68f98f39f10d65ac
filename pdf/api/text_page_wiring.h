#pragma once

// The hooks through which pages and form XObjects make their text pages.
// The text page model (textedit/) sits above pdf/api and pdf/watermark,
// so the top of the stack (lib/) fills this table once, before the first
// document is loaded. A hook left empty makes its slot answer null with
// 0x80004001.

#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_geometry.h"

class CEngineDocument;
class CPdfiumForm;
class CPdfiumPage;
class IPdfPage;
class IPdfPageContentForm;
class IPdfPageTextFinder;
class IPdfProgress;
class IPdfRegionVisitor;
class IPdfTextPage;

struct TextPageWiring {
  // Page slot 30: the text page of a page whose content is parsed.
  IPdfTextPage* (*createTextPage)(CEngineDocument* document, CPdfiumPage* page) = nullptr;
  // Form XObject slot 20: the text page of the form's content.
  IPdfTextPage* (*createFormTextPage)(CEngineDocument* document, CPdfiumForm* form) = nullptr;
  // Page slot 47: the applied edit step of a text area placed on a page
  // whose content is parsed, and through *textPage the area's text page;
  // null (the page unchanged) when the change fails.
  IPdfEditStep* (*placeTextArea)(IPdfPage* page, CEngineDocument* document, CPdfiumPage* platformPage,
                                 const PdfRect& area, IPdfPageContentForm* source, IPdfRegionVisitor* iterator,
                                 IPdfProgress* progress, IPdfTextPage** textPage) = nullptr;
  // Page slot 46: the page text finder of a live page.
  IPdfPageTextFinder* (*createPageTextFinder)(IPdfPage* page) = nullptr;
};

void SetTextPageWiring(const TextPageWiring& wiring);
const TextPageWiring& GetTextPageWiring();
