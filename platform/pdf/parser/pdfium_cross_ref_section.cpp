#include "platform/pdf/parser/pdfium_cross_ref_section.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

namespace {

using EntryList = std::vector<std::pair<uint32_t, PdfiumXRefEntry>>;

// A number entry of a trailer as a file position: integers, and reals
// truncated; -1 when absent, negative or of another kind.
int64_t PositionFor(const CPdfiumDictionary* dict, std::string_view key) {
  const CPdfiumObject* value = dict ? dict->GetDirectObjectFor(key) : nullptr;
  if (!value || !value->IsNumber()) return -1;
  const auto* number = value->AsNumber();
  if (number->IsInteger()) return number->GetInteger() < 0 ? -1 : number->GetInteger();
  float real = number->GetNumber();
  return real >= 0 && real < 9.0e18f ? static_cast<int64_t>(real) : -1;
}

// Reads one classic entry: offset, generation and "n" or "f".
bool ReadClassicEntry(CPdfiumSyntaxParser& syntax, int64_t* offset, int64_t* gen, bool* inUse) {
  if (!syntax.ReadNumber(offset) || !syntax.ReadNumber(gen)) return false;
  CPdfiumByteString type = syntax.GetNextWord();
  if (type == "n") {
    *inUse = true;
  } else if (type == "f") {
    *inUse = false;
  } else {
    return false;
  }
  return *offset >= 0 && *gen >= 0;
}

uint64_t ReadField(const uint8_t* data, int width) {
  uint64_t value = 0;
  for (int i = 0; i < width; ++i) value = (value << 8) | data[i];
  return value;
}

}  // namespace

bool CPdfiumCrossRefSection::ReadClassicTable(CPdfiumSyntaxParser& syntax, int64_t offset, EntryList* entries) {
  if (offset < 0 || offset >= syntax.GetSize()) return false;
  syntax.SetPos(offset);
  if (!syntax.ReadKeyword("xref")) return false;
  const int64_t fileSize = syntax.GetSize();
  for (;;) {
    const int64_t before = syntax.GetPos();
    bool isNumber = false;
    CPdfiumByteString word = syntax.GetNextWord(&isNumber);
    if (word == "trailer") {
      syntax.SetPos(before);
      return true;
    }
    syntax.SetPos(before);
    int64_t start = 0;
    int64_t count = 0;
    if (!syntax.ReadNumber(&start) || !syntax.ReadNumber(&count) || start < 0 || count < 0) return false;
    // Each entry takes 20 bytes; a count beyond what is left is hostile.
    count = std::min(count, (fileSize - syntax.GetPos()) / pdfium_limits::kXRefEntrySize);
    for (int64_t i = 0; i < count; ++i) {
      int64_t entryOffset = 0;
      int64_t gen = 0;
      bool inUse = false;
      const int64_t entryStart = syntax.GetPos();
      if (!ReadClassicEntry(syntax, &entryOffset, &gen, &inUse)) {
        // A subsection announcing more entries than it has ends at the
        // trailer.
        syntax.SetPos(entryStart);
        if (i == 0 || syntax.GetNextWord() != "trailer") return false;
        syntax.SetPos(entryStart);
        return true;
      }
      // A first subsection numbered from 1 that starts with the head of the
      // free list is really numbered from 0.
      if (i == 0 && start == 1 && !inUse && entryOffset == 0 && gen == 65535) start = 0;
      const int64_t objNum = start + i;
      if (!entries || objNum >= static_cast<int64_t>(pdfium_limits::kMaxObjectNumber)) continue;
      PdfiumXRefEntry entry;
      entry.gen = static_cast<uint16_t>(std::min<int64_t>(gen, pdfium_limits::kMaxGenerationNumber));
      if (inUse) {
        // An offset of 0 or beyond the end cannot hold the object: unknown.
        if (entryOffset == 0 || entryOffset >= fileSize) continue;
        entry.pos = entryOffset;
        entry.type = PdfiumXRefType::kFile;
      }
      entries->emplace_back(static_cast<uint32_t>(objNum), entry);
    }
  }
}

std::unique_ptr<CPdfiumDictionary> CPdfiumCrossRefSection::ReadTrailer(CPdfiumSyntaxParser& syntax,
                                                                       CPdfiumObjectList* list) {
  if (!syntax.ReadKeyword("trailer")) return nullptr;
  std::unique_ptr<CPdfiumObject> object = syntax.GetObject(list);
  if (!object || !object->IsDictionary()) return nullptr;
  return std::unique_ptr<CPdfiumDictionary>(static_cast<CPdfiumDictionary*>(object.release()));
}

bool CPdfiumCrossRefSection::ReadClassicEntries(CPdfiumSyntaxParser& syntax, int64_t offset) {
  EntryList entries;
  if (!ReadClassicTable(syntax, offset, &entries)) return false;
  entries_ = std::move(entries);
  isStream_ = false;
  offset_ = offset;
  return true;
}

bool CPdfiumCrossRefSection::ReadClassic(CPdfiumSyntaxParser& syntax, int64_t offset, CPdfiumObjectList* list) {
  CPdfiumCrossRefSection section;
  if (!section.ReadClassicEntries(syntax, offset)) return false;
  section.trailer_ = ReadTrailer(syntax, list);
  if (!section.trailer_) return false;
  *this = std::move(section);
  return true;
}

