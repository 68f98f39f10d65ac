/*
 * Puts the text-field interface on top of the common field base. Length and rich text go to the
 * field record, while each yes/no property is one bit of the field flags, read and written through
 * the shared core with the same mask and the same second argument.
 */
#pragma once

// CPdfTextField: a text field (also rich-text and file-select fields):
// MaxLen, RV and the text flags.

#include "hostapi/annot/pdf_field.h"

class CPdfTextField final : public CPdfField<IPdfTextField, kPdfFieldText> {
 public:
  using CPdfField::CPdfField;

  int32_t GetMaxLength() override;
  bool SetMaxLength(int32_t length) override;
  IPdfWideString* GetRichValue() override;
  bool SetRichValue(IPdfWideString* text) override;
  bool IsMultiline() override { return Core().ReadKindFlag(0x1000, false); }
  bool SetMultiline(bool value) override { return Core().WriteKindFlag(0x1000, false, value); }
  bool IsPassword() override { return Core().ReadKindFlag(0x2000, false); }
  bool SetPassword(bool value) override { return Core().WriteKindFlag(0x2000, false, value); }
  bool IsFileSelect() override { return Core().ReadKindFlag(0x100000, false); }
  bool SetFileSelect(bool value) override { return Core().WriteKindFlag(0x100000, false, value); }
  // 0x800000 is the PDF flag DoNotScroll, the opposite of this property, so true is passed where
  // the direct flags pass false. Getter and setter must agree on it, or a value set would read
  // back reversed.
  bool IsScrollable() override { return Core().ReadKindFlag(0x800000, true); }
  bool SetScrollable(bool value) override { return Core().WriteKindFlag(0x800000, true, value); }
  bool IsComb() override { return Core().ReadKindFlag(0x1000000, false); }
  bool SetComb(bool value) override { return Core().WriteKindFlag(0x1000000, false, value); }
  bool IsRichText() override { return Core().ReadKindFlag(0x2000000, false); }
  bool SetRichText(bool value) override { return Core().WriteKindFlag(0x2000000, false, value); }
  // Reversed in the same way: 0x400000 is the PDF flag DoNotSpellCheck.
  bool IsSpellChecked() override { return Core().ReadKindFlag(0x400000, true); }
  bool SetSpellChecked(bool value) override { return Core().WriteKindFlag(0x400000, true, value); }
};
