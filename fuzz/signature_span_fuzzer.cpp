// Fuzzes the search for a signature dictionary's ByteRange and Contents
// values in an object's bytes: a span that is found lies inside the input
// and starts after a whole key; nothing may crash or hang.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS signature_span_fuzzer)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hostapi/base/dict_value_span.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view object(reinterpret_cast<const char*>(data), size);
  for (std::string_view key : {std::string_view("ByteRange"), std::string_view("Contents")}) {
    size_t begin = 0;
    size_t end = 0;
    if (!FindDictValueSpan(object, key, &begin, &end)) continue;
    if (begin > end || end > size || begin < key.size() + 1 ||
        object.substr(begin - key.size() - 1, key.size() + 1) != std::string("/").append(key))
      std::abort();
  }
  return 0;
}
