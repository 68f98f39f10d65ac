#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sysbase/pooled_thread.h"
#include "writers/ooxml/zip_archive.h"

namespace minizpp {

class CChunkDeflater;
class CDeflateAhead;
struct ZipEntryRecord;

// Adds the entries of a folder walk to an archive open for writing, in the
// order they are given, deflating the files on several threads. Each file is
// cut into chunks of kChunkSize bytes; every chunk is deflated on its own,
// primed with the 32 KiB before it, and ends on a byte boundary (a sync
// flush), the last with the final block, so that the chunks joined make one
// deflate stream. The bytes depend on the chunk size and level only, never
// on the thread count; a file of one chunk deflates as one stream, as
// minizip would. The calling thread reads the files, writes every entry
// and deflates chunks itself while it waits; with one thread it does all.
// At most a few chunks per thread are held at once. A file whose leading
// chunks a CDeflateAhead deflated while the file was written (see
// UseDeflatedAhead) takes those and is read from the first byte they leave.
// A file of one chunk whose bytes equal those of one of the last
// kRememberedFiles such files takes that file's deflated bytes instead of
// being deflated again (the same bytes deflate alike). A listed file of
// kDeflatedHereBytes or less is deflated by the calling thread as it is
// added. A held file (ZipEntryRecord::held) is read from its bytes, and
// one deflated ahead at the archive's level (DeflateAsArchived) is written
// as it is.
class CParallelDeflate {
 public:
  static constexpr size_t kChunkSize = 128 * 1024;
  static constexpr size_t kRememberedFiles = 16;
  // A listed file of at most this many bytes is read and deflated by the
  // calling thread as it is added: handing it to a helper costs more than
  // its deflate, and a helper that is held up holds up every entry after it.
  static constexpr size_t kDeflatedHereBytes = 8 * 1024;

  // Deflates at `level` (-1 zlib's default, 1 to 9; 0 stores every file
  // through AddEntry) over `threads` threads counting the caller's.
  CParallelDeflate(CZipArchive& archive, int level, bool utf8Names, size_t threads);
  // Stops the helper threads; entries not written by Finish are dropped.
  ~CParallelDeflate();
  CParallelDeflate(const CParallelDeflate&) = delete;
  CParallelDeflate& operator=(const CParallelDeflate&) = delete;

  // The deflated bytes and CRC-32 an archive of this kind writes for a file
  // of `size` bytes at `data`, deflated by `deflater` (at the archive's
  // level) in the same chunks; false when the deflate fails.
  static bool DeflateAsArchived(CChunkDeflater& deflater, const uint8_t* data, size_t size,
                                std::vector<uint8_t>* deflated, uint32_t* crc);

  // Queues one walked entry: a folder (stored, empty) or a regular file,
  // read here, or, when the listing sized it at one chunk or less, by the
  // thread that deflates it. Throws add_zip_file_failed when an entry
  // before it, or this one when read here, cannot be read, deflated or
  // written; entries before the failing one are in the archive whole.
  void Add(ZipEntryRecord record);
  // Writes every queued entry; throws add_zip_file_failed as Add.
  void Finish();
  // The files deflated ahead while they were written: a file added later
  // that is the one an entry of `aheads` was told of takes its chunks.
  void UseDeflatedAhead(std::vector<std::shared_ptr<CDeflateAhead>> aheads);

 private:
  // One piece of an entry: a folder, or a chunk of a file.
  struct Item {
    std::shared_ptr<ZipEntryRecord> record;
    bool first = true;
    bool last = true;
    // The file's bytes before the chunk that prime its deflate (at most 32 KiB).
    std::vector<uint8_t> dictionary;
    std::vector<uint8_t> input;
    // The length of the chunk's input (the input itself is dropped for a
    // chunk deflated ahead).
    size_t inputSize = 0;
    // The chunk's file could not be read whole: the entry ends here and the
    // archive fails.
    bool readFailed = false;
    // The whole file, which the deflating thread reads first.
    bool readThere = false;
    // A file of the same bytes queued before, whose deflated bytes and
    // check value are written for this one (null for none).
    std::shared_ptr<Item> sameAs;
    // Set once deflated (guarded by mutex_ until `done`).
    std::vector<uint8_t> output;
    // The deflated bytes are the held file's own (HeldFile::deflated).
    bool outputHeld = false;
    uint32_t crc = 0;
    bool ok = false;
    bool done = false;
  };

  void Queue(std::shared_ptr<Item> item);
  // Claims the oldest chunk not yet claimed, under the lock (`queued_`
  // follows).
  std::shared_ptr<Item> TakePending();
  // Writes the finished items at the front; with `all`, waits for (or
  // deflates) each one until nothing is queued. Takes and releases `lock`.
  void Drain(std::unique_lock<std::mutex>& lock, bool all);
  // Writes one finished item into the archive; throws on failure.
  void Write(Item& item);
  // Deflates the item's chunk, reading its file first (through `scratch`)
  // when it is to be read there.
  void Deflate(Item& item, CChunkDeflater* deflater, std::vector<uint8_t>& scratch);
  // Queues the chunks deflated ahead for the file of `record`, whose
  // channel `io` then stands at the first byte they leave; false when none
  // are known for it. `*dictionary` gets the 32 KiB before that byte.
  bool QueueDeflatedAhead(const std::shared_ptr<ZipEntryRecord>& record, IZipIo& io,
                          std::vector<uint8_t>* dictionary);
  void Work();
  void StartHelper();
  // The remembered one-chunk file whose bytes are `input` (null for none);
  // remembers `item` in its place otherwise.
  std::shared_ptr<Item> SameFileAs(const std::shared_ptr<Item>& item);

  CZipArchive& archive_;
  int level_;
  bool utf8Names_;
  size_t threads_;
  size_t window_;
  // The entry being written: its check value and length so far.
  uint32_t entryCrc_ = 0;
  uint64_t entrySize_ = 0;
  std::unique_ptr<CChunkDeflater> stream_;
  std::vector<std::shared_ptr<CDeflateAhead>> aheads_;
  // What the calling thread reads each chunk into before it is copied.
  std::vector<uint8_t> readBuffer_;
  // The last one-chunk files queued, oldest first.
  std::deque<std::shared_ptr<Item>> remembered_;

  std::mutex mutex_;
  // Helpers wait on `work_` for chunks to deflate; the calling thread, the
  // only one that writes, waits on `done_` for a helper to finish one.
  std::condition_variable work_;
  std::condition_variable done_;
  // Every item not yet written, in archive order, and those not yet claimed
  // for deflating.
  std::deque<std::shared_ptr<Item>> order_;
  std::deque<std::shared_ptr<Item>> pending_;
  // The length of `pending_`, read by helpers without the lock, and the
  // helpers looking for a chunk before they sleep (changed under the lock).
  std::atomic<size_t> queued_{0};
  std::atomic<size_t> looking_{0};
  bool stop_ = false;
  std::vector<sysbase::CPooledThread> helpers_;
};

}  // namespace minizpp
