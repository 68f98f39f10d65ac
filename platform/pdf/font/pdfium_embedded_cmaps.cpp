#include "platform/pdf/font/pdfium_embedded_cmaps.h"

#include <zlib.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/pdf/font/cmap_data.h"
#include "platform/pdf/font/pdfium_cmap.h"

namespace {

// A CID entry with this bit set indexes a code point sequence.
constexpr uint32_t kSequenceFlag = 0x80000000u;

struct CollectionState {
  bool loaded = false;
  // The CID -> Unicode table is decoded on the first lookup that needs it;
  // `table` is its record, null once decoded (or after it failed).
  const PdfiumCidUnicodeRecord* table = nullptr;
  std::vector<uint32_t> unicode;     // per CID: code point, or kSequenceFlag | sequence index
  std::vector<char32_t> sequences;   // each: length, then the code points
  std::vector<std::pair<char32_t, uint16_t>> reverse;  // single code points, sorted
  std::vector<std::shared_ptr<const CPdfiumCMap>> cmaps;  // by record index, filled on use
};

struct Registry {
  std::mutex mutex;
  CollectionState states[4];
  std::shared_ptr<const CPdfiumCMap> identityH = CPdfiumCMap::CreateIdentity(false);
  std::shared_ptr<const CPdfiumCMap> identityV = CPdfiumCMap::CreateIdentity(true);
};

Registry& GetRegistry() {
  // Destroyed when the library is unloaded or the process ends, with the
  // CMaps it made; users keep theirs through their own references.
  static Registry registry;
  return registry;
}

CollectionState* StateOf(Registry& registry, PdfiumCidCollection collection) {
  if (!PdfiumIsCjkCollection(collection)) return nullptr;
  return &registry.states[static_cast<int>(collection) - 1];
}

// Reads the varints of one inflated stream; a read past the end fails the
// whole stream.
class VarintReader {
 public:
  explicit VarintReader(const std::vector<uint8_t>& data) : data_(data) {}
  uint32_t Read() {
    uint64_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      if (pos_ >= data_.size()) {
        failed_ = true;
        return 0;
      }
      uint8_t byte = data_[pos_++];
      value |= uint64_t{byte & 0x7Fu} << shift;
      if (!(byte & 0x80)) return value > 0xFFFFFFFFu ? Fail() : static_cast<uint32_t>(value);
    }
    return Fail();
  }
  int64_t ReadSigned() {
    uint32_t raw = Read();
    return (raw & 1) ? -static_cast<int64_t>(raw >> 1) - 1 : static_cast<int64_t>(raw >> 1);
  }
  uint8_t ReadByte() {
    if (pos_ >= data_.size()) return static_cast<uint8_t>(Fail());
    return data_[pos_++];
  }
  bool failed() const { return failed_; }

 private:
  uint32_t Fail() {
    failed_ = true;
    pos_ = data_.size();
    return 0;
  }
  const std::vector<uint8_t>& data_;
  size_t pos_ = 0;
  bool failed_ = false;
};

bool Inflate(uint32_t offset, uint32_t size, uint32_t rawSize, std::vector<uint8_t>* out) {
  if (uint64_t{offset} + size > PdfiumCMapBlobSize()) return false;
  out->assign(rawSize, 0);
  uLongf length = rawSize;
  int status = uncompress(out->data(), &length, PdfiumCMapBlob() + offset, size);
  return status == Z_OK && length == rawSize;
}

std::vector<PdfiumCodeRange> ReadRanges(VarintReader& reader) {
  std::vector<PdfiumCodeRange> ranges;
  uint32_t count = reader.Read();
  uint64_t nextCode = 0;
  int64_t nextCid = 0;
  for (uint32_t i = 0; i < count && !reader.failed(); ++i) {
    uint64_t low = nextCode + reader.Read();
    uint64_t high = low + reader.Read();
    int64_t cid = nextCid + reader.ReadSigned();
    if (high > 0xFFFFFFFFu || cid < 0 || cid > 0xFFFF) return {};
    ranges.push_back({static_cast<uint32_t>(low), static_cast<uint32_t>(high), static_cast<uint32_t>(low),
                      static_cast<uint32_t>(cid)});
    nextCode = high + 1;
    nextCid = cid + static_cast<int64_t>(high - low) + 1;
  }
  return ranges;
}

