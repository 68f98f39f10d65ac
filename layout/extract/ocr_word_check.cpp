/*
 * Corrects word texts from recognised characters. VerifyWordTextsWithOcr drives the work: it has
 * the words' rectangles recognised in languages guessed from their first characters and font
 * names, then handles each word by how many characters came back. An equal count is matched by
 * position; otherwise the characters are aligned by their horizontal extent and replaced, blanked
 * or split one by one. Corrections gather in a working copy of the text, while a split changes the
 * word's character edges at once, so text and edges agree again only when the copy is stored.
 */
#include "layout/extract/ocr_word_check.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "layout/model/text_word.h"
#include "layout/model/unicode_block_table.h"
#include "platform/unicode/case_mapping.h"

namespace {

// Recognised characters must cover this share of a character's box (or
// the character theirs) to be paired with it.
constexpr float kMinOverlapRatio = 0.7f;
// Blocks above this index add no language.
constexpr uint32_t kLastBlockWithLanguages = 206;

// One row of the table: a block found in `blocks` adds the whole of `languages`.
struct BlockLanguages {
  std::initializer_list<uint32_t> blocks;
  std::initializer_list<int32_t> languages;
};

// The languages a Unicode block of the block table adds.
const std::array<BlockLanguages, 25> kBlockLanguages = {{
    {{0, 1, 6, 7, 11, 39, 65, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 88, 89, 90,
      91, 99, 102, 109, 123, 125, 126},
     {5}},
    {{2}, {5, 11, 15, 18, 109, 150, 159, 160, 164, 166, 168, 171, 216, 217, 218, 249, 292, 293}},
    {{3}, {2, 3, 5, 6, 10, 12, 14, 16, 19, 112, 125, 146, 147, 193, 194, 196, 230, 242, 267, 294}},
    {{4}, {4, 100, 163, 182, 184, 205, 229, 234, 235, 238, 239, 243, 247, 257, 258, 273}},
    {{5, 58, 93}, {192}},
    {{8, 67}, {8}},
    {{9, 10, 98, 121}, {1, 17, 120, 124, 126, 133, 137, 142, 179, 205, 238, 239, 253, 261, 295}},
    {{12}, {165}},
    {{13, 14, 15, 20, 150, 156, 181, 182, 206}, {116}},
    {{16}, {5, 116}},
    {{31}, {104}},
    {{34, 135}, {285}},
    {{36, 107, 132, 140, 141}, {103, 185}},
    {{43}, {251}},
    {{48}, {210}},
    {{57, 61}, {246}},
    {{66}, {105}},
    {{101, 115, 148, 154, 155}, {101}},
    {{104, 105, 108, 111}, {102}},
    {{106}, {100}},
    {{110, 116, 146}, {100, 101}},
    {{112}, {102, 103, 185}},
    {{134}, {254}},
    {{136}, {104, 105}},
    {{149}, {5, 165}},
}};

// The text must not be empty, since its first character is read without a check;
// CollectWordScripts tests for that before each call.
uint32_t FirstBlock(const std::wstring& text) {
  return UnicodeBlockTable::Instance().FindBlock(static_cast<uint32_t>(text.front()));
}

// Whether a recognised character leaves the word's character as it was:
// the same character, or the same but for its letter case.
bool SameButForCase(wchar_t recognised, wchar_t current) {
  const uint32_t c = static_cast<uint32_t>(recognised);
  const uint32_t w = static_cast<uint32_t>(current);
  return c == w || unicode::SimpleUpper(c) == w || unicode::SimpleLower(c) == w;
}

// Takes over the first recognised character unless it differs only in case: a recognised "A"
// leaves "a" alone, while a recognised "4" replaces it. An empty result or a position past the end
// changes nothing.
void ReplaceChar(std::wstring* working, size_t position, const OcrCharResult& result) {
  if (result.text.empty() || position >= working->size()) return;
  const wchar_t c = result.text.front();
  if (!SameButForCase(c, (*working)[position])) (*working)[position] = c;
}

}  // namespace

