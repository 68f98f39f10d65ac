#include "fonts/charset_default_font_matcher.h"

#include <set>
#include <vector>

#include "fonts/charset_tables.h"
#include "fonts/font_face.h"
#include "fonts/font_face_list.h"
#include "fonts/font_for_text.h"
#include "fonts/font_name_helpers.h"
#include "fonts/pdf_font.h"
#include "fonts/pdf_font_collection.h"
#include "fonts/single_face_matching.h"

namespace {

const std::map<uint32_t, std::wstring>& DefaultFamilies() {
  static const std::map<uint32_t, std::wstring> families = {
      {0, L"Helvetica"}, {1, L"Arial Unicode MS"}, {128, L"MS Gothic"}, {129, L"Batang"}, {134, L"SimSun"},
      {136, L"MingLiU"}, {178, L"Arial"},         {204, L"Arial"},     {238, L"Arial"},
  };
  return families;
}

// The charsets the matcher asks for the text. The general punctuation
// block (dashes, quotes, bullets, daggers) counts as GB2312 in the
// character table, yet every Unicode face has it: a text of that block
// alone (a TeX symbol font's bullet) asks for the default charset, not for
// a Chinese family whose full-width forms would print it an em wide.
std::vector<uint32_t> MatchCharsets(const std::wstring& text) {
  std::wstring rest;
  for (wchar_t c : text) {
    if (c < 0x2000 || c > 0x206F) rest.push_back(c);
  }
  if (rest.empty() && !text.empty()) return {kCharsetDefault};
  const std::set<uint32_t> found = CollectTextCharsets(rest);
  return {found.begin(), found.end()};
}

}  // namespace

std::wstring DefaultFamilyOfCharset(uint32_t charset) {
  auto found = DefaultFamilies().find(charset);
  return found == DefaultFamilies().end() ? std::wstring() : found->second;
}

std::shared_ptr<IFontInfo> CCharsetDefaultFontMatcher::Match(const std::wstring& text,
                                                             const std::shared_ptr<IFontList>& candidates) {
  std::shared_ptr<IFontList> list = candidates;
  if (!list || list->GetCount() == 0) {
    auto substitute = CFontFaceList::Create();
    substitute->Add(CFontFace::Create());
    list = substitute;
  }
  // The charsets to try, the same for every candidate: the text's, the
  // system's, then the default.
  std::vector<uint32_t> charsets = MatchCharsets(text);
  charsets.push_back(CharsetFromSystemCodePage());
  charsets.push_back(kCharsetDefault);
  for (uint64_t i = list->GetCount(); i-- > 0;) {
    std::shared_ptr<IFontInfo> candidate = list->GetAt(i);
    if (!candidate) continue;
    for (uint32_t charset : charsets) {
      const std::wstring family = DefaultFamilyOfCharset(charset);
      std::shared_ptr<IFontInfo> found;
      if (IsBase14Name(family) && fontSource_ && fontSource_->GetListKind() == kFontListDocument) {
        auto* collection = dynamic_cast<CPdfFontCollection*>(fontSource_.get());
        const std::wstring name = Base14StyledName(family, candidate->IsBold(), candidate->IsItalic());
        if (collection) found = collection->AddStandardFont(name);
      } else {
        found = MatchInstalledFamily(candidate, family, charset, styleFallback_, options_);
      }
      if (!found) continue;
      if (std::shared_ptr<IFontInfo> answer = ResolveMatch(*this, found, text)) return answer;
    }
  }
  return nullptr;
}
