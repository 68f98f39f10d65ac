// The reading steps of the Word file object: the piece table's text with
// its field marks, the sections, the character and paragraph pages and the
// drawn-object anchors become the main story.

#include <algorithm>
#include <vector>

#include "writers/office97/doc/file/cp1252.h"
#include "writers/office97/doc/file/run_pages.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"
#include "writers/office97/officeart/format_error.h"

namespace doc97 {

namespace {

// Yields null when the index is absent, when the entry there is of another type, or when it holds
// no data. The lookup uses find, so asking for a missing table adds no empty entry to the set.
template <typename Entry>
std::shared_ptr<typename Entry::Structure> EntryData(FcLcbSets& sets, int set, uint32_t index) {
  auto found = sets[set].find(index);
  if (found == sets[set].end()) return nullptr;
  auto entry = std::dynamic_pointer_cast<Entry>(found->second);
  return entry ? entry->data : nullptr;
}

// Little-endian: bytes 12 34 56 78 (hex) give 0x78563412. The caller must supply four readable
// bytes.
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

// Fills a local list and hands it over at the end, so a throw on damaged input leaves the story's
// pieces as they were.
void CWordFile::ReadText() {
  auto clx = EntryData<CClxEntry>(sets, kSet97, kPairClx);
  if (!clx || !wordDocument) return;
  auto fields = EntryData<CPlcEntry<2>>(sets, kSet97, kPairPlcfFldMom);
  // Sorting a copy keeps every end at or above its start, so the unsigned subtraction below cannot
  // wrap; equal positions give an empty piece, which is skipped.
  std::vector<uint32_t> cps = clx->pcdt.aCP;
  std::sort(cps.begin(), cps.end());
  // n records go with n + 1 positions. The smaller count keeps both arrays in range, and the empty
  // check stops size() - 1 from wrapping.
  const size_t fieldCount = fields && !fields->aCP.empty() ? std::min(fields->aCP.size() - 1, fields->RecordCount()) : 0;
  size_t f = 0;
  TextPieces read;
  const int64_t streamSize = wordDocument->GetSize();
  for (size_t i = 0; i < clx->pcdt.aPcd.size() && i + 1 < cps.size(); ++i) {
    const uint32_t start = cps[i];
    const uint32_t end = cps[i + 1];
    const uint32_t n = end - start;
    if (n == 0) continue;
    const uint32_t v = Get32(clx->pcdt.aPcd[i].data() + 2);
    CTextPiece piece;
    const bool compressed = (v & 0x40000000u) != 0;
    piece.fCompressed = compressed ? 1 : 0;
    // Bit 30 marks one-byte text, whose offset is stored doubled: 0x40001000 gives 0x800. SaveText
    // applies the reverse.
    piece.fc = compressed ? ((v >> 1) & 0x1FFFFFFFu) : (v & 0x3FFFFFFFu);
    const int64_t bytes = static_cast<int64_t>(n) * (compressed ? 1 : 2);
    // A piece that reaches past the stream is damage, not text.
    if (static_cast<int64_t>(piece.fc) + bytes > streamSize) throw ppt97::CFormatError(piece.fc);
    // Allocated only after the bounds check, so a damaged length cannot ask for more than the
    // stream holds.
    std::vector<uint8_t> raw(static_cast<size_t>(bytes));
    wordDocument->Seek(piece.fc, kBinarySeekStart);
    if (wordDocument->Read(raw.data(), bytes) != bytes) throw ppt97::CFormatError(piece.fc);
    piece.text.reserve(n);
    // Each stored unit becomes one element, surrogate halves included, so indexes in the text stay
    // equal to character positions.
    for (uint32_t k = 0; k < n; ++k) {
      piece.text.push_back(compressed ? Cp1252ToUnicode(raw[k])
                                      : static_cast<char32_t>(raw[2 * k] | raw[2 * k + 1] << 8));
    }
    // f carries on from piece to piece, so each mark lands in one piece only; this relies on
    // ascending field positions.
    while (f < fieldCount && fields->aCP[f] < end) {
      const uint32_t kind = fields->aData[2 * f] & 0x1F;
      // Offsets are relative to the piece: with start 100, kind 0x13 at 105 becomes 5 to 6, while
      // kind 0x14 at 108 gets the empty range 8 to 8.
      const uint64_t offset = fields->aCP[f] >= start ? fields->aCP[f] - start : 0;
      // The mark covers its own character.
      piece.fieldMarks.push_back({offset, kind == 0x14 ? offset : offset + 1, kind});
      ++f;
    }
    read.push_back(std::move(piece));
  }
  mainStory->pieces = std::move(read);
}

void CWordFile::ReadSections() {
  auto plc = EntryData<CPlcEntry<12>>(sets, kSet97, kPairPlcfSed);
  if (!plc || plc->RecordCount() == 0) return;
  for (size_t i = 0; i < plc->RecordCount() && i + 1 < plc->aCP.size(); ++i) {
    auto section = std::make_shared<CTextSection>();
    // The stream offset of the section's properties sits two bytes into the record, where
    // SaveSections puts it.
    ReadSepx(*section, wordDocument, Get32(plc->Record(i) + 2));
    section->text = mainStory->GetTextByCp(static_cast<int32_t>(plc->aCP[i]), static_cast<int32_t>(plc->aCP[i + 1]));
    mainStory->sections.push_back(section);
  }
}

void CWordFile::ReadCharacterRuns() {
  auto plc = EntryData<CPlcEntry<4>>(sets, kSet97, kPairPlcfBteChpx);
  if (!plc) return;
  for (size_t i = 0; i < plc->RecordCount(); ++i) {
    auto group = std::make_shared<CChpxGroup>();
    // The low 22 bits are a page number and pages are 512 bytes, so 5 means offset 2560.
    ReadChpxFkps(*group, static_cast<int64_t>(Get32(plc->Record(i)) & 0x3FFFFFu) * 512, wordDocument, data,
                 *mainStory);
    mainStory->characterGroups.push_back(group);
  }
}

void CWordFile::ReadParagraphRuns() {
  auto plc = EntryData<CPlcEntry<4>>(sets, kSet97, kPairPlcfBtePapx);
  if (!plc) return;
  for (size_t i = 0; i < plc->RecordCount(); ++i) {
    auto group = std::make_shared<CPapxGroup>();
    // Same page arithmetic as for the character pages.
    ReadPapxFkps(*group, static_cast<int64_t>(Get32(plc->Record(i)) & 0x3FFFFFu) * 512, wordDocument, data,
                 *mainStory);
    mainStory->paragraphGroups.push_back(group);
  }
}

void CWordFile::ReadShapeAnchors() {
  auto plc = EntryData<CPlcEntry<26>>(sets, kSet97, kPairPlcSpaMom);
  if (!plc) return;
  // Taken from the last record in table order, which need not hold the highest id.
  if (plc->RecordCount() > 0) lastShapeId = Get32(plc->Record(plc->RecordCount() - 1));
  for (size_t i = 0; i < plc->RecordCount() && i + 1 < plc->aCP.size(); ++i) {
    auto anchor = std::make_shared<CShapeAnchor>();
    // The 26 bytes are kept as they are, and SaveShapeAnchors writes them back whole.
    std::copy(plc->Record(i), plc->Record(i) + 26, anchor->fspa->begin());
    // The text runs up to the next anchor's position; SaveShapeAnchors rebuilds the positions from
    // these lengths.
    anchor->text = mainStory->GetTextByCp(static_cast<int32_t>(plc->aCP[i]), static_cast<int32_t>(plc->aCP[i + 1]));
    mainStory->shapeAnchors.push_back(anchor);
  }
}

// Gives empty current runs a paragraph mark, since Save drops runs without text.
void CWordFile::PrepareTemplateStory() {
  if (!mainStory->pieces.empty()) mainStory->pieces.back().fCompressed = 0;
  if (auto run = mainStory->GetCurrentCharacterRun(); run && run->text.empty()) run->text = WideText(1, kParagraphMark);
  if (auto run = mainStory->GetCurrentParagraphRun(); run && run->text.empty()) run->text = WideText(1, kParagraphMark);
}

// The counts live in the FIB itself: without one, the getters give 0 and the setters do nothing.
uint32_t CWordFile::GetCcpText() const { return fib ? fib->GetU32(kFibCcpTextOffset) : 0; }
void CWordFile::SetCcpText(uint32_t value) {
  if (fib) fib->SetU32(kFibCcpTextOffset, value);
}
uint32_t CWordFile::GetCcpHdd() const { return fib ? fib->GetU32(kFibCcpHddOffset) : 0; }
void CWordFile::SetCcpHdd(uint32_t value) {
  if (fib) fib->SetU32(kFibCcpHddOffset, value);
}
uint32_t CWordFile::GetCcpTxbx() const { return fib ? fib->GetU32(kFibCcpTxbxOffset) : 0; }
// SaveTextBoxes passes a length that includes the two closing paragraph ends it appends.
void CWordFile::SetCcpTxbx(uint32_t value) {
  if (fib) fib->SetU32(kFibCcpTxbxOffset, value);
}

}  // namespace doc97
