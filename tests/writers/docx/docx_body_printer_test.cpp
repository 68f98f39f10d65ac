// The body printer runs each print handed to it on its own thread, one at
// a time, kept from print to print; a wait returns once the print has run
// and let go of what it held, and the printer's end waits for the print in
// hand. What is handed over to go afterwards goes on the printer's
// thread once the print has run.
#include "writers/docx/docx_body_printer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

TEST(DocxBodyPrinter, PrintsRunOneAtATimeOnOneThreadKeptBetweenThem) {
  CDocxBodyPrinter printer;
  printer.Wait();  // none started: at once
  std::vector<std::thread::id> ran;
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) {
    auto held = std::make_shared<int>(i);
    std::weak_ptr<int> watch = held;
    ASSERT_TRUE(printer.Start([&ran, &order, i, held = std::move(held)] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ran.push_back(std::this_thread::get_id());
      order.push_back(*held + i);
    }));
    printer.Wait();
    ASSERT_EQ(order.size(), static_cast<size_t>(i + 1));
    EXPECT_TRUE(watch.expired()) << "what the print held goes before the wait returns";
  }
  EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 6, 8}));
  for (const std::thread::id& id : ran) {
    EXPECT_EQ(id, ran.front());
    EXPECT_NE(id, std::this_thread::get_id());
  }
}

TEST(DocxBodyPrinter, ItsEndWaitsForThePrintInHand) {
  std::atomic<bool> done{false};
  {
    CDocxBodyPrinter printer;
    ASSERT_TRUE(printer.Start([&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done = true;
    }));
  }
  EXPECT_TRUE(done.load());
}

// Records, when it goes, on which thread and whether the print had run.
struct CGoneWatch {
  std::atomic<bool>* printed;
  std::thread::id* goneOn;
  bool* printedFirst;
  ~CGoneWatch() {
    *goneOn = std::this_thread::get_id();
    *printedFirst = printed->load();
  }
};

TEST(DocxBodyPrinter, WhatGoesAfterwardsGoesOnItsThreadOnceThePrintHasRun) {
  std::atomic<bool> printed{false};
  std::thread::id printedOn;
  std::thread::id goneOn;
  bool printedFirst = false;
  {
    CDocxBodyPrinter printer;
    std::vector<std::shared_ptr<const void>> afterwards;
    afterwards.push_back(std::make_shared<CGoneWatch>(&printed, &goneOn, &printedFirst));
    ASSERT_TRUE(printer.Start(
        [&] {
          printedOn = std::this_thread::get_id();
          printed = true;
        },
        &afterwards));
    EXPECT_TRUE(afterwards.empty()) << "taken when the print starts";
    printer.Wait();
    EXPECT_TRUE(printed.load());
  }
  EXPECT_TRUE(printedFirst);
  EXPECT_EQ(goneOn, printedOn);
  EXPECT_NE(goneOn, std::this_thread::get_id());
}

}  // namespace
