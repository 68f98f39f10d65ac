#include "layout/text/list_detection.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "layout/model/text_band.h"
#include "layout/model/text_column.h"
#include "layout/text/limits.h"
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

// Whether the paragraph holds text besides a label of `length` characters:
// a paragraph that is a number alone (a page number of a contents page in
// a column of its own) is no list item, else its number would become the
// label of an empty item.
bool HasTextAfterLabel(const CTextParagraph& paragraph, size_t length) {
  size_t seen = 0;
  for (const auto& line : paragraph.lines) {
    if (!line) continue;
    for (const auto& word : line->words) {
      if (!word) continue;
      for (wchar_t c : word->text) {
        if (c == L' ' || c == L'\t' || c == L'\u00A0') continue;
        if (++seen > length) return true;
      }
    }
  }
  return false;
}

// MatchListPrefix over the lead text, kept only for a label that ends a
// word and leaves text after it; a number read on into the next word ("A"
// and "Intro" read as "AI") is matched again over the first word alone.
bool MatchWordLabel(const CTextParagraph& paragraph, const NumberingCatalogue& catalogue, const std::wstring& text,
                    CListPrefixMatch* match) {
  if (!MatchListPrefix(match, catalogue, text)) return false;
  if (!HasTextAfterLabel(paragraph, match->prefix.size() + match->number.size() + match->suffix.size())) {
    ClearListPrefixMatch(match);
    return false;
  }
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

namespace {

// Bullets that IsBulletText does not know, with the character a list
// label writes for them: the private-use bullets of Symbol and Wingdings
// as office suites draw them in fonts whose names do not say so (capture
// maps them in fonts named as symbol fonts), the marks that capture writes
// symbol-font bullets as (– ▪ ◦ ● ■ □ ❑ ◆ ❖ ○ ◻ ➢ ➔ ✔ ◊), and a few more.
struct ExtraBullet {
  wchar_t drawn;
  wchar_t written;
};
constexpr ExtraBullet kExtraBullets[] = {
    {L'\uF0B7', L'\u2022'}, {L'\uF0A7', L'\u25AA'}, {L'\uF076', L'\u2756'}, {L'\uF0A8', L'\u25A1'},
    {L'\u2013', L'\u2013'}, {L'\u25AA', L'\u25AA'}, {L'\u25E6', L'\u25E6'}, {L'\u25CF', L'\u25CF'},
    {L'\u25A0', L'\u25A0'}, {L'\u25A1', L'\u25A1'}, {L'\u2751', L'\u2751'}, {L'\u25C6', L'\u25C6'},
    {L'\u2756', L'\u2756'}, {L'\u25CB', L'\u25CB'}, {L'\u25FB', L'\u25FB'}, {L'\u27A2', L'\u27A2'},
    {L'\u2794', L'\u2794'}, {L'\u2714', L'\u2714'}, {L'\u25CA', L'\u25CA'}, {L'\u2023', L'\u2023'},
    {L'\u2043', L'\u2043'}, {L'\u00B7', L'\u00B7'},
};

}  // namespace

bool IsListBulletText(CBulletInfo* info, const std::wstring& font, const std::wstring& text) {
  if (IsBulletText(info, font, text)) return true;
  if (text.empty()) return false;
  for (const ExtraBullet& bullet : kExtraBullets) {
    if (text[0] != bullet.drawn) continue;
    info->bulletText = std::wstring(1, bullet.written);
    info->fontName = font;
    info->isBullet = true;
    return true;
  }
  return false;
}

bool IsDashedTerm(const CTextParagraph& paragraph) {
  const CTextLine* first = paragraph.lines.empty() ? nullptr : paragraph.lines.front().get();
  if (!first) return false;
  for (const auto& word : first->words) {
    if (!word || word->text.empty()) continue;
    const wchar_t c = word->text[0];
    const bool dash = c == L'-' || c == L'\u2212' || c == L'\u2010' || c == L'\u2013';
    return dash && word->text.size() > 1;
  }
  return false;
}

namespace {

// Whether the paragraph leads with a bullet that marks an item: a dash
// glued to its word ("\u2212a", "\u2212\u2212all") is an option or a term.
bool LeadsWithBullet(const CTextParagraph& paragraph, CBulletInfo* info, std::wstring* font, std::wstring* text) {
  if (!GetParagraphLeadText(paragraph, font, text)) return false;
  if (IsListBulletText(info, *font, *text)) return !IsDashedTerm(paragraph);
  return false;
}

}  // namespace

void DetectBulletLists(CTextColumn* column) {
  if (!column || column->paragraphs.size() < 2) return;
  bool runStart = true;
  CBulletInfo a;
  CBulletInfo b;
  std::wstring font;
  std::wstring text;
  for (auto first = column->paragraphs.begin(), second = std::next(first); second != column->paragraphs.end();
       ++first, ++second) {
    const bool matched = *first && *second && LeadsWithBullet(**first, &a, &font, &text) &&
                         LeadsWithBullet(**second, &b, &font, &text) && IsSameBullet(a, b);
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

namespace {

float Low(const CPdfiumRect& r) { return std::min(r.bottom, r.top); }
float High(const CPdfiumRect& r) { return std::max(r.bottom, r.top); }
float Near(const CPdfiumRect& r) { return std::min(r.left, r.right); }
float Far(const CPdfiumRect& r) { return std::max(r.left, r.right); }

// The one line of a marker paragraph: a bullet or a whole list label on a
// line of its own; null otherwise.
CTextLine* MarkerLine(const CTextParagraph& paragraph) {
  if (paragraph.lines.size() != 1 || !paragraph.lines.front()) return nullptr;
  CTextLine* line = paragraph.lines.front().get();
  std::wstring font;
  std::wstring text;
  if (!GetParagraphLeadText(paragraph, &font, &text) || text.empty() || text.size() > 6) return nullptr;
  CBulletInfo bullet;
  if (text.size() == 1 && IsListBulletText(&bullet, font, text)) return line;
  CListPrefixMatch match;
  if (MatchListPrefix(&match, ListDetectionCatalogue(), text) &&
      match.prefix.size() + match.number.size() + match.suffix.size() == text.size()) {
    return line;
  }
  return nullptr;
}

struct MarkerPlace {
  CTextLine* marker;
  CTextParagraphList::iterator paragraph;
  CTextLineList::iterator line;
};

// The text line beside each marker: the line of `texts` that shares most
// of the marker's height and starts after it. False when a marker has
// none, two markers share one, or the column holds anything but markers.
bool PlaceMarkers(CTextColumn& markers, CTextColumn& texts, std::vector<MarkerPlace>* places) {
  if (markers.paragraphs.size() > kMaxJoinedListMarkers) return false;
  size_t textLines = 0;
  for (const auto& paragraph : texts.paragraphs) textLines += paragraph ? paragraph->lines.size() : 0;
  if (textLines > kMaxJoinedListMarkers) return false;
  for (auto& paragraph : markers.paragraphs) {
    CTextLine* marker = paragraph ? MarkerLine(*paragraph) : nullptr;
    if (!marker) return false;
    const float low = Low(marker->rect), high = High(marker->rect);
    const float height = high - low;
    if (height <= 0.0f) return false;
    bool found = false;
    for (auto p = texts.paragraphs.begin(); p != texts.paragraphs.end() && !found; ++p) {
      if (!*p) continue;
      for (auto l = (*p)->lines.begin(); l != (*p)->lines.end(); ++l) {
        if (!*l) continue;
        const float overlap = std::min(high, High((*l)->rect)) - std::max(low, Low((*l)->rect));
        if (overlap < 0.5f * height || Near((*l)->rect) < Far(marker->rect) - 0.5f * height) continue;
        for (const MarkerPlace& place : *places) {
          if (place.line == l) return false;
        }
        places->push_back({marker, p, l});
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return places->size() >= 2;
}

// Moves each marker in front of its text line; a line inside a paragraph
// starts a paragraph of its own there.
void JoinMarkers(CTextColumn& markers, CTextColumn& texts, const std::vector<MarkerPlace>& places) {
  std::set<const CTextLine*> led;
  for (const MarkerPlace& place : places) led.insert(place.line->get());
  // Each paragraph splits at its first led line after its first line; the
  // rest, inserted after it, is split in turn when the loop reaches it.
  for (auto p = texts.paragraphs.begin(); p != texts.paragraphs.end(); ++p) {
    if (!*p || (*p)->lines.empty()) continue;
    CTextParagraph& paragraph = **p;
    auto line = std::next(paragraph.lines.begin());
    while (line != paragraph.lines.end() && led.count(line->get()) == 0) ++line;
    if (line == paragraph.lines.end()) continue;
    auto rest = std::make_unique<CTextParagraph>();
    rest->SetAlignment(paragraph.GetAlignment());
    rest->lines.splice(rest->lines.end(), paragraph.lines, line, paragraph.lines.end());
    texts.paragraphs.insert(std::next(p), std::move(rest));
  }
  for (const MarkerPlace& place : places) {
    CTextLine& target = **place.line;
    target.words.splice(target.words.begin(), place.marker->words);
    target.sequenceNumbers.clear();
  }
  // A paragraph without a marker after an item goes on with that item's
  // text: the texts beside a marker column are the items' texts.
  CTextParagraph* item = nullptr;
  for (auto p = texts.paragraphs.begin(); p != texts.paragraphs.end();) {
    CTextParagraph* paragraph = p->get();
    const bool leads = paragraph && !paragraph->lines.empty() && led.count(paragraph->lines.front().get()) != 0;
    if (leads || !paragraph) {
      if (paragraph) item = paragraph;
      ++p;
      continue;
    }
    if (!item) {
      ++p;
      continue;
    }
    item->lines.splice(item->lines.end(), paragraph->lines);
    p = texts.paragraphs.erase(p);
  }
  markers.paragraphs.clear();
  texts.UpdateBounds();
}

}  // namespace

void JoinListMarkerColumns(CTextBand* band) {
  if (!band || band->columns.size() < 2) return;
  for (auto markers = band->columns.begin(); std::next(markers) != band->columns.end();) {
    auto texts = std::next(markers);
    std::vector<MarkerPlace> places;
    if (*markers && *texts && PlaceMarkers(**markers, **texts, &places)) {
      JoinMarkers(**markers, **texts, places);
      markers = band->columns.erase(markers);
      if (std::next(markers) == band->columns.end()) break;
      continue;
    }
    ++markers;
  }
}
