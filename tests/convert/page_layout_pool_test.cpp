// The layout pool on scripted lanes: pages come out in conversion order, a
// lane holds at most one page until the writer has released it, the
// element order counter is handed on in conversion order, a lane whose
// pages stand alone lays out its next page before its last is taken but
// never holds more than two, lanes that do
// not open leave the pages to the caller, a page goes back to the thread
// that laid it out, lanes start only as far as their work pays (a pass's
// pages as far as there are pages, pages waiting for a slower page before
// them as if the writer took them), a pass's pages that stand alone hold
// up no lane, and a pool dropped early stops.

#include "convert/page_layout_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "api/pdf_ref_counted.h"

namespace {

struct Shared {
  std::atomic<int> live{0};
  std::atomic<int> lanes{0};
  std::mutex mutex;
  // Pages of each lane laid out and not yet released.
  std::map<int, int> outstanding;
  bool overlap = false;
  // Pages released on another thread than the one that laid them out.
  int releasedElsewhere = 0;
  // Lanes started by the time a slow first page ended.
  std::atomic<int> lanesWhileFirstSlow{-1};
  // Pages laid out so far.
  std::atomic<int> laidOut{0};
  // Lanes closed so far (those that count them).
  std::atomic<int> lanesClosed{0};
};

// A page object that knows its page number and the first element number
// of its page, and counts itself out of its lane when released.
class FakePage final : public CPdfRefCounted<ILayoutPageObject> {
 public:
  FakePage(int32_t number, uint64_t firstOrder, Shared* shared, int lane)
      : number_(number), firstOrder_(firstOrder), shared_(shared), lane_(lane) {
    ++shared_->live;
  }
  uint32_t GetType() override { return 0; }
  uint32_t GetImageCount() override { return 0; }
  int32_t Number() const { return number_; }
  uint64_t FirstOrder() const { return firstOrder_; }

 private:
  ~FakePage() override {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    --shared_->outstanding[lane_];
    --shared_->live;
    if (std::this_thread::get_id() != made_) ++shared_->releasedElsewhere;
  }
  std::thread::id made_ = std::this_thread::get_id();
  int32_t number_;
  uint64_t firstOrder_;
  Shared* shared_;
  int lane_;
};

// A lane that numbers `pageNumber % 3 + 1` elements per page in its
// extraction turn, sleeping a little so that lanes interleave.
class ScriptedLane final : public IPageLayoutLane {
 public:
  explicit ScriptedLane(Shared* shared) : shared_(shared), id_(shared->lanes++) {}
  ILayoutPageObject* LayOut(int32_t pageNumber, uint32_t position, CExtractionTurns& turns) override {
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      if (shared_->outstanding[id_] != 0) shared_->overlap = true;
      ++shared_->outstanding[id_];
    }
    std::this_thread::sleep_for(std::chrono::microseconds((pageNumber * 37) % 200));
    uint64_t counter = 0;
    if (!turns.Begin(position, &counter)) return nullptr;
    const uint64_t first = counter + 1;
    counter += static_cast<uint64_t>(pageNumber % 3 + 1);
    turns.End(position, counter);
    auto* page = new FakePage(pageNumber, first, shared_, id_);
    ++shared_->laidOut;
    return page;
  }

 private:
  Shared* shared_;
  int id_;
};

