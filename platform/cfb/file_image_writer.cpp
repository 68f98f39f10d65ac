/*
 * Lays out an entry tree as a compound file and puts it in place of the old one. Write first
 * flattens the tree into numbered entries, then plans where each part goes, fills the allocation
 * tables, and at last sends everything out in one forward pass. Because nothing is patched
 * afterwards, the order of output must match the order of the plan exactly. The bytes go to a
 * temporary file, which takes over the path only once it has been written and closed without
 * error.
 */
#include "platform/cfb/file_image_writer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/cfb/limits.h"

namespace cfb {

namespace {

// The output uses 512-byte sectors whatever the sector size of the file that was read.
constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kPerSector = kSectorSize / 4;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kHeaderDifat = 109;

void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}

// An entry with its links and place in the file. `start` counts sectors for a large stream and
// mini sectors for a small one, and keeps the end mark for an empty stream.
struct FlatEntry {
  const DirectoryEntry* entry;
  uint32_t left = kNoStream;
  uint32_t right = kNoStream;
  uint32_t child = kNoStream;
  uint32_t start = kEndOfChain;
  uint64_t size = 0;
};

// Numbers the entries storage by storage (root 0, then each storage's
// children in directory order, storages in the order they are met) and links each storage's children as a balanced tree.
class Flattener {
 public:
  std::vector<FlatEntry> entries;

  void Add(const DirectoryEntry& root) {
    entries.push_back({&root});
    std::vector<size_t> storages = {0};
    // The list grows while it is walked, giving level-by-level numbering: a root holding storage
    // "a" and stream "b", with "c" inside "a", numbers them 1, 2 and 3. Entries are reached by
    // index because push_back may move the vector's elements.
    for (size_t s = 0; s < storages.size(); ++s) {
      const DirectoryEntry* storage = entries[storages[s]].entry;
      std::vector<uint32_t> ids;
      for (const auto& [name, child] : storage->children) {
        ids.push_back(static_cast<uint32_t>(entries.size()));
        entries.push_back({child.get()});
        if (child->isStorage) storages.push_back(entries.size() - 1);
      }
      entries[storages[s]].child = Link(ids, 0, ids.size());
    }
  }

