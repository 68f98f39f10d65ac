// The save of the Word file object: new WordDocument, 1Table and Data
// streams holding the text, its piece table and field table, the PAPX and
// CHPX pages with their bin tables, the SEPXs with the section table, the
// anchor table, the delayed BLIPs, the text-box tables and every loaded
// table-stream structure; then the FIB and copies of the CompObj and
// property-set streams. Every short write fails the save.

#include <exception>
#include <fstream>
#include <vector>

#include "api/byte_vector_stream.h"
#include "api/std_file_stream.h"
#include "writers/office97/doc/file/cp1252.h"
#include "writers/office97/doc/file/fkp_fitting.h"
#include "writers/office97/doc/file/run_pages.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"
#include "writers/office97/officeart/blip.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/storage_streams.h"

namespace doc97 {

namespace {

constexpr int64_t kTextStart = 1630;

// Runs that cover no text (a split at a run's start whose text went to the
// run before) describe nothing and cannot take a page entry: dropped, with
// groups left without runs.
template <typename Group>
void DropEmptyRuns(std::vector<std::shared_ptr<Group>>& groups) {
  for (auto& group : groups) {
    if (!group) continue;
    std::erase_if(group->runs, [](const auto& run) { return !run || run->text.empty(); });
  }
  std::erase_if(groups, [](const auto& group) { return !group || group->runs.empty(); });
}
constexpr uint32_t kFibTextStartOffset = 24;
constexpr uint32_t kFibTextEndOffset = 28;
constexpr uint32_t kPairSpl = 55;
constexpr uint32_t kPairTxbxTxt = 56;
constexpr uint32_t kPairTxbxBkd = 75;
constexpr uint32_t kPairPlcfHdd = 11;
// The header document's footnote and endnote separator stories, in front
// of the sections' stories, and the stories of one section: even and odd
// header, even and odd footer, first page's header and footer.
constexpr size_t kSeparatorStories = 6;
constexpr size_t kOddHeaderStory = 1;
constexpr size_t kOddFooterStory = 3;
constexpr size_t kSectionStories = 6;

// A save step that could not write what it had to.
class CSaveError : public std::exception {};

void WriteOrFail(const Stream& stream, const void* bytes, int64_t count) {
  if (count > 0 && stream->Write(bytes, count) != count) throw CSaveError();
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                            static_cast<uint8_t>(v >> 24)};
  out.insert(out.end(), bytes, bytes + 4);
}

template <typename Entry>
std::shared_ptr<typename Entry::Structure> NewEntryData(FcLcbSets& sets, int set, uint32_t index) {
  auto entry = std::dynamic_pointer_cast<Entry>(sets[set][index]);
  if (!entry) {
    entry = std::make_shared<Entry>();
    sets[set][index] = entry;
  }
  entry->data = std::make_shared<typename Entry::Structure>();
  entry->loaded = true;
  return entry->data;
}

Stream OpenOrCreate(const std::shared_ptr<office97::CCompoundStorage>& storage, const std::string& path) {
  Stream stream = storage->OpenStream(path);
  if (!stream) stream = office97::CreateStreamAtPath(storage, path);
  if (!stream) throw CSaveError();
  stream->Seek(0, kBinarySeekStart);
  return stream;
}

// The text as cp1252 bytes into `bytes`; false when a character has none.
bool EncodeCp1252(const WideText& text, std::vector<uint8_t>& bytes) {
  bytes.resize(text.size());
  uint8_t* out = bytes.data();
  for (char32_t c : text) {
    const int32_t b = UnicodeToCp1252(c);
    if (b < 0) return false;
    *out++ = static_cast<uint8_t>(b);
  }
  return true;
}

}  // namespace

bool CWordFile::Save(const std::shared_ptr<office97::CCompoundStorage>& target) {
  if (!target || !fib || !wordDocument) return false;
  try {
    SaveStreams(target);
    return true;
  } catch (const std::exception&) {
    // The target is left partly written; the caller discards it.
    return false;
  }
}

