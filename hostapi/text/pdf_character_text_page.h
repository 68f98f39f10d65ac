#pragma once

// CPdfCharacterTextPage: the host's read-only view of a page's text as the
// platform extracts it, over an owned CTextPageRef loaded once with the
// document's reading direction. Without a loaded text page every query
// gives its neutral answer.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_character_text_page.h"

class CEnginePage;
class CTextPageRef;

class CPdfCharacterTextPage final : public CPdfRefCounted<IPdfCharacterTextPage> {
 public:
  explicit CPdfCharacterTextPage(std::unique_ptr<CTextPageRef> ref);

  // The private id hands out the CTextPageRef.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  int32_t CountChars() override;
  uint32_t GetUnicode(int32_t index) override;
  float GetFontSize(int32_t index) override;
  PdfRect GetCharBox(int32_t index) override;
  int32_t GetCharIndex(int32_t textIndex) override;
  int32_t CountRects(int32_t start, int32_t count) override;
  PdfRect GetRect(int32_t index) override;
  IPdfWideString* GetText(int32_t start, int32_t count) override;
  int32_t CountRectsInArea(const PdfRect* area) override;
  PdfRect GetRectInArea(int32_t index) override;
  IPdfWideString* GetTextInArea(const PdfRect* area) override;
  int32_t GetCharIndexAtPos(const PdfPoint* point, float toleranceX, float toleranceY, bool flag) override;

 private:
  ~CPdfCharacterTextPage() override;

  // Whether a character index lies inside the characters.
  bool HasChar(int32_t index) const;

  std::unique_ptr<CTextPageRef> ref_;
};

inline constexpr PdfInterfaceId kCharacterTextPageId = {
    0x2D94B7E0, 0x6C1A, 0x4E85, {0xA3, 0x7F, 0x51, 0x0C, 0xE8, 0x26, 0x9B, 0x1D}};

// The character text page of a public page (page slot 31): null, without
// an error code, when `page` has no engine page or its text page does not
// load; null with 0x8007000e when memory runs out.
IPdfCharacterTextPage* CreateCharacterTextPage(IPdfCharacterTextPage** out, IPdfUnknown* page);
// The character text page of an engine page; the same results.
IPdfCharacterTextPage* CreateCharacterTextPage(IPdfCharacterTextPage** out, CEnginePage* page);
// The text page ref behind a character text page; null for a foreign one.
CTextPageRef* GetEngineTextPageRef(IPdfUnknown* page);
