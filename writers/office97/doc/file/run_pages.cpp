#include "writers/office97/doc/file/run_pages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <vector>

#include "writers/office97/doc/file/encoded_sprms.h"
#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/sprm/chpx.h"
#include "writers/office97/doc/sprm/create_sprm.h"
#include "writers/office97/doc/sprm/papx_in_fkp.h"
#include "writers/office97/doc/sprm/sepx.h"
#include "writers/office97/doc/sprm/sprm_factories.h"
#include "writers/office97/officeart/format_error.h"

namespace doc97 {

namespace {

// The most runs a page can count: 4 (n + 1) + n bytes for a CHPX page,
// 4 (n + 1) + 13 n for a PAPX page, below 512.
constexpr size_t kMaxChpxPageRuns = CChpxSlots::kMaxRuns;
constexpr size_t kMaxPapxPageRuns = (kFkpPageSize - 4) / 17 + 1;
// The most bytes of istd and sprms a PAPX in a page takes.
constexpr size_t kMaxPapxBody = 510;

uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void Put32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// Reads a whole page or throws.
std::shared_ptr<FkpPage> ReadPage(const Stream& stream, int64_t pagePos) {
  auto page = std::make_shared<FkpPage>();
  if (pagePos < 0 || pagePos + 512 > stream->GetSize()) throw std::exception();
  stream->Seek(pagePos, kBinarySeekStart);
  if (stream->Read(page->data(), 512) != 512) throw std::exception();
  return page;
}

// Puts the stream at `target`; a target at or past the end is reached by
// writing zeros from the end.
void PositionAt(const Stream& stream, int64_t target) {
  if (stream->Tell() == target) return;
  const int64_t size = stream->GetSize();
  if (target < size) {
    stream->Seek(target, kBinarySeekStart);
    return;
  }
  if (size > 0 && stream->Tell() != size) {
    uint8_t last = 0;
    stream->Seek(size - 1, kBinarySeekStart);
    stream->Read(&last, 1);
  }
  if (stream->Tell() != size) throw std::exception();
  const std::vector<uint8_t> zeros(static_cast<size_t>(target - size), 0);
  if (!zeros.empty() && stream->Write(zeros.data(), static_cast<int64_t>(zeros.size())) !=
                            static_cast<int64_t>(zeros.size())) {
    throw std::exception();
  }
}

// Writes a page built in memory at the next multiple of 512 (zeros fill
// the gap) and sets the page number; returns the page's position.
int64_t WritePageAtNextBoundary(const Stream& stream, const FkpPage& page, uint32_t& pageNumber) {
  const int64_t pn = (stream->Tell() + 511) / 512;
  pageNumber = (pageNumber & ~0x3FFFFFu) | (static_cast<uint32_t>(pn) & 0x3FFFFFu);
  PositionAt(stream, pn * 512);
  if (stream->Write(page.data(), 512) != 512) throw std::exception();
  return pn * 512;
}

// Starts a page at the next multiple of 512 and reserves its 512 bytes
// (zeros, the count at 511); returns the page's position.
int64_t ReservePage(const Stream& stream, uint32_t runs, uint32_t& pageNumber) {
  FkpPage zeros{};
  zeros[511] = static_cast<uint8_t>(runs);
  return WritePageAtNextBoundary(stream, zeros, pageNumber);
}

void PadToEven(const Stream& stream) {
  if (stream->Tell() % 2 == 0) return;
  const uint8_t zero = 0;
  if (stream->Write(&zero, 1) != 1) throw std::exception();
}

// Reads the FKP page at `pagePos` and keeps it in the group; throws when
// its run count's boundaries and `bytesPerRun` per run do not fit.
template <typename Group>
std::shared_ptr<FkpPage> TakeFkpPage(Group& group, const Stream& wordDocument, int64_t pagePos,
                                     uint32_t bytesPerRun) {
  auto page = ReadPage(wordDocument, pagePos);
  group.fkpPage = page;
  const uint32_t crun = (*page)[511];
  if (4 * (crun + 1) + bytesPerRun * crun > 511) throw std::exception();
  return page;
}

// The text of the page's run `i`, between its two boundaries.
WideText RunText(const WordDocumentProperties& story, const FkpPage& page, uint32_t i) {
  return story.GetText(static_cast<int32_t>(Get32(page.data() + 4 * i)),
                       static_cast<int32_t>(Get32(page.data() + 4 * (i + 1))));
}

}  // namespace

void ReadChpxFkps(CChpxGroup& group, int64_t pagePos, const Stream& wordDocument, const Stream& data,
                  const WordDocumentProperties& story) {
  if (!wordDocument) return;
  const auto page = TakeFkpPage(group, wordDocument, pagePos, 1);
  const uint32_t crun = (*page)[511];
  const uint8_t* rgb = page->data() + 4 * (crun + 1);
  for (uint32_t i = 0; i < crun; ++i) {
    auto run = std::make_shared<CChpxRun>();
    run->text = RunText(story, *page, i);
    if (rgb[i] != 0) {
      CChpx chpx;
      wordDocument->Seek(pagePos + 2 * rgb[i], kBinarySeekStart);
      chpx.Read(wordDocument);
      for (const RawSprm& raw : chpx.grpprl) {
        if (auto sprm = CreateCharacterSprm(raw)) run->sprms.Edit().push_back(sprm);
      }
    }
    group.runs.push_back(run);
  }
  for (auto& run : group.runs) {
    std::shared_ptr<CSprmCPicLocation> location;
    for (const auto& sprm : run->sprms) {
      if (sprm->GetClassCode() == CSprmCPicLocation::kCode) {
        location = std::dynamic_pointer_cast<CSprmCPicLocation>(sprm);
        break;
      }
    }
    if (!location) continue;
    run->pictureData = std::make_shared<PicfAndOfficeArtData>();
    if (run->text == WideText(1, kPictureMark)) run->runKind = kRunInlinePicture;
    if (run->text == WideText(1, kAnchorMark)) run->runKind = kRunAnchor;
    if (data && run->runKind == kRunInlinePicture) {
      data->Seek(location->value, kBinarySeekStart);
      ReadPicfAndOfficeArtData(*run->pictureData, data);
    }
  }
}

namespace {

// A page holding inline pictures (or empty run entries): each picture's
// data goes to Data while the page is written and its location into the
// run's list, so the lists are compared as they stand at each run.
void WriteChpxFkpsWithPictures(CChpxGroup& group, const Stream& wordDocument, const Stream& data,
                               const WordDocumentProperties& story, uint32_t firstFc, uint32_t& pageNumber,
                               uint32_t& lastFc) {
  if (GetChpxFkpSize(group) >= kFkpPageSize) throw std::exception();
  for (const auto& run : group.runs) {
    if (run && GetGrpprlSize(run->sprms) - 1 > 255) throw std::exception();
  }
  if (!wordDocument) return;
  const uint32_t n = static_cast<uint32_t>(group.runs.size());
  const int64_t page = ReservePage(wordDocument, n, pageNumber);
  const int64_t behind = page + 512;
  std::vector<uint32_t> rgfc(n + 1, 0);
  std::vector<uint8_t> rgb(n, 0);
  rgfc[0] = firstFc;
  wordDocument->Seek(page + 4 * (n + 1) + n, kBinarySeekStart);
  struct Written {
    uint8_t offset;
    const CChpxRun* run;
  };
  std::vector<Written> written;
  // Runs written before are looked up by the hash of their sprms' bytes
  // (equal lists have equal bytes); only a list not written before is
  // turned into bytes. A page with a picture whose location is set
  // here, in an object other runs may hold too, compares with every run
  // written before instead, as the lists may have changed since.
  bool picture = false;
  for (const auto& run : group.runs) picture = picture || (run && run->pictureData && run->runKind == kRunInlinePicture && data);
  std::unordered_map<uint64_t, std::vector<size_t>> buckets;
  auto* byHash = picture ? nullptr : &buckets;
  // Sprm hashes by object: without a picture no list changes here, so the
  // runs keep every object (and its address) alive.
  std::unordered_map<const CSprm*, uint64_t> sprmHashes;
  int32_t pieceIndex = 0;
  for (uint32_t i = 0; i < n; ++i) {
    CChpxRun& run = *group.runs[i];
    // An inline picture's data goes to Data, and its location into the run.
    if (run.pictureData && run.runKind == kRunInlinePicture && data) {
      const int64_t position = data->Tell();
      WritePicfAndOfficeArtData(*run.pictureData, data);
      auto location = std::shared_ptr<CSprmCPicLocation>();
      for (auto& sprm : run.sprms) {
        if (sprm && sprm->GetClassCode() == CSprmCPicLocation::kCode) {
          location = std::dynamic_pointer_cast<CSprmCPicLocation>(sprm);
          break;
        }
      }
      if (!location) {
        location = std::make_shared<CSprmCPicLocation>();
        run.sprms.Edit().push_back(location);
      }
      location->value = static_cast<uint32_t>(position);
    }
    CChpx chpx;
    auto build = [&chpx, &run] {
      for (const auto& sprm : run.sprms) chpx.grpprl.push_back(sprm->GetOperand());
    };
    const Written* shared = nullptr;
    auto same = [&run](const Written& w) {
      return w.run->sprms.size() == run.sprms.size() && EqualSprmLists(w.run->sprms, run.sprms);
    };
    uint64_t hash = 0;
    if (byHash) {
      std::vector<uint64_t> hashes;
      hashes.reserve(run.sprms.size());
      for (const auto& sprm : run.sprms) {
        auto known = sprmHashes.try_emplace(sprm.get(), 0);
        if (known.second) known.first->second = HashSprm(*sprm);
        hashes.push_back(known.first->second);
      }
      hash = HashSprmHashes(hashes);
      auto bucket = byHash->find(hash);
      if (bucket != byHash->end()) {
        for (size_t index : bucket->second) {
          if (same(written[index])) {
            shared = &written[index];
            break;
          }
        }
      }
    } else {
      for (const Written& w : written) {
        if (same(w)) {
          shared = &w;
          break;
        }
      }
    }
    if (shared) {
      rgb[i] = shared->offset;
    } else {
      build();
      PadToEven(wordDocument);
      const int64_t at = wordDocument->Tell();
      chpx.Write(wordDocument);
      if (wordDocument->Tell() - page > 511) throw std::exception();
      rgb[i] = static_cast<uint8_t>(((at - page) / 2) % 256);
      if (byHash) (*byHash)[hash].push_back(written.size());
      written.push_back({rgb[i], &run});
    }
    rgfc[i + 1] = static_cast<uint32_t>(story.GetTextEndPos(static_cast<int32_t>(rgfc[i]), run.text, pieceIndex));
  }
  if (4 * (n + 1) + n > 511) throw std::exception();
  std::vector<uint8_t> head(4 * (n + 1) + n);
  for (uint32_t i = 0; i <= n; ++i) Put32(head.data() + 4 * i, rgfc[i]);
  for (uint32_t i = 0; i < n; ++i) head[4 * (n + 1) + i] = rgb[i];
  wordDocument->Seek(page, kBinarySeekStart);
  if (wordDocument->Write(head.data(), static_cast<int64_t>(head.size())) != static_cast<int64_t>(head.size())) {
    throw std::exception();
  }
  PositionAt(wordDocument, behind);
  lastFc = rgfc[n];
}

// The operand bytes of `sprm` as GetOperand gives them: read again from
// its kept raw sprm when `encoded` holds the object, else asked for (and
// then taken into `encoded`).
const std::vector<uint8_t>& EncodedOperand(CSprm& sprm, CEncodedSprms& encoded) {
  if (!encoded.Contains(&sprm)) {
    sprm.GetOperand();
    encoded.Add(&sprm);
  }
  return sprm.GetOperandBytes();
}

// Copies operand bytes into a page; most operands take one to four.
void CopyOperand(const std::vector<uint8_t>& operand, uint8_t* out) {
  const uint8_t* in = operand.data();
  switch (operand.size()) {
    case 0:
      return;
    case 1:
      out[0] = in[0];
      return;
    case 2:
      out[0] = in[0];
      out[1] = in[1];
      return;
    case 4:
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = in[3];
      return;
    default:
      std::memcpy(out, in, operand.size());
  }
}

// Writes the sprm's code and operand bytes at `out` when they take at most
// `room` bytes: a fixed-size value's bytes straight from the value, another
// operand through `encoded` (EncodedOperand). Returns how many bytes they
// take, whether written or not.
size_t PutSprm(CSprm& sprm, uint8_t* out, size_t room, CEncodedSprms& encoded) {
  if (sprm.HasFixedOperand()) {
    const size_t size = sprm.GetFixedSize();
    if (size > room) return size;
    const uint16_t code = sprm.GetRawCode();
    out[0] = static_cast<uint8_t>(code);
    out[1] = static_cast<uint8_t>(code >> 8);
    sprm.WriteFixedOperand(out + 2);
    return size;
  }
  const std::vector<uint8_t>& operand = EncodedOperand(sprm, encoded);
  const size_t size = 2 + operand.size();
  if (size > room) return size;
  // The code GetOperand left in the kept raw sprm.
  const uint16_t code = sprm.GetRawCode();
  out[0] = static_cast<uint8_t>(code);
  out[1] = static_cast<uint8_t>(code >> 8);
  CopyOperand(operand, out + 2);
  return size;
}

// The CHPX of a list at `at` in the page: its count byte, then each sprm's
// code and operand; returns the position behind it. Throws when the
// sprms take more than 255 bytes or the CHPX reaches past the page's
// byte 510. `encoded` holds the objects whose operands were asked for
// since a value was last set in place: such an object's kept raw sprm
// (which GetOperand left as it returned it) is read again instead of being
// copied once more.
size_t PutChpx(const SprmList& sprms, FkpPage& page, size_t at, CEncodedSprms& encoded) {
  size_t end = at + 1;
  for (const auto& sprm : sprms) {
    const size_t room = std::min<size_t>(0xFF - (end - at - 1), end < 511 ? 511 - end : 0);
    const size_t size = PutSprm(*sprm, page.data() + end, room, encoded);
    if (size > room) throw std::exception();
    end += size;
  }
  page[at] = static_cast<uint8_t>(end - at - 1);
  return end;
}

// Writes the boundaries of the group's first `n` runs into the page (the
// first at `firstFc`, each next one where the run's text ends) and, at
// `bytesPerRun` steps behind them, each run's offset byte (the offset of
// its slot); returns the last boundary.
template <typename Group, typename Offsets, typename Slots>
uint32_t PutRunBoundaries(FkpPage& page, const Group& group, const WordDocumentProperties& story, uint32_t n,
                          uint32_t firstFc, uint32_t bytesPerRun, const Offsets& offsets, const Slots& slot) {
  uint32_t fc = firstFc;
  int32_t pieceIndex = 0;
  Put32(page.data(), fc);
  for (uint32_t i = 0; i < n; ++i) {
    fc = static_cast<uint32_t>(story.GetTextEndPos(static_cast<int32_t>(fc), group.runs[i]->text, pieceIndex));
    Put32(page.data() + 4 * (i + 1), fc);
    page[4 * (n + 1) + bytesPerRun * i] = offsets[slot[i]];
  }
  return fc;
}

}  // namespace

void WriteChpxFkps(CChpxGroup& group, const Stream& wordDocument, const Stream& data,
                   const WordDocumentProperties& story, uint32_t firstFc, uint32_t& pageNumber, uint32_t& lastFc,
                   CEncodedSprms* encodedBefore, const CChpxSlots* settled) {
  for (const auto& run : group.runs) {
    if (!run || run->runKind == kRunInlinePicture) {
      // The page sets picture locations in place.
      if (encodedBefore) encodedBefore->Clear();
      WriteChpxFkpsWithPictures(group, wordDocument, data, story, firstFc, pageNumber, lastFc);
      return;
    }
  }
  // No list changes here: every run's CHPX slot is settled first
  // (SettleChpxSlots), so the page is refused before anything is written,
  // and then built in memory and written at once. More runs than a page
  // can count are refused without comparing.
  const uint32_t n = static_cast<uint32_t>(group.runs.size());
  CChpxSlots own;
  if (!settled) {
    if (!SettleChpxSlots(group, kFkpPageSize, own)) throw std::exception();
    settled = &own;
  }
  if (settled->size >= kFkpPageSize || settled->largestGrpprl > 256) throw std::exception();
  const auto& slot = settled->slot;
  const size_t distinctCount = settled->distinctCount;
  if (!wordDocument) return;
  FkpPage page{};
  page[511] = static_cast<uint8_t>(n);
  std::array<uint8_t, kMaxChpxPageRuns> offsets{};
  size_t at = 4 * (static_cast<size_t>(n) + 1) + n;
  CEncodedSprms ownEncoded;
  CEncodedSprms& encoded = encodedBefore ? *encodedBefore : ownEncoded;
  for (size_t k = 0; k < distinctCount; ++k) {
    at += at % 2;
    offsets[k] = static_cast<uint8_t>((at / 2) % 256);
    const SprmList& list = group.runs[settled->distinct[k]]->sprms;
    size_t count = 0;
    if (const uint8_t* bytes = encoded.FindList(list, count)) {
      // PutChpx's checks, on the whole list at once.
      if (at + 1 + count > 511) throw std::exception();
      page[at] = static_cast<uint8_t>(count);
      std::memcpy(page.data() + at + 1, bytes, count);
      at += 1 + count;
      continue;
    }
    const size_t start = at;
    at = PutChpx(list, page, at, encoded);
    encoded.AddList(list, page.data() + start + 1, at - start - 1);
  }
  const uint32_t fc = PutRunBoundaries(page, group, story, n, firstFc, 1, offsets, slot);
  WritePageAtNextBoundary(wordDocument, page, pageNumber);
  lastFc = fc;
}

void ReadPapxFkps(CPapxGroup& group, int64_t pagePos, const Stream& wordDocument, const Stream& data,
                  const WordDocumentProperties& story) {
  if (!wordDocument) return;
  const auto page = TakeFkpPage(group, wordDocument, pagePos, 13);
  const uint32_t crun = (*page)[511];
  for (uint32_t i = 0; i < crun; ++i) {
    auto run = std::make_shared<CPapxRun>();
    run->text = RunText(story, *page, i);
    group.runs.push_back(run);
  }
  for (uint32_t i = 0; i < crun; ++i) {
    const uint8_t bOffset = (*page)[4 * (crun + 1) + 13 * i];
    if (bOffset == 0) continue;
    CPapxInFkp papx;
    wordDocument->Seek(pagePos + 2 * bOffset, kBinarySeekStart);
    papx.Read(wordDocument, nullptr);
    CPapxRun& run = *group.runs[i];
    for (const RawSprm& raw : papx.grpprl) run.sprms.Edit().push_back(CreateSprm(raw));
    if (!data) continue;
    for (const auto& sprm : run.sprms) {
      if (sprm->GetPropertyType() != kPropertyParagraph || sprm->GetClassCode() != CSprmPTableProps::kCode) continue;
      auto props = std::dynamic_pointer_cast<CSprmPTableProps>(sprm);
      if (!props) break;
      data->Seek(props->value, kBinarySeekStart);
      PrcData record;
      ReadSizedGrpprl(record, data);
      for (const RawSprm& raw : record.grpprl) run.hugeSprms.push_back(CreateSprm(raw));
      break;
    }
  }
}

void WritePapxFkps(CPapxGroup& group, const Stream& wordDocument, const WordDocumentProperties& story,
                   uint32_t firstFc, uint32_t& pageNumber, uint32_t& lastFc, CEncodedSprms* encodedBefore) {
  // The runs' slots first, by their own lists as GetPapxFkpSize counts
  // them (a run sharing the list of one settled before takes its PAPX),
  // with the page's size: a group that does not fit is refused before
  // anything is written. Then the page is built in memory and written at
  // once.
  const uint32_t n = static_cast<uint32_t>(group.runs.size());
  for (const auto& run : group.runs) {
    if (!run) throw std::exception();
  }
  uint64_t size = 4 * (static_cast<uint64_t>(n) + 1) + 13 * static_cast<uint64_t>(n);
  if (size >= kFkpPageSize) throw std::exception();
  std::array<uint8_t, kMaxPapxPageRuns> slot;
  std::array<const CPapxRun*, kMaxPapxPageRuns> distinct;
  size_t distinctCount = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const CPapxRun& run = *group.runs[i];
    bool shared = false;
    for (size_t k = 0; k < distinctCount; ++k) {
      if (EqualSprmListsFromBack(distinct[k]->sprms, run.sprms)) {
        slot[i] = static_cast<uint8_t>(k);
        shared = true;
        break;
      }
    }
    if (shared) continue;
    slot[i] = static_cast<uint8_t>(distinctCount);
    distinct[distinctCount++] = &run;
    size += GetPapxSize(run) + 1;
  }
  if (size >= kFkpPageSize) throw std::exception();
  if (!wordDocument) return;
  FkpPage page{};
  page[511] = static_cast<uint8_t>(n);
  std::array<uint8_t, kMaxPapxPageRuns> offsets{};
  size_t at = 4 * (static_cast<size_t>(n) + 1) + 13 * static_cast<size_t>(n);
  CEncodedSprms ownEncoded;
  CEncodedSprms& encoded = encodedBefore ? *encodedBefore : ownEncoded;
  // istd (0) and each sprm's code and operand.
  std::array<uint8_t, kFkpPageSize> body;
  body[0] = 0;
  body[1] = 0;
  for (size_t k = 0; k < distinctCount; ++k) {
    at += at % 2;
    offsets[k] = static_cast<uint8_t>((at / 2) % 256);
    const CPapxRun& run = *distinct[k];
    size_t length = 2;
    for (const auto& sprm : EffectiveSprms(run)) {
      const size_t size = PutSprm(*sprm, body.data() + length, kMaxPapxBody - length, encoded);
      if (length + size > kMaxPapxBody) throw ppt97::CFormatError(wordDocument->Tell());
      length += size;
    }
    // An odd body follows its size byte (cb words with it); an even one
    // follows a zero byte and the size byte cb' (words without them).
    const size_t head = length % 2 == 0 ? 2 : 1;
    if (at + head + length > 511) throw std::exception();
    page[at + head - 1] = static_cast<uint8_t>(length % 2 == 0 ? length / 2 : (1 + length) / 2);
    std::memcpy(page.data() + at + head, body.data(), length);
    at += head + length;
  }
  const uint32_t fc = PutRunBoundaries(page, group, story, n, firstFc, 13, offsets, slot);
  WritePageAtNextBoundary(wordDocument, page, pageNumber);
  lastFc = fc;
}