bool CPdfiumCrossRefSection::ReadStream(CPdfiumSyntaxParser& syntax, int64_t offset, CPdfiumObjectList* list) {
  if (offset < 0 || offset >= syntax.GetSize()) return false;
  PdfiumIndirectObject parsed = syntax.ParseIndirectObjectAt(offset, list);
  if (!parsed.object || !parsed.object->IsStream()) return false;
  const CPdfiumStream* stream = parsed.object->AsStream();
  const CPdfiumDictionary* dict = stream->GetDict();
  if (dict->GetNameFor("Type") != "XRef") return false;

  const CPdfiumArray* w = dict->GetArrayFor("W");
  if (!w || w->GetCount() < 3) return false;
  int widths[3];
  int entrySize = 0;
  for (int i = 0; i < 3; ++i) {
    const CPdfiumObject* field = w->GetDirectObjectAt(i);
    if (!field || !field->IsNumber()) return false;
    widths[i] = field->GetInteger();
    if (widths[i] < 0 || widths[i] > pdfium_limits::kMaxXRefFieldWidth) return false;
    entrySize += widths[i];
  }
  if (entrySize == 0) return false;

  PdfiumDecodeResult decoded = PdfiumDecodeStream(*stream);
  if (decoded.status != PdfiumDecodeStatus::kOk && decoded.status != PdfiumDecodeStatus::kDamaged) return false;
  const std::vector<uint8_t>& data = decoded.data;

  // Index pairs; [0 Size] by default. Counts are cut to the data present.
  std::vector<std::pair<int64_t, int64_t>> ranges;
  if (const CPdfiumArray* index = dict->GetArrayFor("Index")) {
    for (size_t i = 0; i + 1 < index->GetCount(); i += 2) {
      ranges.emplace_back(index->GetIntegerAt(i), index->GetIntegerAt(i + 1));
    }
  } else {
    ranges.emplace_back(0, dict->GetIntegerFor("Size"));
  }
  const int64_t fileSize = syntax.GetSize();
  EntryList entries;
  // Room for the entries the rows present can give, up to a bound: a table
  // past it grows as its entries come, so that a hostile count or stream
  // reserves nothing it does not fill.
  const int64_t bound = pdfium_limits::kReservedXRefEntries;
  int64_t announcedRows = 0;
  for (const auto& range : ranges) announcedRows += std::clamp<int64_t>(range.second, 0, bound);
  const auto rowsPresent = static_cast<int64_t>(data.size() / static_cast<size_t>(entrySize));
  entries.reserve(static_cast<size_t>(std::min({announcedRows, rowsPresent, bound})));
  size_t at = 0;
  for (const auto& [start, announced] : ranges) {
    if (start < 0 || announced < 0) continue;
    const int64_t left = static_cast<int64_t>((data.size() - at) / static_cast<size_t>(entrySize));
    const int64_t count = std::min(announced, left);
    for (int64_t i = 0; i < count; ++i, at += static_cast<size_t>(entrySize)) {
      const uint8_t* row = data.data() + at;
      const uint64_t type = widths[0] ? ReadField(row, widths[0]) : 1;
      const uint64_t second = ReadField(row + widths[0], widths[1]);
      const uint64_t third = ReadField(row + widths[0] + widths[1], widths[2]);
      const int64_t objNum = start + i;
      if (objNum >= static_cast<int64_t>(pdfium_limits::kMaxObjectNumber)) continue;
      PdfiumXRefEntry entry;
      if (type == 0) {
        entry.gen = static_cast<uint16_t>(std::min<uint64_t>(third, pdfium_limits::kMaxGenerationNumber));
      } else if (type == 1) {
        if (second == 0 || second >= static_cast<uint64_t>(fileSize)) continue;  // unknown
        entry.pos = static_cast<int64_t>(second);
        entry.gen = static_cast<uint16_t>(std::min<uint64_t>(third, pdfium_limits::kMaxGenerationNumber));
        entry.type = PdfiumXRefType::kFile;
      } else if (type == 2) {
        if (second == 0 || second >= pdfium_limits::kMaxObjectNumber || third > 0xFFFFFFFFull) continue;
        entry.pos = static_cast<int64_t>(second);
        entry.index = static_cast<uint32_t>(third);
        entry.type = PdfiumXRefType::kCompressed;
      } else {
        continue;  // other types stand for the null object
      }
      entries.emplace_back(static_cast<uint32_t>(objNum), entry);
    }
  }
  std::unique_ptr<CPdfiumObject> copy = dict->Clone();
  entries_ = std::move(entries);
  trailer_.reset(static_cast<CPdfiumDictionary*>(copy.release()));
  isStream_ = true;
  offset_ = offset;
  return true;
}

void CPdfiumCrossRefSection::MergeHybridStream(const CPdfiumCrossRefSection& other) {
  std::unordered_map<uint32_t, size_t> position;
  for (size_t i = 0; i < entries_.size(); ++i) position[entries_[i].first] = i;
  for (const auto& [objNum, entry] : other.entries_) {
    auto it = position.find(objNum);
    if (it == position.end()) {
      position[objNum] = entries_.size();
      entries_.emplace_back(objNum, entry);
    } else if (!entries_[it->second].second.IsInUse()) {
      entries_[it->second].second = entry;
    }
  }
}

void CPdfiumCrossRefSection::ApplyTo(CPdfiumCrossRefTable* table) const {
  uint32_t highest = 0;
  for (const auto& [objNum, entry] : entries_) highest = std::max(highest, objNum);
  if (!entries_.empty()) table->Reserve(highest, entries_.size());
  for (const auto& [objNum, entry] : entries_) table->Set(objNum, entry);
}

int64_t CPdfiumCrossRefSection::GetPrev() const { return PositionFor(trailer_.get(), "Prev"); }

int64_t CPdfiumCrossRefSection::GetXRefStm() const { return PositionFor(trailer_.get(), "XRefStm"); }
