#pragma once

// The font faces of the header: hh:fontfaces holding one hh:fontface per
// language group, each listing its fonts (hh:font with hh:typeInfo), one
// font per face name.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "writers/hwpx_iterator/model/hwpx_node.h"

namespace hwpx_iterator {

class CHwpxTypeInfo : public CHwpxNode {
 public:
  CHwpxTypeInfo() : CHwpxNode("hh:typeInfo") {}
  void SetFamilyType(const std::wstring& v) { SetAttribute("familyType", v); }
  void SetWeight(int32_t v) { SetAttributeInt("weight", v); }
  void SetProportion(int32_t v) { SetAttributeInt("proportion", v); }
  void SetContrast(int32_t v) { SetAttributeInt("contrast", v); }
  void SetStrokeVariation(int32_t v) { SetAttributeInt("strokeVariation", v); }
  void SetArmStyle(int32_t v) { SetAttributeInt("armStyle", v); }
  void SetLetterform(int32_t v) { SetAttributeInt("letterform", v); }
  void SetMidline(int32_t v) { SetAttributeInt("midline", v); }
  void SetXHeight(int32_t v) { SetAttributeInt("xHeight", v); }
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;
};

class CHwpxFont : public CHwpxIdItem {
 public:
  explicit CHwpxFont(int32_t id) : CHwpxIdItem("hh:font", id) {}
  // A font with the writer's gothic type info, `face` cut before its first
  // ",", not embedded, type TTF.
  static std::unique_ptr<CHwpxFont> CreateFont(int32_t id, const std::wstring& faceName);
  void SetFace(const std::wstring& v) { SetAttribute("face", v); }
  void SetFontType(const std::wstring& v) { SetAttribute("type", v); }
  void SetIsEmbedded(bool v) { SetAttributeBool("isEmbedded", v); }
  void SetTypeInfo(std::shared_ptr<CHwpxNode> info) { AddChild(std::move(info), true); }
  std::wstring GetFace() const { return GetAttributeString("face"); }
  std::wstring GetFontType() const { return GetAttributeString("type"); }
  bool GetIsEmbedded() const { return GetAttributeBool("isEmbedded"); }
  CHwpxNode* GetTypeInfo() const { return FindChild("hh:typeInfo"); }
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;
};

class CHwpxFontFace : public CHwpxItemList {
 public:
  CHwpxFontFace() : CHwpxItemList("hh:fontface", "hh:font", "fontCnt", kHwpxPlainNode) {}
  static std::unique_ptr<CHwpxFontFace> CreateDefaultFontFace(IHwpxCloneOwner* owner);
  void SetLang(const std::string& lang) { SetAttributeUtf8("lang", lang); }
  std::string GetLang() const { return GetAttributeUtf8("lang"); }
  // Keeps `font` unless a font of the same face is here already (then that
  // one is answered and `font` dropped); null for another tag or an empty face.
  CHwpxNode* AddFontToFace(std::shared_ptr<CHwpxNode> font, IHwpxCloneOwner* owner);
  // The font AddFontToFace keeps for `face`, or null when there is none yet
  // (always null for an empty face).
  CHwpxNode* FindFont(const std::wstring& face);
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;

 private:
  void RefreshIndex();
  // Fonts by face name; rebuilt when children came in another way.
  std::unordered_map<std::wstring, CHwpxNode*> byFace_;
};

class CHwpxFontFaces : public CHwpxItemList {
 public:
  CHwpxFontFaces() : CHwpxItemList("hh:fontfaces", "hh:fontface") {}
  static std::unique_ptr<CHwpxFontFaces> CreateDefaultFontFaces(IHwpxCloneOwner* owner);
  bool Add(std::shared_ptr<CHwpxNode> face, IHwpxCloneOwner*) { return AddItem(std::move(face)); }
  std::unique_ptr<CHwpxNode> Clone(IHwpxCloneOwner* owner) override;
};

}  // namespace hwpx_iterator
