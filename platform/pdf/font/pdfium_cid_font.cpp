#include "platform/pdf/font/pdfium_cid_font.h"

#include <algorithm>
#include <string>

#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/font/pdfium_cmap.h"
#include "platform/pdf/font/pdfium_embedded_cmaps.h"
#include "platform/pdf/font/pdfium_font_mapper_interface.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

// The Windows code page the substitution of a collection's fonts asks for.
int CodePageOf(PdfiumCidCollection collection) {
  switch (collection) {
    case PdfiumCidCollection::kGB1: return 936;
    case PdfiumCidCollection::kCNS1: return 950;
    case PdfiumCidCollection::kJapan1: return 932;
    case PdfiumCidCollection::kKorea1: return 949;
    default: return 0;
  }
}

CPdfiumWideString FromCodePoint(uint32_t value) {
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return CPdfiumWideString(static_cast<wchar_t>(value));
}

}  // namespace

CPdfiumCIDFont::CPdfiumCIDFont(CPdfiumDocument* document, CPdfiumDictionary* fontDict)
    : CPdfiumFont(document, fontDict, PdfiumFontType::kCID) {}

CPdfiumCIDFont::~CPdfiumCIDFont() = default;

void CPdfiumCIDFont::LoadCMap() {
  CPdfiumObject* encoding = fontDict_->GetDirectObjectFor("Encoding");
  if (encoding && encoding->IsName()) {
    cmap_ = CPdfiumCMap::GetPredefined(encoding->GetString().AsView());
  } else if (CPdfiumStream* stream = encoding ? encoding->AsStream() : nullptr) {
    std::vector<uint8_t> program;
    if (stream->GetDecodedData(pdfium_font_limits::kMaxGlyphStreamBytes, &program)) {
      // A UseCMap entry that is a stream supplies the CMap the program uses.
      CPdfiumStream* used = stream->GetDict()->GetStreamFor("UseCMap");
      PdfiumCMapSource source = [used](std::string_view, std::vector<uint8_t>* out) {
        return used && used->GetDecodedData(pdfium_font_limits::kMaxGlyphStreamBytes, out);
      };
      cmap_ = CPdfiumCMap::LoadEmbedded(program, source);
    }
  }
  if (!cmap_) cmap_ = CPdfiumCMap::CreateIdentity(false);

  // Unicode CMaps, named or used by an embedded CMap.
  for (const CPdfiumCMap* map = cmap_.get(); map && unicodeCMap_ == UnicodeForm::kNone; map = map->GetUseCMap()) {
    const std::string& name = map->GetName();
    if (name.rfind("Uni", 0) != 0) continue;
    if (name.find("UCS2") != std::string::npos) unicodeCMap_ = UnicodeForm::kUcs2;
    else if (name.find("UTF16") != std::string::npos) unicodeCMap_ = UnicodeForm::kUtf16;
    else if (name.find("UTF32") != std::string::npos) unicodeCMap_ = UnicodeForm::kUtf32;
  }
}

bool CPdfiumCIDFont::Load() {
  LoadCMap();
  CPdfiumObject* descendants = fontDict_->GetDirectObjectFor("DescendantFonts");
  if (const CPdfiumArray* array = descendants ? descendants->AsArray() : nullptr) {
    cidFontDict_ = array->GetDictAt(0);
  } else if (descendants) {
    cidFontDict_ = descendants->AsDictionary();
  }
  const CPdfiumDictionary& cidFont = PdfiumDictOrEmpty(cidFontDict_);
  cidFontType0_ = cidFont.GetNameFor("Subtype") == "CIDFontType0";
  if (const CPdfiumDictionary* info = cidFont.GetDictFor("CIDSystemInfo")) {
    registry_ = info->GetStringFor("Registry");
    ordering_ = info->GetStringFor("Ordering");
    supplement_ = info->GetIntegerFor("Supplement");
    collection_ = PdfiumCidCollectionFromOrdering(ordering_.AsView());
  }
  if (collection_ == PdfiumCidCollection::kUnknown) collection_ = cmap_->GetCollection();

  LoadFontDescriptor(cidFont.GetDictFor("FontDescriptor"));
  CPdfiumObject* dw = cidFont.GetDirectObjectFor("DW");
  metrics_.LoadWidths(cidFont.GetArrayFor("W"), dw && dw->IsNumber() ? dw->GetInteger() : 1000);
  metrics_.LoadVertMetrics(cidFont.GetArrayFor("W2"), cidFont.GetArrayFor("DW2"));

  if (CPdfiumStream* map = cidFont.GetStreamFor("CIDToGIDMap")) {
    std::vector<uint8_t> bytes;
    if (map->GetDecodedData(pdfium_font_limits::kMaxGlyphStreamBytes, &bytes)) {
      size_t count = std::min<size_t>(bytes.size() / 2, size_t{pdfium_font_limits::kMaxCid} + 1);
      cidToGid_.resize(count);
      for (size_t i = 0; i < count; ++i) cidToGid_[i] = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
      hasCidToGidMap_ = true;
    }
  }
  LoadToUnicode(fontDict_);
  if (const CPdfiumObject* toUnicode = fontDict_->GetDirectObjectFor("ToUnicode"); toUnicode && toUnicode->IsName()) {
    const CPdfiumByteString name = toUnicode->GetString();
    identityToUnicode_ = name == "Identity-H" || name == "Identity-V";
  }

  if (!LoadEmbeddedProgram()) {
    LoadSubstitute(baseFontName_, !cidFontType0_, IPdfiumFontMapper::kFlagCidFont, CodePageOf(collection_));
  }
  FinishMetrics();
  return true;
}

