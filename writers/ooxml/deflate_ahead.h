#pragma once

// CDeflateAhead: deflates the leading chunks of a file while the file is
// still being written, on a helper thread of its own, cut and primed as
// CParallelDeflate cuts and primes them (chunks of its kChunkSize, each
// primed with the 32 KiB before it), so that the zip of the finished file
// takes those chunks instead of reading and deflating them again; the
// archive's bytes are the same either way.
//
// The writer hands over the file's bytes in order, from its first byte,
// each once no later write goes over it. A chunk is deflated only once a
// byte after it has been handed over, so it is never the file's last (the
// one that ends the stream). After each write the writer records the
// file's identity; the zip uses the chunks only for a file that still has
// it (device, inode, length and modification time).
//
// At most kMaxQueuedChunks chunks wait for the helpers: when the writer is
// ahead by more, no further chunk is taken on, and the zip deflates the
// rest itself. With more than one helper allowed, a further helper starts
// whenever more chunks wait than helpers are free; chunks done out of turn
// wait for the ones before them, so that the chunks handed over stay an
// unbroken run from the file's start.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/sysbase/pooled_thread.h"

namespace minizpp {

class CDeflateAhead {
 public:
  static constexpr size_t kMaxQueuedChunks = 16;
  // The most helper threads one file is deflated on.
  static constexpr size_t kMaxHelpers = 4;

  // A deflated chunk: its deflate bytes and the CRC-32 of its input.
  struct Chunk {
    std::vector<uint8_t> output;
    uint32_t crc = 0;
  };
  // What identifies the written file.
  struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
  };
  // The chunks handed to the zip.
  struct Result {
    std::vector<Chunk> chunks;
    // The 32 KiB of input before the first byte the chunks leave (empty
    // without chunks).
    std::vector<uint8_t> dictionary;
    FileIdentity identity;
  };

  // Deflates at `level` (-1 zlib's default, 1 to 9) on up to `helpers`
  // threads (at least one, at most kMaxHelpers).
  explicit CDeflateAhead(int level, size_t helpers = 1);
  // Stops the helper; chunks not taken are dropped.
  ~CDeflateAhead();
  CDeflateAhead(const CDeflateAhead&) = delete;
  CDeflateAhead& operator=(const CDeflateAhead&) = delete;

  // The file's next `size` bytes, final from now on.
  void Append(const void* data, size_t size);
  // The file as its last write left it.
  void SetIdentity(const FileIdentity& identity);
  // Drops every chunk and takes no more: the file was written over or a
  // write failed.
  void Abandon();
  // The level the chunks are deflated at.
  int Level() const { return level_; }
  // Drops every chunk and starts over for a file written again from its
  // first byte.
  void Restart();
  // Whether the chunks still count (Abandon was not called).
  bool IsValid() const;
  // Whether the chunks are those of the file that has `identity` now.
  bool Matches(const FileIdentity& identity) const;

  // Waits until the helpers have deflated every chunk taken on; the count
  // of chunks done.
  size_t WaitForChunks();
  // Stops the helpers once their chunks are done and hands over the chunks
  // deflated so far, in file order; the chunks are handed over once, and
  // later calls, like calls after Abandon or a failure, give none.
  Result Take();

 private:
  struct Job {
    size_t index = 0;
    std::vector<uint8_t> dictionary;
    std::vector<uint8_t> input;
  };

  // A chunk done before one ahead of it, with the last 32 KiB of its
  // input.
  struct Early {
    size_t index = 0;
    Chunk chunk;
    std::vector<uint8_t> tail;
  };

  void Work();
  // Adds the chunk of `index` to the run of chunks done, with those done
  // early that follow it; keeps it aside when a chunk before it is not
  // done yet. The lock is held.
  void Keep(size_t index, Chunk chunk, std::vector<uint8_t> tail);
  // Stops and joins the helpers; the lock is not held.
  void StopHelpers();

  const int level_;
  const size_t maxHelpers_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  // Input not yet cut into a chunk, after the 32 KiB before it (fewer at
  // the file's start).
  std::vector<uint8_t> pending_;
  size_t dictionaryBytes_ = 0;
  size_t nextIndex_ = 0;
  std::deque<Job> jobs_;
  std::vector<Chunk> done_;
  // The last 32 KiB of the last chunk done.
  std::vector<uint8_t> doneTail_;
  // Chunks done while one before them was still being deflated.
  std::vector<Early> early_;
  FileIdentity identity_;
  bool valid_ = true;
  // No chunk is taken on any more (the queue was full, or Take ran).
  bool closed_ = false;
  // A chunk failed: the run ends before it.
  bool closedByFailure_ = false;
  bool stop_ = false;
  // The helpers deflating a chunk (outside the lock).
  size_t busy_ = 0;
  std::vector<sysbase::CPooledThread> helpers_;
};

}  // namespace minizpp
