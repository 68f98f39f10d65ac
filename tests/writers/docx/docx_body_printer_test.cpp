// The body printer runs each print handed to it on its own thread, one at
// a time, kept from print to print; a wait returns once the print has run
// and let go of what it held, and the printer's end waits for the print in
// hand.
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

}  // namespace
