#pragma once

// Bag-of-words comparison of recognised text with a reference text: words
// are runs of letters or digits (ASCII letters folded to lower case, every
// other code point above 127 a letter), Han characters one word each.

#include <map>
#include <string>

namespace vantrel::testing {

// The words of UTF-8 `text`, with their counts.
std::map<std::string, int> WordBag(const std::string& text);
// The share of `reference`'s words (counted with repeats) that `recognised`
// holds too; 0 for an empty reference.
double WordRecall(const std::string& reference, const std::string& recognised);
// The same over Han characters only.
double HanRecall(const std::string& reference, const std::string& recognised);

}  // namespace vantrel::testing
