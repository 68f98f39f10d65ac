/*
 * Builds a Type0 font with a CIDFontType2 descendant from a source font and embeds a TrueType
 * subset that grows with the characters added. CreateFontObjects must succeed first, since
 * EmbedFontFile finds the descendant and descriptor through the dictionary it stores.
 * EmbedFontFile then builds the subset, which fixes the CIDs, and only afterwards writes ToUnicode
 * and the widths from them. The subset and the loaded font are kept between calls, so embedding
 * again without new characters reuses both.
 */
#include "fonts/embed/true_type_font_embedder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "fonts/embed/true_type_subsetter.h"
#include "fonts/embed/unicode_glyph.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

constexpr int32_t kFlagFixedPitch = 1;
constexpr int32_t kFlagNonsymbolic = 32;
constexpr int32_t kFlagItalic = 64;
constexpr int32_t kFlagForceBold = 0x40000;
constexpr int32_t kDefaultCapHeight = 500;

// A face value in 1/1000 em, as a float plus a half, truncated.
int32_t ScaledMetric(FT_Face face, int value) {
  // A face without an em size, such as a bitmap-only one, would cause a division by zero, so its
  // value is passed through unscaled.
  if (face->units_per_EM == 0) return value;
  // With 2048 units per em, 1900 becomes 927.7, then 928.2 with the half added, and is stored as
  // 928; -434 becomes -211.
  return static_cast<int32_t>(static_cast<float>(value) * 1000.0f / face->units_per_EM + 0.5f);
}

// A face value in 1/1000 em in integer arithmetic.
int32_t ScaledBox(FT_Face face, long value) {
  if (face->units_per_EM == 0) return static_cast<int32_t>(value);
  // The division drops the fraction, so 1900 of 2048 units gives 927 here but 928 in ScaledMetric.
  return static_cast<int32_t>(value * 1000 / face->units_per_EM);
}

}  // namespace

CTrueTypeFontEmbedder::CTrueTypeFontEmbedder(CPdfiumFont* sourceFont) : CFontEmbedder(sourceFont) {}

CTrueTypeFontEmbedder::~CTrueTypeFontEmbedder() = default;

// Makes the two linked dictionaries with the same BaseFont and an Identity CIDSystemInfo. The
// descriptor, and for TrueType the CIDToGIDMap, are left to the caller, which gets the descendant
// through the out parameter; that parameter is written only on success.
CPdfiumDictionary* CTrueTypeFontEmbedder::NewType0Font(const CPdfiumByteString& name, const char* subtype,
                                                       CPdfiumDictionary** descendant) {
  if (!document_ || !sourceFont_) return nullptr;
  auto* font = document_->NewIndirect<CPdfiumDictionary>();
  auto* cid = document_->NewIndirect<CPdfiumDictionary>();
  if (!font || !cid) return nullptr;
  font->SetNewFor<CPdfiumName>("Type", "Font");
  font->SetNewFor<CPdfiumName>("Subtype", "Type0");
  font->SetNewFor<CPdfiumName>("BaseFont", name);
  // Both encodings read two-byte codes as CIDs unchanged; they differ only in writing direction,
  // which has to follow the source font.
  font->SetNewFor<CPdfiumName>("Encoding", sourceFont_->IsVertWriting() ? "Identity-V" : "Identity-H");
  cid->SetNewFor<CPdfiumName>("Type", "Font");
  cid->SetNewFor<CPdfiumName>("Subtype", subtype);
  cid->SetNewFor<CPdfiumName>("BaseFont", name);
  auto info = std::make_unique<CPdfiumDictionary>();
  info->SetNewFor<CPdfiumString>("Registry", CPdfiumByteString("Adobe"));
  info->SetNewFor<CPdfiumString>("Ordering", CPdfiumByteString("Identity"));
  info->SetNewFor<CPdfiumNumber>("Supplement", int32_t{0});
  cid->SetFor("CIDSystemInfo", std::move(info));
  auto descendants = std::make_unique<CPdfiumArray>();
  descendants->Append(cid, document_);
  font->SetFor("DescendantFonts", std::move(descendants));
  *descendant = cid;
  return font;
}