bool CPdfiumCIDFont::ReloadEmbeddedData() {
  if (!cidFontDict_) return false;
  const CPdfiumDictionary& cidFont = *cidFontDict_;
  std::unique_ptr<CPdfiumFontFile> previous = std::move(fontFile_);
  LoadFontDescriptor(cidFont.GetDictFor("FontDescriptor"));
  // The program changed: never the bytes the copies share.
  if (!LoadEmbeddedProgram(false)) {
    fontFile_ = std::move(previous);
    return false;
  }
  if (previous) replacedPrograms_.push_back(std::move(previous));
  CPdfiumObject* dw = cidFont.GetDirectObjectFor("DW");
  metrics_ = CPdfiumCidMetrics();
  metrics_.LoadWidths(cidFont.GetArrayFor("W"), dw && dw->IsNumber() ? dw->GetInteger() : 1000);
  metrics_.LoadVertMetrics(cidFont.GetArrayFor("W2"), cidFont.GetArrayFor("DW2"));
  LoadToUnicode(fontDict_, false);
  FinishMetrics();
  return true;
}

PdfiumCidCollection CPdfiumCIDFont::CidCollection() const {
  PdfiumCidCollection fromCMap = cmap_->GetCollection();
  return PdfiumIsCjkCollection(fromCMap) ? fromCMap : collection_;
}

bool CPdfiumCIDFont::IsVertWriting() const { return cmap_->IsVertWriting(); }

bool CPdfiumCIDFont::IsUnicodeCompatible() const {
  if (HasToUnicode() || IsUnicodeCMap() || identityToUnicode_) return true;
  PdfiumCidCollection collection = CidCollection();
  return PdfiumIsCjkCollection(collection) && CPdfiumEmbeddedCMaps::IsLoaded(collection);
}

uint32_t CPdfiumCIDFont::GetNextChar(std::span<const uint8_t> text, size_t* offset) const {
  if (!offset) return 0;
  return cmap_->GetNextChar(text, offset);
}

int CPdfiumCIDFont::GetCharSize(uint32_t code) const { return cmap_->GetCharSize(code); }

void CPdfiumCIDFont::AppendChar(CPdfiumByteString* out, uint32_t code) const {
  if (!out) return;
  std::string bytes;
  cmap_->AppendChar(&bytes, code);
  *out += std::string_view(bytes);
}

uint32_t CPdfiumCIDFont::CIDFromCharCode(uint32_t code) const { return cmap_->CIDFromCharCode(code); }

uint32_t CPdfiumCIDFont::GlyphFromCid(uint16_t cid) const {
  // A program without CIDs of its own (TrueType, or a CFF keyed by glyph
  // names) is reached through CIDToGIDMap when the font gives one.
  if (fontFile_->GetFormat() == PdfiumFontFormat::kTrueType || (hasCidToGidMap_ && !fontFile_->IsCidKeyed())) {
    if (!hasCidToGidMap_) return cid < fontFile_->GetGlyphCount() ? cid : 0;
    uint32_t glyph = cid < cidToGid_.size() ? cidToGid_[cid] : 0;
    return glyph < fontFile_->GetGlyphCount() ? glyph : 0;
  }
  return fontFile_->GlyphFromCid(cid);
}

uint32_t CPdfiumCIDFont::GlyphFromCharCode(uint32_t code, bool* vertGlyph) {
  if (vertGlyph) *vertGlyph = false;
  if (!fontFile_) return 0;
  uint16_t cid = static_cast<uint16_t>(CIDFromCharCode(code));
  if (!fontFile_->IsSubstitute()) return GlyphFromCid(cid);
  // A substitute knows characters, not the collection's CIDs.
  CPdfiumWideString text = UnicodeFromCharCode(code);
  if (text.IsEmpty()) return 0;
  return fontFile_->GlyphFromCharMap(PdfiumCharMap::kUnicode, static_cast<uint32_t>(text[0]));
}

