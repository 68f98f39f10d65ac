/*
 * Copies files in blocks through C streams and moves a file by renaming it. CopyFileByPath opens
 * both paths and leaves the work to CopyOpenFile, which also serves streams already open, whose
 * target may be longer than the copy.
 */
#include "writers/ooxml/file_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "api/utf8_conversion.h"

namespace {

constexpr size_t kCopyBlock = 4096;

std::string NarrowPath(const std::wstring& path) {
  std::string narrow;
  WideToUtf8(path.data(), path.size(), &narrow);
  return narrow;
}

// Opens `path` for writing, created or truncated, refusing a symbolic link
// as its last part.
FILE* OpenTarget(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "wb");
  // fdopen takes over the descriptor only when it succeeds.
  if (!file) close(fd);
  return file;
}

}  // namespace

bool CopyOpenFile(FILE* source, FILE* target) {
  if (!source || !target) return false;
  // rewind also clears the error flag, so ferror below reports only this copy's reads.
  std::rewind(source);
  std::rewind(target);
  char block[kCopyBlock];
  for (;;) {
    size_t got = std::fread(block, 1, sizeof(block), source);
    if (got == 0) break;
    if (std::fwrite(block, 1, got, target) != got) return false;
  }
  // A read error would leave the copy cut short.
  if (std::ferror(source)) return false;
  // Ten bytes copied over a file of 25 give length 10, and ftruncate drops the old tail. The flush
  // comes first so that the file holds all copied bytes when it is cut.
  long length = std::ftell(target);
  if (length < 0) return false;
  if (std::fflush(target) != 0) return false;
  if (ftruncate(fileno(target), static_cast<off_t>(length)) != 0) return false;
  return std::fflush(target) == 0;
}

bool CopyFileByPath(const std::wstring& source, const std::wstring& target) {
  std::string from = NarrowPath(source);
  std::string to = NarrowPath(target);
  if (from.empty() || to.empty()) return false;
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return false;
  FILE* out = OpenTarget(to);
  if (!out) {
    std::fclose(in);
    return false;
  }
  bool copied = CopyOpenFile(in, out);
  // fclose writes out what is still buffered, so its failure counts as a failed copy.
  bool closed = std::fclose(out) == 0;
  std::fclose(in);
  return copied && closed;
}

bool MoveRegularFile(const std::string& source, int64_t size, int folder, const std::string& name) {
  struct stat st {};
  // lstat examines a link itself, so S_ISREG is false for one.
  if (source.empty() || name.empty() || lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size != size)
    return false;
  return renameat2(AT_FDCWD, source.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0;
}
