#pragma once

// CPdfSignatureFieldLock: the lock of one signature field, over the
// field's record (shared) and the form model's engine document (not owned).

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_field.h"

class CEngineDocument;
class CFormFieldRecord;

class CPdfSignatureFieldLock final : public CPdfRefCounted<IPdfSignatureFieldLock> {
 public:
  CPdfSignatureFieldLock(std::shared_ptr<CFormFieldRecord> field, CEngineDocument* document)
      : field_(std::move(field)), document_(document) {}

  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int32_t GetAction() override;
  bool SetAction(int32_t action) override;
  IPdfWideStringList* GetFields() override;
  bool SetFields(IPdfWideStringList* fields) override;

 private:
  ~CPdfSignatureFieldLock() override = default;

  std::shared_ptr<CFormFieldRecord> field_;
  CEngineDocument* document_;
};
