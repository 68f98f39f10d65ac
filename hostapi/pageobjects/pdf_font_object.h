#pragma once

// CPdfFontObject: the library's IPdfFontObject over one engine font of a
// document's font cache. It holds the document weakly; when it was given a
// font-cache reference it gives it back on destruction while the document
// is still open.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_font_object.h"
#include "hostapi/base/engine_font.h"

class CEngineDocument;
class CPdfiumFont;

class CPdfFontObject final : public CPdfRefCounted<IPdfFontObject> {
 public:
  CPdfFontObject(std::weak_ptr<CEngineDocument> document, CPdfiumFont* font, bool ownsCacheReference)
      : document_(std::move(document)), font_(font), ownsCacheReference_(ownsCacheReference) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  int32_t AppendChar(uint8_t* buffer, uint32_t code) override;
  IPdfByteString* AppendCharToString(IPdfByteString* text, uint32_t code) override;
  uint32_t CharCodeFromUnicode(uint32_t unicode) override;
  int32_t CountChars(const char* codes, int32_t length) override;
  IPdfWideString* DecodeString(const char* codes, uint32_t length) override;
  IPdfByteString* EncodeString(const wchar_t* text, uint32_t length) override;
  IPdfByteString* GetBaseFont() override;
  int32_t GetCharSize(uint32_t code) override;
  IPdfFontFile* GetFontFile() override;
  uint32_t GetFontType() override;
  IPdfByteString* GetFontTypeName() override;
  uint32_t GetNextChar(const char* codes, int32_t* offset) override;
  IPdfWideString* UnicodeFromCharCode(uint32_t code) override;
  IPdfWideString* GetDisplayStyle(bool* bold, bool* italic) override;
  bool IsEmbedded() override;
  IPdfWideString* GetFontFamily() override;
  IPdfByteString* GetDescriptorFontName() override;
  bool IsSameFont(IPdfUnknown* other) override;
  IPdfByteString* GetEncodingName() override;
  bool IsTrueTypeOutline() override;
  void* GetFontDictionary() override;
  IPdfByteString* GetResourceName() override;
  PdfRect MeasureText(float fontSize, IPdfByteString* codes) override;

 private:
  ~CPdfFontObject() override;

  std::weak_ptr<CEngineDocument> document_;
  CPdfiumFont* font_;
  bool ownsCacheReference_;
};

// A font object over `font` (null for null); `ownsCacheReference` when the
// caller took a font-cache reference the object gives back. Null with
// 0x8007000e when memory runs out.
IPdfFontObject* CreateFontObject(CEngineDocument* document, CPdfiumFont* font, bool ownsCacheReference);
// GetEngineFont (hostapi/base/engine_font.h) reads the engine font back.