void CWordFile::SaveStreams(const std::shared_ptr<office97::CCompoundStorage>& target) {
  const std::vector<uint8_t> zeros(4096, 0);
  // Data: the loaded Data stream's bytes (at least 4096), new records
  // behind them, or from 0 when they are all zero.
  std::vector<uint8_t> oldData;
  if (data && data->GetSize() > 0) {
    oldData.resize(static_cast<size_t>(data->GetSize()));
    data->Seek(0, kBinarySeekStart);
    if (data->Read(oldData.data(), static_cast<int64_t>(oldData.size())) != static_cast<int64_t>(oldData.size())) {
      throw CSaveError();
    }
  }
  bool dataUsed = false;
  for (uint8_t b : oldData) dataUsed |= b != 0;
  if (oldData.size() < zeros.size()) oldData.resize(zeros.size(), 0);
  Stream newData = OpenOrCreate(target, "/Data");
  WriteOrFail(newData, oldData.data(), static_cast<int64_t>(oldData.size()));
  newData->Seek(dataUsed ? static_cast<int64_t>(oldData.size()) : 0, kBinarySeekStart);
  data = newData;
  table = OpenOrCreate(target, "/1Table");
  Stream newWord = OpenOrCreate(target, "/WordDocument");
  WriteOrFail(newWord, zeros.data(), static_cast<int64_t>(zeros.size()));
  wordDocument = newWord;
  wordDocument->Seek(kTextStart, kBinarySeekStart);

  DropEmptyRuns(mainStory->paragraphGroups);
  DropEmptyRuns(mainStory->characterGroups);
  if (textBoxStory) {
    DropEmptyRuns(textBoxStory->paragraphGroups);
    DropEmptyRuns(textBoxStory->characterGroups);
  }
  WordDocumentProperties::MergePieces(mainStory->pieces);
  SaveTextBoxes();
  // The header document follows the main text (there are no footnotes),
  // in front of the text boxes' text.
  SaveHeaderDocument();
  if (!textBoxes.empty() && textBoxStory) mainStory->Append(*textBoxStory, true);
  WordDocumentProperties::MergePieces(mainStory->pieces);
  SaveText();
  SaveParagraphRuns();
  SaveCharacterRuns();
  SaveSections();
  SaveShapeAnchors();
  SaveBlipStore();
  // The count of the stream's meaningful bytes: all of them, to its end.
  fib->SetU32(kFibCbMacOffset, static_cast<uint32_t>(wordDocument->Tell()));
  SaveSpellingState();
  WriteFcLcbEntries(*fib, sets, table);
  wordDocument->Seek(0, kBinarySeekStart);
  SaveFib(*fib, wordDocument);
  const std::pair<const Stream*, const char*> held[] = {
      {&compObj, "/\x01" "CompObj"},
      {&summaryInformation, "/\x05SummaryInformation"},
      {&documentSummaryInformation, "/\x05" "DocumentSummaryInformation"},
  };
  for (const auto& [stream, path] : held) {
    if (!*stream) continue;
    Stream copy = OpenOrCreate(target, path);
    if (!office97::CopyBinaryStream(*stream, copy, false)) throw CSaveError();
  }
  // The streams share one compound file, written whole once they all hold
  // their bytes.
  if (!wordDocument->Flush() || !data->Flush() || !table->Flush()) throw CSaveError();
}

