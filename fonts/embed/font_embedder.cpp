/*
 * Keeps the list of characters an embedded font has to show and turns it into the font
 * dictionary's ToUnicode stream and width entries. AddCharacters fills the list, with the derived
 * embedder's FindCharacter giving code and glyph. WriteToUnicode and WriteCidWidths read the CIDs
 * from the same records, so both must run after the embedder has settled the CIDs. The free
 * functions at the end build the CMap text and the six-letter tag that marks a subset's name.
 */
#include "fonts/embed/font_embedder.h"

#include <algorithm>
#include <cstdio>

#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/sysbase/random_bytes.h"

namespace {

constexpr uint32_t kDefaultWidth = 1000;
constexpr size_t kTagLength = 6;

constexpr const char kCMapHead[] =
    "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n<</Registry (Adobe)\n"
    "/Ordering (Identity)\n/Supplement 0\n>> def\n/CMapName /Adobe-Identity def\n/CMapType 2 def\n"
    "1 begincodespacerange\n<0000> <ffff>\nendcodespacerange\n";
constexpr const char kCMapTail[] = "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

// The hexadecimal UTF-16 form of a character: four digits, or eight for a
// surrogate pair.
std::string Utf16Hex(uint32_t character) {
  char buffer[16];
  if (character > 0xFFFF && character <= 0x10FFFF) {
    // For U+1F600 the value is 0xF600: its upper ten bits give D83D and its lower ten DE00,
    // written as D83DDE00.
    const uint32_t value = character - 0x10000;
    std::snprintf(buffer, sizeof buffer, "%04X%04X", 0xD800 + (value >> 10), 0xDC00 + (value & 0x3FF));
  } else {
    std::snprintf(buffer, sizeof buffer, "%04X", character & 0xFFFF);
  }
  return buffer;
}

}  // namespace

CFontEmbedder::CFontEmbedder(CPdfiumFont* sourceFont)
    : sourceFont_(sourceFont), document_(sourceFont ? sourceFont->GetDocument() : nullptr) {}

void CFontEmbedder::AddCharacters(const CPdfiumWideString& text) {
  CPdfiumFontFile* program = sourceFont_ ? sourceFont_->GetFontFile() : nullptr;
  for (wchar_t c : text.AsView()) {
    const uint32_t character = static_cast<uint32_t>(c);
    // A character keeps its first record, so later text does not reorder the list or repeat an
    // entry.
    if (std::any_of(characters_.begin(), characters_.end(),
                    [&](const CEmbeddedChar& record) { return record.unicode == character; })) {
      continue;
    }
    CEmbeddedChar record;
    record.unicode = character;
    FindCharacter(character, &record.fontCode, &record.glyph);
    // The CID starts as the source glyph; an embedder that renumbers glyphs, as the TrueType one
    // does when it builds its subset, overwrites it.
    record.cid = record.glyph;
    // A negative advance is clamped to 0 before the cast, which would otherwise make it a huge
    // unsigned width.
    record.width = program ? static_cast<uint32_t>(std::max(0, program->GetGlyphWidth(record.glyph))) : 0;
    characters_.push_back(record);
  }
}

void CFontEmbedder::BuildToUnicodeCMap() {
  std::vector<std::pair<uint32_t, uint32_t>> records;
  records.reserve(characters_.size());
  for (const CEmbeddedChar& record : characters_) records.emplace_back(record.unicode, record.cid);
  // CIDs are compared as well as characters, because a new subset can renumber a record while the
  // characters stay the same.
  if (cmapBuilt_ && records == cmapRecords_) return;
  cmapText_ = BuildToUnicodeCMapText(characters_);
  cmapRecords_ = std::move(records);
  cmapBuilt_ = true;
}

