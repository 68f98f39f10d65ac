#include "layout/pipeline/bitmap_dump_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"

namespace {

// Names kept open at once: a page's few dump names for each of a
// conversion's threads.
constexpr size_t kKeptNames = 32;
// The BMP headers of a 24-bit image without palette: file and info header.
constexpr size_t kPixelOffset = 54;
constexpr size_t kMaxPieces = 1024;  // IOV_MAX on Linux

// File systems that write a mapped page over its own blocks, so that a
// store into a page of a file already written whole can never fail for
// want of space (which a copy-on-write file system would signal as SIGBUS):
// ext2/3/4, XFS and tmpfs. Files elsewhere are written through write calls.
bool OverwritesInPlace(int fd) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // XFS
    case 0x01021994UL:  // tmpfs
      return true;
    default: return false;
  }
}

// A file as this process left it, kept open (and mapped where that is
// safe), and what its image looked like.
struct WrittenDump {
  std::string path;
  int fd = -1;
  uint8_t* bytes = nullptr;
  size_t length = 0;
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  int width = 0;
  int height = 0;
  int xDpi = 0;
  int yDpi = 0;
  std::vector<uint8_t> whiteRows;

  WrittenDump() = default;
  WrittenDump(const WrittenDump&) = delete;
  WrittenDump& operator=(const WrittenDump&) = delete;
  WrittenDump(WrittenDump&& other) noexcept { *this = std::move(other); }
  WrittenDump& operator=(WrittenDump&& other) noexcept {
    if (this == &other) return *this;
    Close();
    path = std::move(other.path);
    fd = std::exchange(other.fd, -1);
    bytes = std::exchange(other.bytes, nullptr);
    length = std::exchange(other.length, 0);
    device = other.device;
    inode = other.inode;
    modified = other.modified;
    width = other.width;
    height = other.height;
    xDpi = other.xDpi;
    yDpi = other.yDpi;
    whiteRows = std::move(other.whiteRows);
    return *this;
  }
  ~WrittenDump() { Close(); }

  void Close() {
    if (bytes) ::munmap(bytes, length);
    if (fd >= 0) ::close(fd);
    bytes = nullptr;
    length = 0;
    fd = -1;
  }
};

std::mutex& DumpLock() {
  static std::mutex lock;
  return lock;
}

std::vector<WrittenDump>& WrittenDumps() {
  static std::vector<WrittenDump> written;
  return written;
}

bool IsPlainPicture(const image::PixelImage& picture) {
  return picture.Bpp() == 24 && !picture.AlphaIsValid() && picture.PaletteSize() == 0 &&
         picture.Order() == image::RowOrder::kTopDown;
}

size_t FileLength(const image::PixelImage& picture) {
  return kPixelOffset + static_cast<size_t>(picture.Height()) * static_cast<size_t>(picture.Stride());
}

// Whether the file open as `dump` is still the one under its name, as this
// process left it (length and modification time too), and holds an image
// of the picture's size and resolution.
bool StillAsWritten(const WrittenDump& dump, const image::PixelImage& picture) {
  if (dump.fd < 0) return false;
  struct stat open {};
  struct stat named {};
  if (::fstat(dump.fd, &open) != 0 || ::stat(dump.path.c_str(), &named) != 0) return false;
  return open.st_nlink > 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino &&
         open.st_dev == dump.device && open.st_ino == dump.inode && static_cast<size_t>(open.st_size) == dump.length &&
         open.st_mtim.tv_sec == dump.modified.tv_sec && open.st_mtim.tv_nsec == dump.modified.tv_nsec &&
         picture.Width() == dump.width && picture.Height() == dump.height && picture.XDpi() == dump.xDpi &&
         picture.YDpi() == dump.yDpi && dump.whiteRows.size() == static_cast<size_t>(picture.Height()) &&
         dump.length == FileLength(picture);
}

// Writes `pieces` (consecutive in the file) at `offset`.
bool WritePieces(int fd, std::vector<iovec>& pieces, size_t offset) {
  size_t first = 0;
  while (first < pieces.size()) {
    const int n = static_cast<int>(std::min(pieces.size() - first, kMaxPieces));
    ssize_t written = ::pwritev(fd, pieces.data() + first, n, static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    offset += static_cast<size_t>(written);
    auto left = static_cast<size_t>(written);
    while (first < pieces.size() && left >= pieces[first].iov_len) left -= pieces[first++].iov_len;
    if (left > 0) {
      pieces[first].iov_base = static_cast<uint8_t*>(pieces[first].iov_base) + left;
      pieces[first].iov_len -= left;
    }
  }
  pieces.clear();
  return true;
}

// Writes into the file the rows of `picture` not white in both it and the
// file's image: copied into the mapping, or written in runs of rows. The
// file holds the rows bottom-up, so a run of file rows is a run of picture
// rows from the bottom.
bool WriteChangedRows(WrittenDump& dump, const image::PixelImage& picture, const std::vector<uint8_t>& whiteRows) {
  const int h = picture.Height();
  const auto stride = static_cast<size_t>(picture.Stride());
  std::vector<iovec> pieces;
  size_t runOffset = 0;
  for (int fileRow = 0; fileRow < h; ++fileRow) {
    const int row = h - 1 - fileRow;
    const size_t offset = kPixelOffset + static_cast<size_t>(fileRow) * stride;
    const uint8_t* bits = picture.Bits() + static_cast<size_t>(row) * stride;
    if (whiteRows[row] && dump.whiteRows[row]) {
      if (!pieces.empty() && !WritePieces(dump.fd, pieces, runOffset)) return false;
      continue;
    }
    if (dump.bytes) {
      std::memcpy(dump.bytes + offset, bits, stride);
      continue;
    }
    if (pieces.empty()) runOffset = offset;
    pieces.push_back(iovec{const_cast<uint8_t*>(bits), stride});
  }
  return pieces.empty() || WritePieces(dump.fd, pieces, runOffset);
}

// Opens the file just written whole at `path`, `length` bytes long, and
// maps it where that is safe; false (nothing kept) when it cannot be
// opened.
bool OpenWritten(WrittenDump& dump, const std::string& path, size_t length) {
  dump.Close();
  dump.fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  struct stat now {};
  if (dump.fd < 0 || ::fstat(dump.fd, &now) != 0 || static_cast<size_t>(now.st_size) != length) {
    dump.Close();
    return false;
  }
  if (OverwritesInPlace(dump.fd)) {
    void* bytes = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, dump.fd, 0);
    if (bytes != MAP_FAILED) {
      dump.bytes = static_cast<uint8_t*>(bytes);
      dump.length = length;
    }
  }
  dump.length = length;
  dump.device = now.st_dev;
  dump.inode = now.st_ino;
  dump.modified = now.st_mtim;
  return true;
}