void CWordFile::SaveTextBoxes() {
  if (textBoxes.empty() || !textBoxStory || !mainStory) return;
  // The main text ends with an empty paragraph of its own (behind the
  // paragraph holding the last page's anchors, closed first when open),
  // and the text boxes' text follows as a section of its own. Ended by a
  // section mark instead, or by the anchors' paragraph, the main text
  // lost the character spacing of a paragraph in a continuous section in
  // readers.
  const auto& sections = mainStory->sections;
  if (sections.empty() || !sections.back() || sections.back()->text.empty() ||
      sections.back()->text.back() != kParagraphMark) {
    mainStory->AppendParagraphEnd(false);
  }
  mainStory->AppendParagraphEnd(false);
  SetCcpText(static_cast<uint32_t>(WordDocumentProperties::GetTextLength(mainStory->pieces)));
  PadLoneTextBoxCharacter();
  textBoxStory->AppendParagraphEnd(false);
  textBoxStory->AppendParagraphEnd(false);
  WordDocumentProperties::MergePieces(textBoxStory->pieces);
  const uint32_t ccpTxbx = static_cast<uint32_t>(WordDocumentProperties::GetTextLength(textBoxStory->pieces));
  SetCcpTxbx(ccpTxbx);
  auto txt = NewEntryData<CPlcEntry<22>>(sets, kSet97, kPairTxbxTxt);
  auto bkd = NewEntryData<CPlcEntry<6>>(sets, kSet97, kPairTxbxBkd);
  txt->aCP.push_back(0);
  bkd->aCP.push_back(0);
  auto ftxbxs = [&](uint32_t reusable01, uint32_t lid) {
    std::vector<uint8_t> record;
    Put32(record, reusable01);
    Put32(record, 0);
    Put16(record, 0);
    Put32(record, 0xFFFFFFFFu);
    Put32(record, lid);
    Put32(record, 0);
    txt->aData.insert(txt->aData.end(), record.begin(), record.end());
  };
  auto tbkd = [&](uint16_t itxbxs) {
    std::vector<uint8_t> record;
    Put16(record, itxbxs);
    Put16(record, 0);
    Put16(record, 0);
    bkd->aData.insert(bkd->aData.end(), record.begin(), record.end());
  };
  for (size_t i = 0; i < textBoxes.size(); ++i) {
    const auto& box = textBoxes[i];
    if (!box) continue;
    const uint32_t cp = txt->aCP.back() + static_cast<uint32_t>(box->text.size());
    txt->aCP.push_back(cp);
    bkd->aCP.push_back(cp);
    ftxbxs(1, box->anchor ? (*box->anchor)[0] | (*box->anchor)[1] << 8 | (*box->anchor)[2] << 16 |
                                static_cast<uint32_t>((*box->anchor)[3]) << 24
                          : 0);
    tbkd(static_cast<uint16_t>(i));
  }
  txt->aCP.push_back(ccpTxbx);
  bkd->aCP.push_back(ccpTxbx);
  ftxbxs(0xFFFFFFFFu, 0);
  tbkd(0xFFFF);
}

void CWordFile::SaveHeaderDocument() {
  if (runningStories.empty() || !mainStory) return;
  auto hdd = NewEntryData<CCpArrayEntry>(sets, kSet97, kPairPlcfHdd);
  hdd->aCP.assign(kSeparatorStories, 0);
  uint32_t cp = 0;
  auto add = [&](const StoryPtr& story) {
    hdd->aCP.push_back(cp);
    if (!story) return;
    DropEmptyRuns(story->paragraphGroups);
    DropEmptyRuns(story->characterGroups);
    WordDocumentProperties::MergePieces(story->pieces);
    mainStory->Append(*story);
    cp += static_cast<uint32_t>(WordDocumentProperties::GetTextLength(story->pieces));
  };
  // The sections in hand are the main text's: the text boxes' section
  // comes later.
  const auto sections = mainStory->sections;
  for (const auto& section : sections) {
    if (!section) continue;
    const RunningStories* found = nullptr;
    for (const RunningStories& entry : runningStories) {
      if (entry.section.lock() == section) found = &entry;
    }
    for (size_t kind = 0; kind < kSectionStories; ++kind) {
      StoryPtr story;
      if (found && kind == kOddHeaderStory) story = found->header;
      if (found && kind == kOddFooterStory) story = found->footer;
      add(story);
    }
  }
  // The text boxes' section, behind the header document, takes the
  // stories before it.
  if (!textBoxes.empty() && textBoxStory) {
    for (size_t kind = 0; kind < kSectionStories; ++kind) add(nullptr);
  }
  // The header document ends with a paragraph mark of its own behind the
  // last story.
  auto end = std::make_shared<WordDocumentProperties>(std::weak_ptr<void>(self.lock()));
  end->Initialize(mainStory, WideText(1, kParagraphMark));
  add(end);
  SetCcpHdd(cp);
  hdd->aCP.push_back(cp);
}

