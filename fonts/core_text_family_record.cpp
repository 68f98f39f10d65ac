#include "fonts/core_text_family_record.h"

#include "fonts/system/wide_text.h"
#include "fonts/system/core_text_font_helpers.h"

namespace {

// One of the names occurs in the other (an empty name in any name).
bool Overlaps(const std::wstring& a, const std::wstring& b) {
  return a.find(b) != std::wstring::npos || b.find(a) != std::wstring::npos;
}

bool Covers(CFontFace& face, const std::wstring& text) {
  for (wchar_t c : text) {
    if (!face.CanEncode(static_cast<uint32_t>(c))) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<CFontFace> CCoreTextFamilyRecord::FindFace(const FaceQuery& query,
                                                           const std::shared_ptr<IFontInfo>& wanted) {
  const std::wstring wantedName = wanted ? wanted->GetPostScriptName() : std::wstring();
  // A query without a PostScript name (a family asked in a style) names
  // no face: only the style chooses, or every face would overlap it.
  const bool named = !wantedName.empty();
  std::vector<std::shared_ptr<CFontFace>> candidates;
  for (const std::shared_ptr<CFontFace>& face : faces_) {
    const std::wstring name = face->GetPostScriptName();
    if (named && name == wantedName) return face;
    const bool styled = face->IsBold() == (query.bold != 0) && face->IsItalic() == (query.italic != 0);
    if (((named && Overlaps(name, wantedName)) || styled) && Covers(*face, query.text)) candidates.push_back(face);
  }
  if (candidates.empty()) return nullptr;
  size_t best = 0;
  for (size_t i = 0; i < candidates.size() && named; ++i) {
    const std::wstring name = candidates[i]->GetPostScriptName();
    if (!Overlaps(name, wantedName)) continue;
    const size_t length = std::min(name.size(), wantedName.size());
    if (length > best) {
      best = length;
      std::swap(candidates[i], candidates[0]);
    }
  }
  return candidates[0];
}

uint32_t CCoreTextFamilyRecord::GetKindMask() {
  if (kind_ != kOutlineEither || faces_.empty()) return kind_;
  const std::wstring name = faces_.front()->GetPostScriptName();
  if (name.empty()) return kind_;
  CTFontRef font = CreateCTFontFromName(Utf8FromWide(name), 24.0);
  if (!font) return kind_;
  kind_ = HasPostScriptOutlines(font) ? kOutlinePostScript : kOutlineTrueType;
  return kind_;
}
