/*
 * Builds PDF font dictionaries for an installed font or a font program and loads them as fonts of
 * the document. Both routes measure the font, choose between a composite font over a CJK
 * collection and a simple TrueType font with one-byte codes, write the widths through a WidthOf
 * callback, add a descriptor and pass the top dictionary to the page data cache. Installed fonts
 * with PostScript outlines take a route of their own, with an Identity encoding and the installed
 * font attached after loading. The descriptor hangs on the CID font of a composite font and on the
 * font dictionary itself otherwise.
 */
#include "fonts/system_font_resources.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

#include "fonts/charset_tables.h"
#include "fonts/unicode_encoding.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_encoding.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/font/pdfium_glyph_list.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/sysbase/code_page.h"
#include "platform/sysbase/random_bytes.h"

namespace {

// At this size lengths come out in 1/1000 em, the unit of PDF widths and descriptor metrics, so
// boxes, ascent and cap height are stored without scaling.
constexpr double kMetricsSize = 1000.0;

// Descriptor flags.
constexpr int32_t kFlagFixedPitch = 1;
constexpr int32_t kFlagSerif = 2;
constexpr int32_t kFlagSymbolic = 4;
constexpr int32_t kFlagScript = 8;
constexpr int32_t kFlagNonsymbolic = 32;
constexpr int32_t kFlagItalic = 64;
constexpr int32_t kFlagForceBold = 0x40000;
// Serif (2) plus symbolic (4). It replaces the measured flags instead of being added to them.
constexpr int32_t kCidFontType0Flags = 6;

// One run of a CJK collection's W array: the CID of code `first`, and the
// codes up to `last`.
struct WidthRun {
  // Both ends of a run are inclusive and CIDs rise with the codes: in {231, 32, 125} code 65 has
  // CID 231 + 33 = 264.
  int32_t startCid;
  uint32_t first;
  uint32_t last;
};

// What a CJK charset needs to become a Type0 font: a predefined CMap for each writing direction,
// the collection named in CIDSystemInfo, and the runs to measure. The runs cover single-byte codes
// only; no DW entry is written, so the other CIDs take the PDF default width of 1000.
struct CjkCollection {
  uint32_t charset;
  const char* cmapH;
  const char* cmapV;
  const char* ordering;
  int32_t supplement;
  uint32_t codePage;  // whose single bytes the collection's codes are
  std::vector<WidthRun> runs;
};

// A run breaks wherever the CIDs do not follow the codes. In Japan1 code 126 has CID 631, not the
// 325 that would follow the first run, and in GB1 the space has CID 7716 while code 33 starts at
// 814.
const CjkCollection kCollections[] = {
    {128, "90ms-RKSJ-H", "90ms-RKSJ-V", "Japan1", 5, 932, {{231, 32, 125}, {326, 160, 160}, {327, 161, 223}, {631, 126, 126}}},
    {129, "KSCms-UHC-H", "KSCms-UHC-V", "Korea1", 2, 949, {{1, 32, 126}}},
    {134, "GBK-EUC-H", "GBK-EUC-V", "GB1", 2, 936, {{7716, 32, 32}, {814, 33, 126}}},
    {136, "ETenms-B5-H", "ETenms-B5-V", "CNS1", 4, 950, {{1, 32, 126}}},
};

// Null also tells AddPlatformFontToDocument that the charset takes a simple font. The result
// points into the static table and is not to be freed.
const CjkCollection* CollectionOf(uint32_t charset) {
  for (const CjkCollection& collection : kCollections) {
    if (collection.charset == charset) return &collection;
  }
  return nullptr;
}

// The charsets whose simple fonts get a code-page encoding, with the code
// page, in the order they are tried.
struct CodePageCharset {
  uint32_t charset;
  uint32_t codePage;
};

// Row order decides in AddInstalledFont, which stops at the first charset the font's languages
// match: a font listing just "ru" and "th" gets code page 874, not 1251.
constexpr CodePageCharset kCodePageCharsets[] = {
    {222, 874}, {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254}, {177, 1255}, {178, 1256}, {186, 1257},
};

uint32_t CodePageOfCharset(uint32_t charset) {
  for (const CodePageCharset& row : kCodePageCharsets) {
    if (row.charset == charset) return row.codePage;
  }
  // 0 marks a charset without a code page, and AddPlatformFontToDocument tests for it.
  return 0;
}

struct LanguageCharset {
  const char* code;
  uint32_t charset;
};

constexpr LanguageCharset kLanguages[] = {
    {"af", 0},   {"ca", 0},   {"da", 0},   {"de", 0},   {"en", 0},   {"es", 0},      {"eu", 0},      {"fi", 0},
    {"fo", 0},   {"fr", 0},   {"gl", 0},   {"id", 0},   {"is", 0},   {"it", 0},      {"ml", 0},      {"ms", 0},
    {"nb", 0},   {"nl", 0},   {"nn", 0},   {"pt", 0},   {"sv", 0},   {"sw", 0},      {"kam", 0},     {"gu", 1},
    {"hi", 1},   {"hy", 1},   {"kn", 1},   {"mr", 1},   {"pa", 1},   {"ta", 1},      {"te", 1},      {"kok", 1},
    {"ja", 128}, {"ko", 129}, {"zh", 134}, {"zh-Hans", 134}, {"zh-Hant", 136}, {"el", 161}, {"az", 162}, {"tr", 162},
    {"uz", 162}, {"vi", 163}, {"he", 177}, {"ar", 178}, {"fa", 178}, {"kw", 178},   {"ur", 178},    {"et", 186},
    {"lt", 186}, {"lv", 186}, {"be", 204}, {"bg", 204}, {"kk", 204}, {"mk", 204},   {"ru", 204},    {"uk", 204},
    {"th", 222}, {"cs", 238}, {"hr", 238}, {"hu", 238}, {"pl", 238}, {"ro", 238},   {"sk", 238},    {"sl", 238},
    {"sq", 238}, {"sr", 238},
};

bool EqualNoCase(std::string_view a, std::string_view b) {
  // Equal lengths are settled first, so the loop may index both strings with one counter.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds A to Z only, so the result does not depend on the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

uint32_t CharsetOfLanguage(std::string_view code) {
  for (const LanguageCharset& row : kLanguages) {
    // Codes are compared whole: "zh-Hant" needs a row of its own and does not fall under "zh".
    if (EqualNoCase(row.code, code)) return row.charset;
  }
  // An unlisted code gets the same answer as a language listed with 0, so "pt-BR" counts as
  // charset 0 just as "pt" does.
  return 0;
}

// The ASCII prefix of a name without its spaces.
std::string ResourceName(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80) break;
    if (c != ' ') out.push_back(c);
  }
  return out;
}

