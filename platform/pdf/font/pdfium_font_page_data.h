#pragma once

// CPdfiumFontPageData: the font part of a document's page data: one loaded
// font per font dictionary, with a reference count. The page content layer
// derives its own page data (images, colour spaces, patterns) from this
// class; a document that has only the bookkeeping shell gets one of these
// on first use (FromDocument).

#include <cstddef>
#include <map>
#include <memory>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/document/pdfium_page_data.h"

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumFont;

// The encodings GetStandardFont writes, with the platform's numbers.
enum class PdfiumStandardFontEncoding : int {
  kWinAnsi = 1,
  kMacRoman = 2,
  kStandard = 4,      // the font's own: no Encoding entry
  kZapfDingbats = 6,  // the dingbats' own: no Encoding entry
};

class CPdfiumFontPageData : public CPdfiumPageData {
 public:
  explicit CPdfiumFontPageData(CPdfiumDocument* document);
  ~CPdfiumFontPageData() override;

  // The font cache of `document`: its page data when that derives from this
  // class; otherwise a new CPdfiumFontPageData is installed in place of the
  // plain shell (its parsed-page count carried over). Null for a null
  // document.
  static CPdfiumFontPageData* FromDocument(CPdfiumDocument* document);

  // The font of a font dictionary, loaded on first use, with one more
  // reference taken; null when the dictionary makes no font (nothing is
  // counted then).
  CPdfiumFont* GetFont(CPdfiumDictionary* fontDict);
  // One more reference on the font already loaded for `fontDict`, without
  // loading; null when it is not loaded.
  CPdfiumFont* AcquireFont(const CPdfiumDictionary* fontDict);
  // Gives one reference back; the font is destroyed when its count reaches
  // 0. Dictionaries that are not loaded are ignored.
  void ReleaseFont(const CPdfiumDictionary* fontDict);
  // A standard 14 font: a loaded font dictionary with this BaseFont and
  // encoding, else a new indirect font dictionary in the document; one
  // reference taken. Null for a name that is no standard font.
  CPdfiumFont* GetStandardFont(const CPdfiumByteString& name, PdfiumStandardFontEncoding encoding);

  // The number of loaded fonts, and the count of one (0 when not loaded).
  size_t GetFontCount() const { return fonts_.size(); }
  int GetFontRefCount(const CPdfiumDictionary* fontDict) const;

 protected:
  // With `force` every font goes; otherwise the fonts without references.
  void ClearCaches(bool force) override;

 private:
  struct Entry {
    std::unique_ptr<CPdfiumFont> font;
    int refs = 0;
  };
  std::map<const CPdfiumDictionary*, Entry> fonts_;
};
