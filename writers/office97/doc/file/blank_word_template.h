#pragma once

// The blank Word 97 document every .doc output starts from, embedded from
// writers/office97/doc/templates/blank.doc: 24,064 bytes of a compound
// file.

#include <cstddef>
#include <cstdint>

namespace doc97 {

extern const uint8_t kBlankWordTemplate[];
extern const size_t kBlankWordTemplateSize;

}  // namespace doc97
