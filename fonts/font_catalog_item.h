#pragma once

// CFontCatalogItem: one installed family of the installed-font catalogue:
// its kind mask (2 TrueType outlines, 4 PostScript outlines, 6 either or
// not yet known), name, faces and the PostScript names of its faces; and
// the helpers the match strategies use with items.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fonts/font_face.h"

// Outline kinds of items and candidates.
enum : uint32_t {
  kOutlineTrueType = 2,
  kOutlinePostScript = 4,
  kOutlineEither = 6,
};

// What a match strategy asks an item for: a face with this style that can
// show the text, in this charset (1 means any).
struct FaceQuery {
  uint8_t bold = 0;
  uint8_t italic = 0;
  uint32_t charset = 1;
  std::wstring text;
};

class CFontCatalogItem {
 public:
  CFontCatalogItem(uint32_t kind, std::wstring name) : kind_(kind), creationKind_(kind), name_(std::move(name)) {}
  virtual ~CFontCatalogItem() = default;
  CFontCatalogItem(const CFontCatalogItem&) = delete;
  CFontCatalogItem& operator=(const CFontCatalogItem&) = delete;

  // The family's face for the query and the wanted font; empty when none.
  virtual std::shared_ptr<CFontFace> FindFace(const FaceQuery& query, const std::shared_ptr<IFontInfo>& wanted) = 0;
  virtual bool IsVertical() { return false; }
  virtual uint32_t GetKindMask() { return kind_; }

  const std::wstring& GetName() const { return name_; }
  // The kind the item was made with, which orders the catalogue.
  uint32_t GetCreationKind() const { return creationKind_; }
  // A set holding only the item's name.
  std::set<std::wstring> GetFamilyNames() const { return {name_}; }
  const std::set<std::wstring>& GetPostScriptNames() const { return postScriptNames_; }
  const std::vector<std::shared_ptr<CFontFace>>& GetFaces() const { return faces_; }

  // The faces, each once, in PostScript-name order.
  void SetFaces(const std::vector<std::shared_ptr<CFontFace>>& faces);
  void SetPostScriptNames(const std::set<std::wstring>& names) { postScriptNames_ = names; }

 protected:
  uint32_t kind_;
  const uint32_t creationKind_;
  std::wstring name_;
  std::vector<std::shared_ptr<CFontFace>> faces_;
  std::set<std::wstring> postScriptNames_;
};

// Orders items by creation kind (signed), then by name; equal items are
// the same element of a catalogue set.
struct CatalogItemOrder {
  bool operator()(const std::shared_ptr<CFontCatalogItem>& a, const std::shared_ptr<CFontCatalogItem>& b) const;
};

using CatalogItemSet = std::set<std::shared_ptr<CFontCatalogItem>, CatalogItemOrder>;

// The kind bits an item must share to replace the font: 2 for TrueType
// fonts (types 2 and 5); for CFF CID fonts 4 when `allowCff`, else 2; for
// every other type 6 when `allowCff`, else 2. 0 for an empty reference.
uint32_t FormatMask(const std::shared_ptr<IFontInfo>& font, bool allowCff);

// The family name a font is compared under: a standard font's family
// ("Times" for "Times-Bold"), a name holding a standard base name with it
// replaced by its family, else the family (or face) name; without subset
// tag. Empty for an empty reference.
std::wstring GetMatchFamilyName(const std::shared_ptr<IFontInfo>& font);

// The PostScript name (or face name, also where the program's name is the
// placeholder "Untitled") a font is compared under, without subset tag;
// empty for an empty reference and Type 3 fonts.
std::wstring GetMatchPostScriptName(const std::shared_ptr<IFontInfo>& font);