 private:
  uint32_t Link(const std::vector<uint32_t>& ids, size_t begin, size_t end) {
    if (begin >= end) return kNoStream;
    // Taking the middle as the root of each part keeps the order and a low depth: for 1, 2, 3 the
    // root is 2, with 1 on its left and 3 on its right.
    const size_t middle = begin + (end - begin) / 2;
    const uint32_t left = Link(ids, begin, middle);
    const uint32_t right = Link(ids, middle + 1, end);
    entries[ids[middle]].left = left;
    entries[ids[middle]].right = right;
    return ids[middle];
  }
};

// Buffered output to a descriptor; large blocks go straight through.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) { buffer_.reserve(kBufferSize); }
  bool ok() const { return ok_; }
  void Bytes(const uint8_t* data, size_t n) {
    if (n >= kDirectBytes) {
      // Bytes still in the buffer must go out first, or the large block would land ahead of them.
      Drain();
      Raw(data, n);
      return;
    }
    if (buffer_.size() + n > kBufferSize) Drain();
    buffer_.insert(buffer_.end(), data, data + n);
  }
  void Zeros(size_t n) {
    static const uint8_t zeros[kSectorSize] = {};
    while (n > 0) {
      const size_t k = n < kSectorSize ? n : kSectorSize;
      Bytes(zeros, k);
      n -= k;
    }
  }
  void Word(uint32_t v) {
    uint8_t b[4];
    Put32(b, v);
    Bytes(b, 4);
  }
  void Drain() {
    Raw(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  static constexpr size_t kBufferSize = size_t{1} << 20;
  static constexpr size_t kDirectBytes = size_t{1} << 16;
  void Raw(const uint8_t* data, size_t n) {
    // After one failure ok_ stays false and later output is dropped, so Write can check once at
    // the end. A short write continues with the rest, and a result of zero counts as failure so
    // that the loop can't spin.
    while (ok_ && n > 0) {
      const ssize_t w = write(fd_, data, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok_ = false;
        return;
      }
      data += w;
      n -= static_cast<size_t>(w);
    }
  }
  int fd_;
  bool ok_ = true;
  std::vector<uint8_t> buffer_;
};

uint64_t SectorsFor(uint64_t bytes, uint64_t unit) { return (bytes + unit - 1) / unit; }

void WriteStream(const StreamBuffer& data, Output* out) {
  data.ForEachPiece([out](const uint8_t* piece, size_t length) {
    // A null piece stands for a run of zeros with no stored bytes behind it.
    if (piece) {
      out->Bytes(piece, length);
    } else {
      out->Zeros(length);
    }
    return out->ok();
  });
}

// Puts the written file in the place of `path`. Over an existing regular
// file the two are exchanged and the old one, now at the temporary name,
// is removed; this keeps the path valid throughout without the forced
// block allocation that some file systems attach to a rename over a file.
// Elsewhere (no file yet, or no exchange on this file system) a plain
// rename.
bool Replace(const std::string& temporary, const std::string& path) {
  struct stat info {};
  // lstat doesn't follow a symbolic link, so a link at the path takes the plain rename, which
  // replaces the link and not its target.
  if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    return unlink(temporary.c_str()) == 0;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

bool FileImageWriter::Write(const DirectoryEntry& root, const std::string& path) {
  Flattener flat;
  flat.Add(root);
  std::vector<FlatEntry>& entries = flat.entries;

  // Sector plan: large streams, mini stream, mini table, directory, table.
  uint64_t next = 0;
  uint64_t miniSectors = 0;
  for (FlatEntry& e : entries) {
    if (e.entry->isStorage) continue;
    e.size = static_cast<uint64_t>(e.entry->data.size());
    if (e.size == 0) continue;
    // The reader picks the same branch from the size alone, so the cutoffs must agree. A stream of
    // 5000 bytes takes 10 sectors, one of 100 bytes takes 2 mini sectors.
    if (e.size >= kMiniStreamCutoff) {
      e.start = static_cast<uint32_t>(next);
      next += SectorsFor(e.size, kSectorSize);
    } else {
      e.start = static_cast<uint32_t>(miniSectors);
      miniSectors += SectorsFor(e.size, kMiniSectorSize);
    }
    if (next > static_cast<uint64_t>(kMaxFileBytes) / kSectorSize) return false;
  }
  const uint64_t miniStreamBytes = miniSectors * kMiniSectorSize;
  const uint64_t miniStreamStart = next;
  next += SectorsFor(miniStreamBytes, kSectorSize);
  const uint64_t miniFatStart = next;
  const uint64_t miniFatSectors = SectorsFor(miniSectors * 4, kSectorSize);
  next += miniFatSectors;
  const uint64_t dirStart = next;
  const uint64_t dirSectors = SectorsFor(entries.size() * 128, kSectorSize);
  next += dirSectors;
  uint64_t fatSectors = 0;
  uint64_t difatSectors = 0;
  // The table must also cover its own sectors and the extension sectors, so the counts are raised
  // until they stop changing. With 128 other sectors the first round gives 1 table sector, the
  // total of 129 then needs 2, and 130 still needs 2.
  for (;;) {
    const uint64_t total = next + fatSectors + difatSectors;
    const uint64_t f = SectorsFor(total, kPerSector);
    const uint64_t d = f > kHeaderDifat ? SectorsFor(f - kHeaderDifat, kPerSector - 1) : 0;
    if (f == fatSectors && d == difatSectors) break;
    fatSectors = f;
    difatSectors = d;
  }
  const uint64_t fatStart = next;
  const uint64_t difatStart = fatStart + fatSectors;
  const uint64_t totalSectors = difatStart + difatSectors;
  // The extra sector is the header, which the sector numbers leave out.
  if ((totalSectors + 1) * kSectorSize > static_cast<uint64_t>(kMaxFileBytes)) return false;

  // The root entry carries the place and length of the mini stream.
  entries[0].start = miniSectors > 0 ? static_cast<uint32_t>(miniStreamStart) : kEndOfChain;
  entries[0].size = miniStreamBytes;

  // Allocation tables.
  std::vector<uint32_t> fat(fatSectors * kPerSector, kFreeSector);
  // Links a run of neighbouring sectors: first 4 and count 3 set 4 to 5, 5 to 6 and 6 to the end
  // mark. A count of zero changes nothing, so absent parts need no test.
  auto chain = [&fat](uint64_t first, uint64_t count) {
    for (uint64_t k = 0; k < count; ++k) fat[first + k] = k + 1 < count ? static_cast<uint32_t>(first + k + 1) : kEndOfChain;
  };
  std::vector<uint32_t> miniFat(miniFatSectors * kPerSector, kFreeSector);
  for (const FlatEntry& e : entries) {
    if (e.entry->isStorage || e.size == 0) continue;
    if (e.size >= kMiniStreamCutoff) {
      chain(e.start, SectorsFor(e.size, kSectorSize));
    } else {
      const uint64_t count = SectorsFor(e.size, kMiniSectorSize);
      for (uint64_t k = 0; k < count; ++k)
        miniFat[e.start + k] = k + 1 < count ? static_cast<uint32_t>(e.start + k + 1) : kEndOfChain;
    }
  }
  chain(miniStreamStart, SectorsFor(miniStreamBytes, kSectorSize));
  chain(miniFatStart, miniFatSectors);
  chain(dirStart, dirSectors);
  // Table sectors belong to no chain and get marks of their own, so they don't look free.
  for (uint64_t k = 0; k < fatSectors; ++k) fat[fatStart + k] = kFatSector;
  for (uint64_t k = 0; k < difatSectors; ++k) fat[difatStart + k] = kDifatSector;

  // Header.
  uint8_t header[kSectorSize] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  Put16(header + 0x18, 0x003E);
  Put16(header + 0x1A, 3);
  Put16(header + 0x1C, 0xFFFE);
  Put16(header + 0x1E, 9);
  Put16(header + 0x20, 6);
  Put32(header + 0x2C, static_cast<uint32_t>(fatSectors));
  Put32(header + 0x30, static_cast<uint32_t>(dirStart));
  Put32(header + 0x38, kMiniStreamCutoff);
  Put32(header + 0x3C, miniFatSectors > 0 ? static_cast<uint32_t>(miniFatStart) : kEndOfChain);
  Put32(header + 0x40, static_cast<uint32_t>(miniFatSectors));
  Put32(header + 0x44, difatSectors > 0 ? static_cast<uint32_t>(difatStart) : kEndOfChain);
  Put32(header + 0x48, static_cast<uint32_t>(difatSectors));
  for (uint32_t k = 0; k < kHeaderDifat; ++k)
    Put32(header + 0x4C + 4 * k, k < fatSectors ? static_cast<uint32_t>(fatStart + k) : kFreeSector);

  // Sits beside the target so that the rename stays within one directory.
  const std::string temporary = path + ".tmp";
  // O_EXCL makes this fail when the temporary name is taken, and that file is then left as it is.
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  Output out(fd);
  out.Bytes(header, sizeof header);
  // Large streams go out in entry order, the order in which the plan gave them sectors. Padding
  // keeps the next one on its planned start: 5000 bytes are followed by 120 zeros.
  for (const FlatEntry& e : entries) {
    if (e.entry->isStorage || e.size < kMiniStreamCutoff) continue;
    WriteStream(e.entry->data, &out);
    out.Zeros(SectorsFor(e.size, kSectorSize) * kSectorSize - e.size);
  }
  // Small streams are packed in 64-byte units, so 100 bytes are followed by 28 zeros. Together
  // they form the mini stream, which is then padded to a whole sector.
  for (const FlatEntry& e : entries) {
    if (e.entry->isStorage || e.size == 0 || e.size >= kMiniStreamCutoff) continue;
    WriteStream(e.entry->data, &out);
    out.Zeros(SectorsFor(e.size, kMiniSectorSize) * kMiniSectorSize - e.size);
  }
  out.Zeros(SectorsFor(miniStreamBytes, kSectorSize) * kSectorSize - miniStreamBytes);
  for (uint32_t v : miniFat) out.Word(v);
  for (const FlatEntry& e : entries) {
    uint8_t d[128] = {};
    const std::u16string& name = e.entry->name;
    for (size_t k = 0; k < name.size() && k < kMaxNameUnits; ++k) Put16(d + 2 * k, name[k]);
    // The length is in bytes and counts the closing zero unit, so "ab" gives 6.
    Put16(d + 0x40, &e == &entries[0] ? 11 * 2 : static_cast<uint32_t>((name.size() + 1) * 2));
    if (&e == &entries[0]) {
      const char16_t rootName[] = u"Root Entry";
      for (size_t k = 0; k < 10; ++k) Put16(d + 2 * k, rootName[k]);
    }
    d[0x42] = &e == &entries[0] ? 5 : (e.entry->isStorage ? 1 : 2);
    d[0x43] = 1;
    Put32(d + 0x44, e.left);
    Put32(d + 0x48, e.right);
    Put32(d + 0x4C, e.child);
    std::memcpy(d + 0x50, e.entry->clsid.data(), 16);
    Put32(d + 0x60, e.entry->stateBits);
    // A storage other than the root has no bytes and gets 0 here.
    Put32(d + 0x74, e.entry->isStorage && &e != &entries[0] ? 0 : e.start);
    Put32(d + 0x78, static_cast<uint32_t>(e.size));
    out.Bytes(d, sizeof d);
  }
  // A directory sector holds four entries, so 5 entries fill two sectors with 3 blank ones at the
  // end. Their links are set to the no-entry mark because 0 would name the root.
  for (uint64_t k = entries.size(); k < dirSectors * 4; ++k) {
    uint8_t d[128] = {};
    Put32(d + 0x44, kNoStream);
    Put32(d + 0x48, kNoStream);
    Put32(d + 0x4C, kNoStream);
    out.Bytes(d, sizeof d);
  }
  for (uint32_t v : fat) out.Word(v);
  for (uint64_t s = 0; s < difatSectors; ++s) {
    for (uint32_t k = 0; k < kPerSector - 1; ++k) {
      // The header lists the first 109 table sectors, so the second extension sector starts at
      // index 109 + 127 = 236.
      const uint64_t index = kHeaderDifat + s * (kPerSector - 1) + k;
      out.Word(index < fatSectors ? static_cast<uint32_t>(fatStart + index) : kFreeSector);
    }
    out.Word(s + 1 < difatSectors ? static_cast<uint32_t>(difatStart + s + 1) : kEndOfChain);
  }
  // The buffer must be emptied before ok() is asked, as the last bytes can fail too, and close may
  // report a late error. Replace runs only when both went well, so a failed write leaves the old
  // file in place.
  out.Drain();
  const bool written = out.ok();
  const bool closed = close(fd) == 0;
  if (!written || !closed || !Replace(temporary, path)) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace cfb
