/*
 * Turns a link's text and kind into a relationship of the slide and attaches it to a single text
 * run. Web and mail targets are first normalised to an address, page targets are parsed as an
 * index, and a target that fails on the way leaves the run without a link.
 */
#include "writers/pptx/pptx_hyperlink.h"

#include <cwctype>
#include <limits>

#include "fonts/font_name_helpers.h"
#include "writers/pptx/dml/dml_text_run.h"
#include "writers/pptx/pptx_slide_part.h"

namespace {

bool StartsWith(const std::wstring& text, std::wstring_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The scheme the text begins with ("https" in "https://x"), lower-cased;
// empty when it names none. A host with a port ("www.example.com:8080",
// "localhost:80") names none.
std::wstring SchemeOf(const std::wstring& text) {
  size_t colon = text.find(L':');
  if (colon == std::wstring::npos || colon == 0 || !IsAsciiLetter(text[0])) return {};
  std::wstring scheme;
  for (size_t i = 0; i < colon; ++i) {
    wchar_t c = text[i];
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != L'+' && c != L'-') return {};
    scheme.push_back(static_cast<wchar_t>(std::towlower(c)));
  }
  // A digit after the colon is taken as a port: "localhost:80" passes the loop but still names no
  // scheme.
  if (colon + 1 < text.size() && IsAsciiDigit(text[colon + 1])) return {};
  return scheme;
}

// The zero-based page index a page link names: decimal digits only.
bool ParsePageIndex(const std::wstring& text, uint64_t* index) {
  if (text.empty()) return false;
  uint64_t value = 0;
  for (wchar_t c : text) {
    if (!IsAsciiDigit(c)) return false;
    uint64_t digit = static_cast<uint64_t>(c - L'0');
    // Tests before multiplying, so the value cannot wrap. For a limit of 255 and digit 6, (255 -
    // 6) / 10 = 24 lets 24 become 246 but rejects 25, which would give 256.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
    value = value * 10 + digit;
  }
  // The caller adds 1 to the index, which would wrap the largest value to 0.
  if (value == std::numeric_limits<uint64_t>::max()) return false;
  *index = value;
  return true;
}

}  // namespace

std::wstring WebLinkAddress(const std::wstring& target) {
  if (target.empty()) return {};
  std::wstring address = target;
  ReplaceAllWide(&address, L"&#", L"& #");
  ReplaceAllWide(&address, L"\"", L"%22");
  ReplaceAllWide(&address, L"[", L"%5b");
  ReplaceAllWide(&address, L"]", L"%5d");
  std::wstring scheme = SchemeOf(address);
  if (scheme.empty()) return L"http://" + address;
  if (scheme == L"http" || scheme == L"https") return address;
  return {};
}

std::wstring MailLinkAddress(const std::wstring& target) {
  if (target.empty()) return {};
  if (StartsWith(target, L"mailto:")) return target;
  return L"mailto:" + target;
}

CPptxHyperlink::CPptxHyperlink(std::shared_ptr<CPptxSlidePart> slide, std::shared_ptr<CDmlTextRun> run)
    : slide_(std::move(slide)), run_(std::move(run)) {}

std::shared_ptr<IWriterRun> CPptxHyperlink::NewRun(int32_t) { return run_; }

void CPptxHyperlink::SetTarget(const std::wstring& target, int32_t kind) {
  if (kind == kPptxLinkNone) return;
  // Stored before the checks below, so GetTarget returns the text even when no link comes of it.
  target_ = target;
  if (!slide_ || !run_) return;
  if (kind == kPptxLinkPage) {
    uint64_t index = 0;
    if (!ParsePageIndex(target, &index)) return;
    // Page links count from 0 and slides from 1, so "0" leads to slide 1.
    uint64_t relationship = slide_->GetSlideJumpRelationshipId(index + 1);
    if (!relationship) return;
    run_->SetHyperlinkRelationship(relationship);
    run_->SetAction(kSlideJumpAction);
    return;
  }
  // Stays empty for file links and unknown kinds, which then end at the check below.
  std::wstring address;
  if (kind == kPptxLinkWeb) address = WebLinkAddress(target);
  if (kind == kPptxLinkMail) address = MailLinkAddress(target);
  if (address.empty()) return;
  if (uint64_t relationship = slide_->GetHyperlinkRelationshipId(address)) {
    run_->SetHyperlinkRelationship(relationship);
  }
}

void CPptxHyperlink::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (slide_) slide_->SetHyperlinkColor(red, green, blue);
}
