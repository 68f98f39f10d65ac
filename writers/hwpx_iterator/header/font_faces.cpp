/*
 * Builds and copies fonts and keeps one font per face name in each language group. A font passed
 * to AddFontToFace is looked up in an index of raw pointers, and only an unknown face is added to
 * the children. Both AddFontToFace and FindFont refresh that index first, as children can also
 * arrive through the base class.
 */
#include "writers/hwpx_iterator/header/font_faces.h"

namespace hwpx_iterator {

// Values are read as raw attributes because the class declares setters only.
std::unique_ptr<CHwpxNode> CHwpxTypeInfo::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxTypeInfo>();
  copy->SetFamilyType(GetAttributeString("familyType"));
  copy->SetWeight(GetAttributeInt("weight"));
  copy->SetProportion(GetAttributeInt("proportion"));
  copy->SetContrast(GetAttributeInt("contrast"));
  copy->SetStrokeVariation(GetAttributeInt("strokeVariation"));
  copy->SetArmStyle(GetAttributeInt("armStyle"));
  copy->SetLetterform(GetAttributeInt("letterform"));
  copy->SetMidline(GetAttributeInt("midline"));
  copy->SetXHeight(GetAttributeInt("xHeight"));
  return copy;
}

std::unique_ptr<CHwpxFont> CHwpxFont::CreateFont(int32_t id, const std::wstring& faceName) {
  auto font = std::make_unique<CHwpxFont>(id);
  auto info = std::make_shared<CHwpxTypeInfo>();
  info->SetFamilyType(L"FCAT_GOTHIC");
  info->SetWeight(6);
  info->SetProportion(4);
  info->SetContrast(0);
  info->SetStrokeVariation(1);
  info->SetArmStyle(1);
  info->SetLetterform(1);
  info->SetMidline(1);
  info->SetXHeight(1);
  font->SetTypeInfo(info);
  // With no comma, find returns npos and the whole name is kept; "A,B" becomes "A".
  font->SetFace(faceName.substr(0, faceName.find(L',')));
  font->SetIsEmbedded(false);
  font->SetFontType(L"TTF");
  return font;
}

std::unique_ptr<CHwpxNode> CHwpxFont::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxFont>(Id());
  if (CHwpxNode* info = GetTypeInfo()) copy->SetTypeInfo(info->Clone(owner));
  copy->SetFace(GetFace());
  copy->SetFontType(GetFontType());
  copy->SetIsEmbedded(GetIsEmbedded());
  return copy;
}

// The caller must go on with the returned node, since for a known face it is not the font passed
// in.
CHwpxNode* CHwpxFontFace::AddFontToFace(std::shared_ptr<CHwpxNode> font, IHwpxCloneOwner*) {
  if (!font || font->Tag() != ItemTag()) return nullptr;
  const std::wstring face = font->GetAttributeString("face");
  if (face.empty()) return nullptr;
  RefreshIndex();
  auto it = byFace_.find(face);
  if (it != byFace_.end()) return it->second;
  // Taken before the move, which empties `font`.
  CHwpxNode* kept = font.get();
  if (!AddItem(std::move(font))) return nullptr;
  byFace_.emplace(face, kept);
  return kept;
}

void CHwpxFontFace::RefreshIndex() {
  // A differing count marks the index as out of date. Three children of which two share a face
  // give only two entries, so the index is then rebuilt on each call.
  if (byFace_.size() == Children().size()) return;
  byFace_.clear();
  // emplace keeps the first font of a repeated face.
  for (const auto& child : Children())
    if (child) byFace_.emplace(child->GetAttributeString("face"), child.get());
}

CHwpxNode* CHwpxFontFace::FindFont(const std::wstring& face) {
  if (face.empty()) return nullptr;
  RefreshIndex();
  auto it = byFace_.find(face);
  return it == byFace_.end() ? nullptr : it->second;
}

std::unique_ptr<CHwpxFontFace> CHwpxFontFace::CreateDefaultFontFace(IHwpxCloneOwner* owner) {
  auto face = std::make_unique<CHwpxFontFace>();
  face->SetLang("HANGUL");
  face->AddFontToFace(CHwpxFont::CreateFont(0, L"HCR Batang"), owner);
  std::shared_ptr<CHwpxFont> second = CHwpxFont::CreateFont(1, L"HCR Batang");
  face->AddFontToFace(second, owner);
  return face;
}

std::unique_ptr<CHwpxNode> CHwpxFontFace::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxFontFace>();
  copy->SetLang(GetLang());
  // Adding through AddFontToFace applies its rules again: a repeated face collapses to its first
  // font and an empty face is left out.
  for (const auto& child : Children())
    if (child && child->Tag() == ItemTag()) copy->AddFontToFace(child->Clone(owner), owner);
  return copy;
}

std::unique_ptr<CHwpxFontFaces> CHwpxFontFaces::CreateDefaultFontFaces(IHwpxCloneOwner* owner) {
  auto list = std::make_unique<CHwpxFontFaces>();
  list->AddItem(CHwpxFontFace::CreateDefaultFontFace(owner));
  return list;
}

std::unique_ptr<CHwpxNode> CHwpxFontFaces::Clone(IHwpxCloneOwner* owner) {
  if (!owner) return CHwpxNode::Clone(nullptr);
  auto copy = std::make_unique<CHwpxFontFaces>();
  for (const auto& child : Children())
    if (child && child->Tag() == ItemTag()) copy->AddItem(child->Clone(owner));
  return copy;
}

}  // namespace hwpx_iterator
