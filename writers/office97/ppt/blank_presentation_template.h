#pragma once

// The blank PowerPoint 97 presentation every .ppt output starts from,
// embedded from writers/office97/ppt/templates/blank.ppt.

#include <cstddef>
#include <cstdint>

namespace ppt97 {

extern const uint8_t kBlankPresentationTemplate[];
extern const size_t kBlankPresentationTemplateSize;

}  // namespace ppt97
