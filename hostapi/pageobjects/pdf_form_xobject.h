#pragma once

// CPdfFormXObject: the library's IPdfFormXObject over one platform form of
// a document, through pdf/model's form handle. It destroys the form with
// itself only when it was handed one it owns.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_form_xobject.h"
#include "pdf/model/page_content_ref.h"

class CEngineDocument;
class CPdfiumForm;

class CPdfFormXObject final : public CPdfRefCounted<IPdfFormXObject> {
 public:
  CPdfFormXObject(CPdfiumForm* form, CEngineDocument* document, bool ownsForm);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  uint32_t GetObjectNumber() override;
  bool LoadFromBuffer(IPdfBuffer* buffer) override;
  IPdfBuffer* SaveToBuffer() override;
  IPdfContentBuilder* CreateContentBuilder() override;
  bool GenerateContent() override;
  PdfRect GetBBox() override;
  bool SetBBox(const PdfRect& box) override;
  PdfMatrix GetMatrix() override;
  bool SetMatrix(const PdfMatrix& matrix) override;
  float GetOpacity() override;
  bool SetOpacity(float alpha) override;
  IPdfPageObjectList* GetPageObjects() override;
  int32_t Reserved17() override { return 0; }
  IPdfStream* GetDocSettings() override;
  bool ParseContent() override;
  IPdfTextPage* GetTextPage() override;

 private:
  ~CPdfFormXObject() override;

  CPdfiumForm* form_;
  CEngineDocument* document_;
  bool ownsForm_;
  CPageContentRef handle_;
};

// A form XObject object over `form` (null for null); null with 0x8007000e.
IPdfFormXObject* CreateFormXObjectRef(CPdfiumForm* form, CEngineDocument* document, bool ownsForm);
// The platform form of a library form XObject object; null otherwise.
CPdfiumForm* GetEngineFormXObject(IPdfUnknown* form);
