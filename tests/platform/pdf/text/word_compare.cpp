#include "tests/platform/pdf/text/word_compare.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>

namespace texttest {

std::vector<std::string> Words(const std::string& utf8, bool characters) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  if (U_SUCCESS(status)) text = nfc->normalize(text, status);
  std::vector<std::string> words;
  icu::UnicodeString word;
  auto flush = [&] {
    if (word.isEmpty()) return;
    std::string out;
    word.toUTF8String(out);
    words.push_back(out);
    word.remove();
  };
  for (int32_t i = 0; i < text.length();) {
    UChar32 c = text.char32At(i);
    i += U16_LENGTH(c);
    if (u_isUWhiteSpace(c) || c == 0x0C) {
      flush();
      continue;
    }
    word.append(c);
    if (characters) flush();
  }
  flush();
  return words;
}

// pdftotext joins hyphenated lines within a paragraph; short lines ending
// in a hyphen are usually lines of their own (examples, lists).
constexpr int32_t kMinJoinedLine = 20;

std::string JoinHyphenatedLines(const std::string& utf8) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  icu::UnicodeString out;
  int32_t lineStart = 0;
  for (int32_t i = 0; i < text.length();) {
    UChar32 c = text.char32At(i);
    int32_t next = i + U16_LENGTH(c);
    if (c == '\n') lineStart = next;
    if ((c == '-' || c == 0x00AD) && i > 0 && u_isalpha(text.char32At(i - 1)) && i - lineStart >= kMinJoinedLine) {
      int32_t after = next;
      if (after < text.length() && text.charAt(after) == '\r') ++after;
      if (after < text.length() && text.charAt(after) == '\n' && after + 1 < text.length() &&
          u_islower(text.char32At(after + 1))) {
        i = after + 1;
        continue;
      }
    }
    out.append(c);
    i = next;
  }
  std::string result;
  out.toUTF8String(result);
  return result;
}

WordScore CompareWords(const std::vector<std::string>& text, const std::vector<std::string>& reference) {
  WordScore score;
  score.reference = reference.size();
  std::map<std::string, size_t> have;
  for (const std::string& w : text) ++have[w];
  for (const std::string& w : reference) {
    auto it = have.find(w);
    if (it != have.end() && it->second > 0) {
      --it->second;
      ++score.found;
    }
  }
  // Longest common subsequence by rows.
  std::vector<size_t> previous(text.size() + 1, 0), current(text.size() + 1, 0);
  for (const std::string& r : reference) {
    for (size_t j = 0; j < text.size(); ++j)
      current[j + 1] = r == text[j] ? previous[j] + 1 : std::max(previous[j + 1], current[j]);
    std::swap(previous, current);
  }
  score.lcs = previous[text.size()];
  return score;
}

std::string MissingWords(const std::vector<std::string>& text, const std::vector<std::string>& reference,
                         size_t limit) {
  std::map<std::string, size_t> have;
  for (const std::string& w : text) ++have[w];
  std::string out;
  size_t listed = 0;
  for (const std::string& w : reference) {
    auto it = have.find(w);
    if (it != have.end() && it->second > 0) {
      --it->second;
      continue;
    }
    if (listed++ == limit) break;
    out += "[" + w + "] ";
  }
  return out;
}

}  // namespace texttest