// Decodes a CMap record and the CMaps it uses; call with the lock held.
std::shared_ptr<const CPdfiumCMap> BuildCMap(Registry& registry, size_t index, int depth) {
  const PdfiumPredefinedCMapRecord& record = kPdfiumPredefinedCMaps[index];
  CollectionState* state = StateOf(registry, record.collection);
  if (!state || !state->loaded) return nullptr;
  if (state->cmaps.size() != kPdfiumPredefinedCMapCount) state->cmaps.resize(kPdfiumPredefinedCMapCount);
  if (state->cmaps[index]) return state->cmaps[index];

  CPdfiumCMap::PredefinedParts parts;
  parts.name = record.name;
  parts.collection = record.collection;
  parts.supplement = record.supplement;
  parts.vertical = record.wmode == 1;
  if (record.parent >= 0 && static_cast<size_t>(record.parent) < kPdfiumPredefinedCMapCount && depth < 4) {
    parts.parent = BuildCMap(registry, record.parent, depth + 1);
    if (!parts.parent) return nullptr;
  }
  std::vector<uint8_t> data;
  if (!Inflate(record.offset, record.size, record.rawSize, &data)) return nullptr;
  VarintReader reader(data);
  uint32_t codespaceCount = reader.Read();
  for (uint32_t i = 0; i < codespaceCount && !reader.failed(); ++i) {
    PdfiumCodespaceRange range;
    range.size = reader.ReadByte();
    if (range.size < 1 || range.size > 4) return nullptr;
    for (int b = 0; b < range.size; ++b) range.low[b] = reader.ReadByte();
    for (int b = 0; b < range.size; ++b) range.high[b] = reader.ReadByte();
    parts.codespace.push_back(range);
  }
  parts.cids = ReadRanges(reader);
  parts.notdefs = ReadRanges(reader);
  if (reader.failed()) return nullptr;
  state->cmaps[index] = CPdfiumCMap::CreatePredefined(std::move(parts));
  return state->cmaps[index];
}

bool LoadCidUnicode(const PdfiumCidUnicodeRecord& record, CollectionState* state) {
  std::vector<uint8_t> data;
  if (!Inflate(record.offset, record.size, record.rawSize, &data)) return false;
  VarintReader reader(data);
  uint32_t count = reader.Read();
  if (count > 0x10000) return false;
  std::vector<uint32_t> unicode(count, 0);
  std::vector<char32_t> sequences;

  uint32_t runs = reader.Read();
  uint64_t nextCid = 0;
  int64_t nextCp = 0;
  for (uint32_t i = 0; i < runs && !reader.failed(); ++i) {
    uint64_t cid = nextCid + reader.Read();
    uint64_t length = uint64_t{reader.Read()} + 1;
    int64_t cp = nextCp + reader.ReadSigned();
    if (cid + length > count || cp < 0 || cp + static_cast<int64_t>(length) > 0x110000) return false;
    for (uint64_t k = 0; k < length; ++k) unicode[cid + k] = static_cast<uint32_t>(cp + k);
    nextCid = cid + length;
    nextCp = cp + static_cast<int64_t>(length);
  }
  uint32_t multi = reader.Read();
  nextCid = 0;
  for (uint32_t i = 0; i < multi && !reader.failed(); ++i) {
    uint64_t cid = nextCid + reader.Read();
    uint32_t length = reader.Read();
    if (cid >= count || length == 0 || length > 16) return false;
    unicode[cid] = kSequenceFlag | static_cast<uint32_t>(sequences.size());
    sequences.push_back(length);
    for (uint32_t k = 0; k < length; ++k) sequences.push_back(reader.Read());
    nextCid = cid + 1;
  }
  if (reader.failed()) return false;

  std::vector<std::pair<char32_t, uint16_t>> reverse;
  for (uint32_t cid = 1; cid < count; ++cid) {
    if (unicode[cid] != 0 && !(unicode[cid] & kSequenceFlag)) reverse.emplace_back(unicode[cid], cid);
  }
  std::stable_sort(reverse.begin(), reverse.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  state->unicode = std::move(unicode);
  state->sequences = std::move(sequences);
  state->reverse = std::move(reverse);
  return true;
}

// The state of a loaded collection with its CID -> Unicode table decoded;
// null for other collections and unloaded sets. A table that fails to
// decode leaves the set loaded and empty. Call with the lock held.
CollectionState* DecodedStateOf(Registry& registry, PdfiumCidCollection collection) {
  CollectionState* state = StateOf(registry, collection);
  if (!state || !state->loaded) return nullptr;
  if (const PdfiumCidUnicodeRecord* table = std::exchange(state->table, nullptr)) {
    if (!LoadCidUnicode(*table, state)) {
      state->unicode.clear();
      state->sequences.clear();
      state->reverse.clear();
    }
  }
  return state;
}

}  // namespace

