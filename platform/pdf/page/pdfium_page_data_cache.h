#pragma once

// CPdfiumPageDataCache: the caches that the pages of one document share:
// fonts (counted: one reference per text state and per holder outside),
// colour spaces, ICC profiles, patterns and images. It is the document's
// page data; Get installs it on first use.

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/document/pdfium_page_data.h"
#include "platform/pdf/page/pdfium_color_space.h"

class CPdfiumFont;

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumIccProfile;
class CPdfiumImage;
class CPdfiumObject;
class CPdfiumPattern;
class CPdfiumStream;

// Encodings of standard fonts made by GetStandardFont, with the
// platform's numbers.
enum class PdfiumStandardFontEncoding : int {
  kBuiltin = 0,
  kWinAnsi = 1,
  kMacRoman = 2,
  kMacExpert = 3,
  kStandard = 4,
  kSymbol = 5,
  kZapfDingbats = 6,
};

class CPdfiumPageDataCache final : public CPdfiumPageData, public IPdfiumColorSpaceSource {
 public:
  // The document's cache, installed in place of a plain page data record
  // on first use; null for a null document.
  static CPdfiumPageDataCache* Get(CPdfiumDocument* document);

  explicit CPdfiumPageDataCache(CPdfiumDocument* document);
  ~CPdfiumPageDataCache() override;

  // Fonts. GetFont loads the font of a dictionary (once) and takes a
  // reference; null when it is no font. A font loaded here stays loaded
  // when the last text state using it goes, so that the pages of a
  // document share it, until ReleaseUnused or Clear drops it.
  CPdfiumFont* GetFont(CPdfiumDictionary* fontDict);
  // The cached font of a dictionary without taking a reference or
  // loading; null when none is cached.
  CPdfiumFont* FindFont(const CPdfiumDictionary* fontDict) const;
  // The references a cached font holds; 0 when it is not cached.
  int GetFontRefCount(const CPdfiumFont* font) const;
  // Takes a reference on the cached font of `font`'s dictionary and
  // returns the cached font; null when the font is null or nothing is
  // cached for its dictionary (nothing is loaded).
  CPdfiumFont* AcquireFont(CPdfiumFont* font);
  // Gives back a reference of the entry of `font`'s dictionary; at 0 the
  // cached font is destroyed and the entry emptied.
  void ReleaseFont(CPdfiumFont* font);
  // Text states take and give back their references through the font's
  // own document (nothing for a null font, one without document, or a
  // document without this cache); a font GetFont loaded outlives its last
  // state.
  static void AcquireFontReference(CPdfiumFont* font);
  static void ReleaseFontReference(CPdfiumFont* font);
  // Holds the fonts that text states or holders use now (Type 3 fonts
  // aside), so that ReleaseUnused keeps them loaded after their users go,
  // then lets go of the holds whose dictionaries `*held` lists (earlier
  // holds; entries no longer cached are skipped); `*held` becomes the
  // list of the new holds. Letting go destroys nothing: an unused font
  // goes at the next ReleaseUnused. Clear drops held fonts as well.
  void HoldFontsInUse(std::vector<const CPdfiumDictionary*>* held);
  // A standard 14 font (a Type 1 dictionary with that BaseFont and
  // encoding, found among the cached fonts or added to the document as a
  // new indirect object), with a reference taken; null for a name that
  // is not standard.
  CPdfiumFont* GetStandardFont(const CPdfiumByteString& name, PdfiumStandardFontEncoding encoding);

  // Colour spaces of names and arrays, shared per object (device names
  // give the stock spaces); null when unusable.
  std::shared_ptr<CPdfiumColorSpace> GetColorSpace(const CPdfiumObject* object);
  std::shared_ptr<CPdfiumColorSpace> LoadColorSpace(const CPdfiumObject* object, int depth) override;
  std::shared_ptr<CPdfiumIccProfile> LoadIccProfile(const CPdfiumStream* stream, int components) override;

  // A pattern: a Pattern dictionary or stream (`shading` false), or a
  // shading painted with "sh" under `matrix` (`shading` true). Shared per
  // object and matrix; null when damaged.
  std::shared_ptr<CPdfiumPattern> GetPattern(CPdfiumObject* object, bool shading, const CPdfiumMatrix& matrix);

  // The image of an image XObject stream, shared per stream.
  std::shared_ptr<CPdfiumImage> GetImage(CPdfiumStream* stream);
  // Drops the cached image of object `objNum` when nothing else uses it.
  void MaybePurgeImage(uint32_t objNum);

  // The form drawings that the parses of Type 3 glyph procedures have
  // entered, all glyphs of the document together: their sum stays within
  // one page parse's limit, so that glyphs sharing a fan-out procedure do
  // not each spend a page's worth.
  size_t& Type3FormDraws() { return type3FormDraws_; }

  // Snapshots of the caches: each entry with the number of its users
  // besides the cache (fonts: their reference counts).
  std::vector<std::pair<const CPdfiumFont*, long>> GetFontSnapshot() const;
  std::vector<std::pair<const CPdfiumImage*, long>> GetImageSnapshot() const;
  std::vector<std::pair<const CPdfiumColorSpace*, long>> GetColorSpaceSnapshot() const;
  std::vector<std::pair<const CPdfiumPattern*, long>> GetPatternSnapshot() const;

 protected:
  void ClearCaches(bool force) override;

 private:
  // Gives back a reference; at 0 the font goes unless `keepLoaded` and
  // GetFont loaded it.
  void ReleaseFont(CPdfiumFont* font, bool keepLoaded);
  // Destroys the cached fonts without references (all with `force`).
  // Their entries go first and the glyph forms of Type 3 fonts among them
  // next, while every font is still alive: those forms give references
  // back to other fonts, dropped ones included.
  void DropFonts(bool force);

  struct FontEntry {
    std::unique_ptr<CPdfiumFont> font;
    int refs = 0;
    // Loaded by GetFont: kept at 0 references until unused entries go.
    bool kept = false;
    // Holds of HoldFontsInUse: unused entries that are held stay.
    int holds = 0;
  };
  struct PatternKey {
    const CPdfiumObject* object;
    bool shading;
    std::array<float, 6> matrix;
    bool operator<(const PatternKey& other) const;
  };

  std::map<const CPdfiumDictionary*, FontEntry> fonts_;
  size_t type3FormDraws_ = 0;
  std::map<const CPdfiumObject*, std::shared_ptr<CPdfiumColorSpace>> colorSpaces_;
  std::map<const CPdfiumStream*, std::shared_ptr<CPdfiumIccProfile>> iccProfiles_;
  // Profiles that failed to open, so that they are not read again.
  std::map<const CPdfiumStream*, int> badProfiles_;
  std::map<PatternKey, std::shared_ptr<CPdfiumPattern>> patterns_;
  std::map<const CPdfiumStream*, std::shared_ptr<CPdfiumImage>> images_;
};