CPdfiumWideString CPdfiumCIDFont::UnicodeWithoutToUnicode(uint32_t code) const {
  switch (unicodeCMap_) {
    case UnicodeForm::kUcs2:
      return FromCodePoint(code & 0xFFFF);
    case UnicodeForm::kUtf16:
      if (code > 0xFFFF) {
        uint32_t high = code >> 16;
        uint32_t low = code & 0xFFFF;
        if (high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
          return FromCodePoint(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
        }
        return {};
      }
      return FromCodePoint(code);
    case UnicodeForm::kUtf32:
      return FromCodePoint(code);
    case UnicodeForm::kNone:
      break;
  }
  uint16_t cid = static_cast<uint16_t>(CIDFromCharCode(code));
  PdfiumCidCollection collection = CidCollection();
  if (PdfiumIsCjkCollection(collection)) {
    std::u32string text = CPdfiumEmbeddedCMaps::UnicodeFromCid(collection, cid);
    CPdfiumWideString out;
    for (char32_t c : text) out += static_cast<wchar_t>(c);
    return out;
  }
  if (fontFile_ && !fontFile_->IsSubstitute()) {
    uint32_t glyph = GlyphFromCid(cid);
    if (char32_t unicode = glyph ? fontFile_->UnicodeFromGlyph(glyph) : 0) return FromCodePoint(unicode);
  }
  return {};
}

CPdfiumWideString CPdfiumCIDFont::UnicodeFromCharCode(uint32_t code) const {
  if (std::optional<CPdfiumWideString> mapped = UnicodeFromToUnicode(code)) return *mapped;
  CPdfiumWideString text = UnicodeWithoutToUnicode(code);
  if (text.IsEmpty() && identityToUnicode_) text = FromCodePoint(code & 0xFFFF);
  return text;
}

uint32_t CPdfiumCIDFont::CharCodeFromUnicode(wchar_t unicode) const {
  if (std::optional<uint32_t> code = CodeFromToUnicode(unicode)) return *code;
  uint32_t value = static_cast<uint32_t>(unicode);
  switch (unicodeCMap_) {
    case UnicodeForm::kUcs2:
      return value <= 0xFFFF ? value : kInvalidCharCode;
    case UnicodeForm::kUtf16:
      if (value <= 0xFFFF) return value;
      value -= 0x10000;
      return ((0xD800 + (value >> 10)) << 16) | (0xDC00 + (value & 0x3FF));
    case UnicodeForm::kUtf32:
      return value;
    case UnicodeForm::kNone:
      break;
  }
  PdfiumCidCollection collection = CidCollection();
  if (PdfiumIsCjkCollection(collection)) {
    // A character may have several CIDs; the first one the CMap reaches.
    for (uint16_t cid : CPdfiumEmbeddedCMaps::CidsFromUnicode(collection, static_cast<char32_t>(unicode))) {
      if (std::optional<uint32_t> code = cmap_->CharCodeFromCID(cid)) return *code;
    }
    return kInvalidCharCode;
  }
  // Identity-style fonts: the CID of the glyph the program shows for it.
  if (fontFile_ && !fontFile_->IsSubstitute() && cmap_->IsIdentity()) {
    uint32_t glyph = fontFile_->GlyphFromCharMap(PdfiumCharMap::kUnicode, value);
    if (!glyph) return kInvalidCharCode;
    if (fontFile_->GetFormat() != PdfiumFontFormat::kTrueType || !hasCidToGidMap_) {
      if (!fontFile_->IsCidKeyed()) return glyph;
    } else {
      for (size_t cid = 0; cid < cidToGid_.size(); ++cid) {
        if (cidToGid_[cid] == glyph) return static_cast<uint32_t>(cid);
      }
    }
  }
  return kInvalidCharCode;
}

int CPdfiumCIDFont::GetCharWidthF(uint32_t code, int level) {
  return metrics_.GetWidth(static_cast<uint16_t>(CIDFromCharCode(code)));
}

int CPdfiumCIDFont::GetVertWidth(uint16_t cid) const { return metrics_.GetVertMetrics(cid).advance; }

void CPdfiumCIDFont::GetVertOrigin(uint16_t cid, int* vx, int* vy) const {
  PdfiumVertMetrics metrics = metrics_.GetVertMetrics(cid);
  if (vx) *vx = metrics.vx;
  if (vy) *vy = metrics.vy;
}