// The character a single byte of a code page stands for; 0 where it is
// undefined.
uint32_t CodePageCharacter(uint32_t codePage, uint8_t byte) {
  // The lower half is taken as ASCII in every code page but 0, without a conversion: byte 126 of
  // page 932 gives character 126.
  if (byte < 0x80 && codePage != 0) return byte;
  std::wstring text;
  const char c = static_cast<char>(byte);
  // A conversion that fails or gives anything but one character counts as undefined.
  if (!sysbase::CodePageToUtf32(codePage, &c, 1, &text) || text.size() != 1) return 0;
  return static_cast<uint32_t>(text[0]);
}

// The character a simple font's encoding gives a code: the base encoding
// with its Differences, read through the glyph list.
uint32_t EncodedCharacter(const CPdfiumFontEncoding& encoding, uint8_t code) {
  std::u32string text = encoding.UnicodeFromCode(code);
  // A glyph name may stand for several characters, as a ligature does; only a single character can
  // be measured, so the rest give 0.
  return text.size() == 1 ? static_cast<uint32_t>(text[0]) : 0;
}

// The encoding of a code-page charset: WinAnsi with the code page's upper
// half as Differences (".notdef" where it has no character or name).
CPdfiumFontEncoding CodePageEncoding(uint32_t codePage, std::vector<std::string>* names) {
  CPdfiumFontEncoding encoding(PdfiumBaseEncoding::kWinAnsi);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 128; code <= 255; ++code) {
    const uint32_t character = CodePageCharacter(codePage, static_cast<uint8_t>(code));
    const char* name = character ? CPdfiumGlyphList::NameFromUnicode(character) : nullptr;
    // Each code adds exactly one name, even an undefined one, so with a list that starts empty the
    // name of code 200 is at index 72. The same name goes into the encoding object, which keeps
    // the widths measured later in step with the dictionary written from this list.
    names->push_back(name ? name : ".notdef");
    encoding.SetGlyphName(static_cast<uint8_t>(code), name ? name : "");
  }
  return encoding;
}

