/*
 * Counts the words of UTF-8 text and measures how much of a reference's count a second text
 * reaches. WordBag and HanRecall walk the text through NextCodePoint, which moves forward at every
 * call, so their loops also end on malformed bytes. The two bags then meet in Recall.
 */
#include "tests/support/word_recall.h"

#include <algorithm>
#include <cstdint>

namespace vantrel::testing {
namespace {

// Decodes the code point at `*at` and moves past it; U+FFFD for a bad byte.
uint32_t NextCodePoint(const std::string& text, size_t* at) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(*at);
  // The lead byte's high bits give the length: 0xE4 >> 4 is 14, so three bytes, while 0x80 matches
  // no pattern and gives 0.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || *at + length > text.size()) {
    // Skips one byte only, so decoding resumes at the next; IsWordPart refuses U+FFFD, so a bad
    // byte splits the word around it.
    ++*at;
    return 0xFFFD;
  }
  // A single byte is kept whole, because 0x7F >> 1 would turn 'A' (0x41) into 1.
  uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) code = (code << 6) | (byte(*at + i) & 0x3F);
  *at += length;
  return code;
}

bool IsHan(uint32_t code) {
  return (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF) ||
         (code >= 0xF900 && code <= 0xFAFF);
}

bool IsWordPart(uint32_t code) {
  if (code < 0x80) return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
  // Punctuation, spaces and symbols of the Latin-1 and general punctuation
  // blocks, the byte order mark and CJK punctuation end words.
  if (code < 0xC0 || code == 0xD7 || code == 0xF7) return false;
  if ((code >= 0x2000 && code <= 0x206F) || (code >= 0x3000 && code <= 0x303F) || code == 0xFEFF ||
      (code >= 0xFF00 && code <= 0xFF0F) || code == 0xFFFD)
    return false;
  return true;
}

double Recall(const std::map<std::string, int>& reference, const std::map<std::string, int>& recognised) {
  int total = 0;
  int found = 0;
  for (const auto& [word, count] : reference) {
    total += count;
    auto it = recognised.find(word);
    // The cap keeps the share at 1 or below: 2 in the reference against 5 recognised adds 2.
    if (it != recognised.end()) found += std::min(count, it->second);
  }
  return total == 0 ? 0.0 : static_cast<double>(found) / total;
}

}  // namespace

std::map<std::string, int> WordBag(const std::string& text) {
  std::map<std::string, int> bag;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) ++bag[word];
    word.clear();
  };
  size_t at = 0;
  while (at < text.size()) {
    size_t start = at;
    uint32_t code = NextCodePoint(text, &at);
    if (IsHan(code)) {
      // Ends a Latin word that runs straight into a Han character.
      flush();
      ++bag[text.substr(start, at - start)];
    } else if (IsWordPart(code)) {
      if (code < 0x80) word.push_back(static_cast<char>(code >= 'A' && code <= 'Z' ? code + 32 : code));
      else word.append(text, start, at - start);
    } else {
      flush();
    }
  }
  // The text may end inside a word.
  flush();
  return bag;
}

double WordRecall(const std::string& reference, const std::string& recognised) {
  return Recall(WordBag(reference), WordBag(recognised));
}

double HanRecall(const std::string& reference, const std::string& recognised) {
  auto onlyHan = [](const std::string& text) {
    std::map<std::string, int> bag;
    size_t at = 0;
    while (at < text.size()) {
      size_t start = at;
      if (IsHan(NextCodePoint(text, &at))) ++bag[text.substr(start, at - start)];
    }
    return bag;
  };
  return Recall(onlyHan(reference), onlyHan(recognised));
}

}  // namespace vantrel::testing
