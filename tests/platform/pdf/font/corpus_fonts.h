#pragma once

// Corpus helpers of the font tests: open a corpus file, find every font
// its pages use (page resources, forms, patterns, Type 3 resources,
// annotation appearances, as pdffonts looks), read what pdffonts says, and
// list the codes a page shows with a small content scan (Tf, Tj, TJ, ', "
// and forms through Do).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"

class CPdfiumFont;

namespace fonttest {

// A corpus file parsed with the password "user" where it has one.
struct OpenedPdf {
  std::unique_ptr<CPdfiumParser> parser;
  CPdfiumDocument* document = nullptr;
  int status = -1;
};
OpenedPdf OpenCorpusPdf(const std::string& name);
// The same over bytes in memory (a mutant); the bytes are copied.
OpenedPdf OpenPdfBytes(const std::vector<uint8_t>& bytes);

// A corpus file opened, and the seed its load leaves for copies (null when
// the file does not open or its pages cannot be walked).
struct SeededPdf {
  OpenedPdf opened;
  std::shared_ptr<const CPdfiumOpenSeed> seed;
};
SeededPdf OpenSeededPdf(const std::string& name);

// The fonts of one document, each loaded once, as the page data cache
// keeps them for pages.
class FontCache {
 public:
  explicit FontCache(CPdfiumDocument* document) : document_(document) {}
  // The font of a dictionary, loaded on first use; null when it is none.
  CPdfiumFont* Get(CPdfiumDictionary* fontDict);

 private:
  CPdfiumDocument* document_;
  std::map<const CPdfiumDictionary*, std::unique_ptr<CPdfiumFont>> fonts_;
};

// One font dictionary reachable from the pages.
struct FoundFont {
  CPdfiumDictionary* dict = nullptr;
  uint32_t objNum = 0;  // 0 for a direct dictionary
};
// Every font dictionary of every page, once each, in walk order.
std::vector<FoundFont> CollectFonts(CPdfiumDocument* document);

// One row of pdffonts.
struct PdffontsRow {
  std::string name;
  std::string type;
  std::string encoding;
  bool embedded = false;
  bool subset = false;
  bool unicode = false;
  uint32_t objNum = 0;
};
// pdffonts' rows for a corpus file (with -upw user where it has a user
// password).
std::vector<PdffontsRow> RunPdffonts(const std::string& name);

// Fonts poppler refuses (pdffonts leaves them out, pdftotext drops their
// text) that this platform reads.
struct RefusedFont {
  const char* file;
  uint32_t objNum;
  const char* name;
};
// MSung-Light of rl-cjk pairs a GB1 CMap (UniGB-UCS2-H) with a CNS1 font;
// its codes are still Unicode, so the font is read.
inline constexpr RefusedFont kRefusedByPoppler[] = {{"rl-cjk.pdf", 6, "MSung-Light"}};
// The entry for a font of a file; null when poppler reads it.
const RefusedFont* RefusedByPoppler(const std::string& file, uint32_t objNum);

// The type column pdffonts would write for a font.
std::string PdffontsType(CPdfiumFont& font);

// One code shown on a page, with the font that shows it.
struct ShownCode {
  CPdfiumFont* font = nullptr;
  uint32_t code = 0;
};
// The codes a page shows, in content order, with fonts from `fonts`.
// Forms are followed through Do to a depth of 8.
std::vector<ShownCode> ScanPageText(CPdfiumDocument* document, int pageIndex, FontCache* fonts);

}  // namespace fonttest
