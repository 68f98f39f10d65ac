#pragma once

// CPdfAnnotationBorder: the border of an annotation as a property object's
// GetBorder hands it out: C, BS and BE of the handle it borrows.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_border.h"

class CAnnotHandle;
class CEngineDocument;

class CPdfAnnotationBorder final : public CPdfRefCounted<IPdfAnnotationBorder> {
 public:
  CPdfAnnotationBorder(CEngineDocument* document, CAnnotHandle* handle) : handle_(handle), document_(document) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  IPdfColor* GetColor() override;
  bool SetColor(IPdfColor* color) override;
  bool SetBorderStyle(IPdfBorderStyle* style) override;
  IPdfBorderStyle* GetBorderStyle() override;
  bool SetBorderEffect(IPdfBorderEffect* effect) override;
  IPdfBorderEffect* GetBorderEffect() override;

 private:
  ~CPdfAnnotationBorder() override = default;
  bool Enter() const;

  CAnnotHandle* handle_;
  CEngineDocument* document_;
};

// A new border object; null with 0x80131509 without a handle, 0x8007000e
// when it cannot be allocated.
IPdfAnnotationBorder* NewAnnotationBorder(CEngineDocument* document, CAnnotHandle* handle);
