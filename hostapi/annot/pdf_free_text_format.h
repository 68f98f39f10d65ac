#pragma once

// CPdfFreeTextFormat: the text entries of a FreeText annotation (RC, DS,
// C, DA, Q) over the handle it borrows.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_annotation_properties.h"

class CAnnotHandle;

class CPdfFreeTextFormat final : public CPdfRefCounted<IPdfFreeTextFormat> {
 public:
  explicit CPdfFreeTextFormat(CAnnotHandle* handle) : handle_(handle) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  IPdfWideString* GetRichText() override;
  bool SetRichText(IPdfWideString* text) override;
  IPdfWideString* GetDefaultStyle() override;
  bool SetDefaultStyle(IPdfWideString* text) override;
  IPdfColor* GetColor() override;
  bool SetColor(IPdfColor* color) override;
  IPdfDefaultAppearance* GetDefaultAppearance() override;
  bool SetDefaultAppearance(IPdfDefaultAppearance* appearance) override;
  uint32_t GetQuadding() override;
  bool SetQuadding(uint32_t quadding) override;

 private:
  ~CPdfFreeTextFormat() override = default;
  bool Enter() const;

  CAnnotHandle* handle_;
};

// A new format object; null with 0x80131509 without a handle, 0x8007000e
// when it cannot be allocated.
IPdfFreeTextFormat* NewFreeTextFormat(CAnnotHandle* handle);