// Takes the kept files whose names are gone (their folder removed, say)
// out of the list into `gone`, whose end lets go of them and frees their
// blocks.
void DropRemoved(std::vector<WrittenDump>& written, std::vector<WrittenDump>* gone) {
  for (auto it = written.begin(); it != written.end();) {
    struct stat open {};
    if (::fstat(it->fd, &open) != 0 || open.st_nlink == 0) {
      gone->push_back(std::move(*it));
      it = written.erase(it);
    } else {
      ++it;
    }
  }
}

// The names a save is writing now, and the signal that one is done.
std::set<std::string>& NamesBeingSaved() {
  static std::set<std::string> names;
  return names;
}

std::condition_variable& NameSaved() {
  static std::condition_variable saved;
  return saved;
}

// Saves `picture` at `path` as CBitmapDumpFile::Save does, `dump` being
// the file kept for the name (closed when none); on return `dump` is the
// file to keep (fd -1: none) and `wroteWhole` tells that the file was
// written whole.
bool SaveUnlisted(WrittenDump& dump, const image::PixelImage& picture, const std::string& path,
                  const std::vector<uint8_t>& whiteRows, bool* wroteWhole) {
  const bool rowsKnown = IsPlainPicture(picture) && whiteRows.size() == static_cast<size_t>(picture.Height()) &&
                         static_cast<size_t>(picture.Stride()) == ((24 * static_cast<size_t>(picture.Width()) + 31) / 32) * 4;
  if (!rowsKnown) {
    dump.Close();
    return image::Save(picture, path, image::ImageFormat::kBmp) == image::Status::kOk;
  }
  dump.path = path;
  if (StillAsWritten(dump, picture)) {
    // The rows written may have stamped the file anew.
    struct stat now {};
    if (!WriteChangedRows(dump, picture, whiteRows) || ::fstat(dump.fd, &now) != 0) {
      dump.Close();
      return false;
    }
    dump.modified = now.st_mtim;
  } else {
    dump.Close();
    if (image::Save(picture, path, image::ImageFormat::kBmp) != image::Status::kOk) return false;
    *wroteWhole = true;
    if (!OpenWritten(dump, path, FileLength(picture))) return true;
  }
  dump.width = picture.Width();
  dump.height = picture.Height();
  dump.xDpi = picture.XDpi();
  dump.yDpi = picture.YDpi();
  dump.whiteRows = whiteRows;
  return true;
}

}  // namespace

bool CBitmapDumpFile::Save(const image::PixelImage& picture, const std::string& path,
                           const std::vector<uint8_t>& whiteRows) {
  if (!picture.IsValid() || path.empty()) return false;
  // The list is held only to take the name's file out and to put it back:
  // the writing goes on outside it, so that the lanes save their own dumps
  // side by side. One save of a name at a time.
  std::unique_lock<std::mutex> lock(DumpLock());
  std::set<std::string>& saving = NamesBeingSaved();
  NameSaved().wait(lock, [&] { return saving.count(path) == 0; });
  saving.insert(path);
  std::vector<WrittenDump>& written = WrittenDumps();
  WrittenDump dump;
  auto entry = std::find_if(written.begin(), written.end(), [&path](const WrittenDump& d) { return d.path == path; });
  if (entry != written.end()) {
    dump = std::move(*entry);
    written.erase(entry);
  }
  lock.unlock();
  bool wroteWhole = false;
  const bool saved = SaveUnlisted(dump, picture, path, whiteRows, &wroteWhole);
  // The files let go close after the list's lock (closing the last name
  // of a removed file frees its blocks, which takes a while).
  std::vector<WrittenDump> gone;
  lock.lock();
  saving.erase(path);
  NameSaved().notify_all();
  if (wroteWhole) DropRemoved(written, &gone);
  if (saved && dump.fd >= 0) {
    if (written.size() >= kKeptNames) {
      gone.push_back(std::move(written.front()));
      written.erase(written.begin());
    }
    written.push_back(std::move(dump));
  }
  lock.unlock();
  return saved;
}

void CBitmapDumpFile::Forget() {
  std::vector<WrittenDump> gone;
  std::lock_guard<std::mutex> guard(DumpLock());
  gone.swap(WrittenDumps());
}

void CBitmapDumpFile::ForgetRemoved() {
  std::vector<WrittenDump> gone;
  std::lock_guard<std::mutex> guard(DumpLock());
  DropRemoved(WrittenDumps(), &gone);
}
