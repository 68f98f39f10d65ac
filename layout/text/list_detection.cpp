#include "layout/text/list_detection.h"

#include <iterator>
#include <set>

#include "layout/model/text_column.h"
#include "layout/text/list_prefix.h"
#include "layout/text/list_runs.h"
#include "layout/text/numbering_catalogue.h"

const NumberingCatalogue& ListDetectionCatalogue() {
  static const NumberingCatalogue catalogue = BuildNumberingCatalogue();
  return catalogue;
}

bool GetParagraphLeadText(const CTextParagraph& paragraph, std::wstring* font, std::wstring* text) {
  if (paragraph.lines.empty()) return false;
  font->clear();
  text->clear();
  const CTextLine* first = paragraph.lines.front().get();
  if (!first || first->words.empty()) return false;
  bool firstWord = true;
  for (const auto& word : first->words) {
    if (!word) continue;
    if (firstWord) *font = word->fontName;
    firstWord = false;
    text->append(word->text);
  }
  return !firstWord;
}

bool IsSameBullet(const CBulletInfo& a, const CBulletInfo& b) {
  return a.fontName == b.fontName && a.bulletText == b.bulletText;
}

namespace {

// Whether a label of `length` characters without a closing character ends
// where one of the first line's words ends: "A" before "Intro" is a label,
// the "S" of "Summary" is only the word's first letter. A label with its
// closing character ("1." or "a)") needs no such end.
bool LabelEndsAWord(const CTextParagraph& paragraph, const CListPrefixMatch& match) {
  if (!match.suffix.empty()) return true;
  const size_t length = match.prefix.size() + match.number.size();
  const CTextLine* first = paragraph.lines.empty() ? nullptr : paragraph.lines.front().get();
  if (!first) return false;
  size_t end = 0;
  for (const auto& word : first->words) {
    if (!word) continue;
    end += word->text.size();
    if (end >= length) return end == length;
  }
  return false;
}

// MatchListPrefix over the lead text, kept only for a label that ends a
// word; a number read on into the next word ("A" and "Intro" read as "AI")
// is matched again over the first word alone.
bool MatchWordLabel(const CTextParagraph& paragraph, const NumberingCatalogue& catalogue, const std::wstring& text,
                    CListPrefixMatch* match) {
  if (!MatchListPrefix(match, catalogue, text)) return false;
  if (LabelEndsAWord(paragraph, *match)) return true;
  const CTextLine* first = paragraph.lines.front().get();
  for (const auto& word : first->words) {
    if (!word) continue;
    if (word->text.size() < text.size() && MatchListPrefix(match, catalogue, word->text) &&
        LabelEndsAWord(paragraph, *match)) {
      return true;
    }
    break;
  }
  ClearListPrefixMatch(match);
  return false;
}

}  // namespace

void DetectNumberedLists(CTextColumn* column) {
  if (!column || column->paragraphs.size() < 2) return;
  const NumberingCatalogue& catalogue = ListDetectionCatalogue();
  bool runStart = true;
  CListPrefixMatch a;
  CListPrefixMatch b;
  std::wstring font;
  std::wstring text;
  std::set<const CListNumbering*> common;
  for (auto first = column->paragraphs.begin(), second = std::next(first); second != column->paragraphs.end();
       ++first, ++second) {
    const bool matched = *first && *second && GetParagraphLeadText(**first, &font, &text) &&
                         MatchWordLabel(**first, catalogue, text, &a) && GetParagraphLeadText(**second, &font, &text) &&
                         MatchWordLabel(**second, catalogue, text, &b) && CompareNumberingPrefixes(a, b, &common, true);
    if (!matched) {
      runStart = true;
      continue;
    }
    if (runStart) {
      a.formats = common;
      (*first)->listPrefix = a;
    }
    b.formats = common;
    (*second)->listPrefix = b;
    runStart = false;
  }
}

void DetectBulletLists(CTextColumn* column) {
  if (!column || column->paragraphs.size() < 2) return;
  bool runStart = true;
  CBulletInfo a;
  CBulletInfo b;
  std::wstring font;
  std::wstring text;
  for (auto first = column->paragraphs.begin(), second = std::next(first); second != column->paragraphs.end();
       ++first, ++second) {
    const bool matched = *first && *second && GetParagraphLeadText(**first, &font, &text) &&
                         IsBulletText(&a, font, text) && GetParagraphLeadText(**second, &font, &text) &&
                         IsBulletText(&b, font, text) && IsSameBullet(a, b);
    if (!matched) {
      runStart = true;
      continue;
    }
    if (runStart) {
      (*first)->bullet = a;
      runStart = false;
    }
    (*second)->bullet = b;
  }
}
