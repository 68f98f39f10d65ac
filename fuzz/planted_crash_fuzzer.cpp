// The fuzz run's self-check: an input that starts with "planted crash" makes
// it read one byte past a heap copy of the input, which AddressSanitizer
// reports. planted_crash_test.sh plants such an input among the seeds and
// expects the run to fail on it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr char kMarker[] = "planted crash";
  constexpr size_t kMarkerLength = sizeof kMarker - 1;
  if (size < kMarkerLength || std::memcmp(data, kMarker, kMarkerLength) != 0) return 0;
  std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
  std::memcpy(copy.get(), data, size);
  volatile uint8_t past = copy[size];
  (void)past;
  return 0;
}
