#pragma once

// CPageObjectCore: what every public page object holds and does whatever
// its kind: the engine object (owned or not), the engine document and,
// for image objects, the list the object belongs to. The five classes and
// their secondary interfaces call it for the slots they share.

#include <cstdint>

#include "api/public/pdf_buffer.h"
#include "api/public/pdf_geometry.h"
#include "api/public/pdf_page_object.h"
#include "api/public/pdf_unknown.h"

class CEngineDocument;
class CPdfiumPageObject;
class CPdfiumPageObjects;
class IPdfPageObjectMain;

class CPageObjectCore {
 public:
  CPageObjectCore(CEngineDocument* document, CPdfiumPageObject* object, CPdfiumPageObjects* list, bool owned)
      : document_(document), object_(object), list_(list), owned_(owned) {}
  // Destroys the engine object when the wrapper owns it.
  ~CPageObjectCore();
  CPageObjectCore(const CPageObjectCore&) = delete;
  CPageObjectCore& operator=(const CPageObjectCore&) = delete;

  CEngineDocument* GetDocument() const { return document_; }
  CPdfiumPageObject* GetObject() const { return object_; }
  CPdfiumPageObjects* GetList() const { return list_; }

  // The private ids, in the order tested; a null `out` answers true
  // without writing.
  bool Query(const PdfInterfaceId& id, void** out);

  IPdfBuffer* SaveToBuffer();
  bool IsSame(IPdfUnknown* other) const;
  IPdfPageObjectMain* Clone();
  bool CopyGraphicStates(IPdfUnknown* other);
  bool SetArtifactMarks(IPdfUnknown* marks);
  PdfRect GetBBox() const;
  PdfIntRect GetDeviceBox(const PdfMatrix* matrix) const;
  bool RecalcBBox();
  bool Transform(const PdfMatrix& matrix);
  PdfMatrix GetMatrix() const;

 private:
  CEngineDocument* document_;
  CPdfiumPageObject* object_;
  CPdfiumPageObjects* list_;
  bool owned_;
};
