#include "pdf/model/text_find_ref.h"

#include "pdf/model/engine_page.h"
#include "platform/pdf/text/pdfium_text_find.h"
#include "platform/pdf/text/pdfium_text_page.h"

CTextFindRef::CTextFindRef() = default;
CTextFindRef::~CTextFindRef() = default;

bool CTextFindRef::Create(CEnginePage* page) {
  auto ref = std::make_unique<CTextPageRef>();
  if (!ref->Create(page) || !ref->GetTextPage()) return false;
  page_ = std::move(ref);
  find_ = std::make_unique<CPdfiumTextFind>(page_->GetTextPage());
  return find_ != nullptr;
}

bool CTextFindRef::FindFirst(const CPdfiumWideString& text, bool matchCase, bool wholeWord, int start) {
  return find_ && find_->FindFirst(text, SearchFlags(matchCase, wholeWord), start);
}

bool CTextFindRef::FindNext() { return find_ && find_->FindNext(); }

bool CTextFindRef::FindPrev() { return find_ && find_->FindPrev(); }

int CTextFindRef::GetMatchRects() {
  if (!find_) return 0;
  rects_ = find_->GetMatchRects();
  return static_cast<int>(rects_.size());
}

CPdfiumRect CTextFindRef::GetMatchRect(int index) const {
  return index >= 0 && static_cast<size_t>(index) < rects_.size() ? rects_[index] : CPdfiumRect();
}

CPdfiumWideString CTextFindRef::GetMatchText(int before, int after) const {
  if (!find_ || !page_ || !page_->GetTextPage()) return CPdfiumWideString();
  const int first = find_->GetMatchStart();
  return page_->GetTextPage()->GetTextByRange(first, first + find_->GetMatchCount() - 1, before, after);
}

void CTextFindRef::StartOver() {
  if (find_) find_->StartOver();
}
