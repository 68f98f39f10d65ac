#include "writers/hwpx_iterator/model/line_end_names.h"

#include <iterator>

namespace hwpx_iterator {
namespace {

constexpr const char* kLineCaps[] = {"ROUND", "FLAT"};
constexpr const char* kArrowStyles[] = {"NONE",          "ARROW",         "DENTED_ARROW",
                                        "HALLOWED_DIAMOND", "HALLOWED_CIRCLE", "HALLOWED_RECTANGLE",
                                        "SOLID_DIAMOND", "SOLID_CIRCLE",  "SOLID_RECTANGLE"};
constexpr const char* kArrowSizes[] = {"SMALL_SMALL",  "SMALL_NORMAL", "SMALL_LARGE",
                                       "NORMAL_SMALL", "NORMAL_NORMAL", "NORMAL_LARGE",
                                       "LARGE_SMALL",  "LARGE_NORMAL", "LARGE_LARGE"};

template <size_t N>
const char* Lookup(const char* const (&table)[N], uint32_t code) {
  return code < N ? table[code] : "";
}

}  // namespace

const char* GetLineCapName(uint32_t code) { return Lookup(kLineCaps, code); }
const char* GetArrowStyleName(uint32_t code) { return Lookup(kArrowStyles, code); }
const char* GetArrowSizeName(uint32_t code) { return Lookup(kArrowSizes, code); }

}  // namespace hwpx_iterator
