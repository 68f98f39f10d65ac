#include "convert/page_layout_pool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "api/worker_threads.h"

namespace {

// Pages laid out ahead of the writer, per worker.
constexpr size_t kPagesAheadPerWorker = 2;

}  // namespace

size_t ConversionThreadCount() { return WorkerThreadCount(); }

CPooledPage::~CPooledPage() {
  if (aloneBack && page) {
    // The lane's worker may wait for it to lay out its next page.
    {
      std::lock_guard<std::mutex> lock(aloneBack->mutex);
      aloneBack->pages.push_back(page.Detach());
    }
    aloneBack->wakes.notify_all();
    return;
  }
  if (!handBack || !page || !laneLock.owns_lock()) return;
  // The lane has at most one page out; a page still waiting there (none,
  // when the pool is used as it should) goes first.
  if (ILayoutPageObject* earlier = std::exchange(*handBack, page.Detach())) earlier->Release();
}

void CPageLayoutPool::ReleaseSpent(Lane& lane) {
  if (ILayoutPageObject* spent = std::exchange(lane.spent, nullptr)) spent->Release();
}

void CPageLayoutPool::ReleaseHandedBack(Lane& lane) {
  std::vector<ILayoutPageObject*> back;
  {
    std::lock_guard<std::mutex> lock(lane.alone.mutex);
    back.swap(lane.alone.pages);
    lane.alone.unreleased -= back.size();
  }
  for (ILayoutPageObject* page : back) page->Release();
}

bool CPageLayoutPool::WaitForAloneBack(Lane& lane, size_t most) {
  std::unique_lock<std::mutex> lock(lane.alone.mutex);
  lane.alone.wakes.wait(lock, [&] { return stopping_.load() || lane.alone.WithWriter() <= most; });
  return lane.alone.WithWriter() <= most;
}

CPageLayoutPool::CPageLayoutPool(std::vector<int32_t> pages, size_t threads, LaneMaker makeLane)
    : CPageLayoutPool(std::move(pages), threads, std::move(makeLane), 0) {}

CPageLayoutPool::CPageLayoutPool(std::vector<int32_t> pages, size_t threads, LaneMaker makeLane, size_t passPositions,
                                 bool pagesTakeTurns)
    : pages_(std::move(pages)),
      passPositions_(passPositions),
      turnsFrom_(pagesTakeTurns ? std::min(passPositions, pages_.size()) : pages_.size()),
      window_(std::max<size_t>(threads, 1) * kPagesAheadPerWorker),
      turns_(turnsFrom_),
      slots_(pages_.size()),
      maxWorkers_(std::max<size_t>(1, std::min(threads, pages_.size()))),
      makeLane_(std::move(makeLane)),
      began_(pages_.size()),
      took_(pages_.size(), 0.0) {
  // A turn that ended is a new measure of what the lanes pay: the writer,
  // when it waits, looks whether to start a worker. The lane that ends the
  // turn holds its own lock, so it does not take mutex_ here.
  turns_.SetOnTurnEnded([this] {
    recheck_.store(true);
    writerWakes_.notify_all();
  });
  std::lock_guard<std::mutex> lock(mutex_);
  StartWorkerIfNeeded();
}

bool CPageLayoutPool::RoomForNext() const {
  // The pass's pages left to take are taken as they come, each a few rows
  // of its page: they hold up no further page.
  return next_ < std::max(taken_, passPositions_) + window_;
}

bool CPageLayoutPool::PageWaitsForWriter() const {
  if (writerWaitsForSlowPage_) return false;
  for (size_t position = taken_; position < next_; ++position) {
    if (slots_[position].done) return true;
  }
  return false;
}

size_t CPageLayoutPool::WorkersThatPay() const {
  const size_t first = std::min(maxWorkers_, kFirstWorkers);
  const CExtractionTurns::Spent spent = turns_.GetSpent();
  const size_t passed = std::min(spent.passed, next_);
  // Before the measure, lanes that wait for no turn all work.
  if (passed < 1 + kMeasuredPages) return spent.waitingNow > 0 ? first : maxWorkers_;
  // Turns that take no time (elements numbered per lane): every lane works.
  if (spent.holding <= 0) return maxWorkers_;
  const auto now = std::chrono::steady_clock::now();
  double working = -spent.waiting;
  for (size_t position = 1; position < passed; ++position)
    working += slots_[position].done ? took_[position] : std::chrono::duration<double>(now - began_[position]).count();
  const double lanes = std::ceil(std::max(0.0, working) / spent.holding);
  if (lanes >= static_cast<double>(maxWorkers_)) return maxWorkers_;
  return std::max(first, static_cast<size_t>(lanes));
}

void CPageLayoutPool::StartWorkerIfNeeded() {
  while (StartOneWorker()) {
  }
}