void CWordFile::SaveText() {
  auto clx = NewEntryData<CClxEntry>(sets, kSet97, kPairClx);
  ClearClx(*clx);
  clx->pcdt.aCP.push_back(0);
  auto fields = NewEntryData<CPlcEntry<2>>(sets, kSet97, kPairPlcfFldMom);
  uint8_t fldch = 0;
  uint8_t grffld = 0;
  std::vector<uint8_t> bytes;
  for (CTextPiece& piece : mainStory->pieces) {
    const uint32_t fc = static_cast<uint32_t>(wordDocument->Tell()) & 0x3FFFFFFFu;
    piece.fc = fc;
    // A character the code page lacks keeps the piece 16-bit.
    if (piece.fCompressed && !EncodeCp1252(piece.text, bytes)) piece.fCompressed = 0;
    uint32_t value = fc;
    if (piece.fCompressed) {
      value = (fc * 2) | 0x40000000u;
    } else {
      bytes.resize(piece.text.size() * 2);
      uint8_t* out = bytes.data();
      for (char32_t c : piece.text) {
        *out++ = static_cast<uint8_t>(c);
        *out++ = static_cast<uint8_t>(c >> 8);
      }
    }
    WriteOrFail(wordDocument, bytes.data(), static_cast<int64_t>(bytes.size()));
    const uint32_t p = clx->pcdt.aCP.back();
    for (const CFieldMark& mark : piece.fieldMarks) {
      const uint32_t at = p + static_cast<uint32_t>(mark.start);
      if (fields->aCP.empty()) {
        fields->aCP.push_back(at);
      } else {
        fields->aCP.back() = at;
      }
      fields->aCP.push_back(p + static_cast<uint32_t>(mark.end));
      if (mark.kind == 0x13) {
        fldch = 0x13;
        grffld = 0x31;
      } else if (mark.kind == 0x15) {
        fldch = 0x95;
        grffld = 0;
      } else {
        fldch = static_cast<uint8_t>((fldch & 0xE0) | (mark.kind & 0x1F));
      }
      fields->aData.push_back(fldch);
      fields->aData.push_back(grffld);
    }
    Pcd pcd{};
    pcd[2] = static_cast<uint8_t>(value);
    pcd[3] = static_cast<uint8_t>(value >> 8);
    pcd[4] = static_cast<uint8_t>(value >> 16);
    pcd[5] = static_cast<uint8_t>(value >> 24);
    clx->pcdt.aPcd.push_back(pcd);
    clx->pcdt.aCP.push_back(p + static_cast<uint32_t>(piece.text.size()));
  }
  // The text's byte range in the FIB's base, where older readers look.
  if (!mainStory->pieces.empty()) {
    fib->SetU32(kFibTextStartOffset, mainStory->pieces.front().fc);
    fib->SetU32(kFibTextEndOffset, static_cast<uint32_t>(wordDocument->Tell()));
  }
}

void CWordFile::SaveParagraphRuns() {
  auto bins = NewEntryData<CPlcEntry<4>>(sets, kSet97, kPairPlcfBtePapx);
  WordDocumentProperties::SplitParagraphGroups(mainStory->paragraphGroups, data);
  if (mainStory->pieces.empty()) return;
  bins->aCP.push_back(mainStory->pieces.front().fc);
  // Nothing sets values while the pages are written, and the runs keep
  // every object alive.
  CEncodedSprms encoded;
  for (const auto& group : mainStory->paragraphGroups) {
    if (!group || group->runs.empty()) continue;
    uint32_t pageNumber = 0;
    uint32_t limit = 0;
    WritePapxFkps(*group, wordDocument, *mainStory, bins->aCP.back(), pageNumber, limit, &encoded);
    Put32(bins->aData, pageNumber);
    bins->aCP.push_back(limit);
  }
}