// Stores the new font in fontDict_ as its very last step. An early return therefore leaves
// fontDict_ as it was, and when that is null EmbedFontFile fails at FindDescendant.
void CTrueTypeFontEmbedder::CreateFontObjects() {
  if (!sourceFont_ || !document_) return;
  CPdfiumFontFile* program = sourceFont_->GetFontFile();
  FT_Face face = program ? program->GetFace() : nullptr;

  std::string name = sourceFont_->GetBaseFontName().ToStdString();
  if (name.empty() && program) name = program->GetFamilyName().ToStdString();
  // Spaces are removed before the tag test and before the name is used, so "My Font" becomes
  // MyFont in BaseFont and FontName alike.
  name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  // A subset is named with a subset tag; a name that has one keeps it.
  if (!HasSubsetTag(name)) {
    const std::string tag = SubsetTag(name);
    if (tag.empty()) return;
    name = tag + "+" + name;
  }
  const CPdfiumByteString baseName(name);

  CPdfiumDictionary* descendant = nullptr;
  CPdfiumDictionary* font = NewType0Font(baseName, "CIDFontType2", &descendant);
  if (!font) return;
  // Identity means that a CID is directly a glyph index of the embedded program, which is why
  // BuildSubset stores the numbers AddGlyph returns as the CIDs.
  descendant->SetNewFor<CPdfiumName>("CIDToGIDMap", "Identity");

  const CPdfiumSubstFont* subst = program ? program->GetSubstFont() : nullptr;
  const bool bold = program && program->IsBold();
  const bool italic = program && program->IsItalic();
  const bool fixed = program && program->IsFixedWidth();
  auto* descriptor = document_->NewIndirect<CPdfiumDictionary>();
  if (!descriptor) return;
  descriptor->SetNewFor<CPdfiumName>("Type", "FontDescriptor");
  descriptor->SetNewFor<CPdfiumName>("FontName", baseName);
  // The bits are independent and are combined: a bold italic font gets 262144 + 64 + 32 = 262240.
  descriptor->SetNewFor<CPdfiumNumber>(
      "Flags", (bold ? kFlagForceBold : 0) | (italic ? kFlagItalic : 0) | (fixed ? kFlagFixedPitch : 0) | kFlagNonsymbolic);
  descriptor->SetNewFor<CPdfiumNumber>("ItalicAngle", static_cast<int32_t>(subst ? subst->italicAngle : 0));
  int32_t box[4] = {0, 0, 0, 0};
  if (face) {
    descriptor->SetNewFor<CPdfiumNumber>("Ascent", ScaledMetric(face, face->ascender));
    descriptor->SetNewFor<CPdfiumNumber>("Descent", ScaledMetric(face, face->descender));
    box[0] = ScaledBox(face, face->bbox.xMin);
    box[1] = ScaledBox(face, face->bbox.yMin);
    box[2] = ScaledBox(face, face->bbox.xMax);
    box[3] = ScaledBox(face, face->bbox.yMax);
  } else {
    descriptor->SetNewFor<CPdfiumNumber>("Ascent", int32_t{0});
    descriptor->SetNewFor<CPdfiumNumber>("Descent", int32_t{0});
  }
  auto bbox = std::make_unique<CPdfiumArray>();
  // Sorting each pair of corners writes the box as left, bottom, right, top even when the face
  // gives them swapped; without a face it is four zeros.
  for (int32_t v : {std::min(box[0], box[2]), std::min(box[1], box[3]), std::max(box[0], box[2]),
                    std::max(box[1], box[3])}) {
    bbox->AppendNew<CPdfiumNumber>(v);
  }
  descriptor->SetFor("FontBBox", std::move(bbox));

  int32_t capHeight = kDefaultCapHeight;
  if (program) {
    if (const uint32_t glyph = program->GlyphFromCharMap(PdfiumCharMap::kUnicode, 'I')) {
      if (std::optional<CPdfiumIntRect> glyphBox = program->GetGlyphBBox(glyph)) {
        // The larger edge is the upper one whichever way the rectangle's vertical axis is taken to
        // run.
        capHeight = std::max(glyphBox->top, glyphBox->bottom);
      }
    }
  }
  descriptor->SetNewFor<CPdfiumNumber>("CapHeight", capHeight);
  int32_t stemV = 0;
  if (subst) {
    // A substitute font's stem is derived from its weight: 400 gives 80, 700 gives 140.
    stemV = subst->weight / 5;
  } else if (program) {
    auto widthOf = [&](uint32_t c) { return program->GetGlyphWidth(program->GlyphFromCharMap(PdfiumCharMap::kUnicode, c)); };
    // Without a weight the narrowest of four slim characters is the estimate: advances of 250,
    // 300, 240 and 500 for i, I, ! and 1 give 240. Zero widths of the last three are passed over,
    // but a zero for i stays, as no positive width is below it.
    stemV = widthOf('i');
    for (uint32_t c : {'I', '!', '1'}) {
      const int32_t width = widthOf(c);
      if (width > 0 && width < stemV) stemV = width;
    }
  }
  descriptor->SetNewFor<CPdfiumNumber>("StemV", stemV);
  // A weight is 100 to 900: a substitute without one gives none.
  if (subst && subst->weight >= 100 && subst->weight <= 900) {
    descriptor->SetNewFor<CPdfiumNumber>("FontWeight", static_cast<int32_t>(subst->weight));
  }
  descendant->SetFor("FontDescriptor", descriptor, document_);
  fontDict_ = font;
}

