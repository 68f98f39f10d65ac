#include "platform/pdf/text/pdfium_link_extractor.h"

#include <unicode/uchar.h>

#include <string>
#include <string_view>

#include "platform/pdf/text/pdfium_text_page.h"
#include "platform/pdf/text/text_limits.h"

namespace {

bool IsSpace(wchar_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

bool IsAsciiAlnum(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

bool IsAsciiAlpha(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? c + (L'a' - L'A') : c; }

bool StartsWithNoCase(std::wstring_view text, size_t at, std::wstring_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(text[at + i]) != prefix[i]) return false;
  return true;
}

bool IsOpener(wchar_t c) {
  return c == L'(' || c == L'[' || c == L'{' || c == L'<' || c == L'"' || c == L'\'' || c == 0x2018 ||
         c == 0x201C || c == 0x00AB;
}

bool IsTrailingPunctuation(wchar_t c) {
  return c == L'.' || c == L',' || c == L';' || c == L':' || c == L'!' || c == L'?' || c == L'"' || c == L'\'' ||
         c == L'>' || c == 0x2019 || c == 0x201D || c == 0x00BB;
}

size_t Count(std::wstring_view text, wchar_t c) {
  size_t n = 0;
  for (wchar_t x : text) n += x == c;
  return n;
}

// Moves `end` back over punctuation that ends a sentence rather than the
// link; a closing bracket stays when the link opens it.
size_t TrimTrailing(std::wstring_view text, size_t start, size_t end) {
  while (end > start) {
    wchar_t c = text[end - 1];
    std::wstring_view part = text.substr(start, end - start);
    bool unbalanced = (c == L')' && Count(part, L'(') < Count(part, L')')) ||
                      (c == L']' && Count(part, L'[') < Count(part, L']')) ||
                      (c == L'}' && Count(part, L'{') < Count(part, L'}'));
    if (!IsTrailingPunctuation(c) && !unbalanced) break;
    --end;
  }
  return end;
}

bool IsLocalChar(wchar_t c) { return IsAsciiAlnum(c) || c == L'.' || c == L'_' || c == L'%' || c == L'+' || c == L'-'; }

bool IsDomainChar(wchar_t c) { return IsAsciiAlnum(c) || c == L'.' || c == L'-'; }

// True for a host name of at least two labels of letters, digits and
// inner hyphens, the last one of two or more letters.
bool IsDomain(std::wstring_view domain) {
  size_t labels = 0;
  size_t from = 0;
  while (from <= domain.size()) {
    size_t dot = domain.find(L'.', from);
    std::wstring_view label = domain.substr(from, dot == std::wstring_view::npos ? std::wstring_view::npos : dot - from);
    if (label.empty() || label.front() == L'-' || label.back() == L'-') return false;
    ++labels;
    if (dot == std::wstring_view::npos) {
      if (label.size() < 2) return false;
      for (wchar_t c : label)
        if (!IsAsciiAlpha(c)) return false;
      break;
    }
    from = dot + 1;
  }
  return labels >= 2;
}

struct Found {
  size_t start;
  size_t end;
  std::wstring url;
};

// The link in the white-space-free token text[start, end), if any.
bool FindInToken(std::wstring_view text, size_t start, size_t end, Found* found) {
  while (start < end && IsOpener(text[start])) ++start;
  end = TrimTrailing(text, start, end);
  if (start >= end) return false;

  static constexpr std::wstring_view kSchemes[] = {L"http://", L"https://", L"ftp://"};
  for (size_t at = start; at < end; ++at) {
    for (std::wstring_view scheme : kSchemes) {
      if (!StartsWithNoCase(text, at, scheme)) continue;
      size_t host = at + scheme.size();
      if (host >= end || !IsAsciiAlnum(text[host])) continue;
      *found = {at, end, std::wstring(text.substr(at, end - at))};
      return true;
    }
  }

  if (StartsWithNoCase(text, start, L"www.")) {
    size_t host = start + 4;
    size_t hostEnd = host;
    while (hostEnd < end && IsDomainChar(text[hostEnd])) ++hostEnd;
    std::wstring_view name = text.substr(host, hostEnd - host);
    while (!name.empty() && (name.back() == L'.' || name.back() == L'-')) name.remove_suffix(1);
    if (IsDomain(name)) {
      *found = {start, end, L"http://" + std::wstring(text.substr(start, end - start))};
      return true;
    }
  }

  size_t at = text.substr(start, end - start).find(L'@');
  if (at == std::wstring_view::npos) return false;
  at += start;
  size_t localStart = at;
  while (localStart > start && IsLocalChar(text[localStart - 1])) --localStart;
  while (localStart < at && text[localStart] == L'.') ++localStart;
  size_t domainEnd = at + 1;
  while (domainEnd < end && IsDomainChar(text[domainEnd])) ++domainEnd;
  while (domainEnd > at + 1 && (text[domainEnd - 1] == L'.' || text[domainEnd - 1] == L'-')) --domainEnd;
  std::wstring_view local = text.substr(localStart, at - localStart);
  std::wstring_view domain = text.substr(at + 1, domainEnd - at - 1);
  if (local.empty() || local.back() == L'.' || local.find(L"..") != std::wstring_view::npos || !IsDomain(domain))
    return false;
  size_t linkStart = localStart;
  if (localStart >= start + 7 && StartsWithNoCase(text, localStart - 7, L"mailto:")) linkStart = localStart - 7;
  *found = {linkStart, domainEnd, L"mailto:" + std::wstring(text.substr(localStart, domainEnd - localStart))};
  return true;
}

}  // namespace

void CPdfiumLinkExtractor::ExtractLinks(const CPdfiumTextPage* page) {
  links_.clear();
  if (!page) return;
  const std::wstring& text = page->GetText();
  std::wstring_view view(text);
  size_t i = 0;
  while (i < view.size()) {
    while (i < view.size() && IsSpace(view[i])) ++i;
    size_t tokenStart = i;
    while (i < view.size() && !IsSpace(view[i])) ++i;
    // A link never runs longer than the link limit, so longer tokens are
    // not looked into.
    if (i == tokenStart || i - tokenStart > pdfium_text_limits::kMaxLinkLength) continue;
    Found found;
    if (!FindInToken(view, tokenStart, i, &found)) continue;
    Link link;
    link.url = CPdfiumWideString(found.url);
    link.start = static_cast<int>(found.start);
    link.count = static_cast<int>(found.end - found.start);
    link.rects = page->GetRectsOfRange(link.start, link.count);
    links_.push_back(std::move(link));
  }
}

CPdfiumWideString CPdfiumLinkExtractor::GetURL(int index) const {
  if (index < 0 || index >= CountLinks()) return CPdfiumWideString();
  return links_[static_cast<size_t>(index)].url;
}

bool CPdfiumLinkExtractor::GetTextRange(int index, int* start, int* count) const {
  if (index < 0 || index >= CountLinks() || !start || !count) return false;
  *start = links_[static_cast<size_t>(index)].start;
  *count = links_[static_cast<size_t>(index)].count;
  return true;
}

int CPdfiumLinkExtractor::CountRects(int index) const {
  if (index < 0 || index >= CountLinks()) return 0;
  return static_cast<int>(links_[static_cast<size_t>(index)].rects.size());
}

CPdfiumRect CPdfiumLinkExtractor::GetRect(int index, int rect) const {
  if (index < 0 || index >= CountLinks()) return CPdfiumRect();
  const std::vector<CPdfiumRect>& rects = links_[static_cast<size_t>(index)].rects;
  if (rect < 0 || static_cast<size_t>(rect) >= rects.size()) return CPdfiumRect();
  return rects[static_cast<size_t>(rect)];
}
