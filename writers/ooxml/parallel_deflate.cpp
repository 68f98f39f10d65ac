#include "writers/ooxml/parallel_deflate.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

#include "writers/ooxml/byte_vector_zip_io.h"
#include "writers/ooxml/chunk_deflater.h"
#include "writers/ooxml/deflate_ahead.h"
#include "writers/ooxml/zip_directory.h"
#include "writers/ooxml/zip_entry.h"

namespace minizpp {
namespace {

// What deflate may look back over: the bytes that prime a chunk.
constexpr size_t kDictionarySize = 32 * 1024;
// Chunks held at once per thread, and at most in all.
constexpr size_t kItemsPerThread = 4;
constexpr size_t kMaxItems = 64;
// How long a helper with nothing to deflate looks again before it sleeps.
constexpr auto kLookAgainFor = std::chrono::microseconds(50);

struct IoCloser {
  void operator()(IZipIo* io) const { io->Destroy(); }
};

// Up to kChunkSize bytes from `io`, read through `scratch` (kChunkSize
// bytes, kept between calls) so that only the bytes read are copied and no
// chunk-sized buffer is cleared for a small file; `failed` is set when a
// read failed.
std::vector<uint8_t> ReadChunk(IZipIo& io, std::vector<uint8_t>& scratch, bool* failed) {
  if (scratch.size() != CParallelDeflate::kChunkSize) scratch.resize(CParallelDeflate::kChunkSize);
  size_t filled = 0;
  while (filled < scratch.size()) {
    size_t got = io.Read(scratch.data() + filled, scratch.size() - filled);
    if (got == 0) break;
    filled += got;
  }
  if (filled < scratch.size() && io.GetError() != 0) *failed = true;
  return std::vector<uint8_t>(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(filled));
}

}  // namespace

CParallelDeflate::CParallelDeflate(CZipArchive& archive, int level, bool utf8Names, size_t threads)
    : archive_(archive), level_(level), utf8Names_(utf8Names), threads_(std::max<size_t>(threads, 1)),
      window_(std::clamp<size_t>(threads_ * kItemsPerThread, 2, kMaxItems)),
      stream_(std::make_unique<CChunkDeflater>(level)) {}

CParallelDeflate::~CParallelDeflate() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  for (sysbase::CPooledThread& helper : helpers_) helper.Join();
}

bool CParallelDeflate::DeflateAsArchived(CChunkDeflater& deflater, const uint8_t* data, size_t size,
                                         std::vector<uint8_t>* deflated, uint32_t* crc) {
  deflated->clear();
  *crc = 0;
  std::vector<uint8_t> dictionary;
  std::vector<uint8_t> piece;
  // Cut as Add reads a file: full chunks, the last one what is left (a
  // file of no bytes is one empty chunk).
  size_t at = 0;
  do {
    const size_t length = std::min(kChunkSize, size - at);
    const bool last = at + length == size;
    uint32_t pieceCrc = 0;
    if (!deflater.Deflate(dictionary, data + at, length, last, &piece, &pieceCrc)) return false;
    deflated->insert(deflated->end(), piece.begin(), piece.end());
    *crc = at == 0 ? pieceCrc : static_cast<uint32_t>(crc32_combine(*crc, pieceCrc, static_cast<z_off_t>(length)));
    const size_t keep = std::min(length, kDictionarySize);
    dictionary.assign(data + at + length - keep, data + at + length);
    at += length;
  } while (at < size);
  return true;
}