// Looks the character up in one of two ways. If the face has a character map and that map is
// Unicode, or the source font has no code for the character, the face is asked directly and the
// code becomes the glyph index. Otherwise the source font's own code is mapped to a glyph, with 0
// when there is no code.
void CTrueTypeFontEmbedder::FindCharacter(uint32_t character, uint32_t* fontCode, uint32_t* glyph) {
  *fontCode = sourceFont_ ? sourceFont_->CharCodeFromUnicode(static_cast<wchar_t>(character))
                          : CPdfiumFont::kInvalidCharCode;
  CPdfiumFontFile* program = sourceFont_ ? sourceFont_->GetFontFile() : nullptr;
  FT_Face face = program ? program->GetFace() : nullptr;
  if (face && face->charmap &&
      (*fontCode == CPdfiumFont::kInvalidCharCode || face->charmap->encoding == FT_ENCODING_UNICODE)) {
    *glyph = LookupUnicodeGlyph(face, character);
    *fontCode = *glyph;
    return;
  }
  *glyph = sourceFont_ && *fontCode != CPdfiumFont::kInvalidCharCode ? sourceFont_->GlyphFromCharCode(*fontCode) : 0;
}

// Makes fontProgram_ and the records' CIDs belong together. An unchanged list takes the CIDs of
// the last subset and leaves the bytes alone; otherwise the whole program is subset anew from all
// records, not extended.
bool CTrueTypeFontEmbedder::BuildSubset() {
  std::vector<std::pair<uint32_t, uint32_t>> records;
  records.reserve(characters_.size());
  for (const CEmbeddedChar& record : characters_) records.emplace_back(record.glyph, record.unicode);
  // Order counts in this comparison, because subsetCids_ is matched to the records by position.
  if (subsetMade_ && records == subsetRecords_) {
    for (size_t i = 0; i < characters_.size(); ++i) characters_[i].cid = subsetCids_[i];
    return true;
  }
  CTrueTypeSubsetter subsetter(sourceFont_ ? sourceFont_->GetFontFile() : nullptr);
  if (!subsetter.Open()) return false;
  std::vector<uint32_t> cids;
  cids.reserve(characters_.size());
  // The new CIDs are collected apart, so a failed write leaves the records with the CIDs they had.
  for (const CEmbeddedChar& record : characters_) cids.push_back(subsetter.AddGlyph(record.glyph, record.unicode));
  // Write fills fontProgram_ itself, so the kept subset is declared void beforehand; after a
  // failure the next call cannot take the buffer for a finished program.
  subsetMade_ = false;
  if (!subsetter.Write(&fontProgram_)) return false;
  for (size_t i = 0; i < characters_.size(); ++i) characters_[i].cid = cids[i];
  subsetRecords_ = std::move(records);
  subsetCids_ = std::move(cids);
  subsetMade_ = true;
  return true;
}

