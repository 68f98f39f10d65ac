#pragma once

// Destinations: a view of a document (a page, a fit type and the
// coordinates the fit type uses) or a name that the document resolves
// through its named destinations. The library hands them out when it reads
// a destination and takes any object implementing IPdfDestination when one
// is written. Hosts call the operations by position, so the slot order is
// fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_string.h"
#include "pdf_unknown.h"

// The view kind; the comment gives the name written into the array and the
// coordinates that follow it.
enum PdfFitType : uint32_t {
  kPdfFitUnknown = 0,  // unknown or not set
  kPdfFitXYZ = 1,      // "XYZ": left, top, zoom
  kPdfFitPage = 2,     // "Fit"
  kPdfFitH = 3,        // "FitH": top
  kPdfFitV = 4,        // "FitV": left
  kPdfFitR = 5,        // "FitR": left, bottom, right, top
  kPdfFitB = 6,        // "FitB"
  kPdfFitBH = 7,       // "FitBH": top
  kPdfFitBV = 8,       // "FitBV": left
};

// The record a destination carries. Fields the fit type does not use are 0.
struct PdfDestinationInfo {
  uint32_t fitType;  // PdfFitType
  int64_t page;      // 1-based page number; 0 when no page is known
  float left;
  float top;
  float right;
  float bottom;
  float zoom;  // as stored in the array, 0 when absent
};

// Slots 5 to 12 clear the last error and set no other code.
class IPdfDestination : public IPdfUnknown {
 public:
  // Slot 5. The destination's name with a reference added, or null for an
  // explicit destination.
  virtual IPdfByteString* GetName() = 0;
  // Slot 6. A PdfFitType.
  virtual uint32_t GetFitType() = 0;
  // Slot 7. The 1-based page number, 0 when unknown.
  virtual int64_t GetPage() = 0;
  virtual float GetLeft() = 0;    // slot 8
  virtual float GetTop() = 0;     // slot 9
  virtual float GetRight() = 0;   // slot 10
  virtual float GetBottom() = 0;  // slot 11
  virtual float GetZoom() = 0;    // slot 12
};