void ReadSepx(CTextSection& section, const Stream& wordDocument, uint32_t fcSepx) {
  if (!wordDocument || fcSepx == 0xFFFFFFFFu) return;
  if (fcSepx >= wordDocument->GetSize()) throw std::exception();
  CSepx sepx;
  wordDocument->Seek(fcSepx, kBinarySeekStart);
  sepx.Read(wordDocument);
  for (const RawSprm& raw : sepx.grpprl) {
    if (auto sprm = CreateSectionSprm(raw)) section.sprms.push_back(sprm);
  }
}

void WriteSepx(CTextSection& section, const Stream& wordDocument) {
  if (!wordDocument) return;
  // The count, then each sprm's code and operand, built in memory and
  // written at once.
  std::vector<uint8_t> bytes(2, 0);
  for (const auto& sprm : section.sprms) {
    if (!sprm) continue;
    if (sprm->HasFixedOperand()) {
      const size_t at = bytes.size();
      bytes.resize(at + sprm->GetFixedSize());
      bytes[at] = static_cast<uint8_t>(sprm->GetRawCode());
      bytes[at + 1] = static_cast<uint8_t>(sprm->GetRawCode() >> 8);
      sprm->WriteFixedOperand(bytes.data() + at + 2);
      continue;
    }
    const RawSprm raw = sprm->GetOperand();
    bytes.push_back(static_cast<uint8_t>(raw.code));
    bytes.push_back(static_cast<uint8_t>(raw.code >> 8));
    bytes.insert(bytes.end(), raw.operand.begin(), raw.operand.end());
  }
  const size_t cb = bytes.size() - 2;
  if (cb > 0xFFFF) throw ppt97::CFormatError(wordDocument->Tell());
  bytes[0] = static_cast<uint8_t>(cb);
  bytes[1] = static_cast<uint8_t>(cb >> 8);
  if (wordDocument->Write(bytes.data(), static_cast<int64_t>(bytes.size())) != static_cast<int64_t>(bytes.size())) {
    throw std::exception();
  }
}

}  // namespace doc97
