/*
 * Runs pdftotext on one page and turns its markup into words with decoded text. ReadToolWords cuts
 * the output first into lines and then into words, passes each text through Unescape and then
 * DecodeUtf8, and flips each box with the page height read beforehand.
 */
#pragma once

// The words `pdftotext -bbox-layout` prints for one page, with their boxes
// in PDF's upward page coordinates, each with the index of its line.

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "tests/textedit/layout/page_text_fixture.h"

namespace textedit_test {

struct ToolWord {
  CPdfiumRect box;
  std::u32string text;
  size_t line = 0;
};

inline std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length n, and v starts with its payload bits; each later byte adds
    // six more. For é, bytes C3 A9, n is 2 and v goes from 3 to (3 << 6) | 0x29 = 0xE9.
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t v = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
      v = (v << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out += v;
    i += static_cast<size_t>(n);
  }
  return out;
}

// The five entities pdftotext writes, back to their characters.
inline std::string Unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
  for (const auto& [from, to] : entities) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, strlen(from), to);
  }
  return s;
}

// The words of page `page` (0-based) of the file at `path`.
inline std::vector<ToolWord> ReadToolWords(const std::string& path, int page) {
  const std::string n = std::to_string(page + 1);
  const std::string html = RunCommand("pdftotext -bbox-layout -f " + n + " -l " + n + " " + path + " - 2>/dev/null");
  std::vector<ToolWord> words;
  std::smatch m;
  double height = 0;
  if (std::regex_search(html, m, std::regex("<page width=\"[-0-9.]+\" height=\"([-0-9.]+)\"")))
    height = std::stod(m[1]);
  static const std::regex line("<line [^>]*>([\\s\\S]*?)</line>");
  static const std::regex word(
      "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
  size_t lineIndex = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), line); it != std::sregex_iterator(); ++it) {
    // A named copy, because the word iterator keeps pointing into the string it searches.
    const std::string body = (*it)[1];
    for (auto w = std::sregex_iterator(body.begin(), body.end(), word); w != std::sregex_iterator(); ++w) {
      ToolWord t;
      // pdftotext measures y down from the top, so yMax gives the bottom edge and yMin the top: at
      // height 792, yMin 72 and yMax 84 become bottom 708 and top 720.
      t.box = CPdfiumRect::FromLRBT(std::stof((*w)[1]), std::stof((*w)[3]),
                                    static_cast<float>(height - std::stod((*w)[4])),
                                    static_cast<float>(height - std::stod((*w)[2])));
      t.text = DecodeUtf8(Unescape((*w)[5]));
      t.line = lineIndex;
      if (!t.text.empty()) words.push_back(std::move(t));
    }
    // Counts every line tag, even one that gave no words, so the indexes may have gaps.
    ++lineIndex;
  }
  return words;
}

}  // namespace textedit_test
