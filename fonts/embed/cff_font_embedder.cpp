/*
 * Embeds a CFF font as a subset that grows with the text. CreateFontObjects must run first: it
 * parses the source program into cffFont_ and writes the Type0 font, its descendant and the
 * descriptor. Each EmbedFontFile then cuts a subset for the characters gathered so far, stores it
 * in the descriptor, refreshes the ToUnicode map and the widths, and loads the result. The subset
 * bytes are kept together with the CID list they were made from, so an unchanged list costs no
 * second subsetting.
 */
#include "fonts/embed/cff_font_embedder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

#include "fonts/cff/cff_file_reader.h"
#include "fonts/cff/cff_font.h"
#include "fonts/cff/cff_subsetter_names.h"
#include "fonts/embed/face_stream_reader.h"
#include "fonts/embed/limits.h"
#include "fonts/embed/unicode_glyph.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

constexpr int32_t kCidFontType0Flags = 6;

// Font files store numbers with the high byte first, so the value is put together by hand,
// whatever the host's byte order. The caller must make sure that four bytes are there.
uint32_t Get32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

}  // namespace

CCffFontEmbedder::CCffFontEmbedder(CPdfiumFont* sourceFont) : CTrueTypeFontEmbedder(sourceFont) {}

CCffFontEmbedder::~CCffFontEmbedder() = default;

// Reads the whole font file through the FreeType face's stream and parses its CFF table. Any
// failure returns before cffFont_ is assigned, so that member never holds a half-parsed font.
bool CCffFontEmbedder::LoadCffData() {
  CPdfiumFontFile* program = sourceFont_ ? sourceFont_->GetFontFile() : nullptr;
  FT_Face face = program ? program->GetFace() : nullptr;
  if (!face) return false;
  CFaceStreamReader reader(face);
  // Twelve bytes are the least that the header reads below need: the tag at 0 and a collection's
  // member count at 8.
  if (!reader.IsValid() || reader.Size() < 12 || reader.Size() > fonts_embed_limits::kMaxFontFileSize) return false;
  std::vector<uint8_t> file;
  if (!reader.ReadAt(0, static_cast<size_t>(reader.Size()), &file)) return false;
  uint32_t member = 0;
  if (std::memcmp(file.data(), "ttcf", 4) == 0) {
    const uint32_t count = Get32(file.data() + 8);
    const uint32_t index = reader.FaceIndex();
    // A collection's member offsets start at byte 12, four bytes each: index 2 is read from bytes
    // 20 to 23, so the file must hold at least 24. The sum is made in 64 bits so that a large
    // index cannot wrap past the check.
    if (index >= count || 12 + 4 * static_cast<uint64_t>(index) + 4 > file.size()) return false;
    member = Get32(file.data() + 12 + 4 * index);
    if (member >= file.size()) return false;
  } else if (std::memcmp(file.data(), "OTTO", 4) != 0) {
    return false;
  }
  cff::CffTableRecord source;
  source.collectionOffset = member;
  source.fontData = file.data() + member;
  source.fontSize = static_cast<uint32_t>(file.size());
  cff::ExtractCffTable(source);
  if (const char* name = FT_Get_Postscript_Name(face)) fontName_ = name;
  auto font = std::make_unique<cff::CCffFont>();
  cff::CCffFileReader cffReader(font.get(), source);
  if (cffReader.ParseFromBuffer() != 0) return false;
  cffReader.Close();
  cffFont_ = std::move(font);
  return true;
}

void CCffFontEmbedder::CreateFontObjects() {
  if (!sourceFont_ || !document_) return;
  // A failed load does not stop the dictionaries from being written; EmbedFontFile returns false
  // as long as cffFont_ is null.
  LoadCffData();
  CPdfiumDictionary* sourceDict = sourceFont_->GetFontDict();
  CPdfiumArray* sourceDescendants = sourceDict ? sourceDict->GetArrayFor("DescendantFonts") : nullptr;
  CPdfiumDictionary* sourceDescendant = sourceDescendants ? sourceDescendants->GetDictAt(0) : nullptr;
  // Without a source descendant there is no font to write.
  if (!sourceDescendant) return;

  const std::string baseFont = sourceFont_->GetBaseFontName().ToStdString();
  const std::string tag = SubsetTag(baseFont);
  if (tag.empty()) return;
  // The tag goes before the name that LoadCffData read, so the load has to come first. The joined
  // name is used for the Type0 font, the descriptor and the subset program alike, which keeps the
  // three in agreement.
  fontName_ = tag + "+" + fontName_;
  const CPdfiumByteString name(fontName_);

  CPdfiumDictionary* descendant = nullptr;
  CPdfiumDictionary* font = NewType0Font(name, "CIDFontType0", &descendant);
  if (!font) return;
  auto* descriptor = document_->NewIndirect<CPdfiumDictionary>();
  if (!descriptor) return;
  const CPdfiumDictionary* source = sourceDescendant->GetDictFor("FontDescriptor");
  // The empty dictionary stands in for a missing source descriptor, so the lookups below need no
  // null check.
  const CPdfiumDictionary& values = source ? *source : CPdfiumDictionary::Empty();
  descriptor->SetNewFor<CPdfiumName>("Type", "FontDescriptor");
  descriptor->SetNewFor<CPdfiumName>("FontName", name);
  descriptor->SetNewFor<CPdfiumNumber>("Flags", kCidFontType0Flags);
  auto bbox = std::make_unique<CPdfiumArray>();
  const CPdfiumArray* sourceBox = values.GetArrayFor("FontBBox");
  // A PDF rectangle has four numbers, so four are written even without a source box, then all 0.
  for (size_t i = 0; i < 4; ++i) {
    bbox->AppendNew<CPdfiumNumber>(sourceBox ? sourceBox->GetIntegerAt(i) : int32_t{0});
  }
  descriptor->SetFor("FontBBox", std::move(bbox));
  for (const char* key : {"ItalicAngle", "Ascent", "Descent", "CapHeight", "StemV"}) {
    descriptor->SetNewFor<CPdfiumNumber>(key, values.GetIntegerFor(key));
  }
  // A weight is 100 to 900: a source without one gives none.
  if (const int32_t weight = values.GetIntegerFor("FontWeight"); weight >= 100 && weight <= 900) {
    descriptor->SetNewFor<CPdfiumNumber>("FontWeight", weight);
  }
  descendant->SetFor("FontDescriptor", descriptor, document_);
  // Set last, so an early return above never leaves fontDict_ pointing at a font without its
  // descriptor.
  fontDict_ = font;
}