// An encoding dictionary for a code page, added to the document; null when
// it cannot be added.
CPdfiumDictionary* AddCodePageEncoding(CPdfiumDocument* document, const std::vector<std::string>& names) {
  auto* dict = document->NewIndirect<CPdfiumDictionary>();
  if (!dict) return nullptr;
  dict->SetNewFor<CPdfiumName>("BaseEncoding", "WinAnsiEncoding");
  auto differences = std::make_unique<CPdfiumArray>();
  // The number gives the code of the first name and each further name takes the next code. The
  // list therefore has to begin at 128 and have no gaps: one missing name would shift all those
  // after it.
  differences->AppendNew<CPdfiumNumber>(int32_t{128});
  for (const std::string& name : names) differences->AppendNew<CPdfiumName>(CPdfiumByteString(name));
  dict->SetFor("Differences", std::move(differences));
  return dict;
}

using WidthOf = std::function<int32_t(uint32_t character)>;

// Appends one run of a W array, its starting CID already written: the
// widths as an array, or "last CID, width" when they are all equal.
void AppendWidthRun(CPdfiumArray* w, const WidthRun& run, uint32_t codePage, const WidthOf& widthOf) {
  std::vector<int32_t> widths;
  for (uint32_t code = run.first; code <= run.last; ++code) {
    // The cast keeps one byte, so the codes of a run must stay below 256, as those in kCollections
    // do.
    uint32_t character = CodePageCharacter(codePage, static_cast<uint8_t>(code));
    // A byte without a character is measured as if its code were the character, so the run keeps
    // one width for each code.
    widths.push_back(widthOf(character ? character : code));
  }
  // front() needs at least one width, which holds because no run in the table ends before it
  // starts.
  const bool equal = std::all_of(widths.begin(), widths.end(), [&](int32_t v) { return v == widths.front(); });
  // Differing widths follow the starting CID as a nested array. Otherwise the range form is
  // written: run {1, 32, 126} with all widths 500 becomes 1 95 500, since 1 + 94 = 95. A run of
  // one code takes the range form too, so {631, 126, 126} gives 631 631 and the width.
  if (widths.size() > 1 && !equal) {
    auto nested = std::make_unique<CPdfiumArray>();
    for (int32_t width : widths) nested->AppendNew<CPdfiumNumber>(width);
    w->Append(std::move(nested));
  } else {
    w->AppendNew<CPdfiumNumber>(run.startCid + static_cast<int32_t>(run.last - run.first));
    w->AppendNew<CPdfiumNumber>(widths.front());
  }
}

// The W array of a collection.
std::unique_ptr<CPdfiumArray> CollectionWidths(const CjkCollection& collection, const WidthOf& widthOf) {
  auto w = std::make_unique<CPdfiumArray>();
  for (const WidthRun& run : collection.runs) {
    // The first half of the entry. AppendWidthRun completes it, so the two calls must stay
    // together and in this order.
    w->AppendNew<CPdfiumNumber>(run.startCid);
    AppendWidthRun(w.get(), run, collection.codePage, widthOf);
  }
  return w;
}

// The entries of a simple TrueType font: Subtype, BaseFont, FirstChar 32,
// LastChar and the Widths of codes 32 to `lastChar`, those of the upper half
// as wide as the characters `encoding` gives them (null: as Latin-1).
void FillSimpleFont(CPdfiumDictionary* font, const std::string& baseFont, uint32_t lastChar,
                    const CPdfiumFontEncoding* encoding, const WidthOf& widthOf) {
  font->SetNewFor<CPdfiumName>("Subtype", "TrueType");
  font->SetNewFor<CPdfiumName>("BaseFont", CPdfiumByteString(baseFont));
  font->SetNewFor<CPdfiumNumber>("FirstChar", int32_t{32});
  font->SetNewFor<CPdfiumNumber>("LastChar", static_cast<int32_t>(lastChar));
  auto widths = std::make_unique<CPdfiumArray>();
  // Widths is indexed by code minus FirstChar, so no code may be skipped: up to 255 there are 224
  // entries, up to 127 there are 96.
  for (uint32_t code = 32; code <= lastChar; ++code) {
    uint32_t character = code;
    // Only the upper half depends on the encoding. A code for which it gives no single character
    // is measured as character 0, which still fills its place in the array.
    if (code >= 128 && encoding) character = EncodedCharacter(*encoding, static_cast<uint8_t>(code));
    widths->AppendNew<CPdfiumNumber>(widthOf(character));
  }
  font->SetFor("Widths", std::move(widths));
}