void CParallelDeflate::Add(ZipEntryRecord record) {
  auto shared = std::make_shared<ZipEntryRecord>(std::move(record));
  if (shared->isDirectory || level_ == 0) {
    // Folders, and files when storing, are written by AddEntry in their turn.
    auto item = std::make_shared<Item>();
    item->record = std::move(shared);
    item->ok = true;
    item->done = true;
    Queue(std::move(item));
    return;
  }
  if (shared->held && shared->held->deflatedLevel == level_) {
    // Deflated ahead as a whole file: written as it is, in its turn.
    auto item = std::make_shared<Item>();
    item->first = true;
    item->last = true;
    item->inputSize = shared->held->bytes.size();
    item->outputHeld = true;
    item->crc = shared->held->crc;
    item->ok = true;
    item->done = true;
    item->record = std::move(shared);
    Queue(std::move(item));
    return;
  }
  // A file of one chunk at most is longer than any run of chunks deflated
  // ahead, which never holds a file's last chunk: the deflating thread
  // reads it.
  if (!shared->held && shared->listedSize > 0 && shared->listedSize <= kChunkSize) {
    auto item = std::make_shared<Item>();
    item->record = std::move(shared);
    item->readThere = true;
    if (item->record->listedSize <= kDeflatedHereBytes) {
      Deflate(*item, stream_.get(), readBuffer_);
      item->done = true;
    }
    Queue(std::move(item));
    return;
  }
  // A held file is read from its bytes, here, as a file too large for
  // the deflating thread is; nothing was deflated ahead of it.
  std::unique_ptr<IZipIo, IoCloser> io;
  if (shared->held) {
    io.reset(new CByteVectorZipIo(shared->held->bytes));
    io->Open(nullptr, kZipIoRead);
  } else {
    io.reset(OpenZipIo(shared->sourcePath.c_str(), kZipIoRead | kZipIoExisting, false));
  }
  if (!io) {
    Finish();
    throw add_zip_file_failed();
  }
  std::vector<uint8_t> dictionary;
  const bool ahead = !shared->held && !aheads_.empty() && QueueDeflatedAhead(shared, *io, &dictionary);
  bool failed = false;
  std::vector<uint8_t> current = ReadChunk(*io, readBuffer_, &failed);
  // The chunks deflated ahead are never a file's last: a file that ends
  // where they end is no longer the one they were made of.
  if (ahead && current.empty()) {
    Finish();
    throw add_zip_file_failed();
  }
  for (bool first = !ahead;; first = false) {
    std::vector<uint8_t> next;
    if (!failed && current.size() == kChunkSize) next = ReadChunk(*io, readBuffer_, &failed);
    const bool last = failed || next.empty();
    auto item = std::make_shared<Item>();
    item->record = shared;
    item->first = first;
    item->last = last;
    item->readFailed = last && failed;
    const size_t keep = std::min(current.size(), kDictionarySize);
    std::vector<uint8_t> following(current.end() - static_cast<std::ptrdiff_t>(keep), current.end());
    item->dictionary = std::move(dictionary);
    item->inputSize = current.size();
    item->input = std::move(current);
    if (first && last && !failed) {
      if (std::shared_ptr<Item> same = SameFileAs(item)) {
        // Written after `same`, which is then deflated: its bytes serve.
        item->sameAs = std::move(same);
        item->input = {};
        item->done = true;
      }
    }
    Queue(std::move(item));
    if (last) break;
    dictionary = std::move(following);
    current = std::move(next);
  }
}

std::shared_ptr<CParallelDeflate::Item> CParallelDeflate::SameFileAs(const std::shared_ptr<Item>& item) {
  // Files of other lengths differ at once; files of one length are
  // compared byte by byte, which stops at the first difference.
  for (const std::shared_ptr<Item>& earlier : remembered_) {
    if (earlier->input == item->input) return earlier;
  }
  if (remembered_.size() >= kRememberedFiles) remembered_.pop_front();
  remembered_.push_back(item);
  return nullptr;
}

void CParallelDeflate::UseDeflatedAhead(std::vector<std::shared_ptr<CDeflateAhead>> aheads) {
  aheads_ = std::move(aheads);
}

