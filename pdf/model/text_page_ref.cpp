/*
 * Builds a platform text page from an engine page and passes character, text and rectangle queries
 * on to it. Create has to succeed first; until then the queries fall back to defaults. Rectangles
 * come in two separate sets: CountRectsInArea fills rects_ for GetRect, while CountRangeRects
 * leaves its set in the platform text page for GetRangeRect. In both pairs the counting call must
 * come before the getter, which only reads what it left.
 */
#include "pdf/model/text_page_ref.h"

#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/text/pdfium_text_char.h"
#include "platform/pdf/text/pdfium_text_page.h"

CTextPageRef::CTextPageRef() = default;
CTextPageRef::~CTextPageRef() = default;

bool CTextPageRef::Create(CEnginePage* page) {
  if (!page) return false;
  try {
    // Parsing runs when the platform page is absent as well as when it is unparsed, so the pointer
    // is fetched again afterwards and checked.
    if (!page->GetPlatformPage() || !page->GetPlatformPage()->IsParsed()) page->ParseContent(false);
    CPdfiumPage* platformPage = page->GetPlatformPage();
    if (!platformPage) return false;
    textPage_ = std::make_unique<CPdfiumTextPage>(platformPage, GetReadingDirection(platformPage->GetDocument()));
    return true;
  } catch (...) {
    // Also drops a text page kept from an earlier Create, so queries return defaults rather than
    // another page's text.
    textPage_.reset();
    return false;
  }
}

wchar_t CTextPageRef::GetUnicode(int index) const {
  CPdfiumTextCharInfo info;
  return textPage_ && textPage_->GetCharInfo(index, &info) ? info.unicode : 0;
}

float CTextPageRef::GetFontSize(int index) const {
  CPdfiumTextCharInfo info;
  return textPage_ && textPage_->GetCharInfo(index, &info) ? info.fontSize : 0.0f;
}

void CTextPageRef::GetCharBox(int index, float* left, float* top, float* right, float* bottom) const {
  CPdfiumTextCharInfo info;
  // Returns before any write, so the caller's variables keep their values; set them beforehand.
  if (!textPage_ || !textPage_->GetCharInfo(index, &info)) return;
  if (left) *left = info.charBox.left;
  if (top) *top = info.charBox.top;
  if (right) *right = info.charBox.right;
  if (bottom) *bottom = info.charBox.bottom;
}

void CTextPageRef::GetPageText(int start, int count, CPdfiumWideString* text) const {
  if (textPage_ && text) *text = textPage_->GetPageText(start, count);
}

void CTextPageRef::GetTextByRange(int first, int last, int before, int after, CPdfiumWideString* text) const {
  if (textPage_ && text) *text = textPage_->GetTextByRange(first, last, before, after);
}

void CTextPageRef::GetBoundedText(const CPdfiumRect& area, CPdfiumWideString* text) const {
  if (textPage_ && text) *text = textPage_->GetBoundedText(area);
}

int CTextPageRef::CountRectsInArea(const CPdfiumRect& area) {
  // Cleared before the check so that GetRect cannot return rectangles of an earlier area.
  rects_.clear();
  if (!textPage_) return 0;
  rects_ = textPage_->GetRectsInArea(area);
  return static_cast<int>(rects_.size());
}

CPdfiumRect CTextPageRef::GetRect(int index) const {
  return index >= 0 && static_cast<size_t>(index) < rects_.size() ? rects_[index] : CPdfiumRect();
}

int CTextPageRef::CountChars() const {
  return textPage_ ? textPage_->CountChars() : 0;
}

int CTextPageRef::GetCharIndexAtPos(float x, float y, float tolX, float tolY) const {
  return textPage_ ? textPage_->GetCharIndexAtPos(CPdfiumPoint(x, y), tolX, tolY) : -3;
}

int CTextPageRef::GetCharIndexFromTextIndex(int textIndex) const {
  // With 5 characters, 4 gives 4 and 5 gives -1.
  if (!textPage_ || textIndex < 0 || textIndex >= textPage_->CountChars()) return -1;
  return textIndex;
}

int CTextPageRef::CountRangeRects(int start, int count) const {
  return textPage_ ? textPage_->CountRects(start, count) : 0;
}

CPdfiumRect CTextPageRef::GetRangeRect(int index) const {
  return textPage_ ? textPage_->GetRect(index) : CPdfiumRect();
}