// The descendant CID font and the Type0 dictionary over it; the Type0
// dictionary is the answer, and *descendant gets the CID font.
CPdfiumDictionary* AddCompositeFont(CPdfiumDocument* document, const std::string& name, const char* subtype,
                                    const char* ordering, int32_t supplement, const char* encoding,
                                    std::unique_ptr<CPdfiumArray> widths, CPdfiumDictionary** descendant) {
  auto* cid = document->NewIndirect<CPdfiumDictionary>();
  auto* font = document->NewIndirect<CPdfiumDictionary>();
  // On this way out *descendant is not written, so callers start it as null.
  if (!cid || !font) return nullptr;
  cid->SetNewFor<CPdfiumName>("Type", "Font");
  cid->SetNewFor<CPdfiumName>("Subtype", subtype);
  cid->SetNewFor<CPdfiumName>("BaseFont", CPdfiumByteString(name));
  auto info = std::make_unique<CPdfiumDictionary>();
  info->SetNewFor<CPdfiumString>("Registry", CPdfiumByteString("Adobe"));
  info->SetNewFor<CPdfiumString>("Ordering", CPdfiumByteString(ordering));
  info->SetNewFor<CPdfiumNumber>("Supplement", supplement);
  cid->SetFor("CIDSystemInfo", std::move(info));
  // Absent for CIDFontType0 fonts, whose caller passes no widths.
  if (widths) cid->SetFor("W", std::move(widths));
  font->SetNewFor<CPdfiumName>("Type", "Font");
  font->SetNewFor<CPdfiumName>("Subtype", "Type0");
  font->SetNewFor<CPdfiumName>("BaseFont", CPdfiumByteString(name));
  font->SetNewFor<CPdfiumName>("Encoding", encoding);
  auto descendants = std::make_unique<CPdfiumArray>();
  // The CID font is already an indirect object of the document, so it is passed along with the
  // document instead of being moved in like the values built here. PDF wants an array even for
  // this single descendant.
  descendants->Append(cid, document);
  font->SetFor("DescendantFonts", std::move(descendants));
  *descendant = cid;
  return font;
}

// The Type0 font over a CIDFontType2 font of a CJK collection, with its W
// runs; *descendant gets the CID font.
CPdfiumDictionary* AddCollectionFont(CPdfiumDocument* document, const std::string& name,
                                     const CjkCollection& collection, bool vertical, const WidthOf& widthOf,
                                     CPdfiumDictionary** descendant) {
  // The writing direction changes only the CMap name; the same widths are measured for both.
  return AddCompositeFont(document, name, "CIDFontType2", collection.ordering, collection.supplement,
                          vertical ? collection.cmapV : collection.cmapH, CollectionWidths(collection, widthOf),
                          descendant);
}

// A new indirect font dictionary (Type /Font); null when it cannot be added.
CPdfiumDictionary* NewFontDictionary(CPdfiumDocument* document) {
  auto* font = document->NewIndirect<CPdfiumDictionary>();
  if (font) font->SetNewFor<CPdfiumName>("Type", "Font");
  return font;
}

// The metrics a descriptor records, in 1/1000 em.
struct DescriptorValues {
  // The zeros are also the values written for whatever cannot be measured, such as a StemV for
  // which no stem was found.
  int32_t flags = 0;
  int32_t bbox[4] = {0, 0, 0, 0};
  int32_t italicAngle = 0;
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t capHeight = 0;
  int32_t stemV = 0;
  int32_t fontWeight = 0;  // written when not 0
};