bool CPageLayoutPool::StartOneWorker() {
  if (stop_ || cannotStart_ || started_ >= maxWorkers_ || idle_ > 0) return false;
  // A lane that opens takes the next page soon: another waits for it, but
  // for the first few lanes and while pages that take no extraction turn
  // start (a pass's, or every page of a conversion whose pages number
  // their elements on their own): no lane waits for another's turn there.
  if (opening_ > 0 && started_ >= kFirstWorkers && next_ >= turnsFrom_) return false;
  const size_t unstarted = pages_.size() - next_;
  if (unstarted == 0 || !RoomForNext()) return false;
  // With no lane alive (the ones tried did not open) another is tried;
  // else each lane, this one too, must have kMinPagesPerLane of the pages
  // the writer has not taken yet.
  if (workers_ == 0) {
    if (started_ > 0 && PageWaitsForWriter()) return false;
  } else if ((workers_ + 1) * kMinPagesPerLane > pages_.size() - taken_) {
    return false;
  } else if (next_ < passPositions_) {
    // The pass's pages are taken as soon as they are laid out and hold no
    // turn: lanes pay as far as there are pages for them.
  } else if (PageWaitsForWriter() || workers_ >= WorkersThatPay()) {
    return false;
  }
  try {
    threads_.emplace_back([this] { Work(); });
  } catch (...) {
    // Fewer threads than asked: the ones that started do the work.
    cannotStart_ = true;
    return false;
  }
  ++started_;
  ++workers_;
  ++opening_;
  return true;
}

CPageLayoutPool::~CPageLayoutPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    stopping_.store(true);
  }
  turns_.Stop();
  writerWakes_.notify_all();
  roomWakes_.notify_all();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::unique_ptr<Lane>& lane : lanes_) {
      lane->taken.notify_all();
      // The flag is read under the hand-back's lock: taking it here keeps
      // a worker from missing the wake between its look and its wait.
      { std::lock_guard<std::mutex> back(lane->alone.mutex); }
      lane->alone.wakes.notify_all();
    }
  }
  for (sysbase::CPooledThread& thread : threads_) thread.Join();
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
    ReleaseHandedBack(*lane);
  }
  lanes_.clear();
}

void CPageLayoutPool::Work() {
  auto lane = std::make_unique<Lane>();
  std::unique_lock<std::mutex> lock(mutex_);
  LaneMaker makeLane = makeLane_;
  lock.unlock();
  try {
    if (makeLane) lane->lane = makeLane();
  } catch (...) {
    lane->lane.reset();
  }
  // What the maker holds (the load the lanes copy) goes with the last lane
  // that holds it, on that lane's thread.
  makeLane = nullptr;
  lock.lock();
  --opening_;
  if (!lane->lane) {
    // Another worker may try in its place.
    --workers_;
    StartWorkerIfNeeded();
    writerWakes_.notify_all();
    return;
  }
  Lane* own = lane.get();
  lanes_.push_back(std::move(lane));
  for (;;) {
    // A lane with two pages out that stand alone has no context free for
    // a third: it waits for the earlier one, which the writer takes first,
    // before it takes a position, so that it holds up no other page.
    lock.unlock();
    const bool contextFree = WaitForAloneBack(*own, 1);
    lock.lock();
    if (!contextFree) break;
    ++idle_;
    roomWakes_.wait(lock, [this] { return stop_ || next_ >= pages_.size() || RoomForNext(); });
    --idle_;
    if (stop_ || next_ >= pages_.size()) break;
    const size_t position = next_++;
    // Idle workers go once every page has started, and no lane is made
    // after: the maker goes, without the lock.
    LaneMaker spent;
    if (next_ >= pages_.size()) {
      if (idle_ > 0) roomWakes_.notify_all();
      spent.swap(makeLane_);
    }
    began_[position] = std::chrono::steady_clock::now();
    // This worker is busy now: the next page may call for another.
    StartWorkerIfNeeded();
    lock.unlock();
    spent = nullptr;
    ILayoutPageObject* page = nullptr;
    bool standsAlone = false;
    {
      std::lock_guard<std::mutex> laneLock(own->mutex);
      ReleaseSpent(*own);
      ReleaseHandedBack(*own);
      try {
        page = own->lane->LayOut(pages_[position], static_cast<uint32_t>(position), turns_);
        standsAlone = page && own->lane->LastPageStandsAlone();
      } catch (...) {
        page = nullptr;
      }
      // A page that failed before or without its extraction passes its turn.
      turns_.Skip(position);
    }
    // A pass's page that stands alone is released by the caller.
    const bool free = standsAlone && position < passPositions_;
    if (standsAlone && !free) {
      std::lock_guard<std::mutex> back(own->alone.mutex);
      ++own->alone.unreleased;
    }
    const auto ended = std::chrono::steady_clock::now();
    lock.lock();
    took_[position] = std::chrono::duration<double>(ended - began_[position]).count();
    slots_[position] = Slot{true, page, own, standsAlone, free};
    // While the writer waits for a slow page, this one may call for
    // another lane.
    if (writerWaitsForSlowPage_) StartWorkerIfNeeded();
    writerWakes_.notify_all();
    // A laid-out page still points into its lane's layout context (the
    // page's links, its rasterised objects), which the next page replaces:
    // the lane waits until the page is taken, and the writer holds the
    // lane until the page is released. A page that stands alone keeps its
    // context while the lane lays out the next on its other one.
    if (!standsAlone) own->taken.wait(lock, [&] { return stop_ || taken_ > position; });
  }
  // The lane's document and its context go here, beside the other lanes',
  // instead of one after the other on the thread that ends the pool. Pages
  // that stand alone hold nothing of the lane: unless another page of the
  // lane still waits to be taken (a pool stopped early), the lane goes at
  // once, while the writer still writes them. They come back once written,
  // those not taken yet among them, and go here too; a page of the lane
  // that does not stand alone and still waits to be taken keeps the lane
  // for the pool to end.
  const bool holdsLane = std::any_of(slots_.begin(), slots_.end(), [own](const Slot& slot) {
    return slot.page && slot.lane == own && !slot.standsAlone;
  });
  lock.unlock();
  // The pages back so far go, and the lane too when `close`.
  auto releaseBack = [own](bool close) {
    std::lock_guard<std::mutex> laneLock(own->mutex);
    ReleaseSpent(*own);
    ReleaseHandedBack(*own);
    if (close) own->lane.reset();
  };
  if (!holdsLane) releaseBack(true);
  const bool allBack = WaitForAloneBack(*own, 0);
  lock.lock();
  const bool pending = !allBack || std::any_of(slots_.begin(), slots_.end(), [own](const Slot& slot) {
                         return slot.page && slot.lane == own && !slot.free;
                       });
  lock.unlock();
  releaseBack(!pending);
  lock.lock();
  --workers_;
  writerWakes_.notify_all();
}

