#pragma once

// CPdfFontResources: the fonts of a document's resource cache, listed and
// added: one of the fourteen standard fonts, a loaded font file, an
// installed font given by the host's handle (a fontconfig FcPattern*
// naming a font file) as a simple or CJK font or as a CID font, and the
// best installed substitute for a described font. The public font list
// hands out font objects over these platform fonts.

#include <cstdint>
#include <string>

#include "api/public/pdf_font.h"

class CEngineDocument;
class CPdfResourceCache;
class CPdfiumFont;
class IPdfUnknown;


class CPdfFontResources {
 public:
  // Over `document` (not owned) and its resource cache, made on first use.
  explicit CPdfFontResources(CEngineDocument* document);

  // The fonts the pages and their form XObjects use, collected on the
  // first call of each object.
  uint32_t GetCount();
  // The platform font of entry `index`; null outside the list.
  CPdfiumFont* GetFont(int32_t index);
  // Takes entry `index` out of the list (the font stays in the document
  // and comes back with Refresh).
  bool RemoveFont(int32_t index);
  // Collects the list again.
  bool Refresh();

  // Encoding 0 standard, 1 WinAnsi, 2 MacRoman; null for a font above 13 or
  // an encoding above 2.
  CPdfiumFont* AddStandardFont(uint32_t font, uint32_t encoding);
  // A font file object of this library; null with 0x80070057 for anything
  // else, 0x80131501 when the font cannot be added. CJK charsets give
  // Type0 fonts.
  CPdfiumFont* AddFontFile(IPdfUnknown* fontFile, uint32_t charset, bool vertical);
  // An installed font by the host's handle; null when it names no font.
  CPdfiumFont* AddHostFont(void* handle, uint32_t charset);
  // The same as an Identity-H (Identity-V when vertical) CID font.
  CPdfiumFont* AddHostCIDFont(void* handle, bool vertical);
  // The installed face the document's substitution picks for a font of
  // this name and style showing `sample`; not added to the list. Null when
  // nothing matches.
  CPdfiumFont* CreateSubstituteFont(const std::wstring& name, bool vertical, bool bold, bool italic,
                                    uint32_t sample);

 private:
  // Appends a new font's dictionary to the list; the font.
  CPdfiumFont* Listed(CPdfiumFont* font);

  CEngineDocument* document_;
  CPdfResourceCache* cache_;
  bool collected_ = false;
};