void AddScriptsForBlock(uint32_t block, std::map<int32_t, bool>* languages) {
  // The highest block in the table is 206, so a row for a higher block takes effect only if this
  // limit rises with it.
  if (!languages || block > kLastBlockWithLanguages) return;
  for (const BlockLanguages& row : kBlockLanguages) {
    // Rows are tried in order and the first one that lists the block ends the search.
    if (std::find(row.blocks.begin(), row.blocks.end(), block) == row.blocks.end()) continue;
    for (int32_t id : row.languages) (*languages)[id] = true;
    return;
  }
}

void CollectWordScripts(const std::vector<UnmappedWord>& words, std::vector<int32_t>* ids) {
  if (!ids) return;
  ids->clear();
  // The map merges languages that several words share and yields the ids in ascending order.
  std::map<int32_t, bool> languages;
  for (const UnmappedWord& pair : words) {
    const CTextWord* word = pair.first;
    if (!word) continue;
    if (!word->text.empty()) AddScriptsForBlock(FirstBlock(word->text), &languages);
    if (!word->fontName.empty()) AddScriptsForBlock(FirstBlock(word->fontName), &languages);
  }
  for (const auto& [id, set] : languages) {
    if (set) ids->push_back(id);
  }
}

void RecognizeWordChars(IOcrRegionRecognizer* recognizer, const std::wstring& imagePath,
                        const std::vector<UnmappedWord>& words, std::vector<std::vector<OcrCharResult>>* results) {
  if (!recognizer || !results) return;
  std::vector<int32_t> ids;
  CollectWordScripts(words, &ids);
  std::wstring languages;
  recognizer->BuildOcrLanguageList(&languages, ids.data(), ids.size());
  std::vector<CPdfiumRect> rects;
  rects.reserve(words.size());
  // A null word still takes a slot with a default rectangle, because results are matched to words
  // by index.
  for (const UnmappedWord& pair : words) rects.push_back(pair.first ? pair.first->rect : CPdfiumRect());
  recognizer->RecognizeRegionChars(languages, imagePath, rects, results);
}

void AlignOcrChars(const CTextWord& word, const std::vector<OcrCharResult>& results,
                   std::vector<std::vector<OcrCharResult>>* perChar) {
  if (!perChar) return;
  perChar->assign(word.text.size(), {});
  // Index k only moves forward over the whole word, so a recognised character goes to at most one
  // character of the word and each list keeps the order of the results.
  size_t k = 0;
  for (size_t j = 0; j < word.text.size(); ++j) {
    if (j >= word.charStarts.size() || j >= word.charEnds.size()) break;
    const float left = word.charStarts[j];
    const float right = word.charEnds[j];
    const float width = right - left;
    while (k < results.size()) {
      const OcrCharResult& r = results[k];
      const float resultWidth = r.rect.right - r.rect.left;
      // A box without width overlaps nothing.
      if (!(width > 0) || !(resultWidth > 0)) break;
      const float overlap = std::min(right, r.rect.right) - std::max(left, r.rect.left);
      if (!(overlap > 0)) break;
      // Dividing by both widths lets a narrow box match a wide one. For a character from 0 to 10,
      // results at 0 to 4 and 5 to 9 cover only 0.4 of it each but lie wholly inside, so both get
      // ratio 1 and the character is later split in two. Only x is compared.
      const float ratio = std::max(overlap / width, overlap / resultWidth);
      if (ratio < kMinOverlapRatio) break;
      (*perChar)[j].push_back(r);
      ++k;
    }
  }
}

