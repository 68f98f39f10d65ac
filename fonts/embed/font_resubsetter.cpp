/*
 * Gathers which character codes each embedded font shows and uses that to remove unused font
 * resources and shrink TrueType programs. AddUsages must come first: it joins usages that share a
 * dictionary or a FontFile2 stream, so that one subset covers the glyphs of all of them.
 * DropUnusedFonts then erases entries without usages, and ResubsetAll turns the remaining codes
 * into glyph sets and hands each smaller program to ReplaceFontFile2. A font that fails a check on
 * the way keeps its present program.
 */
#include "fonts/embed/font_resubsetter.h"

#include <set>

#include "fonts/embed/limits.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/sfnt/sfnt_font.h"

namespace {

CPdfiumStream* FontFile2Of(CPdfiumDictionary* fontDict) {
  CPdfiumDictionary* descriptor = fontDict ? FindTrueTypeFontDescriptor(fontDict) : nullptr;
  return descriptor ? descriptor->GetStreamFor("FontFile2") : nullptr;
}

// Whether two objects are one object of the file: the same object number,
// or, for objects without one (direct or not yet numbered), the same object.
bool SameObject(const CPdfiumObject* a, const CPdfiumObject* b) {
  if (!a || !b) return false;
  // Numbers decide as soon as one side has one, so two separate objects numbered 12 match, while
  // 12 against an unnumbered object (0) does not.
  if (a->GetObjNum() != 0 || b->GetObjNum() != 0) return a->GetObjNum() == b->GetObjNum();
  return a == b;
}

}  // namespace

CPdfiumDictionary* FindCidFontType2Descendant(CPdfiumDictionary* fontDict) {
  if (!fontDict || fontDict->GetNameFor("Subtype") != "Type0") return nullptr;
  CPdfiumArray* descendants = fontDict->GetArrayFor("DescendantFonts");
  if (!descendants || descendants->GetCount() != 1) return nullptr;
  CPdfiumObject* element = descendants->GetObjectAt(0);
  // The array element may be a reference, so it is resolved before its type is tested.
  element = element ? element->GetDirect() : nullptr;
  if (!element || !element->IsDictionary()) return nullptr;
  CPdfiumDictionary* descendant = element->AsDictionary();
  return descendant->GetNameFor("Subtype") == "CIDFontType2" ? descendant : nullptr;
}

CPdfiumDictionary* FindTrueTypeFontDescriptor(CPdfiumDictionary* fontDict) {
  if (!fontDict) return nullptr;
  // A simple TrueType font holds its descriptor itself; a Type0 font holds it one level down, in
  // the descendant.
  if (fontDict->GetNameFor("Subtype") == "TrueType") return fontDict->GetDictFor("FontDescriptor");
  CPdfiumDictionary* descendant = FindCidFontType2Descendant(fontDict);
  return descendant ? descendant->GetDictFor("FontDescriptor") : nullptr;
}

bool ReplaceFontFile2(CPdfiumDictionary* descriptor, const sfnt::Font& font, size_t currentSize) {
  CPdfiumStream* stream = descriptor ? descriptor->GetStreamFor("FontFile2") : nullptr;
  if (!stream || !stream->GetDict()) return false;
  std::vector<uint8_t> bytes = font.Serialize();
  // Both sizes are of uncompressed programs here; the room taken in the file is compared
  // separately below.
  if (bytes.empty() || bytes.size() >= currentSize) return false;
  // Taken now because the bytes may be moved into the stored buffer below, and Length1 needs the
  // uncompressed size in either case.
  const auto size = static_cast<int32_t>(bytes.size());
  // Stored compressed: an unfiltered program, though smaller than the one
  // it replaces, would often take more room in the file than the old one
  // compressed; one that would take more room than the old stays out.
  std::vector<uint8_t> stored;
  const bool compressed = PdfiumFlateEncode(bytes.data(), bytes.size(), &stored) && stored.size() < bytes.size();
  if (!compressed) stored = std::move(bytes);
  const int64_t oldStored = stream->GetRawSize();
  // A program cut from 60000 to 40000 bytes and compressed to 25000 replaces one stored in 30000
  // bytes, but not one stored in 24000. An old stored size of 0 gives nothing to compare with and
  // does not block the change.
  if (oldStored > 0 && static_cast<int64_t>(stored.size()) >= oldStored) return false;
  const auto length = static_cast<int32_t>(stored.size());
  stream->SetData(std::move(stored), compressed);
  if (compressed) {
    // The new data has a single Flate layer without a predictor, so the old filter entry, possibly
    // a chain, is overwritten and its parameters, which no longer describe the data, are removed.
    stream->GetDict()->SetNewFor<CPdfiumName>("Filter", "FlateDecode");
    stream->GetDict()->RemoveFor("DecodeParms");
  }
  stream->GetDict()->SetNewFor<CPdfiumNumber>("Length", length);
  stream->GetDict()->SetNewFor<CPdfiumNumber>("Length1", size);
  return true;
}

