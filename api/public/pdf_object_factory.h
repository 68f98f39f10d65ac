#pragma once

// The document's resource factory (IPdfDocument slot 13): new objects made
// in the document for the host to place. Hosts call the operations by
// position, so the slot order is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_action.h"
#include "pdf_embedded_files.h"
#include "pdf_geometry.h"
#include "pdf_measure.h"
#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfDefaultStyle;

class IPdfObjectFactory : public IPdfUnknown {
 public:
  // Slot 5. A new empty form XObject (an IPdfFormXObject) with the box;
  // null when there is no document. The last error is left as it was.
  virtual IPdfUnknown* CreateFormXObject(const PdfRect* box) = 0;
  // Slots 6 to 9. The same marked as a watermark, background, header or
  // Bates-number artefact (PieceInfo and an optional-content membership of
  // that name), with the settings stream's bytes, when there are any,
  // stored beside it; null when the settings stream fails or ends early.
  virtual IPdfUnknown* CreateWatermarkForm(const PdfRect* box, IPdfStream* settings) = 0;  // slot 6
  virtual IPdfUnknown* CreateBackgroundForm(const PdfRect* box, IPdfStream* settings) = 0; // slot 7
  virtual IPdfUnknown* CreateHeaderForm(const PdfRect* box, IPdfStream* settings) = 0;     // slot 8
  virtual IPdfUnknown* CreateBatesForm(const PdfRect* box, IPdfStream* settings) = 0;      // slot 9
  // Slot 10. The document's font list (an IPdfFont, pdf_font.h).
  virtual IPdfUnknown* CreateFont() = 0;
  // Slot 11. The document's image list (an IPdfImage, pdf_image.h).
  virtual IPdfUnknown* CreateImage() = 0;
  // Slot 12. The document's comment factory (an IPdfCommentFactory) for
  // new replies and review states; null with 0x80131509 without a document.
  virtual IPdfUnknown* CreateAnnotationCreator() = 0;
  // Slot 13. A new empty file-specification dictionary, an indirect object
  // of the document; null without a document.
  virtual IPdfFileSpec* CreateFileSpec() = 0;
  // Slot 14. A new action of `kind` (a PdfActionKind) with a placeholder:
  // GoTo D "a_destination", Launch F a file specification
  // "a_file_specification", URI "a_uri", Hide T
  // "the_fully_qualified_field_name", Named N NextPage, SubmitForm F the URL
  // "a_uri", ResetForm nothing, ImportData F "a_pdf_file_path", JavaScript
  // JS "java script". Null with 0x80131515 for a kind above 8, 0x8007000e
  // when nothing was made.
  virtual IPdfActionBase* CreateAction(uint32_t kind) = 0;
  // Slot 15. A new default appearance of its own (an IPdfDefaultAppearance,
  // pdf_default_appearance.h) with no font, size, colour or matrix; null
  // with 0x80131509 without a document.
  virtual IPdfUnknown* CreateDefaultAppearance() = 0;
  // Slot 16. The stock colour space (an IPdfColorSpace) of DeviceGray (1),
  // DeviceRGB (2), DeviceCMYK (3) or Pattern (11); null with 0x80131515
  // for another family.
  virtual IPdfUnknown* CreateColorSpace(uint32_t family) = 0;
  // Slot 17. A new coloured tiling pattern (PatternType 1, PaintType 1,
  // TilingType 2) with the box and steps, as the IPdfFormXObject of its
  // cell; null when there is no document. The last error is left as it was.
  virtual IPdfUnknown* CreateTilingPattern(const PdfRect* box, uint32_t xStep, uint32_t yStep) = 0;
  // Slot 18. A new number format {Type NumberFormat, U label, C factor}
  // attached to nothing (a null label is ""); null when it cannot be made,
  // the last error left as it was (0x8007000e when memory runs out).
  virtual IPdfNumberFormat* CreateNumberFormat(IPdfWideString* label, float factor) = 0;
  // Slot 19. A new measure {Type Measure, Subtype RL, R ratio} whose X, D and
  // A each hold a copy of the given number format; null with 0x80070057
  // when one of the three is not a number format of this library.
  virtual IPdfMeasure* CreateMeasure(IPdfWideString* ratio, IPdfUnknown* x, IPdfUnknown* distance,
                                     IPdfUnknown* area) = 0;
  // Slot 20. A new default style (pdf_default_style.h) with an empty DS
  // text; null with 0x80131509 when there is no document.
  virtual IPdfDefaultStyle* CreateDefaultStyle() = 0;
};
