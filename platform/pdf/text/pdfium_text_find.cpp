#include "platform/pdf/text/pdfium_text_find.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "platform/pdf/text/pdfium_text_page.h"
#include "platform/pdf/text/text_limits.h"

namespace {

bool IsSpace(uint32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

bool IsWordChar(uint32_t c) { return u_isalnum(static_cast<UChar32>(c)) || c == '_'; }

uint32_t Fold(uint32_t c) { return static_cast<uint32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT)); }

// `text` with each run of white space as one space and, with `fold`, case
// folded; `source` (when not null) receives the index of each output
// character in `text`. With `trim` leading and trailing white space goes.
template <typename CharT>
void Normalize(const CharT* text, size_t length, bool fold, bool trim, std::vector<uint32_t>* out,
               std::vector<uint32_t>* source) {
  out->clear();
  if (source) source->clear();
  out->reserve(length);
  if (source) source->reserve(length);
  bool inSpace = false;
  for (size_t i = 0; i < length; ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (IsSpace(c)) {
      if (inSpace || (trim && out->empty())) continue;
      inSpace = true;
      c = ' ';
    } else {
      inSpace = false;
      if (fold) c = Fold(c);
    }
    out->push_back(c);
    if (source) source->push_back(static_cast<uint32_t>(i));
  }
  if (trim && !out->empty() && out->back() == ' ') {
    out->pop_back();
    if (source) source->pop_back();
  }
}

}  // namespace

void CPdfiumTextFind::Refresh() {
  bool fold = !(flags_ & kMatchCase);
  uint64_t revision = page_ ? (page_->ParseTextPage(), page_->GetRevision()) : 0;
  if (revision == revision_ && fold == foldedText_ && !text_.empty()) return;
  if (revision != revision_) StartOver();
  revision_ = revision;
  foldedText_ = fold;
  if (!page_) {
    text_.clear();
    source_.clear();
    return;
  }
  const std::wstring& text = page_->GetText();
  Normalize(text.data(), text.size(), fold, false, &text_, &source_);
}

void CPdfiumTextFind::StartOver() {
  hasMatch_ = false;
  matchStart_ = -1;
  matchCount_ = 0;
}

size_t CPdfiumTextFind::StartPosition() const {
  return static_cast<size_t>(std::lower_bound(source_.begin(), source_.end(), static_cast<uint32_t>(start_)) -
                             source_.begin());
}

template <typename Visit>
void CPdfiumTextFind::ForEachHit(size_t from, size_t to, Visit visit) const {
  const size_t m = pattern_.size();
  if (m == 0) return;
  size_t j = 0;
  for (size_t i = from; i < text_.size(); ++i) {
    while (j > 0 && text_[i] != pattern_[j]) j = failure_[j - 1];
    if (text_[i] == pattern_[j]) ++j;
    if (j < m) continue;
    Hit hit{i + 1 - m, i + 1};
    j = failure_[m - 1];
    if (hit.start >= to) return;
    if ((flags_ & kMatchWholeWord) && !IsWholeWord(hit)) continue;
    if (!visit(hit)) return;
  }
}

bool CPdfiumTextFind::IsWholeWord(const Hit& hit) const {
  const std::wstring& text = page_->GetText();
  size_t first = source_[hit.start];
  size_t end = source_[hit.end - 1] + 1;
  if (first > 0 && IsWordChar(static_cast<uint32_t>(text[first - 1]))) return false;
  if (end < text.size() && IsWordChar(static_cast<uint32_t>(text[end]))) return false;
  return true;
}

void CPdfiumTextFind::SetMatch(const Hit& hit) {
  hasMatch_ = true;
  match_ = hit;
  matchStart_ = static_cast<int>(source_[hit.start]);
  matchCount_ = static_cast<int>(source_[hit.end - 1] + 1 - source_[hit.start]);
}

bool CPdfiumTextFind::FindFirst(const CPdfiumWideString& text, int flags, int start) {
  flags_ = flags;
  start_ = std::max(start, 0);
  searching_ = false;
  pattern_.clear();
  StartOver();
  if (!page_ || text.GetLength() > pdfium_text_limits::kMaxSearchLength) return false;
  Normalize(text.c_str(), text.GetLength(), !(flags_ & kMatchCase), true, &pattern_, nullptr);
  if (pattern_.empty()) return false;
  failure_.assign(pattern_.size(), 0);
  for (size_t i = 1, k = 0; i < pattern_.size(); ++i) {
    while (k > 0 && pattern_[i] != pattern_[k]) k = failure_[k - 1];
    if (pattern_[i] == pattern_[k]) ++k;
    failure_[i] = k;
  }
  searching_ = true;
  return FindNext();
}

bool CPdfiumTextFind::FindNext() {
  if (!searching_) return false;
  Refresh();
  size_t from = hasMatch_ ? match_.end : StartPosition();
  bool found = false;
  ForEachHit(from, text_.size(), [&](const Hit& hit) {
    SetMatch(hit);
    found = true;
    return false;
  });
  return found;
}

bool CPdfiumTextFind::FindPrev() {
  if (!searching_) return false;
  Refresh();
  size_t limit = hasMatch_ ? match_.start : StartPosition();
  bool found = false;
  Hit last{0, 0};
  ForEachHit(0, limit, [&](const Hit& hit) {
    if (hit.end <= limit) {
      last = hit;
      found = true;
    }
    return true;
  });
  if (found) SetMatch(last);
  return found;
}

std::vector<CPdfiumRect> CPdfiumTextFind::GetMatchRects() const {
  if (!hasMatch_ || !page_) return {};
  return page_->GetRectsOfRange(matchStart_, matchCount_);
}