TEST(PageLayoutPoolTest, PagesComeInOrderNumberedAsInOneRun) {
  for (size_t threads : {1u, 2u, 5u, 16u}) {
    Shared shared;
    std::vector<int32_t> pages = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9};
    {
      CPageLayoutPool pool(pages, threads, [&] { return std::make_unique<ScriptedLane>(&shared); });
      uint64_t expectedOrder = 1;
      for (int32_t number : pages) {
        CPooledPage taken = pool.Take(number);
        ASSERT_TRUE(taken.available) << threads;
        ASSERT_TRUE(taken.page);
        auto* page = static_cast<FakePage*>(taken.page.Get());
        EXPECT_EQ(page->Number(), number);
        EXPECT_EQ(page->FirstOrder(), expectedOrder) << "page " << number << " on " << threads;
        expectedOrder += static_cast<uint64_t>(number % 3 + 1);
      }
      EXPECT_FALSE(pool.Take(1).available);
    }
    EXPECT_FALSE(shared.overlap) << threads;
    EXPECT_EQ(shared.live.load(), 0);
    EXPECT_LE(shared.lanes.load(), static_cast<int>(threads));
    // The writer hands every page back: its lane's thread releases it.
    EXPECT_EQ(shared.releasedElsewhere, 0) << threads;
  }
}

// A lane whose pages stand alone, except every `attachedEvery`-th page
// (0: none), on two contexts of its own: it may lay out a page while its
// last is still out, never while two are.
class AloneLane final : public IPageLayoutLane {
 public:
  AloneLane(Shared* shared, int attachedEvery) : shared_(shared), id_(shared->lanes++), attachedEvery_(attachedEvery) {}
  ~AloneLane() override { ++shared_->lanesClosed; }
  ILayoutPageObject* LayOut(int32_t pageNumber, uint32_t position, CExtractionTurns& turns) override {
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      if (shared_->outstanding[id_] >= 2) shared_->overlap = true;
      ++shared_->outstanding[id_];
    }
    std::this_thread::sleep_for(std::chrono::microseconds((pageNumber * 53) % 300));
    uint64_t counter = 0;
    if (!turns.Begin(position, &counter)) return nullptr;
    const uint64_t first = counter + 1;
    counter += static_cast<uint64_t>(pageNumber % 4 + 1);
    turns.End(position, counter);
    alone_ = attachedEvery_ == 0 || (position + 1) % static_cast<uint32_t>(attachedEvery_) != 0;
    auto* page = new FakePage(pageNumber, first, shared_, id_);
    ++shared_->laidOut;
    return page;
  }
  bool LastPageStandsAlone() const override { return alone_; }

 private:
  Shared* shared_;
  int id_;
  int attachedEvery_;
  bool alone_ = false;
};

TEST(PageLayoutPoolTest, PagesThatStandAloneComeInOrderWithAtMostTwoPerLaneOut) {
  for (int attachedEvery : {0, 3}) {
    for (size_t threads : {1u, 3u, 8u}) {
      Shared shared;
      std::vector<int32_t> pages(37);
      for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int32_t>((i * 7) % 40 + 1);
      {
        CPageLayoutPool pool(pages, threads, [&] { return std::make_unique<AloneLane>(&shared, attachedEvery); });
        uint64_t expectedOrder = 1;
        for (int32_t number : pages) {
          CPooledPage taken = pool.Take(number);
          ASSERT_TRUE(taken.available) << threads;
          auto* page = static_cast<FakePage*>(taken.page.Get());
          EXPECT_EQ(page->Number(), number);
          EXPECT_EQ(page->FirstOrder(), expectedOrder) << "page " << number << " on " << threads;
          expectedOrder += static_cast<uint64_t>(number % 4 + 1);
          // The writer is slower than the lanes now and then.
          if (number % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(400));
        }
        EXPECT_FALSE(pool.Take(1).available);
      }
      EXPECT_FALSE(shared.overlap) << threads << " threads, attached every " << attachedEvery;
      EXPECT_EQ(shared.live.load(), 0);
      EXPECT_EQ(shared.releasedElsewhere, 0) << threads;
    }
  }
}

