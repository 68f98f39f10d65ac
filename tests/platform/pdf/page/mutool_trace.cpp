#include "tests/platform/pdf/page/mutool_trace.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace pagetest {

namespace {

// Decodes the five XML entities.
std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    size_t end = text.find(';', i);
    if (end == std::string::npos) {
      out += text[i];
      continue;
    }
    const std::string entity = text.substr(i + 1, end - i - 1);
    out += entity == "lt" ? "<" : entity == "gt" ? ">" : entity == "amp" ? "&" : entity == "quot" ? "\"" : "'";
    i = end;
  }
  return out;
}

// One element tag: its name, attributes, and whether it opens, closes or
// is empty.
struct Tag {
  std::string name;
  std::map<std::string, std::string> attributes;
  bool closing = false;
  bool empty = false;
};

bool ReadTag(const std::string& line, Tag* tag) {
  size_t start = line.find('<');
  if (start == std::string::npos) return false;
  size_t end = line.rfind('>');
  if (end == std::string::npos || end <= start) return false;
  std::string body = line.substr(start + 1, end - start - 1);
  if (!body.empty() && body[0] == '/') {
    tag->closing = true;
    body.erase(0, 1);
  }
  if (!body.empty() && body.back() == '/') {
    tag->empty = true;
    body.pop_back();
  }
  size_t i = 0;
  while (i < body.size() && body[i] != ' ') ++i;
  tag->name = body.substr(0, i);
  while (i < body.size()) {
    while (i < body.size() && body[i] == ' ') ++i;
    size_t eq = body.find('=', i);
    if (eq == std::string::npos) break;
    std::string key = body.substr(i, eq - i);
    size_t open = body.find('"', eq);
    size_t close = open == std::string::npos ? std::string::npos : body.find('"', open + 1);
    if (close == std::string::npos) break;
    tag->attributes[key] = Unescape(body.substr(open + 1, close - open - 1));
    i = close + 1;
  }
  return true;
}

float Number(const std::map<std::string, std::string>& attributes, const std::string& key) {
  auto it = attributes.find(key);
  return it == attributes.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

}  // namespace

std::string TraceCall::Get(const std::string& key) const {
  auto it = attributes.find(key);
  return it == attributes.end() ? std::string() : it->second;
}

std::vector<float> TraceCall::Numbers(const std::string& key) const {
  std::vector<float> numbers;
  std::istringstream in(Get(key));
  float value;
  while (in >> value) numbers.push_back(value);
  return numbers;
}

CPdfiumMatrix TraceCall::Transform() const {
  std::vector<float> m = Numbers("transform");
  if (m.size() < 6) return CPdfiumMatrix();
  return CPdfiumMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
}

CPdfiumRect TraceCall::DeviceBox() const {
  const CPdfiumMatrix m = Transform();
  bool first = true;
  CPdfiumRect box;
  for (const Command& command : commands) {
    for (const CPdfiumPoint& p : command.points) {
      const CPdfiumPoint d = m.Transform(p);
      if (first) {
        box = CPdfiumRect::FromLRBT(d.x, d.x, d.y, d.y);
        first = false;
      } else {
        box.left = std::min(box.left, d.x);
        box.right = std::max(box.right, d.x);
        box.bottom = std::min(box.bottom, d.y);
        box.top = std::max(box.top, d.y);
      }
    }
  }
  return box;
}

std::vector<TracePage> ParseMutoolTrace(const std::string& xml) {
  std::vector<TracePage> pages;
  std::istringstream lines(xml);
  std::string line;
  TraceCall* open = nullptr;
  while (std::getline(lines, line)) {
    Tag tag;
    if (!ReadTag(line, &tag)) continue;
    if (tag.name == "page" && !tag.closing) {
      pages.emplace_back();
      open = nullptr;
      continue;
    }
    if (pages.empty() || tag.name == "document" || tag.name == "page") continue;
    if (tag.closing) {
      if (open && tag.name == open->name) open = nullptr;
      continue;
    }
    if (open && (tag.name == "moveto" || tag.name == "lineto" || tag.name == "curveto" || tag.name == "closepath")) {
      TraceCall::Command command{tag.name, {}};
      if (tag.name == "curveto") {
        for (const char* n : {"1", "2", "3"}) {
          command.points.emplace_back(Number(tag.attributes, std::string("x") + n),
                                      Number(tag.attributes, std::string("y") + n));
        }
      } else if (tag.name != "closepath") {
        command.points.emplace_back(Number(tag.attributes, "x"), Number(tag.attributes, "y"));
      }
      open->commands.push_back(std::move(command));
      continue;
    }
    if (open && tag.name == "g") {
      // A g without glyph carries the further characters of a ligature.
      if (tag.attributes.count("glyph")) {
        open->glyphs.push_back({Number(tag.attributes, "x"), Number(tag.attributes, "y")});
      }
      continue;
    }
    if (tag.name == "span" || tag.name == "g") continue;
    TraceCall call;
    call.name = tag.name;
    call.attributes = std::move(tag.attributes);
    pages.back().calls.push_back(std::move(call));
    open = tag.empty ? nullptr : &pages.back().calls.back();
  }
  return pages;
}

}  // namespace pagetest
