#pragma once

// CPdfDestination: the library's immutable destination object, either
// explicit (a record read from a destination array) or named but
// unresolved (an all-zero record and the name). Beside it, the operations
// the public layer uses to read destinations from a document and write
// them back as destination arrays.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_destination.h"
#include "hostapi/base/private_ids.h"

class CEngineDocument;
class CPdfiumArray;
class CPdfiumObject;

class CPdfDestination final : public CPdfRefCounted<IPdfDestination> {
 public:
  // Takes a reference on `name` (may be null).
  CPdfDestination(const PdfDestinationInfo& info, IPdfByteString* name);

  // kPdfDestinationRecordId writes the record's address; false otherwise.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  IPdfByteString* GetName() override;
  uint32_t GetFitType() override;
  int64_t GetPage() override;
  float GetLeft() override;
  float GetTop() override;
  float GetRight() override;
  float GetBottom() override;
  float GetZoom() override;

 private:
  ~CPdfDestination() override;

  const PdfDestinationInfo info_;
  IPdfByteString* const name_;
};

// The record a destination array stands for in `document` (may be null:
// no page is then known). Fewer than two elements give an all-zero record.
PdfDestinationInfo ReadDestinationArray(const CPdfiumArray* array, CEngineDocument* document);
// A new explicit destination (one reference) for `array`; null when memory
// runs out.
IPdfDestination* GetDestination(const CPdfiumArray* array, CEngineDocument* document);
// The destination a PDF string or name stands for among the document's
// named destinations; unresolved names give a named destination. Null
// without a document or when memory runs out.
IPdfDestination* LookupNamedDestination(const CPdfiumObject* name, CEngineDocument* document);
// The record of any destination object: its own when it answers the
// private record id, else read through its slots; all zero for null.
PdfDestinationInfo ReadDestinationInfo(IPdfDestination* destination);
// The object to store for `destination`: a string for a named one, else
// an array [page, fit name, coordinates]. With `targetPageCount` of 0 or
// more, element 0 is the integer page index and the page must exist among
// that many; otherwise element 0 refers to the page's dictionary in
// `document`. Null when nothing can be built.
std::unique_ptr<CPdfiumObject> BuildDestinationObject(IPdfDestination* destination, CEngineDocument* document,
                                                      int targetPageCount = -1);
// The PDF name of a fit type; null for 0 and codes above 8.
const char* FitTypeName(uint32_t fitType);
