#pragma once

// The document's resource factory (IPdfDocument slot 13): new objects made
// in the document for the host to place. Hosts call the operations by
// position, so the slot order is fixed. Operations without a comment are
// not implemented in this build (last error 0x80004001, null).
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_embedded_files.h"
#include "pdf_geometry.h"
#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfObjectFactory : public IPdfUnknown {
 public:
  virtual IPdfUnknown* CreateFormXObject(const PdfRect* box) = 0;                          // slot 5
  virtual IPdfUnknown* CreateWatermarkForm(const PdfRect* box, IPdfStream* settings) = 0;  // slot 6
  virtual IPdfUnknown* CreateBackgroundForm(const PdfRect* box, IPdfStream* settings) = 0; // slot 7
  virtual IPdfUnknown* CreateHeaderForm(const PdfRect* box, IPdfStream* settings) = 0;     // slot 8
  virtual IPdfUnknown* CreateBatesForm(const PdfRect* box, IPdfStream* settings) = 0;      // slot 9
  virtual IPdfUnknown* CreateFont() = 0;                                                   // slot 10
  virtual IPdfUnknown* CreateImage() = 0;                                                  // slot 11
  virtual IPdfUnknown* CreateAnnotationCreator() = 0;                                      // slot 12
  // Slot 13. A new empty file-specification dictionary, an indirect object
  // of the document; null without a document.
  virtual IPdfFileSpec* CreateFileSpec() = 0;
  virtual IPdfUnknown* CreateAction(uint32_t kind) = 0;                                    // slot 14
  virtual IPdfUnknown* CreateDefaultAppearance() = 0;                                      // slot 15
  virtual IPdfUnknown* CreateColorSpace(uint32_t family) = 0;                              // slot 16
  virtual IPdfUnknown* CreateTilingPattern(const PdfRect* box, uint32_t xStep, uint32_t yStep) = 0;  // slot 17
  virtual IPdfUnknown* CreateNumberFormat(IPdfWideString* label, float factor) = 0;        // slot 18
  virtual IPdfUnknown* CreateMeasure(IPdfWideString* ratio, IPdfUnknown* x, IPdfUnknown* y,
                                     IPdfUnknown* distance) = 0;                           // slot 19
};