bool CTrueTypeFontEmbedder::WriteFontFile2(CPdfiumDictionary* descriptor) {
  if (!descriptor || !document_) return false;
  CPdfiumStream* stream = nullptr;
  if (descriptor->KeyExist("FontFile2")) {
    stream = descriptor->GetStreamFor("FontFile2");
    // An entry that is present but unusable is refused before any subsetting, so neither the CIDs
    // nor the program change.
    if (!stream || !stream->GetDict()) return false;
  }
  if (!BuildSubset()) return false;
  if (stream) {
    stream->SetData(fontProgram_.data(), fontProgram_.size(), false);
  } else {
    auto added = std::make_unique<CPdfiumStream>(std::make_unique<CPdfiumDictionary>());
    added->SetData(fontProgram_.data(), fontProgram_.size(), false);
    stream = added.get();
    // The stream joins the document before the descriptor is linked to it, as a reference needs an
    // object of the document to point to.
    if (!document_->AddIndirectObject(std::move(added))) return false;
    descriptor->SetFor("FontFile2", stream, document_);
  }
  // The program is stored unfiltered, so the stored length and the decoded length are the same
  // number.
  stream->GetDict()->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(fontProgram_.size()));
  stream->GetDict()->SetNewFor<CPdfiumNumber>("Length1", static_cast<int32_t>(fontProgram_.size()));
  return true;
}

// Both out parameters are written on every call, with null for a part that is not found; the
// result is true only when both exist.
bool CTrueTypeFontEmbedder::FindDescendant(CPdfiumDictionary** descendant, CPdfiumDictionary** descriptor) const {
  CPdfiumArray* descendants = fontDict_ ? fontDict_->GetArrayFor("DescendantFonts") : nullptr;
  *descendant = descendants ? descendants->GetDictAt(0) : nullptr;
  *descriptor = *descendant ? (*descendant)->GetDictFor("FontDescriptor") : nullptr;
  return *descendant && *descriptor;
}

// The first call loads the font through the document's page data cache; later calls refresh that
// same object, so a pointer obtained from GetEmbeddedFont keeps naming the current font.
void CTrueTypeFontEmbedder::LoadEmbeddedFont() {
  if (!document_ || !fontDict_) return;
  if (!embeddedFont_) {
    if (CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document_)) embeddedFont_ = cache->GetFont(fontDict_);
    loadedRecords_ = characters_.size();
    return;
  }
  // AddCharacters only appends records, so an equal count means that there is nothing new to
  // reload.
  if (loadedRecords_ == characters_.size()) return;
  CPdfiumCIDFont* cid = embeddedFont_->AsCIDFont();
  // The count moves on only after a successful reload, so a failed one is tried again at the next
  // embedding.
  if (cid && cid->ReloadEmbeddedData()) loadedRecords_ = characters_.size();
}

bool CTrueTypeFontEmbedder::EmbedFontFile() {
  CPdfiumDictionary* descendant = nullptr;
  CPdfiumDictionary* descriptor = nullptr;
  if (!FindDescendant(&descendant, &descriptor)) return false;
  // This step has to come before the next two: it settles the CIDs that the CMap and the widths
  // are written with. Loading comes last because the font is read from the finished dictionaries.
  if (!WriteFontFile2(descriptor)) return false;
  WriteToUnicode(fontDict_);
  WriteCidWidths(descendant);
  LoadEmbeddedFont();
  return embeddedFont_ != nullptr;
}