CPooledPage CPageLayoutPool::Take(int32_t pageNumber) {
  CPooledPage taken;
  std::unique_lock<std::mutex> lock(mutex_);
  const size_t position = taken_;
  if (position >= pages_.size() || pages_[position] != pageNumber) return taken;
  // A position no worker has started stays undone once every worker is
  // gone; a started one is always finished.
  auto ready = [&] { return slots_[position].done || (workers_ == 0 && position >= next_); };
  // When the page becomes slow, set once its extraction turn has ended.
  std::optional<std::chrono::steady_clock::time_point> slowFrom;
  for (;;) {
    if (!slowFrom && !ready() && position >= turnsFrom_ && turns_.GetSpent().passed > position)
      slowFrom = std::chrono::steady_clock::now() + kSlowPageAfterTurn;
    auto woken = [&] { return ready() || recheck_.load(); };
    if (slowFrom && !writerWaitsForSlowPage_) {
      if (!writerWakes_.wait_until(lock, *slowFrom, woken)) {
        // Still laid out well after its turn: the pages after it wait
        // for this page, not for the writer.
        writerWaitsForSlowPage_ = true;
        StartWorkerIfNeeded();
        continue;
      }
    } else {
      writerWakes_.wait(lock, woken);
    }
    if (!recheck_.exchange(false)) break;
    StartWorkerIfNeeded();
    if (ready()) break;
  }
  writerWaitsForSlowPage_ = false;
  Slot& slot = slots_[position];
  if (!slot.done) return taken;
  Lane* lane = slot.lane;
  // The lane is held before its worker may go on: that worker waits for
  // this page to be taken and holds no lane lock meanwhile. A page that
  // stands alone needs no hold on its lane.
  if (!slot.standsAlone) taken.laneLock = std::unique_lock<std::mutex>(lane->mutex);
  ++taken_;
  StartWorkerIfNeeded();
  // The page's own worker goes on, and the window has room for one more.
  lane->taken.notify_one();
  if (idle_ > 0) roomWakes_.notify_one();
  ILayoutPageObject* page = slot.page;
  slot.page = nullptr;
  const bool standsAlone = slot.standsAlone;
  const bool free = slot.free;
  lock.unlock();
  taken.page = PdfRef<ILayoutPageObject>(page);
  taken.available = true;
  if (free) {
    // Released with `taken`, wherever it goes.
  } else if (standsAlone) {
    taken.aloneBack = &lane->alone;
  } else {
    taken.handBack = &lane->spent;
  }
  return taken;
}