// Adds the descriptor and hangs it on `holder`.
void AddDescriptor(CPdfiumDocument* document, CPdfiumDictionary* holder, const CPdfiumByteString& fontName,
                   const DescriptorValues& values) {
  auto* descriptor = document->NewIndirect<CPdfiumDictionary>();
  // Without a descriptor the font is still loaded; the caller is not told.
  if (!descriptor) return;
  descriptor->SetNewFor<CPdfiumName>("Type", "FontDescriptor");
  // Callers pass the same string they wrote as BaseFont, because PDF expects the two names to
  // agree.
  descriptor->SetNewFor<CPdfiumName>("FontName", fontName);
  descriptor->SetNewFor<CPdfiumNumber>("Flags", values.flags);
  auto bbox = std::make_unique<CPdfiumArray>();
  for (int32_t v : values.bbox) bbox->AppendNew<CPdfiumNumber>(v);
  descriptor->SetFor("FontBBox", std::move(bbox));
  descriptor->SetNewFor<CPdfiumNumber>("ItalicAngle", values.italicAngle);
  descriptor->SetNewFor<CPdfiumNumber>("Ascent", values.ascent);
  descriptor->SetNewFor<CPdfiumNumber>("Descent", values.descent);
  descriptor->SetNewFor<CPdfiumNumber>("CapHeight", values.capHeight);
  descriptor->SetNewFor<CPdfiumNumber>("StemV", values.stemV);
  if (values.fontWeight != 0) descriptor->SetNewFor<CPdfiumNumber>("FontWeight", values.fontWeight);
  holder->SetFor("FontDescriptor", descriptor, document);
}

CPdfiumFont* LoadResource(CPdfiumDocument* document, CPdfiumDictionary* font) {
  return font ? CPdfiumPageDataCache::Get(document)->GetFont(font) : nullptr;
}

// --- Installed fonts ---

// The width of a character in an installed font at size 1000: the advance
// of the glyph of its UTF-16 unit (glyph 0 when it has none), rounded.
int32_t InstalledWidth(const sysfonts::Font& font, uint32_t character) {
  const char16_t unit = static_cast<char16_t>(character);
  uint16_t glyph = 0;
  font.GlyphsForCharacters(&unit, 1, &glyph);
  const double advance = font.AdvancesForGlyphs(&glyph, 1, nullptr);
  // Dividing by the font's size makes the result independent of it. The added half rounds to the
  // nearest whole number: 556.4 gives 556 and 556.5 gives 557.
  return static_cast<int32_t>(advance / font.Size() * 1000.0 + 0.5);
}

// Flags, metrics and StemV of an installed font at size 1000.
DescriptorValues InstalledDescriptor(const sysfonts::Font& font) {
  DescriptorValues values;
  const int32_t traits = static_cast<int32_t>(font.SymbolicTraits());
  if (traits & 0x1) values.flags |= kFlagItalic;
  if (traits & 0x400) values.flags |= kFlagFixedPitch;
  if (traits & 0x30000000) values.flags |= kFlagSerif;
  if (static_cast<uint32_t>(traits) & 0xA0000000u) values.flags |= kFlagScript;
  sysfonts::Rect box = font.BoundingBox();
  // A box may come with a negative extent. Moving the origin keeps the same area: x 500 with width
  // -200 becomes x 300 with width 200. FontBBox then has its lower left corner first.
  if (box.width < 0) {
    box.x += box.width;
    box.width = -box.width;
  }
  if (box.height < 0) {
    box.y += box.height;
    box.height = -box.height;
  }
  values.bbox[0] = static_cast<int32_t>(box.x);
  values.bbox[1] = static_cast<int32_t>(box.y);
  values.bbox[2] = static_cast<int32_t>(box.x + box.width);
  values.bbox[3] = static_cast<int32_t>(box.y + box.height);
  values.italicAngle = static_cast<int32_t>(font.SlantAngle());
  values.ascent = static_cast<int32_t>(font.Ascent());
  // The sign is turned because a PDF descriptor writes a descent below the baseline as negative:
  // 212 becomes -212.
  values.descent = -static_cast<int32_t>(font.Descent());
  values.capHeight = static_cast<int32_t>(font.CapHeight());
  // Four characters that are little more than one upright stroke; the narrowest of their glyph
  // boxes serves as the stem width.
  const char16_t stems[] = {u'i', u'I', u'!', u'1'};
  uint16_t glyphs[4] = {};
  if (font.GlyphsForCharacters(stems, 4, glyphs)) {
    sysfonts::Rect boxes[4];
    font.BoundingRectsForGlyphs(glyphs, 4, boxes);
    int32_t stem = 0;
    for (const sysfonts::Rect& glyphBox : boxes) {
      // Empty boxes and extreme widths drop out here, and a stem of 0 means none has been found
      // yet. Widths 84, 0, 78 and 80 give 78.
      const int16_t width = static_cast<int16_t>(static_cast<int32_t>(glyphBox.width));
      if (width >= 1 && width <= 32766 && (stem == 0 || width < stem)) stem = width;
    }
    values.stemV = stem;
  }
  return values;
}

