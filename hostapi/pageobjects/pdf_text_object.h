#pragma once

// CPdfTextObject: the public text object over one engine text object (see
// CPdfPageObjectBase for what every page object shares), with its text
// state and characters.

#include "api/public/pdf_text_object.h"
#include "hostapi/pageobjects/pdf_page_object_base.h"

class CPdfiumTextObject;

class CPdfTextObject final : public CPdfPageObjectBase<IPdfTextObject, kPdfPageObjectText> {
 public:
  using CPdfPageObjectBase::CPdfPageObjectBase;

  IPdfTextState* GetTextState() override;
  bool SetTextState(IPdfTextState* state) override;
  int32_t GetCharCount() override;
  PdfCharCodeKerning GetCharCodeAndKerning(int64_t index) override;
  PdfCharItem GetCharItem(int64_t index) override;
  PdfRect GetCharBox(int64_t index) override;
  float GetCharWidth(uint32_t code) override;
  float GetSpaceWidth() override;
  void GetOrigin(float* x, float* y) override;
  bool InsertText(int64_t index, IPdfByteString* text) override;
  IPdfTextObject* SplitOffTail(int64_t index, bool inPlace) override;
  IPdfTextObject* SplitOffHead(int64_t index, bool inPlace) override;
  bool RemoveChars(IPdfList* indices) override;

 private:
  ~CPdfTextObject() override;
  CPdfiumTextObject* Text();
  // The item index of character `index`; -1 when there is none.
  int64_t ItemOfChar(int64_t index);
  IPdfTextObject* Split(int64_t index, bool inPlace, bool keepHead);
};
