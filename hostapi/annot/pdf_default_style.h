#pragma once

// CPdfDefaultStyle: a default-style record of its own, made by a
// document's object factory; the document is not owned.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_default_style.h"

class CEngineDocument;
class CTextStyleRecord;

class CPdfDefaultStyle final : public CPdfRefCounted<IPdfDefaultStyle> {
 public:
  CPdfDefaultStyle(std::unique_ptr<CTextStyleRecord> record, CEngineDocument* document);

  bool SetStyleString(IPdfWideString* text) override;
  IPdfWideString* GetStyleString() override;
  IPdfWideString* GetFontFamily() override;
  bool SetFontFamily(IPdfWideString* family) override;
  bool IsBold() override;
  bool IsItalic() override;
  float GetFontSize() override;
  bool SetFontSize(float size) override;
  IPdfColor* GetColor() override;
  bool SetColor(IPdfColor* color) override;
  int32_t GetTextAlign() override;
  bool SetTextAlign(int32_t align) override;
  bool SetBold(bool bold) override;
  bool SetItalic(bool italic) override;

 private:
  ~CPdfDefaultStyle() override;
  // Clears the last error; false with 0x80131509 without record or document.
  bool Start() const;

  std::unique_ptr<CTextStyleRecord> record_;
  CEngineDocument* document_;
};

// A new style object over an empty record; null with 0x80131509 without a
// document, 0x8007000e without memory.
IPdfDefaultStyle* NewDefaultStyle(CEngineDocument* document);