// The common steps and both operations: `charset` 0 chooses the CJK
// collection by the languages, any other the collection of that charset.
CPdfiumFont* AddInstalledFont(CPdfiumDocument* document, const CTFontRef& source, bool vertical, bool forCharset,
                              uint32_t charset) {
  if (!document || !source) return nullptr;
  // Tested before anything else is measured. On this route the charset plays no part.
  if (HasPostScriptOutlines(source)) return AddCIDFontType0ToDocument(document, source, vertical);
  std::shared_ptr<sysfonts::Font> font = source->CopyWithSize(kMetricsSize);
  const std::vector<std::string> languages = font->Languages();
  // Without languages a request for a charset ends here. The other operation goes on: nothing
  // matches below, so the font becomes a simple one with no Encoding entry and Latin-1 widths.
  if (forCharset && languages.empty()) return nullptr;
  const bool cjk = FontLanguagesMatchCharsets(languages, {136, 134, 129, 128});
  DescriptorValues values = InstalledDescriptor(*font);
  const double weight = font->WeightTrait();
  const bool italic = (font->SymbolicTraits() & 0x1) != 0;
  const std::string name = ResourceName(CopyFacePostScriptName(source));
  auto widthOf = [&](uint32_t character) { return InstalledWidth(*font, character); };

  CPdfiumDictionary* fontDict = nullptr;
  CPdfiumDictionary* holder = nullptr;
  std::string baseFont = name;
  if (cjk) {
    const CjkCollection* collection = nullptr;
    if (forCharset) {
      collection = CollectionOf(charset);
    } else {
      // The first match wins, so a font listing both "ja" and "zh-Hant" is described with the
      // collection of charset 136.
      for (uint32_t candidate : {136u, 134u, 129u, 128u}) {
        if (FontLanguagesMatchCharsets(languages, {candidate})) {
          collection = CollectionOf(candidate);
          break;
        }
      }
    }
    // A CJK font wanted for a charset without collection gets no resource.
    if (!collection) return nullptr;
    values.flags |= kFlagNonsymbolic;
    fontDict = AddCollectionFont(document, name, *collection, vertical, widthOf, &holder);
  } else {
    fontDict = NewFontDictionary(document);
    if (!fontDict) return nullptr;
    CPdfiumFontEncoding encoding(PdfiumBaseEncoding::kWinAnsi);
    // Tells whether the upper half is read through the encoding object; when false, FillSimpleFont
    // gets null in its place.
    bool encoded = true;
    // Charsets 0, 1 and 2 go before the code pages: a font listing "en" and "ru" gets
    // WinAnsiEncoding.
    if (FontLanguagesMatchCharsets(languages, {0, 1, 2})) {
      fontDict->SetNewFor<CPdfiumName>("Encoding", "WinAnsiEncoding");
    } else {
      encoded = false;
      for (const CodePageCharset& row : kCodePageCharsets) {
        if (!FontLanguagesMatchCharsets(languages, {row.charset})) continue;
        std::vector<std::string> names;
        encoding = CodePageEncoding(row.codePage, &names);
        // The names go into the document while the encoding object stays here to measure the
        // widths of codes 128 to 255.
        if (CPdfiumDictionary* dict = AddCodePageEncoding(document, names)) fontDict->SetFor("Encoding", dict, document);
        encoded = true;
        break;
      }
    }
    // The weight trait is 0 for a regular face, so any heavier face counts as bold. The style is
    // written as a suffix of the name, and the descriptor receives the name with that suffix.
    if (weight > 0) {
      baseFont += italic ? ",BoldItalic" : ",Bold";
    } else if (italic) {
      baseFont += ",Italic";
    }
    // Without an encoding, codes of the upper half keep their Latin-1 reading.
    FillSimpleFont(fontDict, baseFont, 255, encoded ? &encoding : nullptr, widthOf);
    values.flags |= kFlagNonsymbolic;
    holder = fontDict;
  }
  if (!fontDict || !holder) return nullptr;
  AddDescriptor(document, holder, CPdfiumByteString(baseFont), values);
  return LoadResource(document, fontDict);
}

