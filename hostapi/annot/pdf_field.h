#pragma once

// CPdfField: what the seven field classes share: the reference count, the
// form model (not owned) and a shared reference to the engine field
// record, and the operations of IPdfField over the record. Each kind's
// class derives from it with its interface and type code.

#include <cstdint>
#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_field.h"

class CFormFieldRecord;
class CFormModel;

// The operations shared by every kind, with the record they act on.
class CPdfFieldCore {
 public:
  CPdfFieldCore(CFormModel* model, std::shared_ptr<CFormFieldRecord> field)
      : model_(model), field_(std::move(field)) {}

  CFormModel* Model() const { return model_; }
  CFormFieldRecord* Field() const { return field_.get(); }
  const std::shared_ptr<CFormFieldRecord>& SharedField() const { return field_; }

  uint32_t GetObjectNumber() const;
  IPdfWideString* GetFullName() const;
  IPdfWideString* GetAlternateName() const;
  bool SetAlternateName(IPdfWideString* text) const;
  IPdfWideString* GetMappingName() const;
  bool SetMappingName(IPdfWideString* text) const;
  // A flag bit read and written for IPdfField's pairs (0x80131509 without
  // a field); `inverted` reads true when the bit is clear.
  bool ReadFlag(uint32_t mask, bool inverted) const;
  bool WriteFlag(uint32_t mask, bool inverted, bool value) const;
  // The same for a kind's own pairs (0x80004003 without form or field).
  bool ReadKindFlag(uint32_t mask, bool inverted) const;
  bool WriteKindFlag(uint32_t mask, bool inverted, bool value) const;
  IPdfAction* GetAdditionalActions() const;
  IPdfFieldControlList* GetControls() const;
  bool Reset() const;
  IPdfWideString* GetValue(bool isDefault) const;
  bool SetValue(IPdfWideString* text, bool isDefault) const;
  // True when both the form model and the field are there; otherwise
  // 0x80004003.
  bool HasFormAndField() const;

 private:
  CFormModel* model_;
  std::shared_ptr<CFormFieldRecord> field_;
};

template <class Interface, int32_t Code>
class CPdfField : public CPdfRefCounted<Interface> {
 public:
  CPdfField(CFormModel* model, std::shared_ptr<CFormFieldRecord> field) : core_(model, std::move(field)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  uint32_t GetObjectNumber() override { return core_.GetObjectNumber(); }
  IPdfWideString* GetFullName() override { return core_.GetFullName(); }
  IPdfWideString* GetAlternateName() override { return core_.GetAlternateName(); }
  bool SetAlternateName(IPdfWideString* text) override { return core_.SetAlternateName(text); }
  IPdfWideString* GetMappingName() override { return core_.GetMappingName(); }
  bool SetMappingName(IPdfWideString* text) override { return core_.SetMappingName(text); }
  bool IsReadOnly() override { return core_.ReadFlag(0x1, false); }
  bool SetReadOnly(bool value) override { return core_.WriteFlag(0x1, false, value); }
  bool IsRequired() override { return core_.ReadFlag(0x2, false); }
  bool SetRequired(bool value) override { return core_.WriteFlag(0x2, false, value); }
  bool IsExportable() override { return core_.ReadFlag(0x4, true); }
  bool SetExportable(bool value) override { return core_.WriteFlag(0x4, true, value); }
  IPdfAction* GetAdditionalActions() override { return core_.GetAdditionalActions(); }
  int32_t GetFieldType() override { return Code; }
  IPdfFieldControlList* GetControls() override { return core_.GetControls(); }
  bool Reset() override { return core_.Reset(); }
  IPdfWideString* GetDefaultValue() override { return core_.GetValue(true); }
  bool SetDefaultValue(IPdfWideString* text) override { return core_.SetValue(text, true); }
  IPdfWideString* GetValue() override { return core_.GetValue(false); }
  bool SetValue(IPdfWideString* text) override { return core_.SetValue(text, false); }
  IPdfField* Clone() override;

 protected:
  ~CPdfField() override = default;
  const CPdfFieldCore& Core() const { return core_; }

 private:
  CPdfFieldCore core_;
};

// The field object of the record's type code (count 1); null with
// 0x80131501 for a missing record or a code outside 1 to 7, with
// 0x8007000e without form model or memory.
IPdfField* WrapField(CFormModel* model, const std::shared_ptr<CFormFieldRecord>& field);
// The engine field record behind one of the library's field objects; null
// for anything else.
std::shared_ptr<CFormFieldRecord> EngineFieldOf(IPdfField* field);
