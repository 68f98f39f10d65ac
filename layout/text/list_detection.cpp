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
                         MatchListPrefix(&a, catalogue, text) && GetParagraphLeadText(**second, &font, &text) &&
                         MatchListPrefix(&b, catalogue, text) && CompareNumberingPrefixes(a, b, &common, true);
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
