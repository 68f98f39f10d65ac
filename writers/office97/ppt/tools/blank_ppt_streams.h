#pragma once

// The streams of the blank PowerPoint 97 presentation, built from the
// PowerPoint records' initialisers and the values [MS-PPT] gives a blank
// one-slide presentation: stream path and bytes, in the order they are
// added to the compound file.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ppt97_tools {

std::vector<std::pair<std::string, std::vector<uint8_t>>> BlankPptStreams();

}  // namespace ppt97_tools