bool CParallelDeflate::QueueDeflatedAhead(const std::shared_ptr<ZipEntryRecord>& record, IZipIo& io,
                                          std::vector<uint8_t>* dictionary) {
  struct stat st {};
  if (stat(record->sourcePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  CDeflateAhead::FileIdentity identity;
  identity.device = static_cast<uint64_t>(st.st_dev);
  identity.inode = static_cast<uint64_t>(st.st_ino);
  identity.size = static_cast<uint64_t>(st.st_size);
  identity.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  identity.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  for (const std::shared_ptr<CDeflateAhead>& ahead : aheads_) {
    if (!ahead || ahead->Level() != level_ || !ahead->Matches(identity)) continue;
    CDeflateAhead::Result result = ahead->Take();
    const uint64_t covered = static_cast<uint64_t>(result.chunks.size()) * kChunkSize;
    if (result.chunks.empty() || !(result.identity == identity) || covered >= identity.size ||
        !io.Seek(static_cast<int64_t>(covered), 0))
      return false;
    for (size_t index = 0; index < result.chunks.size(); ++index) {
      auto item = std::make_shared<Item>();
      item->record = record;
      item->first = index == 0;
      item->last = false;
      item->inputSize = kChunkSize;
      item->output = std::move(result.chunks[index].output);
      item->crc = result.chunks[index].crc;
      item->ok = true;
      item->done = true;
      Queue(std::move(item));
    }
    *dictionary = std::move(result.dictionary);
    return true;
  }
  return false;
}

void CParallelDeflate::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  Drain(lock, true);
}

void CParallelDeflate::Queue(std::shared_ptr<Item> item) {
  std::unique_lock<std::mutex> lock(mutex_);
  const bool deflate = !item->done;
  order_.push_back(item);
  if (deflate) {
    pending_.push_back(std::move(item));
    queued_.store(pending_.size(), std::memory_order_relaxed);
    // A helper starts once there is more than one chunk to deflate.
    if (pending_.size() > 1 && helpers_.size() + 1 < threads_) StartHelper();
    // Helpers that are looking take one chunk each; one more is woken for
    // every chunk beyond those.
    if (pending_.size() > looking_.load()) work_.notify_one();
  }
  Drain(lock, false);
}

std::shared_ptr<CParallelDeflate::Item> CParallelDeflate::TakePending() {
  std::shared_ptr<Item> item = std::move(pending_.front());
  pending_.pop_front();
  queued_.store(pending_.size(), std::memory_order_relaxed);
  return item;
}

void CParallelDeflate::StartHelper() {
  try {
    helpers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // No more threads: the ones there do the work.
    threads_ = helpers_.size() + 1;
  }
}

void CParallelDeflate::Drain(std::unique_lock<std::mutex>& lock, bool all) {
  for (;;) {
    while (!order_.empty() && order_.front()->done) {
      std::shared_ptr<Item> item = std::move(order_.front());
      order_.pop_front();
      lock.unlock();
      Write(*item);
      lock.lock();
    }
    if (order_.empty() || (!all && order_.size() < window_)) return;
    if (!pending_.empty()) {
      // Rather than wait, deflate the next chunk here.
      std::shared_ptr<Item> item = TakePending();
      lock.unlock();
      Deflate(*item, stream_.get(), readBuffer_);
      lock.lock();
      // Only this thread waits for finished items: nobody to wake.
      item->done = true;
      continue;
    }
    done_.wait(lock);
  }
}

void CParallelDeflate::Work() {
  CChunkDeflater deflater(level_);
  std::vector<uint8_t> scratch;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (!stop_ && pending_.empty()) {
      // The calling thread queues one file after another: a helper that
      // looks again for a moment takes the next without being woken, which
      // would cost the caller more than many a file's deflate.
      looking_.fetch_add(1);
      lock.unlock();
      const auto until = std::chrono::steady_clock::now() + kLookAgainFor;
      while (queued_.load(std::memory_order_relaxed) == 0 && std::chrono::steady_clock::now() < until) {
      }
      lock.lock();
      looking_.fetch_sub(1);
    }
    work_.wait(lock, [this] { return stop_ || !pending_.empty(); });
    if (stop_) return;
    std::shared_ptr<Item> item = TakePending();
    lock.unlock();
    Deflate(*item, &deflater, scratch);
    lock.lock();
    item->done = true;
    done_.notify_one();
  }
}

void CParallelDeflate::Deflate(Item& item, CChunkDeflater* deflater, std::vector<uint8_t>& scratch) {
  if (item.readThere) {
    std::unique_ptr<IZipIo, IoCloser> io(
        OpenZipIo(item.record->sourcePath.c_str(), kZipIoRead | kZipIoExisting, false));
    bool failed = !io;
    if (io) item.input = ReadChunk(*io, scratch, &failed);
    // A file longer than a chunk now is no longer the one listed.
    uint8_t more = 0;
    if (!failed && item.input.size() == kChunkSize && io->Read(&more, 1) != 0) failed = true;
    item.inputSize = item.input.size();
    if (failed) {
      item.readFailed = true;
      item.ok = false;
      return;
    }
  }
  item.ok = deflater->Deflate(item.dictionary, item.input.data(), item.input.size(), item.last, &item.output,
                              &item.crc);
}

void CParallelDeflate::Write(Item& item) {
  const ZipEntryRecord& record = *item.record;
  if (record.isDirectory || level_ == 0) {
    ZipWalkContext context{&archive_, level_, utf8Names_};
    AddEntry(context, record);
    return;
  }
  // A file of the same bytes as an earlier one is written from that one's
  // deflated bytes and check value.
  const Item& deflated = item.sameAs ? *item.sameAs : item;
  if (!deflated.ok) throw add_zip_file_failed();
  if (item.first) {
    if (!NewEntry(archive_, record.entryName.c_str(), utf8Names_, record.date, record.dosDate, record.zip64, true,
                  record.localExtra.get(), record.centralExtra.get(), nullptr, level_))
      throw add_zip_file_failed();
    entryCrc_ = 0;
    entrySize_ = 0;
  }
  const std::vector<uint8_t>& output = deflated.outputHeld ? deflated.record->held->deflated : deflated.output;
  if (!WriteData(archive_, output.data(), output.size())) throw add_zip_file_failed();
  // The first chunk's check value is the entry's so far as it is.
  entryCrc_ = item.first ? deflated.crc
                         : static_cast<uint32_t>(
                               crc32_combine(entryCrc_, deflated.crc, static_cast<z_off_t>(item.inputSize)));
  entrySize_ += item.inputSize;
  if (item.last) {
    // A file that could not be read whole is closed over what was read, as
    // the archive stays consistent, and fails.
    if (!CloseRawEntry(archive_, entrySize_, entryCrc_) || item.readFailed) throw add_zip_file_failed();
  }
}

}  // namespace minizpp
