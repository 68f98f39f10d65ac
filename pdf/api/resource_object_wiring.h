#pragma once

// The document's hooks into the page-object layer for the objects its
// factory, resource lists, bookmarks and pages hand out: font, image, form
// XObject, colour-space and colour objects, and the region-visit step.
// pdf/watermark sits above pdf/api, so these objects cannot be made here:
// the top of the stack (lib/) fills this table once, before the first
// document is loaded. A hook left empty makes the operations that need it
// answer null with 0x80004001 without changing the document.

#include <cstdint>

#include "api/public/pdf_color.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_font_match.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_geometry.h"

class CEngineDocument;
class CPdfiumFont;
class CPdfiumForm;
class CPdfiumStream;
class IPdfDocument;
class IPdfImageXObject;
class IPdfPage;
struct FontMatchRun;

struct ResourceObjectWiring {
  // A font object over `font`; `ownsReference` when it gives back a
  // font-cache reference the caller took.
  IPdfFontObject* (*createFontObject)(CEngineDocument* document, CPdfiumFont* font, bool ownsReference) = nullptr;
  // An image XObject object over an image stream of the document; `added`
  // for one the image list has just added. The stream stays the
  // document's in both cases.
  IPdfImageXObject* (*createImageXObject)(CEngineDocument* document, CPdfiumStream* image, bool added) = nullptr;
  // A form XObject object over a form the document's resource cache keeps.
  IPdfFormXObject* (*createFormXObject)(CPdfiumForm* form, CEngineDocument* document) = nullptr;
  // The platform form behind a form XObject object of the library; null
  // for anything else.
  CPdfiumForm* (*getEngineFormXObject)(IPdfUnknown* form) = nullptr;
  // The stock colour space of a family, as an object.
  IPdfColorSpace* (*createStockColorSpace)(uint32_t family) = nullptr;
  // A new DeviceRGB colour of its own with three components from 0 to 1.
  IPdfColor* (*createRgbColor)(const float rgb[3]) = nullptr;
  // The red, green and blue of any colour (a library colour's or a
  // host's), each 0 to 1; false when it has none.
  bool (*readRgbColor)(IPdfColor* color, float rgb[3]) = nullptr;
  // Page slot 48: an edit step whose Redo hands the page objects lying in
  // `region` to the host's visitor (null: nothing to visit) and whose Undo
  // restores the page's objects.
  IPdfEditStep* (*createRegionVisitStep)(IPdfPage* page, const PdfRect& region, IPdfUnknown* visitor) = nullptr;
  // Document slot 21: a new page-content form of the document (null with
  // the last error set when it cannot be made).
  IPdfUnknown* (*createPageContentForm)(IPdfDocument* document) = nullptr;
  // A list item of a font match over `run`, which `owner` keeps (the item
  // takes a reference on it).
  IPdfFontMatch* (*createFontMatchEntry)(CEngineDocument* document, IPdfUnknown* owner,
                                         const FontMatchRun* run) = nullptr;
};

void SetResourceObjectWiring(const ResourceObjectWiring& wiring);
const ResourceObjectWiring& GetResourceObjectWiring();
