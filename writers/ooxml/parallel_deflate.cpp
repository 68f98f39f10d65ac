#include "writers/ooxml/parallel_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "writers/ooxml/zip_directory.h"
#include "writers/ooxml/zip_entry.h"

namespace minizpp {
namespace {

// What deflate may look back over: the bytes that prime a chunk.
constexpr size_t kDictionarySize = 32 * 1024;
// Chunks held at once per thread, and at most in all.
constexpr size_t kItemsPerThread = 4;
constexpr size_t kMaxItems = 64;

struct IoCloser {
  void operator()(CZipIo* io) const { io->Destroy(); }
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

// One thread's raw deflate stream, made on first use and reset per chunk.
class CParallelDeflate::Stream {
 public:
  Stream() = default;
  ~Stream() {
    if (ready_) deflateEnd(&stream_);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // The stream at `level` (windowBits -15, memLevel 8, default strategy, as
  // minizip deflates), ready for a new chunk; null when zlib has no memory.
  z_stream* Fresh(int level) {
    if (!ready_) {
      stream_ = z_stream{};
      if (deflateInit2(&stream_, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return nullptr;
      ready_ = true;
      return &stream_;
    }
    return deflateReset(&stream_) == Z_OK ? &stream_ : nullptr;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

CParallelDeflate::CParallelDeflate(CZipArchive& archive, int level, bool utf8Names, size_t threads)
    : archive_(archive), level_(level), utf8Names_(utf8Names), threads_(std::max<size_t>(threads, 1)),
      window_(std::clamp<size_t>(threads_ * kItemsPerThread, 2, kMaxItems)),
      stream_(std::make_unique<Stream>()) {}

CParallelDeflate::~CParallelDeflate() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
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
  std::unique_ptr<CZipIo, IoCloser> io(OpenZipIo(shared->sourcePath.c_str(), kZipIoRead | kZipIoExisting, false));
  if (!io) {
    Finish();
    throw add_zip_file_failed();
  }
  bool failed = false;
  std::vector<uint8_t> current = ReadChunk(*io, readBuffer_, &failed);
  std::vector<uint8_t> dictionary;
  for (bool first = true;; first = false) {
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
    item->input = std::move(current);
    Queue(std::move(item));
    if (last) break;
    dictionary = std::move(following);
    current = std::move(next);
  }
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
    // A helper starts once there is more than one chunk to deflate.
    if (pending_.size() > 1 && helpers_.size() + 1 < threads_) StartHelper();
    work_.notify_one();
  }
  Drain(lock, false);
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
      std::shared_ptr<Item> item = std::move(pending_.front());
      pending_.pop_front();
      lock.unlock();
      Deflate(*item, stream_.get());
      lock.lock();
      // Only this thread waits for finished items: nobody to wake.
      item->done = true;
      continue;
    }
    done_.wait(lock);
  }
}

void CParallelDeflate::Work() {
  Stream stream;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stop_ || !pending_.empty(); });
    if (stop_) return;
    std::shared_ptr<Item> item = std::move(pending_.front());
    pending_.pop_front();
    lock.unlock();
    Deflate(*item, &stream);
    lock.lock();
    item->done = true;
    done_.notify_one();
  }
}

void CParallelDeflate::Deflate(Item& item, Stream* own) {
  item.ok = false;
  try {
    z_stream* stream = own->Fresh(level_);
    if (!stream) return;
    item.crc = static_cast<uint32_t>(crc32(0L, item.input.data(), static_cast<uInt>(item.input.size())));
    if (!item.dictionary.empty() &&
        deflateSetDictionary(stream, item.dictionary.data(), static_cast<uInt>(item.dictionary.size())) != Z_OK)
      return;
    item.output.resize(deflateBound(stream, static_cast<uLong>(item.input.size())) + 64);
    stream->next_in = item.input.data();
    stream->avail_in = static_cast<uInt>(item.input.size());
    // Every chunk but the last ends byte-aligned with an empty stored block,
    // so that the next chunk's blocks follow it.
    const int flush = item.last ? Z_FINISH : Z_SYNC_FLUSH;
    size_t produced = 0;
    for (;;) {
      if (produced == item.output.size()) item.output.resize(item.output.size() * 2);
      stream->next_out = item.output.data() + produced;
      stream->avail_out = static_cast<uInt>(item.output.size() - produced);
      const int rc = deflate(stream, flush);
      const size_t before = produced;
      produced = item.output.size() - stream->avail_out;
      if (rc == Z_STREAM_ERROR) return;
      if (flush == Z_FINISH && rc == Z_STREAM_END) break;
      if (flush != Z_FINISH && stream->avail_in == 0 && stream->avail_out != 0) break;
      // Only a full output buffer may leave deflate unfinished.
      if (stream->avail_out != 0 && produced == before) return;
    }
    item.output.resize(produced);
    item.ok = true;
  } catch (...) {
    item.ok = false;
  }
}

void CParallelDeflate::Write(Item& item) {
  const ZipEntryRecord& record = *item.record;
  if (record.isDirectory || level_ == 0) {
    ZipWalkContext context{&archive_, level_, utf8Names_};
    AddEntry(context, record);
    return;
  }
  if (!item.ok) throw add_zip_file_failed();
  if (item.first) {
    if (!NewEntry(archive_, record.entryName.c_str(), utf8Names_, record.date, record.dosDate, record.zip64, true,
                  record.localExtra.get(), record.centralExtra.get(), nullptr, level_))
      throw add_zip_file_failed();
    entryCrc_ = 0;
    entrySize_ = 0;
  }
  if (!WriteData(archive_, item.output.data(), item.output.size())) throw add_zip_file_failed();
  entryCrc_ = static_cast<uint32_t>(crc32_combine(entryCrc_, item.crc, static_cast<z_off_t>(item.input.size())));
  entrySize_ += item.input.size();
  if (item.last) {
    // A file that could not be read whole is closed over what was read, as
    // the archive stays consistent, and fails.
    if (!CloseRawEntry(archive_, entrySize_, entryCrc_) || item.readFailed) throw add_zip_file_failed();
  }
}

}  // namespace minizpp
