#pragma once

// CPageLayoutPool: lays out the pages of one conversion on several threads
// ahead of the writer, which takes them one by one in conversion order.
//
// The document model, its caches and its layout context are not shared
// between threads: every worker opens its own copy of the document (a
// lane: document, page source and a mutex) and lays out the pages it takes
// on that copy only. A page keeps pointing into its lane's document while
// it is written, so the writer holds the lane's mutex from taking the page
// until the page is released; the worker of that lane waits meanwhile.
//
// A lane lays out its next page only once its last page has been taken
// and released, because a laid-out page still points into its lane's
// layout context; so at most one page per worker is held. A page that
// stands alone (IPageLayoutLane::LastPageStandsAlone: the writer reads
// nothing of the lane's document or context for it) is the exception: the
// writer takes it without holding the lane, and the lane lays out its next
// page on a context the page does not hold meanwhile, so that up to two
// such pages per worker are out; it waits for the earlier one before a
// third. A page of a pass that stands alone holds nothing of its lane at
// all (the rows the pass reads): it goes to the caller free, is released
// there, and counts against neither those two pages nor the pages laid
// out ahead, so that the lanes go on to the conversion's own pages while
// the caller waits for a slow page of the pass. A worker
// whose pages are all taken closes its lane itself once the last one is
// released, or at once when every page of the lane still out stands
// alone (it frees them as they come back).
// A worker that cannot open its lane stops; when no
// worker is left, Take answers unavailable and the caller lays the page out
// itself.
//
// Workers start one at a time, each only when the work calls for another
// lane: a page within reach of the writer waits to be started, every
// worker is busy laying out (none idle, and none opening its lane but
// while the first kFirstWorkers start, and while pages that take no
// extraction turn start, a pass's or those of a conversion without turns:
// those lanes open side by side) and no
// laid-out page waits for the writer (pages laid out while the writer
// waits for a slow page, one still laid out kSlowPageAfterTurn after its
// extraction turn ended, wait for that page and do not count), the pages
// the writer has not taken yet give every lane kMinPagesPerLane, and the
// lanes pay: while no lane waits for its extraction
// turn, any number; else kFirstWorkers until kMeasuredPages pages have
// passed their extraction turns, and from then on as many as
// the lanes' measured work on those pages (so far, for pages still laid
// out) over the time they held their turns (the part that runs one page
// at a time), since lanes beyond that only wait for their turns. While
// the next page to start is one of a pass's first positions (pages the
// caller takes as soon as they are laid out, without extraction turns:
// the running-line pass), only the lanes' share of the pages left counts.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "api/public/pdf_ref.h"
#include "convert/extraction_turns.h"
#include "layout/model/layout_page_object.h"
#include "platform/sysbase/pooled_thread.h"

// One worker's own copy of the document.
class IPageLayoutLane {
 public:
  virtual ~IPageLayoutLane() = default;
  // Page `pageNumber` (from 1) laid out as the `position`-th page of the
  // conversion (from 0), its element extraction in its turn of `turns`;
  // null when it cannot be laid out. Every position's turn ends, also when
  // its page fails.
  virtual ILayoutPageObject* LayOut(int32_t pageNumber, uint32_t position, CExtractionTurns& turns) = 0;
  // True when the page LayOut gave last stands alone: writing it reads
  // nothing of the lane's document or context, and the lane lays out its
  // next page on a context the page does not share (a second one of its
  // own, or any for a page that keeps none). Such a page need not be taken
  // before the lane goes on.
  virtual bool LastPageStandsAlone() const { return false; }
};

// Where a page that stands alone goes back to its lane: the pages handed
// back and the count of the lane's such pages not released yet (those
// handed back among them), guarded by `mutex`, and the lane's worker woken
// by `wakes`.
struct CPageHandBack {
  std::mutex mutex;
  std::condition_variable wakes;
  std::vector<ILayoutPageObject*> pages;
  size_t unreleased = 0;
  // The pages still with the writer; `mutex` is held.
  size_t WithWriter() const { return unreleased - pages.size(); }
};

// A page taken from the pool. The page goes before the lane's lock: a page
// of a lane is handed back to that lane, whose worker releases it before
// its next page (the page's memory goes on the thread that made it, beside
// the other lanes', not on the writer's); any other page is released here.
// A page that stands alone holds no lane lock and goes back through
// `aloneBack`. A pooled page goes before its pool.
struct CPooledPage {
  CPooledPage() = default;
  CPooledPage(CPooledPage&&) = default;
  CPooledPage& operator=(CPooledPage&&) = default;
  ~CPooledPage();

  std::unique_lock<std::mutex> laneLock;
  PdfRef<ILayoutPageObject> page;
  // False when the pool has no worker left for the page.
  bool available = false;
  // Where the lane takes its page back (guarded by the lane's lock); null
  // for a page laid out by the caller.
  ILayoutPageObject** handBack = nullptr;
  // The same for a page that stands alone; null otherwise.
  CPageHandBack* aloneBack = nullptr;
};

class CPageLayoutPool {
 public:
  using LaneMaker = std::function<std::unique_ptr<IPageLayoutLane>()>;

