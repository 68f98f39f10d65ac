#include "convert/page_layout_pool.h"

#include <algorithm>
#include <utility>

#include "api/worker_threads.h"

namespace {

// Pages laid out ahead of the writer, per worker.
constexpr size_t kPagesAheadPerWorker = 2;

}  // namespace

size_t ConversionThreadCount() { return WorkerThreadCount(); }

CPooledPage::~CPooledPage() {
  if (!handBack || !page || !laneLock.owns_lock()) return;
  // The lane has at most one page out; a page still waiting there (none,
  // when the pool is used as it should) goes first.
  if (ILayoutPageObject* earlier = std::exchange(*handBack, page.Detach())) earlier->Release();
}

void CPageLayoutPool::ReleaseSpent(Lane& lane) {
  if (ILayoutPageObject* spent = std::exchange(lane.spent, nullptr)) spent->Release();
}

CPageLayoutPool::CPageLayoutPool(std::vector<int32_t> pages, size_t threads, LaneMaker makeLane)
    : pages_(std::move(pages)), window_(std::max<size_t>(threads, 1) * kPagesAheadPerWorker),
      slots_(pages_.size()) {
  threads = std::max<size_t>(1, std::min(threads, pages_.size()));
  workers_ = threads;
  threads_.reserve(threads);
  try {
    for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this, makeLane] { Work(makeLane); });
  } catch (...) {
    // Fewer threads than asked: the ones that started do the work.
    std::lock_guard<std::mutex> lock(mutex_);
    workers_ = threads_.size();
  }
}

CPageLayoutPool::~CPageLayoutPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  turns_.Stop();
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  for (Slot& slot : slots_) {
    if (!slot.page) continue;
    std::lock_guard<std::mutex> laneLock(slot.lane->mutex);
    slot.page->Release();
    slot.page = nullptr;
  }
  // Pages handed back to lanes that stopped before their next page.
  for (const std::unique_ptr<Lane>& lane : lanes_) {
    std::lock_guard<std::mutex> laneLock(lane->mutex);
    ReleaseSpent(*lane);
  }
  lanes_.clear();
}

void CPageLayoutPool::Work(LaneMaker makeLane) {
  auto lane = std::make_unique<Lane>();
  try {
    lane->lane = makeLane();
  } catch (...) {
    lane->lane.reset();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  if (!lane->lane) {
    --workers_;
    changed_.notify_all();
    return;
  }
  Lane* own = lane.get();
  lanes_.push_back(std::move(lane));
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || next_ >= pages_.size() || next_ < taken_ + window_; });
    if (stop_ || next_ >= pages_.size()) break;
    const size_t position = next_++;
    lock.unlock();
    ILayoutPageObject* page = nullptr;
    {
      std::lock_guard<std::mutex> laneLock(own->mutex);
      ReleaseSpent(*own);
      try {
        page = own->lane->LayOut(pages_[position], static_cast<uint32_t>(position), turns_);
      } catch (...) {
        page = nullptr;
      }
      // A page that failed before or without its extraction passes its turn.
      turns_.Skip(position);
    }
    lock.lock();
    slots_[position] = Slot{true, page, own};
    changed_.notify_all();
    // A laid-out page still points into its lane's layout context (the
    // page's links, its rasterised objects), which the next page replaces:
    // the lane waits until the page is taken, and the writer holds the
    // lane until the page is released.
    changed_.wait(lock, [&] { return stop_ || taken_ > position; });
  }
  // Once the writer has handed back the lane's last page, that page, the
  // lane's document and its context go here, beside the other lanes',
  // instead of one after the other on the thread that ends the pool. A
  // page of the lane still waiting to be taken (a pool stopped early)
  // keeps the lane for the pool to end.
  const bool pending = std::any_of(slots_.begin(), slots_.end(),
                                   [own](const Slot& slot) { return slot.page && slot.lane == own; });
  lock.unlock();
  {
    std::lock_guard<std::mutex> laneLock(own->mutex);
    ReleaseSpent(*own);
    if (!pending) own->lane.reset();
  }
  lock.lock();
  --workers_;
  changed_.notify_all();
}

CPooledPage CPageLayoutPool::Take(int32_t pageNumber) {
  CPooledPage taken;
  std::unique_lock<std::mutex> lock(mutex_);
  const size_t position = taken_;
  if (position >= pages_.size() || pages_[position] != pageNumber) return taken;
  // A position no worker has started stays undone once every worker is
  // gone; a started one is always finished.
  changed_.wait(lock, [&] { return slots_[position].done || (workers_ == 0 && position >= next_); });
  Slot& slot = slots_[position];
  if (!slot.done) return taken;
  Lane* lane = slot.lane;
  // The lane is held before its worker may go on: that worker waits for
  // this page to be taken and holds no lane lock meanwhile.
  taken.laneLock = std::unique_lock<std::mutex>(lane->mutex);
  ++taken_;
  changed_.notify_all();
  ILayoutPageObject* page = slot.page;
  slot.page = nullptr;
  lock.unlock();
  taken.page = PdfRef<ILayoutPageObject>(page);
  taken.available = true;
  taken.handBack = &lane->spent;
  return taken;
}
