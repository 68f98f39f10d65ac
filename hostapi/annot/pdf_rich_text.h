#pragma once

// CPdfRichText: the rich text of free-text annotations, held as public
// content and style objects (made here or by the host) with a working
// document for the conversions.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_rich_text.h"

class CRichTextDocument;

class CPdfRichText final : public CPdfRefCounted<IPdfRichText> {
 public:
  CPdfRichText();

  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  IPdfRichTextContent* GetContent() override;
  bool SetContent(IPdfRichTextContent* content) override;
  IPdfRichTextStyle* GetDefaultStyle() override;
  bool SetDefaultStyle(IPdfRichTextStyle* style) override;
  bool SaveToAnnotation(IPdfAnnotation* annotation) override;
  bool LoadFromAnnotation(IPdfAnnotation* annotation) override;

 private:
  ~CPdfRichText() override;

  IPdfRichTextContent* content_ = nullptr;
  IPdfRichTextStyle* style_ = nullptr;
  std::unique_ptr<CRichTextDocument> document_;
};

// A new rich-text object; null with 0x8007000e without memory.
IPdfRichText* NewRichText();