void CFontEmbedder::WriteToUnicode(CPdfiumDictionary* fontDict) {
  if (!fontDict) return;
  BuildToUnicodeCMap();
  const std::string_view text = cmapText_.AsView();
  // Replacing the data inside the present stream keeps the dictionary's entry as it is and adds no
  // second stream to the document on each embedding.
  if (CPdfiumStream* existing = fontDict->GetStreamFor("ToUnicode")) {
    existing->SetData(reinterpret_cast<const uint8_t*>(text.data()), text.size(), false);
    return;
  }
  if (!document_) return;
  auto stream = std::make_unique<CPdfiumStream>(std::make_unique<CPdfiumDictionary>());
  stream->SetData(reinterpret_cast<const uint8_t*>(text.data()), text.size(), false);
  // The raw pointer is taken before the move, as the unique_ptr is empty afterwards and the
  // dictionary still has to be linked to the stream.
  CPdfiumStream* added = stream.get();
  if (!document_->AddIndirectObject(std::move(stream))) return;
  fontDict->SetFor("ToUnicode", added, document_);
}

int32_t CFontEmbedder::GetCid(uint32_t character) const {
  for (const CEmbeddedChar& record : characters_) {
    if (record.unicode == character) return static_cast<int32_t>(record.cid);
  }
  return -1;
}

void CFontEmbedder::WriteCidWidths(CPdfiumDictionary* descendant) const {
  if (!descendant) return;
  auto widths = std::make_unique<CPdfiumArray>();
  for (const CEmbeddedChar& record : characters_) {
    // Widths of 1000 are covered by DW. Others take the range form with equal ends: CID 36 of
    // width 722 is written as 36 36 722.
    if (record.width == kDefaultWidth) continue;
    widths->AppendNew<CPdfiumNumber>(static_cast<int32_t>(record.cid));
    widths->AppendNew<CPdfiumNumber>(static_cast<int32_t>(record.cid));
    widths->AppendNew<CPdfiumNumber>(static_cast<int32_t>(record.width));
  }
  descendant->SetFor("W", std::move(widths));
  descendant->SetNewFor<CPdfiumNumber>("DW", static_cast<int32_t>(kDefaultWidth));
}

CPdfiumByteString BuildToUnicodeCMapText(const std::vector<CEmbeddedChar>& characters) {
  std::string text = kCMapHead;
  size_t at = 0;
  // The body runs once even for an empty list, which gives a block of 0 entries. With 250 records
  // the blocks hold 100, 100 and 50.
  do {
    const size_t count = std::min(kToUnicodeBlockSize, characters.size() - at);
    text += std::to_string(count) + " beginbfchar\n";
    for (size_t i = at; i < at + count; ++i) {
      char cid[16];
      std::snprintf(cid, sizeof cid, "<%04X>", characters[i].cid & 0xFFFF);
      text += std::string(cid) + " <" + Utf16Hex(characters[i].unicode) + ">\n";
    }
    text += "endbfchar\n";
    at += count;
  } while (at < characters.size());
  text += kCMapTail;
  return CPdfiumByteString(text);
}

bool HasSubsetTag(const std::string& name) {
  // The length test comes first so that index 6 exists; "ABCDEF+X" passes, "ABCDE+X" does not.
  if (name.size() <= kTagLength || name[kTagLength] != '+') return false;
  for (size_t i = 0; i < kTagLength; ++i) {
    if (name[i] < 'A' || name[i] > 'Z') return false;
  }
  return true;
}

std::string SubsetTag(const std::string& baseFont) {
  if (HasSubsetTag(baseFont)) return baseFont.substr(0, kTagLength);
  uint8_t random[kTagLength];
  // The empty result tells the caller that no tag could be made;
  // CTrueTypeFontEmbedder::CreateFontObjects then creates no font.
  if (!sysbase::FillRandomBytes(random, sizeof random)) return std::string();
  std::string tag;
  // The remainder maps each byte to a letter: 27 leaves 1 and gives B.
  for (uint8_t byte : random) tag.push_back(static_cast<char>('A' + byte % 26));
  return tag;
}