TEST(PageLayoutPoolTest, ALaneWhosePageStandsAloneGoesOnBeforeThePageIsTaken) {
  Shared shared;
  std::vector<int32_t> pages = {1, 2, 3, 4, 5};
  {
    CPageLayoutPool pool(pages, 1, [&] { return std::make_unique<AloneLane>(&shared, 0); });
    // Nothing is taken: the one lane lays out its second page on its other
    // context, and there it stops.
    for (int wait = 0; wait < 2000 && shared.laidOut.load() < 2; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(shared.laidOut.load(), 2);
    for (int32_t number : pages) {
      CPooledPage taken = pool.Take(number);
      ASSERT_TRUE(taken.available);
      EXPECT_EQ(static_cast<FakePage*>(taken.page.Get())->Number(), number);
    }
  }
  EXPECT_FALSE(shared.overlap);
  EXPECT_EQ(shared.live.load(), 0);
}

// Pages that stand alone hold nothing of their lane: a lane out of pages
// closes while the writer still holds its last page. A last page that does
// not stand alone keeps its lane until the writer releases it.
TEST(PageLayoutPoolTest, ALaneOutOfPagesClosesWhileItsLastPageThatStandsAloneIsOut) {
  for (int attachedEvery : {0, 3}) {
    Shared shared;
    {
      const std::vector<int32_t> pages = {1, 2, 3};
      CPageLayoutPool pool(pages, 1, [&] { return std::make_unique<AloneLane>(&shared, attachedEvery); });
      ASSERT_TRUE(pool.Take(1).available);
      ASSERT_TRUE(pool.Take(2).available);
      CPooledPage last = pool.Take(3);
      ASSERT_TRUE(last.available);
      // Up to two seconds for the lane to close, a moment for one that must not.
      const int waits = attachedEvery == 0 ? 2000 : 30;
      for (int wait = 0; wait < waits && shared.lanesClosed.load() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (attachedEvery == 0) {
        EXPECT_EQ(shared.lanesClosed.load(), 1) << "the lane waits for a page that needs nothing of it";
      } else {
        EXPECT_EQ(shared.lanesClosed.load(), 0) << "the lane went while its last page still points into it";
      }
    }
    EXPECT_EQ(shared.lanesClosed.load(), 1) << attachedEvery;
    EXPECT_EQ(shared.live.load(), 0) << attachedEvery;
    EXPECT_EQ(shared.releasedElsewhere, 0) << attachedEvery;
  }
}

TEST(PageLayoutPoolTest, APoolDroppedWithPagesThatStandAloneOutReleasesThem) {
  Shared shared;
  {
    std::vector<int32_t> pages(30);
    for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int32_t>(i + 1);
    CPageLayoutPool pool(pages, 4, [&] { return std::make_unique<AloneLane>(&shared, 0); });
    {
      CPooledPage first = pool.Take(1);
      ASSERT_TRUE(first.available);
    }
    // The lanes fill both their contexts and wait for pages the writer
    // never takes; the stop must wake them and every page must go.
    while (shared.laidOut.load() < 6) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(shared.live.load(), 0);
}

// A lane whose pages take `outside` of work besides their extraction
// turn and hold the turn for `inside`.
class TimedLane final : public IPageLayoutLane {
 public:
  TimedLane(Shared* shared, std::chrono::microseconds outside, std::chrono::microseconds inside)
      : shared_(shared), outside_(outside), inside_(inside) {
    ++shared_->lanes;
  }
  ILayoutPageObject* LayOut(int32_t pageNumber, uint32_t position, CExtractionTurns& turns) override {
    std::this_thread::sleep_for(outside_);
    uint64_t counter = 0;
    if (!turns.Begin(position, &counter)) return nullptr;
    std::this_thread::sleep_for(inside_);
    turns.End(position, counter + 1);
    return new FakePage(pageNumber, counter + 1, shared_, 0);
  }

 private:
  Shared* shared_;
  std::chrono::microseconds outside_;
  std::chrono::microseconds inside_;
};

TEST(PageLayoutPoolTest, LanesStartAsFarAsTheirWorkPays) {
  // Pages whose work is all in their extraction turn gain nothing from
  // more lanes than the first few; pages whose work is all outside it
  // start lanes up to the thread count. The writer takes each page at once.
  // On a loaded machine a lane held up past its turn is a slow page, which
  // may start a lane or two more: the turn-bound case allows those.
  struct Case {
    const char* name;
    std::chrono::microseconds outside;
    std::chrono::microseconds inside;
    int fewest;
    int most;
  };
  const int first = static_cast<int>(CPageLayoutPool::kFirstWorkers);
  const Case cases[] = {
      {"turn-bound", std::chrono::microseconds(0), std::chrono::microseconds(2000), 1, first + 2},
      {"work-bound", std::chrono::microseconds(4000), std::chrono::microseconds(0), first + 1, 8},
  };
  for (const Case& c : cases) {
    Shared shared;
    std::vector<int32_t> pages(48);
    for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int32_t>(i + 1);
    {
      CPageLayoutPool pool(pages, 8, [&] { return std::make_unique<TimedLane>(&shared, c.outside, c.inside); });
      uint64_t expectedOrder = 1;
      for (int32_t number : pages) {
        CPooledPage taken = pool.Take(number);
        ASSERT_TRUE(taken.available) << c.name;
        EXPECT_EQ(static_cast<FakePage*>(taken.page.Get())->FirstOrder(), expectedOrder++) << c.name;
      }
    }
    EXPECT_GE(shared.lanes.load(), c.fewest) << c.name;
    EXPECT_LE(shared.lanes.load(), c.most) << c.name;
    EXPECT_EQ(shared.live.load(), 0);
  }
}

TEST(PageLayoutPoolTest, TheFirstLanesAndAPasssLanesOpenSideBySide) {
  // Each lane takes a while to open. The first few open at once, as do all
  // the lanes a pass's pages call for, and all those of a conversion whose
  // pages take no extraction turn; later lanes of a conversion's own pages
  // that take turns open one at a time, each once the lanes before it lay
  // out.
  struct Case {
    const char* name;
    size_t pass;
    int most;
    bool turns;
  };
  const int first = static_cast<int>(CPageLayoutPool::kFirstWorkers);
  const Case cases[] = {{"own pages", 0, first, true}, {"pass", 48, 8, true}, {"no turns", 0, 8, false}};
  for (const Case& c : cases) {
    Shared shared;
    std::atomic<int> opening{0};
    std::atomic<int> mostOpening{0};
    std::vector<int32_t> pages(c.pass + 48);
    for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int32_t>(i % 48 + 1);
    {
      CPageLayoutPool pool(
          pages, 8,
          [&]() -> std::unique_ptr<IPageLayoutLane> {
            const int now = ++opening;
            for (int most = mostOpening.load(); now > most && !mostOpening.compare_exchange_weak(most, now);) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            --opening;
            return std::make_unique<TimedLane>(&shared, std::chrono::microseconds(2000), std::chrono::microseconds(0));
          },
          c.pass, c.turns);
      for (int32_t number : pages) ASSERT_TRUE(pool.Take(number).available) << c.name;
    }
    EXPECT_EQ(mostOpening.load(), c.most) << c.name;
    EXPECT_EQ(shared.live.load(), 0);
  }
}

// A lane whose first page takes `slow`; the pass's pages number no
// element, the others one in their turn.
class SlowFirstPageLane final : public IPageLayoutLane {
 public:
  SlowFirstPageLane(Shared* shared, std::chrono::milliseconds slow, size_t passPositions)
      : shared_(shared), slow_(slow), passPositions_(passPositions) {
    ++shared_->lanes;
  }
  ILayoutPageObject* LayOut(int32_t pageNumber, uint32_t position, CExtractionTurns& turns) override {
    if (position == 0) {
      std::this_thread::sleep_for(slow_);
      shared_->lanesWhileFirstSlow = shared_->lanes.load();
    }
    if (position < passPositions_) return new FakePage(pageNumber, 0, shared_, 0);
    uint64_t counter = 0;
    if (!turns.Begin(position, &counter)) return nullptr;
    turns.End(position, counter + 1);
    return new FakePage(pageNumber, counter + 1, shared_, 0);
  }

 private:
  Shared* shared_;
  std::chrono::milliseconds slow_;
  size_t passPositions_;
};

TEST(PageLayoutPoolTest, APassStartsLanesUpToTheThreadCountWhileItsFirstPageIsSlow) {
  // The pages after a slow first one wait for it in their turns: a
  // conversion's own pages start no lane beyond the first few until the
  // turns are measured, a pass's pages (taken at once, without turns) start
  // one lane for every page up to the thread count.
  for (size_t pass : {size_t{0}, size_t{24}}) {
    Shared shared;
    std::vector<int32_t> pages(48);
    for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int32_t>(i % 24 + 1);
    CPageLayoutPool pool(
        pages, 8, [&] { return std::make_unique<SlowFirstPageLane>(&shared, std::chrono::milliseconds(300), pass); },
        pass);
    CPooledPage first = pool.Take(1);
    ASSERT_TRUE(first.available);
    // Counted as the slow page ends: once it is measured, later pages may
    // start more lanes before this thread looks. A lane that has taken its
    // page but not yet reached its turn counts as working, so on a loaded
    // machine one or two more than the first few may start in that moment;
    // never all of them.
    if (pass == 0) {
      EXPECT_LT(shared.lanesWhileFirstSlow.load(), 8);
    } else {
      EXPECT_EQ(shared.lanesWhileFirstSlow.load(), 8);
    }
    first = CPooledPage();
    // The first page of a run without a pass took number 1.
    uint64_t expectedOrder = pass == 0 ? 2 : 1;
    for (size_t i = 1; i < pages.size(); ++i) {
      CPooledPage taken = pool.Take(pages[i]);
      ASSERT_TRUE(taken.available);
      if (i >= pass) {
        EXPECT_EQ(static_cast<FakePage*>(taken.page.Get())->FirstOrder(), expectedOrder++) << i;
      }
    }
  }
}

// A lane whose pass pages stand alone, the first of them slow; the
// conversion's own pages number one element each in their turn.
class SlowPassLane final : public IPageLayoutLane {
 public:
  SlowPassLane(Shared* shared, size_t passPositions) : shared_(shared), passPositions_(passPositions) {
    ++shared_->lanes;
  }
  ILayoutPageObject* LayOut(int32_t pageNumber, uint32_t position, CExtractionTurns& turns) override {
    alone_ = position < passPositions_;
    if (position == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      shared_->lanesWhileFirstSlow = shared_->laidOut.load();
    }
    ++shared_->laidOut;
    if (alone_) return new FakePage(pageNumber, 0, shared_, 0);
    uint64_t counter = 0;
    if (!turns.Begin(position, &counter)) return nullptr;
    turns.End(position, counter + 1);
    return new FakePage(pageNumber, counter + 1, shared_, 0);
  }
  bool LastPageStandsAlone() const override { return alone_; }

 private:
  Shared* shared_;
  size_t passPositions_;
  bool alone_ = false;
};

TEST(PageLayoutPoolTest, APassesPagesThatStandAloneHoldUpNoLaneWhileOneOfThemIsSlow) {
  // While the caller waits for the pass's slow first page, the other lane
  // lays out the rest of the pass and goes on to the conversion's own
  // pages, past two pages out and past the pages laid out ahead.
  Shared shared;
  const size_t pass = 24;
  std::vector<int32_t> pages(2 * pass);
  for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int32_t>(i % pass + 1);
  {
    CPageLayoutPool pool(pages, 2, [&] { return std::make_unique<SlowPassLane>(&shared, pass); }, pass);
    uint64_t expectedOrder = 1;
    for (size_t i = 0; i < pages.size(); ++i) {
      CPooledPage taken = pool.Take(pages[i]);
      ASSERT_TRUE(taken.available) << i;
      if (i == 0) {
        EXPECT_GE(shared.lanesWhileFirstSlow.load(), static_cast<int>(pass)) << "pages laid out meanwhile";
      }
      if (i >= pass) {
        EXPECT_EQ(static_cast<FakePage*>(taken.page.Get())->FirstOrder(), expectedOrder++) << i;
      }
    }
  }
  EXPECT_EQ(shared.live.load(), 0);
}

// A lane whose first page holds its extraction turn for `held` and then
// works `slow` more; every other page holds its turn for `turn` and then
// works `work`.
class SlowAfterTurnLane final : public IPageLayoutLane {
 public:
  SlowAfterTurnLane(Shared* shared, std::chrono::milliseconds held, std::chrono::milliseconds slow,
                    std::chrono::milliseconds turn, std::chrono::milliseconds work)
      : shared_(shared), held_(held), slow_(slow), turn_(turn), work_(work) {
    ++shared_->lanes;
  }
  ILayoutPageObject* LayOut(int32_t pageNumber, uint32_t position, CExtractionTurns& turns) override {
    uint64_t counter = 0;
    if (!turns.Begin(position, &counter)) return nullptr;
    std::this_thread::sleep_for(position == 0 ? held_ : turn_);
    turns.End(position, counter + 1);
    std::this_thread::sleep_for(position == 0 ? slow_ : work_);
    return new FakePage(pageNumber, counter + 1, shared_, 0);
  }

 private:
  Shared* shared_;
  std::chrono::milliseconds held_;
  std::chrono::milliseconds slow_;
  std::chrono::milliseconds turn_;
  std::chrono::milliseconds work_;
};

TEST(PageLayoutPoolTest, PagesDoneWhileTheWriterWaitsForASlowFirstPageStillStartLanes) {
  // The first page holds its turn, so the pages after it start only the
  // first few lanes, then works long after its turn: those pages are laid
  // out and wait for it, not for the writer, which waits too. The lanes
  // that pay start meanwhile, up to the thread count.
  Shared shared;
  std::vector<int32_t> pages(48);
  for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int32_t>(i + 1);
  // A lane takes a little while to open, as a document copy does. The
  // other pages hold their turns a twentieth of their work, so that eight
  // lanes pay once they are measured, however the machine delays a turn;
  // until their work is done, the measure of the first few says fewer.
  CPageLayoutPool pool(pages, 8, [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return std::make_unique<SlowAfterTurnLane>(&shared, std::chrono::milliseconds(50), std::chrono::milliseconds(400),
                                               std::chrono::milliseconds(1), std::chrono::milliseconds(20));
  });
  CPooledPage first = pool.Take(1);
  ASSERT_TRUE(first.available);
  EXPECT_EQ(shared.lanes.load(), 8);
  first = CPooledPage();
  for (size_t i = 1; i < pages.size(); ++i) {
    CPooledPage taken = pool.Take(pages[i]);
    ASSERT_TRUE(taken.available);
    EXPECT_EQ(static_cast<FakePage*>(taken.page.Get())->FirstOrder(), i + 1);
  }
}

TEST(PageLayoutPoolTest, AnotherPageThanTheNextIsNotHandedOut) {
  Shared shared;
  CPageLayoutPool pool({1, 2}, 2, [&] { return std::make_unique<ScriptedLane>(&shared); });
  EXPECT_FALSE(pool.Take(2).available);
  CPooledPage first = pool.Take(1);
  EXPECT_TRUE(first.available);
}

TEST(PageLayoutPoolTest, LanesThatDoNotOpenLeaveThePagesToTheCaller) {
  Shared shared;
  std::atomic<int> tries{0};
  {
    CPageLayoutPool none({1, 2, 3}, 3, [&]() -> std::unique_ptr<IPageLayoutLane> {
      ++tries;
      return nullptr;
    });
    EXPECT_FALSE(none.Take(1).available);
  }
  EXPECT_EQ(tries.load(), 3);
  // One lane of three opens: it lays out every page.
  std::atomic<int> opened{0};
  CPageLayoutPool some({1, 2, 3, 4}, 3, [&]() -> std::unique_ptr<IPageLayoutLane> {
    if (opened++ != 1) throw std::bad_alloc();
    return std::make_unique<ScriptedLane>(&shared);
  });
  for (int32_t number : {1, 2, 3, 4}) {
    CPooledPage taken = some.Take(number);
    ASSERT_TRUE(taken.available);
    EXPECT_EQ(static_cast<FakePage*>(taken.page.Get())->Number(), number);
  }
}

TEST(PageLayoutPoolTest, APoolDroppedEarlyStopsAndReleasesItsPages) {
  Shared shared;
  {
    std::vector<int32_t> pages(200);
    for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int32_t>(i + 1);
    CPageLayoutPool pool(pages, 8, [&] { return std::make_unique<ScriptedLane>(&shared); });
    CPooledPage taken = pool.Take(1);
    EXPECT_TRUE(taken.available);
  }
  EXPECT_EQ(shared.live.load(), 0);
}

TEST(PageLayoutPoolTest, APoolDroppedWhileItsLanesWaitForTheWriterStops) {
  Shared shared;
  {
    std::vector<int32_t> pages(20);
    for (size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int32_t>(i + 1);
    CPageLayoutPool pool(pages, 4, [&] { return std::make_unique<ScriptedLane>(&shared); });
    {
      CPooledPage first = pool.Take(1);
      ASSERT_TRUE(first.available);
    }
    // The writer takes no more: the lanes of the next pages lay them out
    // and wait for it, and the stop must wake them.
    while (shared.laidOut.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(shared.live.load(), 0);
}

TEST(PageLayoutPoolTest, ExtractionTurnsPassAFailedOrSkippedPage) {
  CExtractionTurns turns;
  uint64_t counter = 0;
  ASSERT_TRUE(turns.Begin(0, &counter));
  turns.End(0, 7);
  // Position 1 numbered nothing; position 2 starts where 0 left off.
  std::thread skipper([&] { turns.Skip(1); });
  ASSERT_TRUE(turns.Begin(2, &counter));
  EXPECT_EQ(counter, 7u);
  skipper.join();
  turns.End(2, 9);
  // A turn already passed is not taken again.
  EXPECT_FALSE(turns.Begin(1, &counter));
  turns.Stop();
  EXPECT_FALSE(turns.Begin(5, &counter));
}

TEST(PageLayoutPoolTest, APasssPositionsHaveNoTurnsAndNeverWait) {
  CExtractionTurns turns(3);
  uint64_t counter = 5;
  // Positions 0 to 2 have no turn: they neither wait for one another nor
  // hold up position 3, which starts the counter at 0.
  for (size_t position : {2u, 0u, 1u}) {
    EXPECT_FALSE(turns.Begin(position, &counter)) << position;
    turns.Skip(position);
  }
  EXPECT_EQ(counter, 5u);
  ASSERT_TRUE(turns.Begin(3, &counter));
  EXPECT_EQ(counter, 0u);
  turns.End(3, 4);
  EXPECT_EQ(turns.GetSpent().passed, 4u);
}

TEST(PageLayoutPoolTest, ThreadCountFromTheEnvironment) {
  struct Case {
    const char* value;
    size_t expected;  // 0: the machine's cores
  };
  const Case cases[] = {{"1", 1}, {"4", 4}, {"256", 256}, {"0", 0}, {"-3", 0}, {"257", 0}, {"2x", 0}, {"", 0}};
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  for (const Case& c : cases) {
    setenv("VANTREL_THREADS", c.value, 1);
    EXPECT_EQ(ConversionThreadCount(), c.expected ? c.expected : cores) << "'" << c.value << "'";
  }
  unsetenv("VANTREL_THREADS");
  EXPECT_EQ(ConversionThreadCount(), cores);
}

}  // namespace
