/*
 * Loads a compound file into a tree of entries, checking the structure as it goes.
 * ReadFromDescriptor works in a fixed order: header, allocation table, directory, mini stream with
 * its own table, then the entry tree, whose streams are read as they are met. Each stage relies on
 * the ones before it, since chains need the table and small streams need the mini stream. The
 * claim arrays in Reader are shared by the chains of one table, which is how two chains using the
 * same sector are noticed. Helpers report trouble by throwing Damaged, which FileImageReader::Read
 * turns into a status.
 */
#include "platform/cfb/file_image_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/cfb/limits.h"

namespace cfb {

namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr size_t kEntrySize = 128;
constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) { return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

// Thrown by the helpers to leave nested calls at once; FileImageReader::Read catches it and still
// closes the descriptor.
class Damaged {};

// The sectors of the open file; reads past the file's end give zeros (a
// final sector may be cut short).
class SectorFile {
 public:
  SectorFile(int fd, int64_t fileSize, uint32_t shift) : fd_(fd), fileSize_(fileSize), shift_(shift) {
    const int64_t size = int64_t{1} << shift;
    // One sector's worth is taken off for the header, and a partial last sector is rounded up. A
    // file of 1536 bytes with 512-byte sectors has 2.
    count_ = fileSize > size ? static_cast<uint32_t>((fileSize - size + size - 1) / size) : 0;
  }
  uint32_t count() const { return count_; }
  uint32_t size() const { return 1u << shift_; }

  // Copies `length` bytes from byte `offset` of sector `first` on.
  void Read(uint32_t first, uint32_t offset, size_t length, uint8_t* out) const {
    // Sector 0 starts after the header, which fills one sector's space, so with 512-byte sectors
    // sector 2 starts at byte 1536.
    const int64_t start = (static_cast<int64_t>(first) + 1) * size() + offset;
    std::memset(out, 0, length);
    size_t done = 0;
    while (done < length && start + static_cast<int64_t>(done) < fileSize_) {
      const ssize_t n = pread(fd_, out + done, length - done, start + static_cast<int64_t>(done));
      if (n < 0) throw Damaged();
      // The file ended sooner than its recorded size; the rest of the buffer keeps its zeros.
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
  }

 private:
  int fd_;
  int64_t fileSize_;
  uint32_t shift_;
  uint32_t count_ = 0;
};

// Follows a chain through an allocation table, claiming each sector once.
// With `needed` set the walk stops after that many sectors (and fails when
// the chain ends first); otherwise it runs to the end-of-chain mark.
std::vector<uint32_t> WalkChain(const std::vector<uint32_t>& table, uint32_t start, uint32_t limit,
                                std::vector<uint8_t>* claimed, bool bounded, uint64_t needed) {
  std::vector<uint32_t> chain;
  uint32_t sector = start;
  while (bounded ? chain.size() < needed : sector != kEndOfChain) {
    // The range tests must come before the claim lookup, which has `limit` elements. A claimed
    // sector means a loop or a chain shared with something else; without this test an unbounded
    // walk round a loop would not end. An end mark met too early in a bounded walk fails the range
    // test. With the table {1, 2, end}, asking for 2 sectors from 0 gives {0, 1}, and asking for 4
    // throws.
    if (sector >= limit || sector >= table.size() || (*claimed)[sector]) throw Damaged();
    (*claimed)[sector] = 1;
    chain.push_back(sector);
    sector = table[sector];
  }
  return chain;
}

// Tables and claim marks shared by the steps of one load. It is filled by position in
// ReadFromDescriptor, so the order of the fields matters there.
struct Reader {
  const SectorFile& file;
  std::vector<uint32_t> fat;
  std::vector<uint8_t> claimed;
  std::vector<uint32_t> miniFat;
  std::vector<uint8_t> miniClaimed;
  std::vector<uint8_t> miniStream;
  uint32_t miniSectorCount = 0;
  bool version3 = true;

  uint64_t SectorsFor(uint64_t bytes) const { return (bytes + file.size() - 1) / file.size(); }

  // Reads the sectors of a chain in runs of consecutive sectors.
  void ReadChain(const std::vector<uint32_t>& chain, uint64_t bytes, uint8_t* out) const {
    size_t i = 0;
    uint64_t done = 0;
    while (i < chain.size() && done < bytes) {
      // The chain 5, 6, 7, 9 becomes one read of three sectors and one of a single sector. The cap
      // on `bytes` keeps the padding of the last sector out of the caller's buffer.
      size_t j = i + 1;
      while (j < chain.size() && chain[j] == chain[j - 1] + 1) ++j;
      const uint64_t run = std::min<uint64_t>(static_cast<uint64_t>(j - i) * file.size(), bytes - done);
      file.Read(chain[i], 0, static_cast<size_t>(run), out + done);
      done += run;
      i = j;
    }
  }

  // The size alone decides where a stream lives: below the cutoff in the mini stream, otherwise in
  // sectors of its own. Both branches walk the chain before making room for the bytes, so a false
  // size fails before it costs memory. For an empty stream the start sector isn't looked at.
  void ReadStream(uint32_t start, uint64_t size, StreamBuffer* out) {
    if (size == 0) return;
    if (size > static_cast<uint64_t>(kMaxStreamBytes)) throw Damaged();
    if (size < kMiniStreamCutoff) {
      const uint64_t needed = (size + kMiniSectorSize - 1) / kMiniSectorSize;
      std::vector<uint32_t> chain = WalkChain(miniFat, start, miniSectorCount, &miniClaimed, true, needed);
      std::vector<uint8_t> data(static_cast<size_t>(size));
      for (size_t k = 0; k < chain.size(); ++k) {
        const size_t from = static_cast<size_t>(chain[k]) * kMiniSectorSize;
        const size_t to = k * kMiniSectorSize;
        // A stream of 100 bytes takes two mini sectors and copies 64 and then 36 bytes. The third
        // limit matters when the mini stream ends inside its last mini sector; bytes beyond it
        // stay zero.
        const size_t n = std::min<size_t>({kMiniSectorSize, data.size() - to, miniStream.size() - from});
        std::memcpy(data.data() + to, miniStream.data() + from, n);
      }
      out->Write(0, data.data(), static_cast<int64_t>(data.size()));
      return;
    }
    const uint64_t needed = SectorsFor(size);
    // Refuses a size that the whole file couldn't hold before any sector is claimed.
    if (needed > file.count()) throw Damaged();
    std::vector<uint32_t> chain = WalkChain(fat, start, file.count(), &claimed, true, needed);
    // One buffer chunk at a time: a chunk holds a whole number of sectors.
    const size_t perChunk = StreamBuffer::kChunkBytes / file.size();
    for (size_t first = 0; first < chain.size(); first += perChunk) {
      const uint64_t offset = static_cast<uint64_t>(first) * file.size();
      const uint64_t bytes = std::min<uint64_t>(size - offset, StreamBuffer::kChunkBytes);
      const std::vector<uint32_t> part(chain.begin() + static_cast<std::ptrdiff_t>(first),
                                       chain.begin() + static_cast<std::ptrdiff_t>(std::min(chain.size(), first + perChunk)));
      ReadChain(part, bytes, out->Span(static_cast<int64_t>(offset), static_cast<int64_t>(bytes)));
    }
  }
};

ReadStatus ReadFromDescriptor(int fd, int64_t fileSize, std::shared_ptr<DirectoryEntry>* root) {
  uint8_t header[512];
  if (fileSize < 8) return ReadStatus::kNotCompoundFile;
  const ssize_t got = pread(fd, header, sizeof header, 0);
  // The signature is judged before size and layout, so a foreign file is reported as such however
  // large it is. A file that has the signature but not a full header counts as damaged.
  if (got < 8 || std::memcmp(header, kSignature, 8) != 0) return ReadStatus::kNotCompoundFile;
  if (got < static_cast<ssize_t>(sizeof header)) return ReadStatus::kDamaged;
  if (fileSize > kMaxFileBytes) return ReadStatus::kTooLarge;

  const uint16_t major = U16(header + 0x1A);
  const uint16_t shift = U16(header + 0x1E);
  // Mini sector size and cutoff are constants here, so a header that states other values is
  // refused instead of being misread; the 6 is the shift for 64 bytes.
  if (U16(header + 0x1C) != 0xFFFE || U16(header + 0x20) != 6 || U32(header + 0x38) != kMiniStreamCutoff)
    return ReadStatus::kDamaged;
  if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) return ReadStatus::kDamaged;

  // A file ends on a whole sector; a shorter one was cut off.
  if (fileSize % (int64_t{1} << shift) != 0) return ReadStatus::kDamaged;
  SectorFile file(fd, fileSize, shift);
  Reader reader{file, {}, std::vector<uint8_t>(file.count(), 0), {}, {}, {}, 0, major == 3};
  const uint32_t perSector = file.size() / 4;

  // The allocation table: its sector numbers come from the header and the
  // chain of extension sectors.
  const uint32_t fatSectors = U32(header + 0x2C);
  const uint32_t difatSectors = U32(header + 0x48);
  // Bounding both counts by the file's own sectors also bounds the table allocated from them
  // below.
  if (fatSectors > file.count() || difatSectors > file.count()) return ReadStatus::kDamaged;
  std::vector<uint32_t> fatList;
  for (uint32_t k = 0; k < 109 && fatList.size() < fatSectors; ++k) fatList.push_back(U32(header + 0x4C + 4 * k));
  std::vector<uint8_t> isTableSector(file.count(), 0);
  uint32_t difat = U32(header + 0x44);
  std::vector<uint8_t> block(file.size());
  uint32_t difatRead = 0;
  // The last word of an extension sector gives the next such sector, so one of 512 bytes lists 127
  // table sectors. A table of 300 sectors takes 109 numbers from the header, 127 from the first
  // extension and 64 from the second. Marking the sectors stops a loop among them.
  while (fatList.size() < fatSectors) {
    if (difat >= file.count() || isTableSector[difat] || difatRead >= difatSectors) return ReadStatus::kDamaged;
    isTableSector[difat] = 1;
    ++difatRead;
    file.Read(difat, 0, block.size(), block.data());
    for (uint32_t k = 0; k + 1 < perSector && fatList.size() < fatSectors; ++k) fatList.push_back(U32(block.data() + 4 * k));
    difat = U32(block.data() + 4 * (perSector - 1));
  }
  reader.fat.resize(static_cast<size_t>(fatSectors) * perSector);
  for (size_t k = 0; k < fatList.size(); ++k) {
    const uint32_t sector = fatList[k];
    // A sector listed twice, or one already used as an extension sector, is refused.
    if (sector >= file.count() || isTableSector[sector]) return ReadStatus::kDamaged;
    isTableSector[sector] = 1;
    file.Read(sector, 0, block.size(), block.data());
    for (uint32_t e = 0; e < perSector; ++e) reader.fat[k * perSector + e] = U32(block.data() + 4 * e);
  }

  // The directory.
  std::vector<uint32_t> dirChain = WalkChain(reader.fat, U32(header + 0x30), file.count(), &reader.claimed, false, 0);
  if (dirChain.empty()) return ReadStatus::kDamaged;
  std::vector<uint8_t> directory(dirChain.size() * file.size());
  reader.ReadChain(dirChain, directory.size(), directory.data());
  const size_t entryCount = directory.size() / kEntrySize;
  const uint8_t* rootEntry = directory.data();
  if (rootEntry[0x42] != 5) return ReadStatus::kDamaged;

  // The mini stream (held by the root entry) and its allocation table.
  const uint64_t rootSize = reader.version3 ? U32(rootEntry + 0x78) : U64(rootEntry + 0x78);
  // Checked before the size is used to allocate the mini stream.
  if (rootSize > static_cast<uint64_t>(file.count()) * file.size()) return ReadStatus::kDamaged;
  if (rootSize > 0) {
    std::vector<uint32_t> chain =
        WalkChain(reader.fat, U32(rootEntry + 0x74), file.count(), &reader.claimed, true, reader.SectorsFor(rootSize));
    reader.miniStream.resize(static_cast<size_t>(rootSize));
    reader.ReadChain(chain, rootSize, reader.miniStream.data());
  }
  // Rounded up, so a mini stream of 100 bytes has two mini sectors, the second one partly filled.
  // This count is the limit for the chains of small streams.
  reader.miniSectorCount = static_cast<uint32_t>((rootSize + kMiniSectorSize - 1) / kMiniSectorSize);
  reader.miniClaimed.assign(reader.miniSectorCount, 0);
  const uint32_t miniFatSectors = U32(header + 0x40);
  if (miniFatSectors > file.count()) return ReadStatus::kDamaged;
  if (miniFatSectors > 0) {
    std::vector<uint32_t> chain =
        WalkChain(reader.fat, U32(header + 0x3C), file.count(), &reader.claimed, true, miniFatSectors);
    std::vector<uint8_t> bytes(chain.size() * file.size());
    reader.ReadChain(chain, bytes.size(), bytes.data());
    reader.miniFat.resize(bytes.size() / 4);
    for (size_t e = 0; e < reader.miniFat.size(); ++e) reader.miniFat[e] = U32(bytes.data() + 4 * e);
  }

  // The entry trees, walked without recursion; each entry may be met once.
  auto made = std::make_shared<DirectoryEntry>();
  made->isStorage = true;
  std::memcpy(made->clsid.data(), rootEntry + 0x50, 16);
  made->stateBits = U32(rootEntry + 0x60);
  std::vector<uint8_t> visited(entryCount, 0);
  visited[0] = 1;
  // Pairs an entry number with the storage that will own it. Siblings carry the same owner along,
  // while a storage's child link carries the storage itself. The raw pointers stay good because
  // each entry is put in its owner's map before anything is queued under it.
  std::vector<std::pair<uint32_t, DirectoryEntry*>> pending = {{U32(rootEntry + 0x4C), made.get()}};
  while (!pending.empty()) {
    auto [index, parent] = pending.back();
    pending.pop_back();
    if (index == kNoStream) continue;
    if (index >= entryCount || visited[index]) return ReadStatus::kDamaged;
    visited[index] = 1;
    const uint8_t* e = directory.data() + static_cast<size_t>(index) * kEntrySize;
    const uint8_t type = e[0x42];
    const uint16_t nameBytes = U16(e + 0x40);
    // The length is in bytes and includes a closing zero unit, so 64 stands for 31 units and 2 for
    // an empty name.
    if ((type != 1 && type != 2) || nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0) return ReadStatus::kDamaged;
    auto entry = std::make_shared<DirectoryEntry>();
    for (uint16_t k = 0; k + 1 < nameBytes / 2; ++k) entry->name.push_back(static_cast<char16_t>(U16(e + 2 * k)));
    entry->isStorage = type == 1;
    std::memcpy(entry->clsid.data(), e + 0x50, 16);
    entry->stateBits = U32(e + 0x60);
    if (!entry->isStorage) {
      const uint64_t size = reader.version3 ? U32(e + 0x78) : U64(e + 0x78);
      reader.ReadStream(U32(e + 0x74), size, &entry->data);
    }
    // The map compares without regard to case, so siblings named "a" and "A" collide and the file
    // is refused. The map also sets the order again, whatever shape the stored tree had.
    if (!parent->children.emplace(entry->name, entry).second) return ReadStatus::kDamaged;
    pending.emplace_back(U32(e + 0x44), parent);
    pending.emplace_back(U32(e + 0x48), parent);
    if (entry->isStorage) pending.emplace_back(U32(e + 0x4C), entry.get());
  }
  *root = std::move(made);
  return ReadStatus::kOk;
}

}  // namespace

ReadStatus FileImageReader::Read(const std::string& path, std::shared_ptr<DirectoryEntry>* root) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadStatus::kCannotOpen;
  struct stat info {};
  // The size from fstat drives the later checks, so anything but a regular file is turned away
  // here.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return ReadStatus::kCannotOpen;
  }
  ReadStatus status;
  try {
    status = ReadFromDescriptor(fd, static_cast<int64_t>(info.st_size), root);
  } catch (const Damaged&) {
    status = ReadStatus::kDamaged;
  }
  close(fd);
  return status;
}

}  // namespace cfb
