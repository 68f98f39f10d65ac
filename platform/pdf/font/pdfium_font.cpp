/*
 * Picks the font class for a font dictionary, builds and loads it, and supplies the default
 * behaviour the font kinds share. The loading helpers build on one another: the descriptor gives
 * flags, weight, angle and the program stream, the embedded or substitute program then becomes
 * fontFile_, and metrics the descriptor lacked are filled from it. Later queries turn a code into
 * a glyph through the virtual GlyphFromCharCode and ask fontFile_ about it, while text queries go
 * through toUnicode_ with a bounded memory of earlier answers. Decoded programs and parsed maps
 * can come from stores reached through the parser's seed.
 */
#include "platform/pdf/font/pdfium_font.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/pdf/base/pdfium_round.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font_flags.h"
#include "platform/pdf/font/pdfium_font_manager.h"
#include "platform/pdf/font/pdfium_shared_font_programs.h"
#include "platform/pdf/font/pdfium_shared_to_unicode_maps.h"
#include "platform/pdf/font/pdfium_to_unicode_map.h"
#include "platform/pdf/font/pdfium_truetype_font.h"
#include "platform/pdf/font/pdfium_type1_font.h"
#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

// ToUnicode lookups a font remembers at most.
constexpr size_t kMaxRememberedUnicodes = 1024;

// A substitute glyph is refitted when its width is more than this far off.
constexpr float kWidthTolerance = 0.01f;
// Bounds for the refit: a PDF width of 300 against a face width of 1000 gives 0.3, which is raised
// to 0.5.
constexpr float kMinWidthScale = 0.5f;
constexpr float kMaxWidthScale = 2.0f;

}  // namespace

std::unique_ptr<CPdfiumFont> CPdfiumFont::Create(CPdfiumDocument* document, CPdfiumDictionary* fontDict) {
  if (!fontDict) return nullptr;
  CPdfiumByteString subtype = fontDict->GetNameFor("Subtype");
  std::unique_ptr<CPdfiumFont> font;
  if (subtype == "Type1" || subtype == "MMType1") {
    font = std::make_unique<CPdfiumType1Font>(document, fontDict);
  } else if (subtype == "TrueType") {
    font = std::make_unique<CPdfiumTrueTypeFont>(document, fontDict);
  } else if (subtype == "Type3") {
    font = std::make_unique<CPdfiumType3Font>(document, fontDict);
  } else if (subtype == "Type0") {
    font = std::make_unique<CPdfiumCIDFont>(document, fontDict);
  } else {
    return nullptr;
  }
  // Load is virtual, so it has to run after the constructor has finished; a font that fails to
  // load is destroyed here.
  if (!font->Load()) return nullptr;
  return font;
}

// Reads fontDict without a null check, so callers must pass a real dictionary, as Create ensures;
// document is merely stored and may be null.
CPdfiumFont::CPdfiumFont(CPdfiumDocument* document, CPdfiumDictionary* fontDict, PdfiumFontType type)
    : document_(document), fontDict_(fontDict), type_(type) {
  subtype_ = fontDict->GetNameFor("Subtype");
  baseFontName_ = fontDict->GetNameFor("BaseFont");
}

CPdfiumFont::~CPdfiumFont() = default;

