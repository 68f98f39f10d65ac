#include "tests/platform/pdf/font/font_test_support.h"

#include <fstream>
#include <sstream>

namespace fonttest {

namespace {

// The hex digits of a "<...>" field as a value and its byte count.
bool ParseHexField(const std::string& field, uint32_t* value, std::vector<uint16_t>* units = nullptr) {
  if (field.size() < 3 || field.front() != '<' || field.back() != '>') return false;
  std::string digits = field.substr(1, field.size() - 2);
  if (units) {
    units->clear();
    for (size_t i = 0; i + 4 <= digits.size(); i += 4) {
      units->push_back(static_cast<uint16_t>(std::stoul(digits.substr(i, 4), nullptr, 16)));
    }
  }
  if (digits.size() > 8) return units != nullptr;
  *value = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
  return true;
}

}  // namespace

std::string CMapFolder() { return "/usr/share/poppler/cMap"; }

CMapFileText ReadCMapFile(const std::string& collection, const std::string& name) {
  CMapFileText text;
  std::ifstream in(CMapFolder() + "/Adobe-" + collection + "/" + name);
  std::string line;
  std::string block;
  std::string previous;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    if (fields.empty() || fields[0][0] == '%') continue;
    if (fields.size() == 2 && fields[1] == "usecmap") text.useCMap = fields[0].substr(1);
    if (fields.size() >= 2 && fields[0] == "/WMode") text.wmode = std::stoi(fields[1]);
    if (fields.size() == 2 && fields[1].rfind("begin", 0) == 0) {
      block = fields[1];
      continue;
    }
    if (fields[0].rfind("end", 0) == 0) {
      block.clear();
      continue;
    }
    FileRange range{};
    if (block == "begincidrange" || block == "beginnotdefrange") {
      if (fields.size() != 3 || !ParseHexField(fields[0], &range.low) || !ParseHexField(fields[1], &range.high)) continue;
      range.value = static_cast<uint32_t>(std::stoul(fields[2]));
      (block == "begincidrange" ? text.cids : text.notdefs).push_back(range);
    } else if (block == "begincidchar" || block == "beginnotdefchar") {
      if (fields.size() != 2 || !ParseHexField(fields[0], &range.low)) continue;
      range.high = range.low;
      range.value = static_cast<uint32_t>(std::stoul(fields[1]));
      (block == "begincidchar" ? text.cids : text.notdefs).push_back(range);
    } else if (block == "beginbfchar" || block == "beginbfrange") {
      std::vector<uint16_t> units;
      size_t target = block == "beginbfchar" ? 1 : 2;
      if (fields.size() != target + 1 || !ParseHexField(fields[0], &range.low)) continue;
      if (target == 2 && !ParseHexField(fields[1], &range.high)) continue;
      if (target == 1) range.high = range.low;
      uint32_t ignored = 0;
      if (!ParseHexField(fields[target], &ignored, &units) || units.empty()) continue;
      text.bf.emplace_back(range, units);
    }
  }
  return text;
}

std::map<uint32_t, uint32_t> ExpectedCids(const std::string& collection, const std::string& name,
                                          const std::vector<uint32_t>& samples) {
  std::vector<FileRange> ranges;
  // The used CMap's definitions come first, so the file's own win.
  std::vector<std::string> chain;
  for (std::string current = name; !current.empty() && chain.size() < 4;) {
    chain.insert(chain.begin(), current);
    current = ReadCMapFile(collection, current).useCMap;
  }
  for (const std::string& link : chain) {
    CMapFileText text = ReadCMapFile(collection, link);
    ranges.insert(ranges.end(), text.cids.begin(), text.cids.end());
  }
  std::map<uint32_t, uint32_t> expected;
  std::map<uint32_t, bool> wanted;
  for (uint32_t code : samples) wanted[code] = true;
  for (const FileRange& range : ranges) {
    for (auto it = wanted.lower_bound(range.low); it != wanted.end() && it->first <= range.high; ++it) {
      expected[it->first] = range.value + (it->first - range.low);
    }
  }
  return expected;
}

std::u32string Utf16ToUtf32(const std::vector<uint16_t>& units) {
  std::u32string text;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size()) {
      text.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      text.push_back(unit);
    }
  }
  return text;
}

std::string ToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace fonttest
