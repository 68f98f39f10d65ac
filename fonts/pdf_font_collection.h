#pragma once

// CPdfFontCollection: the fonts that font matching chose or made for one
// document, each under its font key text. Adding a face description makes
// a document font for it (and remembers the face's own key as an alias);
// adding a font of the document finds it; fonts of other documents are
// refused. Entries are listed in key order and never removed.

#include <map>
#include <memory>
#include <string>

#include "fonts/font_list.h"

class CEngineDocument;
class CPdfFont;
class CPdfiumDocument;
class CPdfiumFont;

class CPdfFontCollection final : public IFontList {
 public:
  explicit CPdfFontCollection(CEngineDocument* owner) : owner_(owner) {}

  std::shared_ptr<IFontInfo> GetAt(uint64_t index) override;
  uint64_t GetCount() override { return fonts_.size(); }
  // The position of the entry under the object's resolved key; -1 when
  // none.
  int64_t IndexOf(const std::shared_ptr<IFontInfo>& font) override;
  // Finds the object, else makes its document font (charset 0), stores it
  // under its key (replacing one there) and an alias from the object's own
  // key; -1 when no font can be made.
  int64_t Add(const std::shared_ptr<IFontInfo>& font) override;
  // The index is not used: Add.
  int64_t InsertAt(uint64_t, const std::shared_ptr<IFontInfo>& font) override { return Add(font); }
  uint32_t GetListKind() override { return kFontListDocument; }

  // The key an object is found under: a PDF font's own key text, a face's
  // alias (else its own key); empty for an empty reference.
  std::wstring ResolveKey(const std::shared_ptr<IFontInfo>& font) const;
  // MakePdfFontForFace with the owner.
  std::shared_ptr<CPdfFont> MakeFont(const std::shared_ptr<IFontInfo>& font, uint32_t charset);
  // The standard font of that name, made in the document and added; empty
  // without an owner or when the platform makes none.
  std::shared_ptr<CPdfFont> AddStandardFont(const std::wstring& name);

  CEngineDocument* GetOwner() const { return owner_; }

 private:
  std::map<std::wstring, std::shared_ptr<IFontInfo>> fonts_;
  std::map<std::wstring, std::wstring> aliases_;
  CEngineDocument* owner_;
};

// The document's collection, made on first request and kept by the
// document until Close; empty for a null document.
std::shared_ptr<CPdfFontCollection> GetFontCollection(CEngineDocument* document);

// The key text of a font object: name without spaces (a Type 3 font's
// dictionary object number), type, style, writing, embedding and charset
// joined by "|", as in "ArialBlack|TrueType|Bold|HorizalWriting|NoEmbedded|Default";
// empty for an empty reference.
std::wstring BuildFontKeyText(const std::shared_ptr<IFontInfo>& font);
std::wstring BuildFontKeyText(IFontInfo* font);

// The document font for an object: a PDF font of this document itself; for
// an installed face a new font resource made from its font (for the
// charset when it is not 0); for a plain description with a standard name
// that standard font. Empty when the document, its platform document or
// the object is missing, or nothing can be made.
std::shared_ptr<CPdfFont> MakePdfFontForFace(const std::shared_ptr<IFontInfo>& font, CEngineDocument* document,
                                             uint32_t charset);

// A standard font resource of the document: "ZapfDingbats" without
// encoding, every other name with WinAnsiEncoding, one reference taken;
// null for a null document or a name that is not standard.
CPdfiumFont* CreateStandardFont(const std::wstring& name, CPdfiumDocument* document);