void SplitWordChar(CTextWord& word, std::wstring* working, size_t position, const std::vector<OcrCharResult>& chars) {
  const size_t n = chars.size();
  if (!working || n < 2 || position >= working->size()) return;
  // Without both edges of the old character nothing is changed, so the text does not grow without
  // its edges.
  if (position >= word.charStarts.size() || position >= word.charEnds.size()) return;
  // Both edges are copied first, as the insertions below shift the vectors.
  const float left = word.charStarts[position];
  const float right = word.charEnds[position];
  const float w = (right - left) / static_cast<float>(n);
  auto first = [](const OcrCharResult& r) { return r.text.empty() ? L' ' : r.text.front(); };
  (*working)[position] = first(chars[0]);
  for (size_t k = 1; k < n; ++k) {
    working->insert(working->begin() + static_cast<std::ptrdiff_t>(position + k), first(chars[k]));
    const float x = left + static_cast<float>(k) * w;
    word.charStarts.insert(word.charStarts.begin() + static_cast<std::ptrdiff_t>(position + k), x);
    // New ends go in before the old one, which thus stays the end of the last piece. A character
    // from 10 to 22 split in three gets starts 10, 14, 18 and ends 14, 18, 22.
    word.charEnds.insert(word.charEnds.begin() + static_cast<std::ptrdiff_t>(position + k - 1), x);
  }
}

bool IsPunctuationOnly(const std::wstring& text) {
  static constexpr std::wstring_view kPunctuation =
      L"!\"'*+,-./;_`~\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u3001\u3002\u300C\u300D\u300E\u300F\u3010\u3011"
      L"\uFF01\uFF0C\uFF0E\uFF1A\uFF1B";
  // An empty text passes, as no character fails the test.
  return std::all_of(text.begin(), text.end(),
                     [](wchar_t c) { return kPunctuation.find(c) != std::wstring_view::npos; });
}

bool VerifyWordTextsWithOcr(IOcrRegionRecognizer* recognizer, const std::wstring& imagePath,
                            const std::vector<UnmappedWord>& words, std::vector<UnmappedWord>* rejected) {
  if (words.empty()) return true;
  std::vector<std::vector<OcrCharResult>> results;
  RecognizeWordChars(recognizer, imagePath, words, &results);
  // Without one list per word the results cannot be matched by index. This is also the way out
  // when there is no recogniser, as the list then stays empty.
  if (results.size() != words.size()) return true;
  for (size_t i = 0; i < words.size(); ++i) {
    CTextWord* word = words[i].first;
    if (!word) continue;
    const std::vector<OcrCharResult>& r = results[i];
    std::wstring working = word->text;
    // Equal counts are paired by position without looking at the boxes, and the edges stay as they
    // are. An empty word with no results also lands here, so it is not rejected.
    if (r.size() == working.size()) {
      for (size_t j = 0; j < r.size(); ++j) ReplaceChar(&working, j, r[j]);
      word->text = working;
    } else if (!r.empty()) {
      std::vector<std::vector<OcrCharResult>> perChar;
      AlignOcrChars(*word, r, &perChar);
      // Taken from the text before correction, so replacements made in the loop do not affect the
      // choice.
      const bool punctuation = IsPunctuationOnly(word->text);
      // Runs from the last character to the first: a split lengthens the copy and the edge lists
      // only after position j, so the positions still to come stay valid.
      for (size_t j = perChar.size(); j-- > 0;) {
        const std::vector<OcrCharResult>& list = perChar[j];
        if (list.size() == 1) {
          ReplaceChar(&working, j, list[0]);
        } else if (list.empty()) {
          // Nothing was recognised over this character although something was over the word, so it
          // is blanked; a space instead of a removal keeps text and edges the same length.
          if (!punctuation) working[j] = L' ';
        } else {
          SplitWordChar(*word, &working, j, list);
        }
      }
      word->text = working;
    } else if (!IsPunctuationOnly(word->text)) {
      // The word keeps its old text and is handed back with its text object.
      if (rejected) rejected->push_back(words[i]);
    }
  }
  return true;
}