// Code and glyph are the same number here; 0, the missing glyph, is the answer when there is no
// font program.
void CCffFontEmbedder::FindCharacter(uint32_t character, uint32_t* fontCode, uint32_t* glyph) {
  CPdfiumFontFile* program = sourceFont_ ? sourceFont_->GetFontFile() : nullptr;
  *glyph = program ? LookupUnicodeGlyph(program->GetFace(), character) : 0;
  *fontCode = *glyph;
}

std::vector<uint16_t> CCffFontEmbedder::RecordCids() const {
  std::vector<uint16_t> cids;
  cids.reserve(characters_.size());
  for (const CEmbeddedChar& record : characters_) cids.push_back(static_cast<uint16_t>(record.cid));
  return cids;
}

std::vector<uint8_t> CCffFontEmbedder::SubsetCidKeyed() {
  if (characters_.empty() || !cffFont_) return {};
  std::vector<uint16_t> cids = RecordCids();
  cff::CCffSubsetter subsetter(cffFont_.get());
  // The subsetter and the writer report success as 0. A failure of either becomes an empty vector,
  // which WriteFontFile3 refuses.
  if (subsetter.WriteCidSubset(cids, fontName_) != 0) return {};
  cff::CCffFontWriter writer(subsetter.GetResult());
  if (writer.Serialize() != 0) return {};
  return writer.TakeData();
}

std::vector<uint8_t> CCffFontEmbedder::SubsetNameKeyed() {
  if (characters_.empty() || !cffFont_) return {};
  // EmbedFontFile rewrites the records' cid only for CID-keyed programs, so for a name-keyed one
  // the list is passed on as glyph numbers.
  std::vector<uint16_t> glyphs = RecordCids();
  cff::CCffSubsetter subsetter(cffFont_.get());
  if (subsetter.WriteNameKeyedSubset(glyphs, fontName_) != 0) return {};
  cff::CCffFontWriter writer(subsetter.GetResult());
  if (writer.Serialize() != 0) return {};
  return writer.TakeData();
}

bool CCffFontEmbedder::WriteFontFile3(CPdfiumDictionary* descriptor, const std::vector<uint8_t>& bytes) {
  if (bytes.empty() || !descriptor || !document_) return false;
  // The descriptor is this embedder's own: its FontFile3 stream takes the
  // new program in place, so no earlier program stays in the document.
  CPdfiumStream* stream = descriptor->GetStreamFor("FontFile3");
  if (!stream || !stream->GetDict()) {
    auto added = std::make_unique<CPdfiumStream>(std::make_unique<CPdfiumDictionary>());
    // The raw pointer is taken before the move: from then on the document owns the stream, and the
    // descriptor only refers to it.
    stream = added.get();
    if (!document_->AddIndirectObject(std::move(added))) return false;
    descriptor->SetFor("FontFile3", stream, document_);
  }
  stream->SetData(bytes.data(), bytes.size(), false);
  stream->GetDict()->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(bytes.size()));
  stream->GetDict()->SetNewFor<CPdfiumName>("Subtype", "CIDFontType0C");
  return true;
}

bool CCffFontEmbedder::EmbedFontFile() {
  CPdfiumDictionary* descendant = nullptr;
  CPdfiumDictionary* descriptor = nullptr;
  if (!FindDescendant(&descendant, &descriptor) || !cffFont_) return false;
  const bool cidKeyed = cffFont_->IsCidKeyed();
  // A CID-keyed program is addressed by the CIDs of its charset.
  if (cidKeyed) {
    // This must come before RecordCids and WriteCidWidths, which work from the records: a glyph 5
    // whose charset entry is CID 1200 has to be subset and measured as 1200.
    for (CEmbeddedChar& record : characters_) record.cid = cffFont_->GlyphCid(record.glyph);
  }
  bool written = true;
  if (!characters_.empty()) {
    std::vector<uint16_t> cids = RecordCids();
    // The bytes are reused only for the same CIDs in the same order and the same kind of program.
    // A failed subset leaves them empty, so the next call tries again.
    if (subsetBytes_.empty() || cidKeyed != subsetCidKeyed_ || cids != subsetCids_) {
      subsetBytes_ = cidKeyed ? SubsetCidKeyed() : SubsetNameKeyed();
      subsetCids_ = std::move(cids);
      subsetCidKeyed_ = cidKeyed;
    }
    written = WriteFontFile3(descriptor, subsetBytes_);
  }
  WriteToUnicode(fontDict_);
  WriteCidWidths(descendant);
  // Loading comes after the program, the map and the widths have been written. Success needs both
  // a written program and a loaded font; with no characters the writing step is skipped and counts
  // as done.
  LoadEmbeddedFont();
  return written && embeddedFont_ != nullptr;
}
