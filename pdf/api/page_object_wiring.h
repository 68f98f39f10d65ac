#pragma once

// The page's hooks into the page-object layer. pdf/watermark sits above
// pdf/api, so the page cannot make its page-object list itself: the top of
// the stack (lib/) fills this table once, before the first document is
// loaded. A hook left empty makes its page slot answer null with
// 0x80004001.

#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_page_object_list.h"

class CEngineDocument;
class CEnginePage;
class IPdfDefaultStyle;
class IPdfPageWidgets;
class CPageAnnotList;
class CPdfiumPageObjects;
class IPdfForm;
class IPdfObjectCollection;
class IPdfPageAnnotations;

struct PageObjectWiring {
  // Page slot 25: the list over the page's parsed objects.
  IPdfPageObjectList* (*createPageObjectList)(CEngineDocument* document, CPdfiumPageObjects* list) = nullptr;
  // The renderer's slot 11: the platform objects behind a page-object list.
  CPdfiumPageObjects* (*getEnginePageObjectList)(IPdfUnknown* list) = nullptr;
  // Page slot 23: a content builder over the page's parsed objects.
  IPdfContentBuilder* (*createContentBuilder)(CEngineDocument* document, CPdfiumPageObjects* holder) = nullptr;
  // Page slot 26: every annotation of the page as a public object.
  IPdfObjectCollection* (*createPageAnnotationCollection)(CEngineDocument* document, CPageAnnotList* list) = nullptr;
  // Page slot 27: the host's view of the page's annotation list.
  IPdfPageAnnotations* (*createPageAnnotations)(CEngineDocument* document, CPageAnnotList* list) = nullptr;
  // Page slot 28: the page's links.
  IPdfObjectCollection* (*createPageLinks)(CEngineDocument* document, CPageAnnotList* list) = nullptr;
  // Object factory slot 12: the document's comment factory.
  IPdfUnknown* (*createCommentFactory)(CEngineDocument* document) = nullptr;
  // Object factory slot 15: a new default appearance of its own (no font,
  // size, colour or matrix yet).
  IPdfUnknown* (*createDefaultAppearance)() = nullptr;
  // Document slot 15: the document's interactive form.
  IPdfForm* (*createForm)(CEngineDocument* document) = nullptr;
  // Page slot 29: the page's form widgets.
  IPdfPageWidgets* (*createPageWidgets)(CEngineDocument* document, CEnginePage* page) = nullptr;
  // Object factory slot 20: a new empty default style.
  IPdfDefaultStyle* (*createDefaultStyle)(CEngineDocument* document) = nullptr;
  // Page slot 31: the page's text as the platform extracts it; null when
  // it does not load.
  IPdfUnknown* (*createTextExtractionPage)(CEnginePage* page) = nullptr;
};

void SetPageObjectWiring(const PageObjectWiring& wiring);
const PageObjectWiring& GetPageObjectWiring();
