#include "writers/ooxml/deflate_ahead.h"

#include <system_error>
#include <utility>

#include "writers/ooxml/chunk_deflater.h"
#include "writers/ooxml/parallel_deflate.h"

namespace minizpp {
namespace {

// The bytes that prime a chunk, as CParallelDeflate primes them.
constexpr size_t kDictionarySize = 32 * 1024;
constexpr size_t kChunkSize = CParallelDeflate::kChunkSize;

}  // namespace

CDeflateAhead::CDeflateAhead(int level) : level_(level) {}

CDeflateAhead::~CDeflateAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (helper_.Joinable()) helper_.Join();
}

void CDeflateAhead::Append(const void* data, size_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!valid_ || closed_ || size == 0) return;
  const auto* bytes = static_cast<const uint8_t*>(data);
  try {
    pending_.insert(pending_.end(), bytes, bytes + size);
    // A chunk goes to the helper once a byte after it is known.
    while (pending_.size() > dictionaryBytes_ + kChunkSize) {
      if (jobs_.size() >= kMaxQueuedChunks) {
        closed_ = true;
        break;
      }
      Job job;
      job.index = nextIndex_;
      job.dictionary.assign(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(dictionaryBytes_));
      job.input.assign(pending_.begin() + static_cast<std::ptrdiff_t>(dictionaryBytes_),
                       pending_.begin() + static_cast<std::ptrdiff_t>(dictionaryBytes_ + kChunkSize));
      jobs_.push_back(std::move(job));
      ++nextIndex_;
      // The chunk's last 32 KiB prime the next one.
      pending_.erase(pending_.begin(),
                     pending_.begin() + static_cast<std::ptrdiff_t>(dictionaryBytes_ + kChunkSize - kDictionarySize));
      dictionaryBytes_ = kDictionarySize;
    }
    if (!jobs_.empty() && !helper_.Joinable()) helper_ = sysbase::CPooledThread([this] { Work(); });
  } catch (...) {
    // No memory or no thread: the zip deflates what is left.
    closed_ = true;
    jobs_.clear();
  }
  if (closed_) {
    pending_.clear();
    pending_.shrink_to_fit();
  }
  changed_.notify_all();
}

void CDeflateAhead::SetIdentity(const FileIdentity& identity) {
  std::lock_guard<std::mutex> lock(mutex_);
  identity_ = identity;
}

void CDeflateAhead::Abandon() {
  std::lock_guard<std::mutex> lock(mutex_);
  valid_ = false;
  closed_ = true;
  jobs_.clear();
  done_.clear();
  pending_.clear();
}

void CDeflateAhead::Restart() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (helper_.Joinable()) helper_.Join();
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
  dictionaryBytes_ = 0;
  nextIndex_ = 0;
  jobs_.clear();
  done_.clear();
  doneTail_.clear();
  identity_ = FileIdentity{};
  valid_ = true;
  closed_ = false;
  stop_ = false;
}

bool CDeflateAhead::IsValid() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return valid_;
}

bool CDeflateAhead::Matches(const FileIdentity& identity) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return valid_ && identity_ == identity;
}

size_t CDeflateAhead::WaitForChunks() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return (jobs_.empty() || stop_) && !busy_; });
  return done_.size();
}

CDeflateAhead::Result CDeflateAhead::Take() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    closed_ = true;
  }
  changed_.notify_all();
  if (helper_.Joinable()) helper_.Join();
  std::lock_guard<std::mutex> lock(mutex_);
  Result result;
  if (!valid_) return result;
  result.identity = identity_;
  if (!done_.empty()) {
    result.chunks = std::move(done_);
    result.dictionary = std::move(doneTail_);
  }
  // The chunks go once.
  valid_ = false;
  done_.clear();
  jobs_.clear();
  pending_.clear();
  return result;
}

void CDeflateAhead::Work() {
  CChunkDeflater deflater(level_);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (stop_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    Chunk chunk;
    const bool ok = deflater.Deflate(job.dictionary, job.input.data(), job.input.size(), false, &chunk.output,
                                     &chunk.crc);
    lock.lock();
    busy_ = false;
    // Only chunks in an unbroken run from the file's start count.
    if (!ok || !valid_ || job.index != done_.size()) {
      closed_ = true;
      jobs_.clear();
    } else {
      try {
        doneTail_.assign(job.input.end() - static_cast<std::ptrdiff_t>(kDictionarySize), job.input.end());
        done_.push_back(std::move(chunk));
      } catch (...) {
        closed_ = true;
        jobs_.clear();
      }
    }
    changed_.notify_all();
  }
}

}  // namespace minizpp
