#pragma once

// Reads the XML that `mutool trace` prints: per page, the device calls in
// order (paths with their commands, text with its glyphs, images,
// shadings, clips and their pops), each with its attributes.

#include <map>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace pagetest {

struct TraceGlyph {
  float x = 0;
  float y = 0;
};

struct TraceCall {
  std::string name;  // fill_path, stroke_path, clip_path, pop_clip, fill_text, fill_image, ...
  std::map<std::string, std::string> attributes;
  // Path commands: moveto/lineto one point, curveto three; closepath none.
  struct Command {
    std::string name;
    std::vector<CPdfiumPoint> points;
  };
  std::vector<Command> commands;
  // Glyphs (the further characters of a ligature are left out).
  std::vector<TraceGlyph> glyphs;

  std::string Get(const std::string& key) const;
  // A number list attribute ("1 0 0 -1 0 841.8898"); empty when absent.
  std::vector<float> Numbers(const std::string& key) const;
  CPdfiumMatrix Transform() const;
  // The box of the path's points mapped through the transform.
  CPdfiumRect DeviceBox() const;
};

struct TracePage {
  std::vector<TraceCall> calls;
};

// The pages of a trace; empty when the text holds none.
std::vector<TracePage> ParseMutoolTrace(const std::string& xml);

}  // namespace pagetest
