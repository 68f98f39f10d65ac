#include "writers/ooxml/deflate_ahead.h"

#include <algorithm>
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

CDeflateAhead::CDeflateAhead(int level, size_t helpers) : level_(level), maxHelpers_(std::clamp<size_t>(helpers, 1, kMaxHelpers)) {}

CDeflateAhead::~CDeflateAhead() { StopHelpers(); }

void CDeflateAhead::StopHelpers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  // No helper starts once stop_ is set (Append takes on no chunk after
  // Take, and Restart joins before it clears the flag).
  for (sysbase::CPooledThread& helper : helpers_) {
    if (helper.Joinable()) helper.Join();
  }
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
    // Further helpers while more chunks wait than helpers are free.
    while (!stop_ && jobs_.size() > helpers_.size() - busy_ && helpers_.size() < maxHelpers_) {
      helpers_.push_back(sysbase::CPooledThread([this] { Work(); }));
    }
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
  StopHelpers();
  std::lock_guard<std::mutex> lock(mutex_);
  helpers_.clear();
  pending_.clear();
  dictionaryBytes_ = 0;
  nextIndex_ = 0;
  jobs_.clear();
  done_.clear();
  doneTail_.clear();
  early_.clear();
  identity_ = FileIdentity{};
  valid_ = true;
  closed_ = false;
  closedByFailure_ = false;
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
  changed_.wait(lock, [this] { return (jobs_.empty() || stop_) && busy_ == 0; });
  return done_.size();
}

CDeflateAhead::Result CDeflateAhead::Take() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }
  StopHelpers();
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
  early_.clear();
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
    ++busy_;
    lock.unlock();
    Chunk chunk;
    const bool ok = deflater.Deflate(job.dictionary, job.input.data(), job.input.size(), false, &chunk.output,
                                     &chunk.crc);
    std::vector<uint8_t> tail;
    bool kept = false;
    try {
      if (ok) tail.assign(job.input.end() - static_cast<std::ptrdiff_t>(kDictionarySize), job.input.end());
      kept = ok;
    } catch (...) {
      kept = false;
    }
    lock.lock();
    --busy_;
    // Only chunks in an unbroken run from the file's start count: a chunk
    // that failed ends the run, and none is taken on after it.
    if (kept && valid_ && !closedByFailure_) {
      try {
        Keep(job.index, std::move(chunk), std::move(tail));
      } catch (...) {
        kept = false;
      }
    }
    if (!kept) {
      closed_ = true;
      closedByFailure_ = true;
      jobs_.clear();
      early_.clear();
    }
    changed_.notify_all();
  }
}

void CDeflateAhead::Keep(size_t index, Chunk chunk, std::vector<uint8_t> tail) {
  if (index != done_.size()) {
    early_.push_back({index, std::move(chunk), std::move(tail)});
    return;
  }
  done_.push_back(std::move(chunk));
  doneTail_ = std::move(tail);
  // The chunks done early that now follow the run.
  for (;;) {
    auto next = std::find_if(early_.begin(), early_.end(), [this](const Early& e) { return e.index == done_.size(); });
    if (next == early_.end()) return;
    done_.push_back(std::move(next->chunk));
    doneTail_ = std::move(next->tail);
    early_.erase(next);
  }
}

}  // namespace minizpp