// The length test also guards name[6]. "ABCDEF+" alone passes, while "Abcdef+X" fails on its
// lowercase letters.
bool CPdfiumFont::IsSubsetFont() const {
  std::string_view name = baseFontName_.AsView();
  if (name.size() < 7 || name[6] != '+') return false;
  return std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool CPdfiumFont::IsSymbolicFont() const { return (flags_ & pdfium_font_flags::kSymbolic) != 0; }

bool CPdfiumFont::IsFixedWidth() const { return (flags_ & pdfium_font_flags::kFixedPitch) != 0; }

bool CPdfiumFont::IsForceBold() const { return (flags_ & pdfium_font_flags::kForceBold) != 0; }

bool CPdfiumFont::IsCffFont() const { return fontFile_ && fontFile_->IsCff(); }

bool CPdfiumFont::HasToUnicode() const { return toUnicode_ && !toUnicode_->IsEmpty(); }

bool CPdfiumFont::IsUnicodeCompatible() const { return HasToUnicode(); }

uint16_t CPdfiumFont::GetFsType() const { return fontFile_ ? fontFile_->GetFsType() : 0; }

const CPdfiumSubstFont* CPdfiumFont::GetSubstFont() const { return fontFile_ ? fontFile_->GetSubstFont() : nullptr; }

void CPdfiumFont::GetVertOrigin(uint16_t cid, int* vx, int* vy) const {
  if (vx) *vx = 500;
  if (vy) *vy = 880;
}

// A zero byte in the text also yields 0, so a caller must watch the offset, not the result, to
// detect the end.
uint32_t CPdfiumFont::GetNextChar(std::span<const uint8_t> text, size_t* offset) const {
  if (!offset || *offset >= text.size()) return 0;
  return text[(*offset)++];
}

size_t CPdfiumFont::CountChar(std::span<const uint8_t> text) const {
  size_t count = 0;
  size_t offset = 0;
  while (offset < text.size()) {
    size_t before = offset;
    GetNextChar(text, &offset);
    // GetNextChar is virtual; if an override does not advance, stopping here prevents an endless
    // loop.
    if (offset == before) break;
    ++count;
  }
  return count;
}

// Keeps the low byte alone: code 0x141 is appended as 0x41.
void CPdfiumFont::AppendChar(CPdfiumByteString* out, uint32_t code) const {
  if (out) *out += static_cast<char>(code & 0xFF);
}

CPdfiumWideString CPdfiumFont::UnicodeFromCharCode(uint32_t code) const {
  return UnicodeFromToUnicode(code).value_or(CPdfiumWideString());
}

uint32_t CPdfiumFont::CharCodeFromUnicode(wchar_t unicode) const {
  return CodeFromToUnicode(unicode).value_or(kInvalidCharCode);
}

// Remembers misses as well as hits, so a code the map lacks is not searched for again. The map
// lookup and the insertion both run under the lock.
std::optional<CPdfiumWideString> CPdfiumFont::UnicodeFromToUnicode(uint32_t code) const {
  if (!toUnicode_) return std::nullopt;
  std::lock_guard<std::mutex> lock(unicodeLock_);
  if (auto known = unicodeLookups_.find(code); known != unicodeLookups_.end()) return known->second;
  std::optional<CPdfiumWideString> result;
  const std::u32string text = toUnicode_->Lookup(code);
  if (!text.empty()) {
    const std::wstring wide(text.begin(), text.end());
    result = CPdfiumWideString(wide.data(), wide.size());
  }
  // Once the table is full nothing is evicted: new codes are still answered, but looked up in the
  // map each time.
  if (unicodeLookups_.size() < kMaxRememberedUnicodes) unicodeLookups_.emplace(code, result);
  return result;
}

std::optional<uint32_t> CPdfiumFont::CodeFromToUnicode(wchar_t unicode) const {
  if (!toUnicode_) return std::nullopt;
  return toUnicode_->ReverseLookup(static_cast<char32_t>(unicode));
}

// Glyph 0 counts as no glyph and gives 0, not the advance of the program's .notdef.
int CPdfiumFont::GetCharTypeWidth(uint32_t code) {
  if (!fontFile_) return 0;
  uint32_t glyph = GlyphFromCharCode(code);
  return glyph ? fontFile_->GetGlyphWidth(glyph) : 0;
}

CPdfiumIntRect CPdfiumFont::GetCharBBox(uint32_t code, int level) {
  if (!fontFile_) return {};
  uint32_t glyph = GlyphFromCharCode(code);
  std::optional<CPdfiumIntRect> box = fontFile_->GetGlyphBBox(glyph);
  if (!box) return {};
  float scale = GetGlyphWidthScale(code);
  // The fit is horizontal, so top and bottom stay as they are. With a PDF width of 600 and a face
  // width of 500 the scale is 1.2, and edges 50 and 450 become 60 and 540.
  if (scale != 1.0f) {
    box->left = PdfiumRound(box->left * scale);
    box->right = PdfiumRound(box->right * scale);
  }
  return *box;
}

float CPdfiumFont::GetGlyphWidthScale(uint32_t code) {
  if (!fontFile_ || !fontFile_->IsSubstitute()) return 1.0f;
  int pdfWidth = GetCharWidthF(code);
  uint32_t glyph = GlyphFromCharCode(code);
  int faceWidth = glyph ? fontFile_->GetGlyphWidth(glyph) : 0;
  // A missing or non-positive width gives nothing to fit to, and leaving here also avoids dividing
  // by zero.
  if (pdfWidth <= 0 || faceWidth <= 0) return 1.0f;
  float ratio = static_cast<float>(pdfWidth) / static_cast<float>(faceWidth);
  // 502 against 500 gives 1.004, within the tolerance, so the glyph keeps its own shape.
  if (std::fabs(ratio - 1.0f) <= kWidthTolerance) return 1.0f;
  return std::clamp(ratio, kMinWidthScale, kMaxWidthScale);
}

// The scale depends on the code, not the glyph: two codes that share a glyph but have different
// PDF widths can get different outlines.
const CPdfiumGlyphOutline* CPdfiumFont::LoadGlyphOutline(uint32_t code) {
  if (!fontFile_) return nullptr;
  float scale = GetGlyphWidthScale(code);
  return fontFile_->LoadGlyphOutline(GlyphFromCharCode(code), scale);
}

void CPdfiumFont::LoadFontDescriptor(const CPdfiumDictionary* descriptor) {
  if (!descriptor) return;
  flags_ = static_cast<uint32_t>(descriptor->GetIntegerFor("Flags"));
  weight_ = std::clamp(descriptor->GetIntegerFor("FontWeight"), 0, 1000);
  // Needs flags_ to be set already, since IsForceBold reads it.
  if (weight_ == 0 && IsForceBold()) weight_ = 700;
  italicAngle_ = static_cast<int>(std::clamp(descriptor->GetNumberFor("ItalicAngle"), -90.0f, 90.0f));
  // A zero ascent or descent is treated as absent, leaving the has flag false so that
  // FinishMetrics can take the program's value.
  if (float ascent = descriptor->GetNumberFor("Ascent"); ascent != 0.0f && std::isfinite(ascent)) {
    ascent_ = PdfiumRound(ascent);
    hasAscent_ = true;
  }
  if (float descent = descriptor->GetNumberFor("Descent"); descent != 0.0f && std::isfinite(descent)) {
    descent_ = PdfiumRound(descent);
    hasDescent_ = true;
  }
  if (const CPdfiumArray* box = descriptor->GetArrayFor("FontBBox"); box && box->GetCount() >= 4) {
    CPdfiumRect rect = box->GetRect();
    // The corners may be written in any order, so they are sorted first; the integer box is then
    // filled as left, right, bottom, top.
    rect.Normalize();
    fontBBox_ = {PdfiumRound(rect.left), PdfiumRound(rect.right), PdfiumRound(rect.bottom), PdfiumRound(rect.top)};
    hasFontBBox_ = true;
  }
  // The key test keeps an explicit width of 0 distinct from an absent entry, which leaves
  // missingWidth_ empty.
  if (descriptor->KeyExist("MissingWidth")) missingWidth_ = PdfiumRound(descriptor->GetNumberFor("MissingWidth"));

  // The first key present wins, in the order FontFile, FontFile2, FontFile3. The kind follows from
  // the key, not from the data, and a FontFile3 with a missing or unknown Subtype counts as
  // Type1C.
  if (CPdfiumStream* file = descriptor->GetStreamFor("FontFile")) {
    fontFileStream_ = file;
    fileKind_ = PdfiumFontFileKind::kType1;
  } else if (CPdfiumStream* file2 = descriptor->GetStreamFor("FontFile2")) {
    fontFileStream_ = file2;
    fileKind_ = PdfiumFontFileKind::kTrueType;
  } else if (CPdfiumStream* file3 = descriptor->GetStreamFor("FontFile3")) {
    fontFileStream_ = file3;
    CPdfiumByteString kind = file3->GetDict()->GetNameFor("Subtype");
    fileKind_ = kind == "CIDFontType0C" ? PdfiumFontFileKind::kCIDFontType0C
                : kind == "OpenType"    ? PdfiumFontFileKind::kOpenType
                                        : PdfiumFontFileKind::kType1C;
  }
}

// Returns false without touching fontFile_ when there is no stream or decoding yields nothing; if
// the decoded data does not open, fontFile_ becomes null.
bool CPdfiumFont::LoadEmbeddedProgram(bool mayShare) {
  if (!fontFileStream_) return false;
  CPdfiumStream* stream = fontFileStream_;
  auto decode = [stream]() -> CPdfiumSharedFontPrograms::Program {
    std::vector<uint8_t> data;
    if (!stream->GetDecodedData(pdfium_font_limits::kMaxFontProgramBytes, &data) || data.empty()) return nullptr;
    return std::make_shared<const std::vector<uint8_t>>(std::move(data));
  };
  // A copy of a seeded file takes the program the other copies decoded
  // from the same stream of the file.
  CPdfiumSharedFontPrograms::Program program;
  const CPdfiumParser* parser = document_ ? document_->GetParser() : nullptr;
  const CPdfiumOpenSeed* seed = parser ? parser->GetSeed() : nullptr;
  // The store is keyed by object number, so a stream numbered 0 has no usable key, and a modified
  // stream no longer matches what other copies decoded.
  const bool shareable = mayShare && stream->GetObjNum() != 0 && stream->GetModified() == 0;
  // document_ is not null here, because a non-null seed was reached through it.
  if (shareable && seed && document_->GetLoader() == parser) {
    auto shared = std::static_pointer_cast<CPdfiumSharedFontPrograms>(seed->GetShared(
        CPdfiumSharedFontPrograms::kSeedKey, [] { return std::make_shared<CPdfiumSharedFontPrograms>(); }));
    program = shared ? shared->Get(stream->GetObjNum(), decode) : decode();
  } else {
    program = decode();
  }
  if (!program) return false;
  fontFile_ = CPdfiumFontFile::LoadFromMemory(std::move(program), 0);
  return fontFile_ != nullptr;
}

// Passes on flags_, weight_ and italicAngle_, so the descriptor must be read first for them to
// count. When no face is found, fontFile_ is left null.
bool CPdfiumFont::LoadSubstitute(const CPdfiumByteString& name, bool trueType, uint32_t extraFlags, int codePage) {
  CPdfiumFontManager* manager = CPdfiumFontManager::Get();
  if (!manager) return false;
  fontFile_ = manager->FindSubstFont(name, trueType, flags_ | extraFlags, weight_, italicAngle_, codePage);
  return fontFile_ != nullptr;
}

// A missing stream or a failed decode leaves any earlier map in place.
void CPdfiumFont::LoadToUnicode(const CPdfiumDictionary* dict, bool mayShare) {
  CPdfiumStream* stream = dict ? dict->GetStreamFor("ToUnicode") : nullptr;
  if (!stream) return;
  auto parse = [stream]() -> CPdfiumSharedToUnicodeMaps::Map {
    std::vector<uint8_t> program;
    // Unlike a font program, empty data is accepted here and still produces a map; HasToUnicode
    // tests separately whether it holds anything.
    if (!stream->GetDecodedData(pdfium_font_limits::kMaxGlyphStreamBytes, &program)) return nullptr;
    return std::make_shared<const CPdfiumToUnicodeMap>(program);
  };
  // A copy of a seeded file takes the map the other copies parsed from the
  // same, unchanged stream of the file.
  CPdfiumSharedToUnicodeMaps::Map map;
  const CPdfiumParser* parser = document_ ? document_->GetParser() : nullptr;
  const CPdfiumOpenSeed* seed = parser ? parser->GetSeed() : nullptr;
  const bool shareable = mayShare && stream->GetObjNum() != 0 && stream->GetModified() == 0;
  if (shareable && seed && document_->GetLoader() == parser) {
    auto shared = std::static_pointer_cast<CPdfiumSharedToUnicodeMaps>(seed->GetShared(
        CPdfiumSharedToUnicodeMaps::kSeedKey, [] { return std::make_shared<CPdfiumSharedToUnicodeMaps>(); }));
    map = shared ? shared->Get(stream->GetObjNum(), parse) : parse();
  } else {
    map = parse();
  }
  if (!map) return;
  std::lock_guard<std::mutex> lock(unicodeLock_);
  toUnicode_ = std::move(map);
  // Remembered answers, misses included, came from the previous map and would be stale with the
  // new one.
  unicodeLookups_.clear();
}

// Call after the descriptor and the program are loaded. The has flags are not changed, so calling
// again after a program change refreshes the filled values; without a program they stay as they
// were.
void CPdfiumFont::FinishMetrics() {
  if (!fontFile_) return;
  if (!hasAscent_) ascent_ = fontFile_->GetAscent();
  if (!hasDescent_) descent_ = fontFile_->GetDescent();
  if (!hasFontBBox_) fontBBox_ = fontFile_->GetBBox();
}
