#pragma once

// CPdfFontResourceList: the library's IPdfFont, the public face of a
// document's font resources (CPdfFontResources) over the engine document
// (not owned; the host keeps the document alive). Fonts go out as font
// objects of the page-object layer, each with a font-cache reference of
// its own (substitutes excepted, which the substitution keeps).

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_font.h"
#include "hostapi/base/pdf_font_resources.h"

class CEngineDocument;

class CPdfFontResourceList final : public CPdfRefCounted<IPdfFont> {
 public:
  explicit CPdfFontResourceList(CEngineDocument* document) : document_(document), fonts_(document) {}

  uint32_t GetCount() override;
  IPdfFontObject* GetFont(int32_t index) override;
  bool RemoveFont(int32_t index) override;
  IPdfFontObject* AddStandardFont(uint32_t font, uint32_t encoding) override;
  IPdfFontObject* AddFontFile(IPdfUnknown* fontFile, uint32_t charset, bool vertical) override;
  IPdfFontObject* AddCoreTextFont(void* font, uint32_t charset) override;
  IPdfFontObject* CreateSubstituteFont(IPdfWideString* name, uint32_t vertical, uint32_t bold, uint32_t italic,
                                       uint32_t sample) override;
  IPdfFontObject* AddCoreTextCIDFont(void* font, uint32_t vertical) override;
  bool Refresh() override;

 private:
  ~CPdfFontResourceList() override = default;

  // A font object over an added font, which came with a reference taken.
  IPdfFontObject* Wrap(CPdfiumFont* font, bool ownsReference);

  CEngineDocument* document_;
  CPdfFontResources fonts_;
};
