#pragma once

// CompoundStream: one stream of a compound file, its bytes held in memory.
// Reads and writes work at a position of their own; a write past the end
// fills the gap with zeros. The stream keeps its file alive.

#include <cstdint>
#include <memory>

namespace cfb {

class CompoundFile;
struct DirectoryEntry;

class CompoundStream {
 public:
  CompoundStream(std::shared_ptr<CompoundFile> file, std::shared_ptr<DirectoryEntry> entry);

  int64_t Tell() const { return position_; }
  // Moves to `position`; a negative one becomes 0. Past the end is allowed.
  void Seek(int64_t position) { position_ = position < 0 ? 0 : position; }
  int64_t Size() const;
  // Whether the position is at or past the end.
  bool Eof() const { return position_ >= Size(); }
  // Copies up to `count` bytes from the position; returns the count copied.
  int64_t Read(void* buffer, int64_t count);
  // Writes `count` bytes at the position and moves past them. 0 when the
  // file was opened without write access, for a null buffer or a count
  // below 1, and when the stream would grow past kMaxStreamBytes.
  int64_t Write(const void* buffer, int64_t count);
  // Writes the whole compound file (CompoundFile::Flush).
  bool Flush();

 private:
  std::shared_ptr<CompoundFile> file_;
  std::shared_ptr<DirectoryEntry> entry_;
  int64_t position_ = 0;
};

}  // namespace cfb
