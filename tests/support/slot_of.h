#pragma once

// The slot of a virtual member function, read from its member pointer
// (Itanium C++ ABI: 1 + the byte offset in the virtual table), and a table
// check of the slots an interface's header names: hosts and writers call
// these interfaces by slot.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace vantrel::testing {

// -1 for a member that is not virtual.
template <typename Member>
int SlotOf(Member member) {
  static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t words[2];
  std::memcpy(words, &member, sizeof words);
  if ((words[0] & 1) == 0) return -1;
  return static_cast<int>((words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
}

struct SlotCase {
  std::string name;
  int expected;
  int actual;
};

inline void ExpectSlots(const std::vector<SlotCase>& cases) {
  for (const SlotCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

}  // namespace vantrel::testing

#define SLOT(Interface, Operation, Slot) \
  ::vantrel::testing::SlotCase { #Interface "::" #Operation, Slot, ::vantrel::testing::SlotOf(&Interface::Operation) }