bool CPdfiumEmbeddedCMaps::LoadEmbeddedCMaps(PdfiumCidCollection collection) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  CollectionState* state = StateOf(registry, collection);
  if (!state) return false;
  if (state->loaded) return true;
  for (size_t i = 0; i < kPdfiumCidUnicodeTableCount; ++i) {
    const PdfiumCidUnicodeRecord& record = kPdfiumCidUnicodeTables[i];
    if (record.collection != collection) continue;
    if (uint64_t{record.offset} + record.size > PdfiumCMapBlobSize()) return false;
    state->table = &record;
    state->loaded = true;
    return true;
  }
  return false;
}

void CPdfiumEmbeddedCMaps::UnloadEmbeddedCMaps(PdfiumCidCollection collection) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  if (CollectionState* state = StateOf(registry, collection)) *state = CollectionState();
}

bool CPdfiumEmbeddedCMaps::IsLoaded(PdfiumCidCollection collection) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  CollectionState* state = StateOf(registry, collection);
  return state && state->loaded;
}

std::shared_ptr<const CPdfiumCMap> CPdfiumEmbeddedCMaps::GetPredefinedCMap(std::string_view name) {
  Registry& registry = GetRegistry();
  if (name == "Identity-H") return registry.identityH;
  if (name == "Identity-V") return registry.identityV;
  std::lock_guard<std::mutex> lock(registry.mutex);
  for (size_t i = 0; i < kPdfiumPredefinedCMapCount; ++i) {
    if (name == kPdfiumPredefinedCMaps[i].name) return BuildCMap(registry, i, 0);
  }
  return nullptr;
}

std::u32string CPdfiumEmbeddedCMaps::UnicodeFromCid(PdfiumCidCollection collection, uint16_t cid) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  CollectionState* state = DecodedStateOf(registry, collection);
  if (!state || cid >= state->unicode.size()) return {};
  uint32_t entry = state->unicode[cid];
  if (!(entry & kSequenceFlag)) return entry ? std::u32string(1, static_cast<char32_t>(entry)) : std::u32string();
  const char32_t* sequence = state->sequences.data() + (entry & ~kSequenceFlag);
  return std::u32string(sequence + 1, sequence[0]);
}

uint16_t CPdfiumEmbeddedCMaps::CidFromUnicode(PdfiumCidCollection collection, char32_t unicode) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  CollectionState* state = DecodedStateOf(registry, collection);
  if (!state) return 0;
  auto it = std::lower_bound(state->reverse.begin(), state->reverse.end(), unicode,
                             [](const auto& entry, char32_t u) { return entry.first < u; });
  return it != state->reverse.end() && it->first == unicode ? it->second : 0;
}

std::vector<uint16_t> CPdfiumEmbeddedCMaps::CidsFromUnicode(PdfiumCidCollection collection, char32_t unicode) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  CollectionState* state = DecodedStateOf(registry, collection);
  std::vector<uint16_t> cids;
  if (!state) return cids;
  auto it = std::lower_bound(state->reverse.begin(), state->reverse.end(), unicode,
                             [](const auto& entry, char32_t u) { return entry.first < u; });
  for (; it != state->reverse.end() && it->first == unicode; ++it) cids.push_back(it->second);
  return cids;
}

uint32_t CPdfiumEmbeddedCMaps::GetCidCount(PdfiumCidCollection collection) {
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  CollectionState* state = DecodedStateOf(registry, collection);
  return state ? static_cast<uint32_t>(state->unicode.size()) : 0;
}