void CWordFile::SaveCharacterRuns() {
  // The pages take picture locations into run sprms in place, so what the
  // stories keep of their run sizes is forgotten, also when a write throws.
  struct ForgetSizes {
    CWordFile& file;
    ~ForgetSizes() {
      for (const StoryPtr& story : {file.mainStory, file.textBoxStory}) {
        if (story) story->ForgetFkpSizes();
      }
    }
  } forget{*this};
  auto bins = NewEntryData<CPlcEntry<4>>(sets, kSet97, kPairPlcfBteChpx);
  SettledChpxGroups settled;
  SplitCharacterGroupsSettling(mainStory->characterGroups, settled);
  if (mainStory->pieces.empty()) return;
  bins->aCP.push_back(mainStory->pieces.front().fc);
  // Nothing but the pages with inline pictures sets values while the pages
  // are written, and the runs keep every object alive; the slots settled
  // while fitting hold until such a page is written.
  CEncodedSprms encoded;
  bool listsChanged = false;
  for (const auto& group : mainStory->characterGroups) {
    if (!group || group->runs.empty()) continue;
    uint32_t pageNumber = 0;
    uint32_t limit = 0;
    const CChpxSlots* slots = nullptr;
    if (!listsChanged) {
      auto found = settled.find(group.get());
      if (found != settled.end()) {
        slots = &found->second;
      } else {
        listsChanged = true;
      }
    }
    WriteChpxFkps(*group, wordDocument, data, *mainStory, bins->aCP.back(), pageNumber, limit, &encoded, slots);
    Put32(bins->aData, pageNumber);
    bins->aCP.push_back(limit);
  }
}

void CWordFile::SaveSections() {
  auto plc = NewEntryData<CPlcEntry<12>>(sets, kSet97, kPairPlcfSed);
  plc->aCP.push_back(0);
  for (const auto& section : mainStory->sections) {
    if (!section) continue;
    const uint32_t position = static_cast<uint32_t>(wordDocument->Tell());
    WriteSepx(*section, wordDocument);
    plc->aCP.push_back(WordDocumentProperties::AddTextLength(plc->aCP.back(), section->text));
    Put16(plc->aData, 0);
    Put32(plc->aData, position);
    Put16(plc->aData, 0);
    Put32(plc->aData, 0);
  }
}

void CWordFile::SaveShapeAnchors() {
  auto plc = NewEntryData<CPlcEntry<26>>(sets, kSet97, kPairPlcSpaMom);
  plc->aCP.push_back(mainStory->GetFirstAnchorCp());
  for (const auto& anchor : mainStory->shapeAnchors) {
    if (!anchor) continue;
    plc->aCP.push_back(WordDocumentProperties::AddTextLength(plc->aCP.back(), anchor->text));
    plc->aData.insert(plc->aData.end(), anchor->fspa->begin(), anchor->fspa->end());
  }
  // An empty table is written as nothing at all.
  if (mainStory->shapeAnchors.empty()) sets[kSet97][kPairPlcSpaMom] = std::make_shared<CPlcEntry<26>>();
}

void CWordFile::SaveBlipStore() {
  auto entry = std::dynamic_pointer_cast<COfficeArtContentEntry>(sets[kSet97][kPairDggInfo]);
  if (!entry || !entry->data) return;
  for (auto& block : entry->data->drawingGroup.blipStore.fileBlocks) {
    auto fbse = std::dynamic_pointer_cast<officeart::CFbse>(block);
    if (!fbse || fbse->header.recType != 0xF007) continue;
    if (fbse->embeddedBlip) {
      fbse->foDelay = static_cast<uint32_t>(wordDocument->Tell());
      const int64_t before = wordDocument->Tell();
      officeart::WriteBlip(wordDocument, fbse->embeddedBlip);
      if (wordDocument->Tell() - before != static_cast<int64_t>(fbse->embeddedBlip->GetRecordSize())) {
        throw CSaveError();
      }
      fbse->embeddedBlip.reset();
      continue;
    }
    auto file = pictureFiles.find(fbse);
    if (file == pictureFiles.end() || !file->second) continue;
    fbse->foDelay = static_cast<uint32_t>(wordDocument->Tell());
    auto source = std::make_shared<CStdFileStream>(file->second->path, std::ios_base::in | std::ios_base::binary);
    const int64_t size = source->GetSize();
    if (size <= 0 || !office97::CopyBinaryStream(source, wordDocument, true)) throw CSaveError();
  }
}

void CWordFile::SaveSpellingState() {
  auto plc = NewEntryData<CPlcEntry<2>>(sets, kSet97, kPairSpl);
  plc->aCP = {0, GetCcpText()};
  plc->aData = {0x07, 0x00};
}

}  // namespace doc97
