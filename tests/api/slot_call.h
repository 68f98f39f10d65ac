#pragma once

// Calls an operation of a COM-style object by its position in the interface
// table, as a host does, so that tests pin the slot order.

namespace vantrel::testing {

template <class Result, class... Args>
Result CallSlot(void* object, int slot, Args... args) {
  using Function = Result (*)(void*, Args...);
  void** table = *static_cast<void***>(object);
  return reinterpret_cast<Function>(table[slot])(object, args...);
}

}  // namespace vantrel::testing