  // Pages not yet taken by the writer per lane, the new one included, for
  // a further lane to start: a lane's first page pays for loading what the
  // lane's own document needs, which a few pages must make up for.
  static constexpr size_t kMinPagesPerLane = 4;
  // Workers started before any page is measured, and the pages measured
  // (counted from the second: the first page's turn also loads what the
  // whole conversion shares) before the measure decides.
  static constexpr size_t kFirstWorkers = 4;
  static constexpr size_t kMeasuredPages = 2;
  // How long after its extraction turn the page the writer waits for may
  // still be laid out before the pages laid out after it no longer hold
  // back another lane: about a page's whole layout on one thread, so a
  // page that merely ends after its turn does not count as slow.
  static constexpr std::chrono::milliseconds kSlowPageAfterTurn{2};

  // A pool of at most `threads` workers over `pages` (page numbers from 1,
  // in conversion order), started as the work calls for them; each makes
  // its lane with `makeLane` on its own thread.
  CPageLayoutPool(std::vector<int32_t> pages, size_t threads, LaneMaker makeLane);
  // The same, the first `passPositions` of `pages` being a pass's (see
  // above); without `pagesTakeTurns` no page takes an extraction turn (its
  // lane numbers each page on its own).
  CPageLayoutPool(std::vector<int32_t> pages, size_t threads, LaneMaker makeLane, size_t passPositions,
                  bool pagesTakeTurns = true);
  // Stops and joins the workers and releases every page not taken.
  ~CPageLayoutPool();
  CPageLayoutPool(const CPageLayoutPool&) = delete;
  CPageLayoutPool& operator=(const CPageLayoutPool&) = delete;

  // The next page in conversion order, which must be `pageNumber`; waits
  // until a worker has laid it out. Not available once the list is used up,
  // for another page number, or when no worker is left.
  CPooledPage Take(int32_t pageNumber);

 private:
  struct Lane {
    std::unique_ptr<IPageLayoutLane> lane;
    std::mutex mutex;
    // The lane's last page, handed back by the writer, released by the
    // lane's worker; guarded by `mutex`.
    ILayoutPageObject* spent = nullptr;
    // Wakes the lane's worker, waiting (on mutex_) for its page to be
    // taken.
    std::condition_variable taken;
    // The lane's pages that stand alone.
    CPageHandBack alone;
  };
  struct Slot {
    bool done = false;
    ILayoutPageObject* page = nullptr;
    Lane* lane = nullptr;
    bool standsAlone = false;
    // A pass's page that stands alone: it goes back to no lane.
    bool free = false;
  };

  void Work();
  // Releases the page handed back to `lane`; the lane's lock is held.
  static void ReleaseSpent(Lane& lane);
  // Releases the pages that stand alone handed back to `lane`; the lane's
  // lock is held.
  static void ReleaseHandedBack(Lane& lane);
  // Waits until at most `most` of the lane's pages that stand alone are
  // out (not handed back), or the pool stops; false when it stopped.
  bool WaitForAloneBack(Lane& lane, size_t most);
  // Starts as many more workers as the work calls for (see above);
  // mutex_ is held.
  void StartWorkerIfNeeded();
  // Starts one more worker when the work calls for it; false when it
  // does not (or the thread cannot start). mutex_ is held.
  bool StartOneWorker();
  // True when a laid-out page waits for the writer (see above); mutex_ is
  // held.
  bool PageWaitsForWriter() const;
  // The workers the measured pages show to pay (see above); mutex_ is held.
  size_t WorkersThatPay() const;
  // True when the next position may start: within the window of pages laid
  // out ahead of the writer, counted from the first position past the
  // pass's that the writer has not taken; mutex_ is held.
  bool RoomForNext() const;

  std::vector<int32_t> pages_;
  size_t passPositions_ = 0;
  // The first position that takes an extraction turn.
  size_t turnsFrom_ = 0;
  size_t window_;
  CExtractionTurns turns_;
  std::mutex mutex_;
  // Each waiter is woken only by what it waits for: the writer in Take by
  // a page laid out, a worker gone or a turn ended (writerWakes_); idle
  // workers by room in the window, the last page started or the stop
  // (roomWakes_); a worker whose page waits by that page taken or the
  // stop (its lane's `taken`).
  std::condition_variable writerWakes_;
  std::condition_variable roomWakes_;
  std::vector<Slot> slots_;
  std::vector<std::unique_ptr<Lane>> lanes_;
  size_t next_ = 0;
  size_t taken_ = 0;
  // Workers alive, and of them those opening their lane or waiting for a
  // page to lay out.
  size_t workers_ = 0;
  size_t opening_ = 0;
  size_t idle_ = 0;
  // Workers started (also those whose lane did not open) and the most
  // the pool starts.
  size_t started_ = 0;
  size_t maxWorkers_ = 0;
  LaneMaker makeLane_;
  // When each position's layout began, and the seconds it took (set once
  // its slot is done).
  std::vector<std::chrono::steady_clock::time_point> began_;
  std::vector<double> took_;
  bool stop_ = false;
  // stop_ for the waits on a lane's hand-back, which do not take mutex_.
  std::atomic<bool> stopping_{false};
  bool cannotStart_ = false;
  // Set while the writer waits for a slow page (see above).
  bool writerWaitsForSlowPage_ = false;
  // Set when an extraction turn ended, for a waiting Take to look whether
  // a worker should start.
  std::atomic<bool> recheck_{false};
  std::vector<sysbase::CPooledThread> threads_;
};

// The thread count of conversions: VANTREL_THREADS when it is a whole
// number from 1 to 256, else the machine's cores (at least 1).
size_t ConversionThreadCount();
