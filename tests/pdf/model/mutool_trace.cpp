#include "tests/pdf/model/mutool_trace.h"

#include <cstdlib>
#include <sstream>

#include "tests/support/oracle.h"

namespace model_test {

namespace {

// The value of attribute `name` in an XML start tag line; empty when absent.
std::string Attribute(const std::string& line, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const size_t at = line.find(key);
  if (at == std::string::npos) return {};
  const size_t start = at + key.size();
  const size_t end = line.find('"', start);
  return end == std::string::npos ? std::string() : line.substr(start, end - start);
}

// Decodes the entities mutool writes and the UTF-8 of one attribute value.
std::u32string DecodeText(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      bytes += text[i];
      continue;
    }
    const size_t end = text.find(';', i);
    if (end == std::string::npos) break;
    const std::string entity = text.substr(i + 1, end - i - 1);
    i = end;
    uint32_t code = 0;
    if (entity == "amp") code = '&';
    else if (entity == "lt") code = '<';
    else if (entity == "gt") code = '>';
    else if (entity == "quot") code = '"';
    else if (entity == "apos") code = '\'';
    else if (!entity.empty() && entity[0] == '#') {
      code = entity.size() > 1 && entity[1] == 'x' ? std::strtoul(entity.c_str() + 2, nullptr, 16)
                                                   : std::strtoul(entity.c_str() + 1, nullptr, 10);
    }
    // Re-encode as UTF-8 so that one decoder below handles everything.
    if (code < 0x80) {
      bytes += static_cast<char>(code);
    } else if (code < 0x800) {
      bytes += static_cast<char>(0xC0 | (code >> 6));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes += static_cast<char>(0xE0 | (code >> 12));
      bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (code >> 18));
      bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  std::u32string out;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < bytes.size(); ++k) code = code << 6 | (bytes[i + k] & 0x3F);
    out += code;
    i += 1 + extra;
  }
  return out;
}

}  // namespace

std::vector<TracedGlyph> MutoolTraceGlyphs(const std::string& path, int page) {
  std::vector<TracedGlyph> glyphs;
  const auto result = vantrel::testing::RunTool({"mutool", "trace", path, std::to_string(page)});
  std::istringstream lines(result.output);
  std::string line;
  bool vertical = false;
  int run = 0;
  std::string font;
  // The element's transform (CTM, then the device's flip of the page).
  double t[6] = {1, 0, 0, 1, 0, 0};
  // The media box's left and top edges, which the flip maps to 0.
  double left = 0, top = 0;
  while (std::getline(lines, line)) {
    if (line.find("<page ") != std::string::npos) {
      std::istringstream box(Attribute(line, "mediabox"));
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      box >> x0 >> y0 >> x1 >> y1;
      left = x0;
      top = y1;
      continue;
    }
    if (line.find("_text ") != std::string::npos && line.find("transform=") != std::string::npos) {
      std::istringstream transform(Attribute(line, "transform"));
      for (double& v : t) transform >> v;
      continue;
    }
    if (line.find("<span ") != std::string::npos) {
      vertical = Attribute(line, "wmode") == "1";
      font = Attribute(line, "font");
      ++run;
      continue;
    }
    if (line.find("<g ") == std::string::npos) continue;
    TracedGlyph glyph;
    glyph.unicode = DecodeText(Attribute(line, "unicode"));
    // mutool writes U+FFFD, or the code itself as a control character,
    // for a code without known text.
    if (glyph.unicode.size() == 1 && (glyph.unicode[0] == 0xFFFD || glyph.unicode[0] < 0x20 ||
                                      (glyph.unicode[0] >= 0x7F && glyph.unicode[0] <= 0x9F))) {
      glyph.unicode.clear();
    }
    const double x = std::atof(Attribute(line, "x").c_str());
    const double y = std::atof(Attribute(line, "y").c_str());
    glyph.x = t[0] * x + t[2] * y + t[4] + left;
    glyph.y = top - (t[1] * x + t[3] * y + t[5]);
    glyph.vertical = vertical;
    glyph.run = run;
    glyph.font = font;
    // A glyph of several characters (a ligature) continues as entries
    // without glyph at the same point.
    if (Attribute(line, "glyph").empty() && !glyphs.empty() && glyphs.back().x == glyph.x &&
        glyphs.back().y == glyph.y && glyphs.back().run == run) {
      glyphs.back().unicode += glyph.unicode;
      continue;
    }
    glyphs.push_back(glyph);
  }
  return glyphs;
}

}  // namespace model_test
