#pragma once

// The property object of an annotation (IPdfAnnotation slot 13): its
// rectangle, rotation, appearance and opacity, read and written on the
// annotation dictionary at each call. Slots 5 to 10, 12 and 13 clear the
// last error first and answer 0x80131509 without a handle; GetKind leaves
// it. The subtype's own operations start at slot 14. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_unknown.h"

class IPdfAnnotationAppearance;

// Which property class an object is.
enum PdfAnnotPropertiesKind : int32_t {
  kPdfPropertiesText = 0,
  kPdfPropertiesLink = 1,
  kPdfPropertiesFreeText = 2,
  kPdfPropertiesFreeTextCallout = 3,
  kPdfPropertiesFreeTextTypewriter = 4,
  kPdfPropertiesLine = 5,
  kPdfPropertiesSquareCircle = 6,
  kPdfPropertiesPolygon = 7,
  kPdfPropertiesPolyLine = 8,
  kPdfPropertiesTextMarkup = 9,
  kPdfPropertiesStamp = 10,
  kPdfPropertiesCaret = 11,
  kPdfPropertiesInk = 12,
  kPdfPropertiesFileAttachment = 13,
  kPdfPropertiesWatermark = 14,
  kPdfPropertiesTextField = 15,
  kPdfPropertiesCheckBox = 16,
  kPdfPropertiesRadioButton = 17,
  kPdfPropertiesComboBox = 18,
  kPdfPropertiesListBox = 19,
  kPdfPropertiesPushButton = 20,
  kPdfPropertiesSignature = 21,
  kPdfPropertiesPopup = 22,
  kPdfPropertiesRedact = 23,
  kPdfPropertiesOther = 24,
};

class IPdfAnnotationProperties : public IPdfUnknown {
 public:
  virtual uint32_t GetObjectNumber() = 0;  // slot 5
  // Slot 6. Rect, normalised (left <= right, bottom <= top).
  virtual PdfRect GetRect() = 0;
  // Slot 7. Writes Rect as given (no reordering); 0x80070057 for null.
  virtual bool SetRect(const PdfRect* rect) = 0;
  // Slots 8 and 9. Rotate (a widget's MK R), written unchanged.
  virtual int32_t GetRotation() = 0;
  virtual bool SetRotation(int32_t degrees) = 0;
  // Slot 10. The appearance object; not part of this build (0x80004001).
  virtual IPdfAnnotationAppearance* GetAppearance() = 0;
  virtual int32_t GetKind() = 0;  // slot 11: PdfAnnotPropertiesKind
  // Slots 12 and 13. CA, 1.0 when absent; written without a range test.
  virtual float GetOpacity() = 0;
  virtual bool SetOpacity(float opacity) = 0;
};