// --- Font programs ---

DescriptorValues ProgramDescriptor(CPdfiumFontFile& program, const CUnicodeEncoding& encoding) {
  DescriptorValues values;
  if (program.IsBold()) values.flags |= kFlagForceBold;
  if (program.IsItalic()) values.flags |= kFlagItalic;
  if (program.IsFixedWidth()) values.flags |= kFlagFixedPitch;
  const CPdfiumSubstFont* subst = program.GetSubstFont();
  // Without substitution data the angle is 0, even for a program that reports itself italic.
  values.italicAngle = subst ? subst->italicAngle : 0;
  values.ascent = program.GetAscent();
  values.descent = program.GetDescent();
  CPdfiumIntRect box = program.GetBBox();
  // Taking the smaller and larger edge of each pair puts the lower left corner first whichever way
  // up the program states its box.
  values.bbox[0] = std::min(box.left, box.right);
  values.bbox[1] = std::min(box.bottom, box.top);
  values.bbox[2] = std::max(box.left, box.right);
  values.bbox[3] = std::max(box.bottom, box.top);
  std::optional<CPdfiumIntRect> capital = program.GetGlyphBBox(encoding.GlyphFromCharCode('I'));
  // Glyph 0 means the program has no 'I'. Its box would describe the missing-glyph shape, so 500
  // is used instead.
  values.capHeight = capital && encoding.GlyphFromCharCode('I') ? capital->top : 500;
  if (subst) {
    // An unset weight becomes 700 or 400 by the bold flag, and the stem follows from it: 400 gives
    // 80, 700 gives 140.
    const int32_t weight = subst->weight != 0 ? subst->weight : (program.IsBold() ? 700 : 400);
    values.fontWeight = weight;
    values.stemV = weight / 5;
  } else {
    // The narrowest advance width stands in for the stem, starting from that of 'i': widths 222,
    // 278, 278 and 556 give 222. FontWeight stays 0 on this branch and so is not written.
    int32_t stem = static_cast<int32_t>(encoding.GetWidth('i'));
    for (uint32_t c : {'I', '!', '1'}) {
      const int32_t width = static_cast<int32_t>(encoding.GetWidth(c));
      if (width >= 1 && width < stem) stem = width;
    }
    values.stemV = stem;
  }
  return values;
}

}  // namespace

bool FontLanguagesMatchCharsets(const std::vector<std::string>& languages, const std::vector<uint32_t>& charsets) {
  // An empty list on either side matches nothing, so a font without languages fails even a test
  // for charset 0.
  if (languages.empty() || charsets.empty()) return false;
  for (const std::string& code : languages) {
    const uint32_t charset = CharsetOfLanguage(code);
    // One matching language is enough: "en" and "ja" match {128}. Unlisted codes take part as
    // charset 0.
    if (std::find(charsets.begin(), charsets.end(), charset) != charsets.end()) return true;
  }
  return false;
}

CPdfiumFont* AddSystemFontToDocument(CPdfiumDocument* document, const CTFontRef& font, bool vertical) {
  // The 0 is only a placeholder, since the flag before it leaves the choice of collection to the
  // languages.
  return AddInstalledFont(document, font, vertical, false, 0);
}

CPdfiumFont* AddSystemFontForCharsetToDocument(CPdfiumDocument* document, const CTFontRef& font, bool vertical,
                                               uint32_t charset) {
  return AddInstalledFont(document, font, vertical, true, charset);
}

