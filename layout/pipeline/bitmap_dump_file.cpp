#include "layout/pipeline/bitmap_dump_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "platform/image/image_codec.h"
#include "platform/image/pixel_image.h"

namespace {

constexpr size_t kKeptNames = 4;
// The BMP headers of a 24-bit image without palette: file and info header.
constexpr size_t kPixelOffset = 54;
constexpr size_t kMaxPieces = 1024;  // IOV_MAX on Linux

// A file as this process left it, and what its image looked like.
struct WrittenDump {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  int width = 0;
  int height = 0;
  int xDpi = 0;
  int yDpi = 0;
  std::vector<uint8_t> whiteRows;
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

bool SameFile(const struct stat& now, const WrittenDump& dump) {
  return now.st_dev == dump.device && now.st_ino == dump.inode && now.st_size == dump.size &&
         now.st_mtim.tv_sec == dump.modified.tv_sec && now.st_mtim.tv_nsec == dump.modified.tv_nsec;
}

bool SameImage(const image::PixelImage& picture, const WrittenDump& dump) {
  return picture.Width() == dump.width && picture.Height() == dump.height && picture.XDpi() == dump.xDpi &&
         picture.YDpi() == dump.yDpi && dump.whiteRows.size() == static_cast<size_t>(picture.Height());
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

// Writes the rows of `picture` not white in both it and the file's image.
// The file holds the rows bottom-up, so a run of file rows is a run of
// picture rows from the bottom.
bool WriteChangedRows(int fd, const image::PixelImage& picture, const std::vector<uint8_t>& whiteRows,
                      const std::vector<uint8_t>& fileWhiteRows) {
  const int h = picture.Height();
  const auto stride = static_cast<size_t>(picture.Stride());
  std::vector<iovec> pieces;
  size_t runOffset = 0;
  for (int fileRow = 0; fileRow < h; ++fileRow) {
    const int row = h - 1 - fileRow;
    if (whiteRows[row] && fileWhiteRows[row]) {
      if (!pieces.empty() && !WritePieces(fd, pieces, runOffset)) return false;
      continue;
    }
    if (pieces.empty()) runOffset = kPixelOffset + static_cast<size_t>(fileRow) * stride;
    pieces.push_back(iovec{const_cast<uint8_t*>(picture.Bits() + static_cast<size_t>(row) * stride), stride});
  }
  return pieces.empty() || WritePieces(fd, pieces, runOffset);
}

}  // namespace

bool CBitmapDumpFile::Save(const image::PixelImage& picture, const std::string& path,
                           const std::vector<uint8_t>& whiteRows) {
  if (!picture.IsValid() || path.empty()) return false;
  std::lock_guard<std::mutex> guard(DumpLock());
  std::vector<WrittenDump>& written = WrittenDumps();
  WrittenDump dump;
  auto entry = std::find_if(written.begin(), written.end(), [&path](const WrittenDump& d) { return d.path == path; });
  if (entry != written.end()) {
    dump = std::move(*entry);
    written.erase(entry);
  }
  const bool rowsKnown = IsPlainPicture(picture) && whiteRows.size() == static_cast<size_t>(picture.Height()) &&
                         static_cast<size_t>(picture.Stride()) == ((24 * static_cast<size_t>(picture.Width()) + 31) / 32) * 4;
  if (!rowsKnown) return image::Save(picture, path, image::ImageFormat::kBmp) == image::Status::kOk;

  struct stat now {};
  bool ok = false;
  int fd = dump.path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0 && ::fstat(fd, &now) == 0 && SameFile(now, dump) && SameImage(picture, dump)) {
    ok = WriteChangedRows(fd, picture, whiteRows, dump.whiteRows) && ::fstat(fd, &now) == 0;
    if (::close(fd) != 0) ok = false;
  } else {
    if (fd >= 0) ::close(fd);
    ok = image::Save(picture, path, image::ImageFormat::kBmp) == image::Status::kOk && ::stat(path.c_str(), &now) == 0;
  }
  if (!ok) return false;
  dump.path = path;
  dump.device = now.st_dev;
  dump.inode = now.st_ino;
  dump.size = now.st_size;
  dump.modified = now.st_mtim;
  dump.width = picture.Width();
  dump.height = picture.Height();
  dump.xDpi = picture.XDpi();
  dump.yDpi = picture.YDpi();
  dump.whiteRows = whiteRows;
  if (written.size() >= kKeptNames) written.erase(written.begin());
  written.push_back(std::move(dump));
  return true;
}

void CBitmapDumpFile::Forget() {
  std::lock_guard<std::mutex> guard(DumpLock());
  WrittenDumps().clear();
}
