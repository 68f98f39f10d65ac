// The running lines a Word conversion's layout lanes wait for before the
// writer prepares a page: a waiter gets its page's lines once the pass
// publishes them, and goes on without them when the conversion abandons
// the pass.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "convert/running_line_board.h"

namespace {

CRunningLine Line(const std::wstring& text) {
  CRunningLine line;
  line.text = text;
  return line;
}

TEST(RunningLineBoard, WaitersGetTheirPagesLinesOnlyOnceThePassPublishesThem) {
  CRunningLineBoard board;
  std::atomic<int> done{0};
  std::vector<std::vector<CRunningLine>> got(3, {Line(L"stale")});
  // One flag a waiter: no two threads write the same word.
  std::vector<int> answers(3, 0);
  std::vector<std::thread> lanes;
  for (int page = 1; page <= 3; ++page) {
    lanes.emplace_back([&, page] {
      answers[page - 1] = board.WaitFor(page, &got[page - 1]) ? 1 : 0;
      ++done;
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(done.load(), 0) << "nobody goes on before the pass ends";
  board.Publish({{1, {Line(L"Chapter 1")}}, {3, {Line(L"3"), Line(L"Manual")}}});
  for (std::thread& lane : lanes) lane.join();
  EXPECT_EQ(answers, (std::vector<int>{1, 1, 1}));
  ASSERT_EQ(got[0].size(), 1u);
  EXPECT_EQ(got[0][0].text, L"Chapter 1");
  EXPECT_TRUE(got[1].empty()) << "a page without lines gets none, not what it held";
  ASSERT_EQ(got[2].size(), 2u);
  EXPECT_EQ(got[2][1].text, L"Manual");
  // Later calls change nothing.
  board.Publish({});
  board.Abandon();
  std::vector<CRunningLine> again;
  EXPECT_TRUE(board.WaitFor(3, &again));
  EXPECT_EQ(again.size(), 2u);
}

TEST(RunningLineBoard, AnAbandonedPassReleasesItsWaitersWithoutLines) {
  CRunningLineBoard board;
  bool answer = true;
  std::thread lane([&] { answer = board.WaitFor(1, nullptr); });
  board.Abandon();
  lane.join();
  EXPECT_FALSE(answer);
  board.Publish({{1, {Line(L"late")}}});
  std::vector<CRunningLine> lines;
  EXPECT_FALSE(board.WaitFor(1, &lines)) << "lines published after abandoning do not count";
  EXPECT_TRUE(lines.empty());
}

}  // namespace