CPdfiumFont* AddCIDFontType0ToDocument(CPdfiumDocument* document, const CTFontRef& source, bool vertical) {
  if (!document || !source) return nullptr;
  std::shared_ptr<sysfonts::Font> font = source->CopyWithSize(kMetricsSize);
  // Returning here, before any object is made, leaves the document unchanged.
  if (font->Languages().empty()) return nullptr;
  DescriptorValues values = InstalledDescriptor(*font);
  // Only the flags are replaced; the measured box, ascent, descent and stem are kept.
  values.flags = kCidFontType0Flags;
  uint8_t random[6];
  // The random bytes are drawn before the dictionaries are added, so a failure leaves no objects
  // behind.
  if (!sysbase::FillRandomBytes(random, sizeof random)) return nullptr;
  std::string name;
  // Six capital letters and a plus sign form the tag PDF uses for subset fonts. A byte of 30 gives
  // 30 % 26 = 4, the letter E.
  for (uint8_t byte : random) name.push_back(static_cast<char>('A' + byte % 26));
  name += "+" + ResourceName(CopyFacePostScriptName(source));
  CPdfiumDictionary* descendant = nullptr;
  // With the Identity encodings the two-byte codes are the CIDs themselves. No widths are passed,
  // so the CID font has neither W nor DW and the PDF default of 1000 applies.
  CPdfiumDictionary* fontDict = AddCompositeFont(document, name, "CIDFontType0", "Identity", 0,
                                                 vertical ? "Identity-V" : "Identity-H", nullptr, &descendant);
  if (!fontDict) return nullptr;
  AddDescriptor(document, descendant, CPdfiumByteString(name), values);
  CPdfiumFont* loaded = LoadResource(document, fontDict);
  // The dictionaries hold no font program, so the loaded font is given the installed one, in the
  // size the caller passed and not the measuring copy.
  if (loaded) loaded->AttachSystemFont(source);
  return loaded;
}

// Follows the same steps as AddInstalledFont for a font program, but here the charset alone
// chooses the kind of font and its encoding, and no languages are consulted.
CPdfiumFont* AddPlatformFontToDocument(CPdfiumDocument* document, CPdfiumFontFile* program, uint32_t charset,
                                       bool vertical) {
  if (!document || !program) return nullptr;
  std::string name = program->GetFamilyName().ToStdString();
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  CUnicodeEncoding unicode(program);
  DescriptorValues values = ProgramDescriptor(*program, unicode);
  // Refers to the local encoding object, so it may be called only within this function.
  auto widthOf = [&](uint32_t character) { return static_cast<int32_t>(unicode.GetWidth(character)); };

  CPdfiumDictionary* fontDict = nullptr;
  CPdfiumDictionary* holder = nullptr;
  std::string baseFont = name;
  // Charsets 128, 129, 134 and 136 take this branch; the others become simple fonts.
  if (const CjkCollection* collection = CollectionOf(charset)) {
    values.flags |= kFlagNonsymbolic;
    fontDict = AddCollectionFont(document, name, *collection, vertical, widthOf, &holder);
  } else {
    fontDict = NewFontDictionary(document);
    if (!fontDict) return nullptr;
    const uint32_t codePage = CodePageOfCharset(charset);
    const bool ansi = charset == kCharsetAnsi || charset == kCharsetDefault || charset == kCharsetSymbol;
    CPdfiumFontEncoding encoding(PdfiumBaseEncoding::kWinAnsi);
    if (ansi) {
      // These three charsets share WinAnsiEncoding, but only the symbol charset marks the font
      // symbolic. The descriptor carries one of the two flags, not both.
      values.flags |= charset == kCharsetSymbol ? kFlagSymbolic : kFlagNonsymbolic;
      fontDict->SetNewFor<CPdfiumName>("Encoding", "WinAnsiEncoding");
    } else {
      values.flags |= kFlagNonsymbolic;
      // A charset with neither WinAnsi nor a code page, such as 163, gets no Encoding entry and
      // widths up to code 127 only.
      if (codePage != 0) {
        std::vector<std::string> names;
        encoding = CodePageEncoding(codePage, &names);
        if (CPdfiumDictionary* dict = AddCodePageEncoding(document, names)) fontDict->SetFor("Encoding", dict, document);
      }
    }
    const bool bold = program->IsBold(), italic = program->IsItalic();
    // Both styles are tested together first, since either single test would also be true for a
    // bold italic program.
    baseFont += bold && italic ? ",BoldItalic" : italic ? ",Italic" : bold ? ",Bold" : "";
    // Without an encoding for the upper half, only codes 32 to 127 are described.
    const uint32_t lastChar = ansi || codePage != 0 ? 255 : 127;
    // The encoding can be passed in every case: it is read from code 128 on, which a last code of
    // 127 does not reach.
    FillSimpleFont(fontDict, baseFont, lastChar, &encoding, widthOf);
    holder = fontDict;
  }
  // Only the composite branch can arrive here with null, when its dictionaries could not be added;
  // the simple branch has returned by then.
  if (!fontDict || !holder) return nullptr;
  AddDescriptor(document, holder, CPdfiumByteString(baseFont), values);
  return LoadResource(document, fontDict);
}
