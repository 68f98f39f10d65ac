#pragma once

// The object convention shared by every public object of the library and by
// every host object the library calls back. Header-only: hosts include it.

#include <cstdint>
#include <cstring>

// A 16-byte interface id in the usual little-endian layout: a 32-bit group,
// two 16-bit groups, then eight bytes in order.
struct PdfInterfaceId {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];

  friend bool operator==(const PdfInterfaceId& a, const PdfInterfaceId& b) {
    return std::memcmp(&a, &b, sizeof(PdfInterfaceId)) == 0;
  }
};
static_assert(sizeof(PdfInterfaceId) == 16, "interface ids are 16 bytes");

// The base of every public interface. Slots, in table order:
//   0 destructor, 1 deleting destructor (both from the virtual destructor),
//   2 QueryInterface, 3 AddRef, 4 Release.
// Implementations store a 64-bit atomic reference count right after the
// table pointer (after the last table pointer when a class implements more
// than one interface); a new object starts at 1.
class IPdfUnknown {
 public:
  virtual ~IPdfUnknown() = default;  // slots 0, 1
  // Slot 2. True when the object answers `id`; then, when `out` is not null,
  // writes what the id stands for. False leaves `*out` untouched.
  virtual bool QueryInterface(const PdfInterfaceId& id, void** out) = 0;
  // Slot 3. Adds a reference; returns the new count.
  virtual int64_t AddRef() = 0;
  // Slot 4. Drops a reference; returns the new count; at 0 the object
  // destroys itself.
  virtual int64_t Release() = 0;
};