CFontResubsetter::CFontResubsetter(CPdfiumDocument* document) : document_(document) {}

CFontResubsetter::~CFontResubsetter() = default;

void CFontResubsetter::AddUsages(const std::vector<CFontUsage>& usages) {
  for (const CFontUsage& usage : usages) {
    // Merging is tried first, so a usage reaches the map only when no entry stands for the same
    // dictionary or program.
    if (MergeUsage(usage) || !usage.fontDict) continue;
    entries_.emplace(usage.fontDict, usage);
  }
}

bool CFontResubsetter::MergeUsage(const CFontUsage& usage) {
  if (!usage.fontDict) return false;
  CPdfiumStream* program = FontFile2Of(usage.fontDict);
  for (auto& [fontDict, entry] : entries_) {
    // Dictionaries sharing a program must land in one entry: subset separately, the second pass
    // would lack the glyphs that only the first one shows.
    if (!SameObject(fontDict, usage.fontDict) && !(program && SameObject(FontFile2Of(fontDict), program))) continue;
    for (const CFontCharUsage& added : usage.usages) {
      bool merged = false;
      for (CFontCharUsage& kept : entry.usages) {
        // Codes are kept apart by font object, because the same code can stand for different
        // glyphs in two fonts; ResubsetFont maps each set through its own font.
        if (kept.font != added.font) continue;
        kept.codes.insert(added.codes.begin(), added.codes.end());
        merged = true;
        break;
      }
      if (!merged) entry.usages.push_back(added);
    }
    return true;
  }
  return false;
}

void CFontResubsetter::DropUnusedFonts() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.resources && it->second.usages.empty()) {
      it->second.resources->RemoveFor(it->second.resourceName.AsView());
      // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void CFontResubsetter::ResubsetAll() {
  for (const auto& [fontDict, entry] : entries_) ResubsetFont(entry);
}

void CFontResubsetter::ResubsetFont(const CFontUsage& usage) {
  std::set<uint32_t> glyphs;
  for (const CFontCharUsage& shown : usage.usages) {
    // One usage that cannot be mapped here ends the work for the whole entry, since a subset made
    // from the other usages would lose the glyphs this one shows.
    if (!shown.font || shown.font->GetFontType() == PdfiumFontType::kTrueType) return;
    for (uint32_t code : shown.codes) glyphs.insert(shown.font->GlyphFromCharCode(code));
  }
  if (glyphs.empty()) return;
  CPdfiumDictionary* descriptor = FindTrueTypeFontDescriptor(usage.fontDict);
  CPdfiumStream* stream = descriptor ? descriptor->GetStreamFor("FontFile2") : nullptr;
  if (!stream) return;
  std::vector<uint8_t> decoded;
  // The limit bounds the memory that a small but highly compressed stream can take when decoded.
  if (!stream->GetDecodedData(fonts_embed_limits::kMaxResubsetProgram, &decoded) || decoded.empty()) return;
  std::unique_ptr<sfnt::Font> font = sfnt::Font::Load(decoded.data(), decoded.size());
  // Without loca and glyf there are no TrueType outlines to cut, and more distinct glyphs than
  // loca describes means that the codes do not fit this program.
  if (!font || font->TableCount() == 0 || !font->HasTable(sfnt::MakeTag('l', 'o', 'c', 'a')) ||
      !font->HasTable(sfnt::MakeTag('g', 'l', 'y', 'f')) || glyphs.size() > font->LocaGlyphCount()) {
    return;
  }
  std::unique_ptr<sfnt::Font> subset = font->SubsetKeepingGlyphIds(glyphs);
  // The decoded size is passed because ReplaceFontFile2 compares it with the serialized, still
  // uncompressed subset.
  if (subset) ReplaceFontFile2(descriptor, *subset, decoded.size());
}

void ResubsetDocumentFonts(CPdfiumDocument* document, const std::vector<CFontUsage>& usages, bool subsetGlyphs) {
  CFontResubsetter resubsetter(document);
  resubsetter.AddUsages(usages);
  // Dropping comes before re-subsetting so that no program is rebuilt for an entry that leaves the
  // resources.
  resubsetter.DropUnusedFonts();
  if (subsetGlyphs) resubsetter.ResubsetAll();
}
