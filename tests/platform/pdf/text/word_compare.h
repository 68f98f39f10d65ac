#pragma once

// The word threshold of the text tests: a page text is compared with what
// pdftotext gives for the page, as multisets of NFC words (or characters
// for CJK pages) and by the longest common subsequence of the word
// sequences.

#include <cstddef>
#include <string>
#include <vector>

namespace texttest {

// The words of a UTF-8 text after NFC: runs between white space, or with
// `characters` every character that is not white space.
std::vector<std::string> Words(const std::string& utf8, bool characters);

// The text with words hyphenated at line ends joined again (the hyphen and
// the line break go when a letter precedes the hyphen and a lower-case
// letter starts the next line) on lines of paragraph length, as pdftotext
// joins them.
std::string JoinHyphenatedLines(const std::string& utf8);

struct WordScore {
  size_t reference = 0;  // the reference's words
  size_t found = 0;      // of them, how many the text has (as multisets)
  size_t lcs = 0;        // longest common subsequence of the sequences

  double FoundRatio() const { return reference ? double(found) / reference : 1.0; }
  double OrderRatio() const { return reference ? double(lcs) / reference : 1.0; }
};

WordScore CompareWords(const std::vector<std::string>& text, const std::vector<std::string>& reference);

// The words of the reference missing from the text (as multisets), for
// failure messages; at most `limit` of them.
std::string MissingWords(const std::vector<std::string>& text, const std::vector<std::string>& reference,
                         size_t limit = 20);

}  // namespace texttest
