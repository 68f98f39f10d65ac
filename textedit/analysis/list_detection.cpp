/*
 * Finds list markers on line items and then corrects the kinds by looking at neighbouring lines.
 * ClassifyListMarker and MarkLeaderDotLine judge one item at a time; the numbering matches left on
 * the items are what DetectKindsInGroup later chains into runs. Within a group, numbered
 * candidates are settled first, and left-aligned runs are then searched for repeated openings and
 * label lines. Each step passes its result on through the item's kind, so their order matters. The
 * functions at the end test whether an item's pieces agree in font name, colour or size.
 */
#include "textedit/analysis/list_detection.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "fonts/font_name_helpers.h"
#include "layout/model/list_prefix_match.h"
#include "layout/text/list_prefix.h"
#include "layout/text/list_runs.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/font/pdfium_font.h"
#include "textedit/analysis/item_group.h"
#include "textedit/analysis/item_measures.h"
#include "textedit/analysis/item_pair_rules.h"
#include "textedit/analysis/item_text_tests.h"
#include "textedit/analysis/line_item.h"
#include "textedit/analysis/run_element.h"
#include "textedit/analysis/text_piece.h"

namespace textedit::analysis {

namespace {

constexpr int32_t kDecimalFormat = 1;
constexpr int32_t kFullstopFormat = 27;
const std::wstring kClosingChars = L"\x0029\xFF09\x002E\x3001";

bool IsClosingChar(wchar_t c) { return kClosingChars.find(c) != std::wstring::npos; }
bool IsRomanFormat(int32_t f) { return f == 2 || f == 3; }
bool IsLetterFormat(int32_t f) { return f == 4 || f == 5; }

// The marker catalogue: the first sixteen formats of the numbering catalogue.
constexpr size_t kMarkerFormatCount = 16;

// The format a marker is taken in: a roman candidate at once, else the last
// letter format, else the first candidate; 48 without candidates. The
// candidates are visited in catalogue order, so the choice does not depend
// on where the formats lie in memory.
int32_t ChooseFormat(const CListPrefixMatch& match, const NumberingCatalogue& catalogue) {
  int32_t first = kNoListFormat;
  int32_t letter = kNoListFormat;
  for (const auto& member : catalogue.Members()) {
    if (match.formats.count(member.get()) == 0) continue;
    const auto code = static_cast<int32_t>(member->format);
    if (IsRomanFormat(code)) return code;
    // Later letter formats overwrite earlier ones, and a letter format is returned only after the
    // whole catalogue has shown no roman candidate.
    if (IsLetterFormat(code)) letter = code;
    if (first == kNoListFormat) first = code;
  }
  return letter != kNoListFormat ? letter : first;
}

// Step after a "." of a decimal marker: digits count, a "." restarts the
// count; three digits in a row make a decimal number, not a marker.
bool DecimalMarkerEnds(const std::wstring& text, size_t from) {
  int count = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') {
      // With from just after the first ".", "1.250" reaches three digits and is refused, while
      // "1.25" and "1.2.3" are accepted.
      if (++count >= 3) return false;
    } else if (c == L'.') {
      count = 0;
    } else {
      break;
    }
  }
  return true;
}

// Tests run from the clearest evidence to the weakest: a closing character in the suffix, one
// ending the text, a text that is nothing but the number, and last a visible gap after the label.
// The prefix, number and suffix are taken to stand at the front of text, so pos is the first
// character after the marker.
bool AcceptsMarker(const CLineItem& item, const CListPrefixMatch& match, int32_t format, const std::wstring& text) {
  const std::wstring& n = match.number;
  const std::wstring& s = match.suffix;
  if (text.empty() || n.empty()) return false;
  // Formats 2 to 5, the roman and letter ones, may have up to 30 characters; the others stop at 5,
  // so a six-digit number is refused here.
  if (n.size() > ((format >= 2 && format <= 5) ? 30u : 5u)) return false;
  const size_t pos = match.prefix.size() + n.size() + s.size();
  if (!s.empty() && IsClosingChar(s[0])) {
    // A lone "." after a decimal number could be a decimal point, so only that case goes on to the
    // digit test. Other closing suffixes are accepted at once.
    if (s.size() > 1 || s != L"." || (format != kDecimalFormat && format != kFullstopFormat)) return true;
    return DecimalMarkerEnds(text, pos);
  }
  const size_t length = text.size();
  if (pos < length && IsClosingChar(text[pos]) && pos + 1 == length) return true;
  if (length > 2) {
    if (IsLetterFormat(format)) return false;
  } else {
    // A text of one or two characters may be a letter marker only if it is the number and nothing
    // else; in longer texts a letter without a closing character is refused.
    if (n == text) return true;
    if (IsLetterFormat(format)) return false;
  }
  if (pos < length) {
    // The label must be a piece of its own, followed by a gap.
    if (item.pieces.size() < 2 || !item.pieces[0] || !item.pieces[1]) return false;
    // If the first piece holds more characters than the number, the label is joined to other text
    // and does not count as a marker.
    if (static_cast<int64_t>(n.size()) < item.pieces[0]->GetCharCount()) return false;
    const CPdfiumRect a = *item.pieces[0]->GetRect();
    const CPdfiumRect b = *item.pieces[1]->GetRect();
    // The larger left minus the smaller right gives the gap whichever piece comes first. A label
    // ending at 20 and a piece starting at 26 leave 6, which passes for a space width of 3;
    // overlapping pieces give a negative value and fail.
    return std::max(a.left, b.left) - std::min(a.right, b.right) > item.pieces[0]->GetSpaceWidth();
  }
  return true;
}

bool HasNumberingCandidate(const CLineItem& item) {
  return item.kind == kNumberedItem || ((item.kind == kLeaderLine || item.kind == kEdgeItem) && item.numberingMatch);
}

// The place of a format code in the marker catalogue; unknown codes last.
size_t CatalogueRank(int32_t code) {
  // This order differs from the preference in ChooseFormat: for candidates 4 and 2, the ranks 2
  // and 4 make FirstFormatCode return 4, while ChooseFormat returns the roman 2.
  static constexpr int32_t kOrder[] = {1, 5, 4, 3, 2, 29, 27, 28, 30, 31, 32, 39, 40, 36, 35, 13};
  for (size_t i = 0; i < std::size(kOrder); ++i) {
    if (kOrder[i] == code) return i;
  }
  return std::size(kOrder);
}


std::shared_ptr<CRunElement> FirstNonBlankRun(const CLineItem& item) {
  for (const auto& run : item.runs) {
    if (run && !run->IsBlank()) return run;
  }
  return {};
}

bool BreaksRun(const CLineItem* line) {
  return line == nullptr || line->runs.empty() || line->kind == kListLine || line->kind == kNumberedItem ||
         line->kind == kLeaderLine;
}

bool OpeningsMatch(const std::wstring& reference, const std::wstring& text) {
  if (!reference.empty() && reference == text) return true;
  if (reference.size() < 3 || text.size() < 3) return false;
  // An opening that starts with a space must agree in four characters instead of three, so that
  // the space does not count as one of the three.
  if (reference[0] == L' ') {
    if (reference.size() == 3) return reference == text;
    return text.size() >= 4 && reference.compare(0, 4, text, 0, 4) == 0;
  }
  return reference.compare(0, 3, text, 0, 3) == 0;
}

bool EndsAsLabel(const std::wstring& text) {
  // Trailing spaces and underscores are cut first, so "Name: ___" is tested as "Name:".
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == L' ' || text[end - 1] == L'_')) --end;
  return EndsWithColonLabel(text.substr(0, end), L':', L'_');
}

bool IsLabelLine(const CLineItem& line) {
  if (EndsAsLabel(GetItemText(line))) return true;
  if (line.runs.size() < 2) return false;
  for (size_t i = 0; i + 1 < line.runs.size(); ++i) {
    // A label may also end inside the line, provided that more than two blank cells separate it
    // from the next run with text.
    if (line.runs[i] && EndsAsLabel(line.runs[i]->GetText()) && CountBlankCellsAfter(line.runs, i) > 2) return true;
  }
  return false;
}

void SetKinds(const std::vector<CLineItem*>& lines, int32_t kind) {
  for (CLineItem* line : lines) line->kind = kind;
}

}  // namespace

int32_t FirstFormatCode(const CListPrefixMatch& match) {
  int32_t best = kNoListFormat;
  for (const CListNumbering* format : match.formats) {
    if (format == nullptr) continue;
    const auto code = static_cast<int32_t>(format->format);
    if (best == kNoListFormat || CatalogueRank(code) < CatalogueRank(best)) best = code;
  }
  return best;
}

std::vector<int32_t> CandidateFormatCodes(const CListPrefixMatch& match) {
  std::vector<int32_t> codes;
  for (const CListNumbering* format : match.formats) {
    if (format != nullptr) codes.push_back(static_cast<int32_t>(format->format));
  }
  // The stable sort keeps codes missing from the rank table, which all share the last rank, in the
  // order they were visited.
  std::stable_sort(codes.begin(), codes.end(),
                   [](int32_t a, int32_t b) { return CatalogueRank(a) < CatalogueRank(b); });
  return codes;
}

std::wstring GetFontBaseName(const CPdfiumFont* font) {
  if (font == nullptr) return {};
  const CPdfiumWideString wide = CPdfiumWideString::FromUTF8(font->GetBaseFontName().AsView());
  std::wstring name(wide.c_str(), wide.GetLength());
  StripSubsetTag(&name, L"+");
  return name;
}

NumberingCatalogue BuildMarkerCatalogue() { return BuildNumberingCatalogue(kMarkerFormatCount); }

// Must run before ClassifyListMarker, which reads bulletMatch directly and creates only a missing
// numberingMatch by itself.
void InitNumberingContext(NumberingContext* context, const CPdfiumMatrix& transform) {
  context->transform = transform;
  context->bulletMatch = std::make_shared<CBulletInfo>();
  context->numberingMatch = std::make_shared<CListPrefixMatch>();
  context->catalogue = BuildMarkerCatalogue();
  context->leftAlignment = std::make_shared<CEdgeAlignmentRule>(transform, kAlignLeft, 1.0f);
}

// Bullets are tried before numbering, and an item whose first piece yields no font name is left
// alone. The prefix is matched on the text passed in, but acceptance is judged on the item's own
// full text. A false result can still come with a changed kind, as the bare number case below
// shows.
bool ClassifyListMarker(NumberingContext* context, CLineItem* item, const std::wstring& text) {
  std::wstring fontName;
  if (!item->pieces.empty() && item->pieces[0] && item->pieces[0]->GetTextStyle() != nullptr) {
    fontName = GetFontBaseName(item->pieces[0]->GetTextStyle()->font);
  }
  if (text.empty() || fontName.empty()) return false;
  if (IsBulletText(context->bulletMatch.get(), fontName, text) && !context->bulletMatch->bulletText.empty()) {
    item->kind = kListLine;
    SetItemMarkerTexts(item, context->bulletMatch->bulletText);
    return true;
  }
  if (!context->numberingMatch) context->numberingMatch = std::make_shared<CListPrefixMatch>();
  CListPrefixMatch& match = *context->numberingMatch;
  if (!MatchListPrefix(&match, context->catalogue, text)) return false;
  const std::wstring itemText = GetItemText(*item);
  const int32_t format = ChooseFormat(match, context->catalogue);
  if (format != kNoListFormat && AcceptsMarker(*item, match, format, itemText)) {
    item->kind = kNumberedItem;
    item->listFormat = format;
    SetItemNumberingMatch(item, context->numberingMatch);
    // A new match object takes the place of the one given to the item, so the next call cannot
    // write into that one. The reference match still names the old object and must not be used
    // from here on.
    context->numberingMatch = std::make_shared<CListPrefixMatch>();
    return true;
  }
  if (!match.formats.empty()) {
    const int32_t again = ChooseFormat(match, context->catalogue);
    if (IsRomanFormat(again)) return false;
    // This catches plain numbers that AcceptsMarker found too long: for "123456", six characters
    // exceed the limit of 5, yet the text equals the number, so it becomes a bare number and the
    // function still returns false.
    if (again == kDecimalFormat && itemText == match.number) {
      item->kind = kBareNumber;
      SetItemNumberingMatch(item, context->numberingMatch);
      context->numberingMatch = std::make_shared<CListPrefixMatch>();
    }
  }
  return false;
}

bool MarkLeaderDotLine(CLineItem* item, const std::wstring& text) {
  int count = 0;
  for (wchar_t c : text) {
    // Tabs and spaces between dots do not break the count, so ". . . . ." qualifies. Another
    // character resets it: "..a..." reaches only 3. Text after the fifth dot is not looked at.
    if (c == L'.') {
      if (++count == 5) break;
    } else if (c != L'\t' && c != L' ') {
      count = 0;
    }
  }
  if (count < 5) return false;
  item->kind = kLeaderLine;
  return true;
}

// Takes one chain out of candidates and leaves the others there in their old order. The first
// candidate goes into the run unconditionally, so each call on a non-empty list shortens it, which
// is what lets the loop in DetectListRuns end.
void CollectListRun(LineItemList* candidates, LineItemList* run, bool strict) {
  run->clear();
  if (candidates->empty()) return;
  run->push_back(candidates->front());
  std::shared_ptr<CLineItem> last = candidates->front();
  LineItemList rest;
  std::set<const CListNumbering*> scratch;
  for (size_t i = 1; i < candidates->size(); ++i) {
    const auto& candidate = (*candidates)[i];
    if (!candidate || !candidate->numberingMatch || !last || !last->numberingMatch) {
      rest.push_back(candidate);
      continue;
    }
    const bool required = strict || IsLetterFormat(FirstFormatCode(*candidate->numberingMatch));
    // Each candidate is compared with the last accepted one, not with the first, so the run can
    // advance step by step while candidates that do not fit are passed over for a later run.
    if (CompareNumberingPrefixes(*last->numberingMatch, *candidate->numberingMatch, &scratch, required)) {
      run->push_back(candidate);
      last = candidate;
    } else {
      rest.push_back(candidate);
    }
  }
  *candidates = std::move(rest);
}

void MarkListRun(LineItemList* run) {
  LineItemList strictRun;
  // Only the strict chain that starts at the run's first item is considered. The call also removes
  // that chain from run, so the caller must not rely on its contents afterwards.
  CollectListRun(run, &strictRun, true);
  if (strictRun.size() < 3) return;
  for (const auto& item : strictRun) {
    if (item) item->inListRun = true;
  }
}

void DetectListRuns(LineItemList* candidates) {
  LineItemList run;
  while (!candidates->empty()) {
    CollectListRun(candidates, &run, false);
    // A number with no partner loses its list kind. A run of two keeps its kinds but is not
    // marked, and a run of three or more is marked only if one of its pieces is an edge line.
    if (run.size() == 1) {
      if (run[0]) run[0]->kind = kPlainLine;
    } else if (run.size() >= 3) {
      bool edge = false;
      for (const auto& item : run) {
        for (const auto& piece : item ? item->pieces : std::vector<std::shared_ptr<CTextPiece>>()) {
          if (piece && piece->IsEdgeLine()) edge = true;
        }
      }
      if (edge) MarkListRun(&run);
    }
  }
}

void DetectListsInGroup(const AnalysisItemList& lines) {
  LineItemList candidates;
  for (const auto& line : lines) {
    CLineItem* item = AsLineItem(line);
    if (item != nullptr && HasNumberingCandidate(*item)) candidates.push_back(std::static_pointer_cast<CLineItem>(line));
  }
  if (candidates.size() == 1) {
    // A single candidate makes no list, so it becomes a plain line. This also applies to a leader
    // line or edge item that carries a numbering match.
    candidates[0]->kind = kPlainLine;
  } else if (candidates.size() >= 2) {
    DetectListRuns(&candidates);
  }
}

void MarkRepeatedPrefixLines(const AnalysisItemList& lines) {
  std::vector<CLineItem*> run;
  std::wstring reference;
  bool hasReference = false;
  bool started = false;
  const auto flush = [&]() {
    // Openings shorter than three characters match only when identical and need eight lines; from
    // three characters on, three lines are enough.
    if (run.size() >= 8 || (run.size() >= 3 && reference.size() >= 3)) SetKinds(run, kListLine);
    run.clear();
  };
  for (const auto& entry : lines) {
    CLineItem* line = AsLineItem(entry);
    if (BreaksRun(line)) {
      // Only the run is emptied here. The reference stays, so the next line is still compared with
      // the opening from before the break.
      flush();
      continue;
    }
    const auto opening = FirstNonBlankRun(*line);
    if (!started) {
      started = true;
      hasReference = opening != nullptr;
      reference = opening ? opening->GetText() : std::wstring();
      run.push_back(line);
      continue;
    }
    if (opening && hasReference && OpeningsMatch(reference, opening->GetText())) {
      run.push_back(line);
      continue;
    }
    // The flush has to come before the new reference is set, because it uses the length of the old
    // one to choose the threshold.
    flush();
    hasReference = opening != nullptr;
    reference = opening ? opening->GetText() : std::wstring();
    run.push_back(line);
  }
  flush();
}

int32_t CountBlankCellsAfter(const std::vector<std::shared_ptr<CRunElement>>& runs, size_t i) {
  if (i + 1 >= runs.size() || !runs[i]) return 0;
  const CPdfiumRect ri = *runs[i]->GetRect();
  if (ri.left >= ri.right || ri.bottom >= ri.top) return 0;
  for (size_t j = i + 1; j < runs.size(); ++j) {
    if (!runs[j]) continue;
    const std::wstring& text = runs[j]->GetText();
    const CPdfiumRect rj = *runs[j]->GetRect();
    // Blank runs and runs with an empty box are passed over, so the gap is measured to the next
    // run with visible text and includes the space they cover.
    if (text.find_first_not_of(L' ') == std::wstring::npos || rj.left >= rj.right || rj.bottom >= rj.top) continue;
    const float width = runs[i]->GetCharWidth();
    float cells = width > 0.0f ? (rj.left - ri.right) / width : 0.0f;
    if (std::isnan(cells)) cells = 0.0f;
    // The limit keeps the conversion to int32_t defined for huge quotients, as the NaN test above
    // does for undefined ones. A run ending at 100, a next one starting at 130 and a character
    // width of 6 give 5 cells, to which the leading blanks are added; overlapping runs count
    // negative.
    const float clamped = cells > 1e6f ? 1e6f : (cells < -1e6f ? -1e6f : cells);
    return CountLeadingBlanks(text) + static_cast<int32_t>(clamped);
  }
  return 0;
}

void MarkLabelLines(const AnalysisItemList& lines) {
  std::vector<CLineItem*> run;
  const auto flush = [&]() {
    // Two label lines in a row are enough, while a single one keeps its kind.
    if (run.size() >= 2) SetKinds(run, kListLine);
    run.clear();
  };
  for (const auto& entry : lines) {
    CLineItem* line = AsLineItem(entry);
    if (BreaksRun(line)) {
      flush();
    } else if (IsLabelLine(*line)) {
      run.push_back(line);
    } else {
      flush();
    }
  }
  flush();
}

void DetectKindsInGroup(const CPdfiumMatrix& transform, const std::shared_ptr<CItemGroup>& group) {
  if (!group || group->children.size() < 2) return;
  // Numbering comes first because it turns lone candidates back into plain lines, which may then
  // join the runs below; remaining numbered items break those runs.
  DetectListsInGroup(group->children);
  CEdgeAlignmentRule left(transform, kAlignLeft, 1.0f);
  AnalysisItemList run;
  std::shared_ptr<CAnalysisItem> anchor;
  const auto finish = [&]() {
    if (run.size() >= 2) {
      // Lines marked here become list lines and so interrupt the label runs of the next call;
      // swapping the two would change which test gets a line.
      MarkRepeatedPrefixLines(run);
      MarkLabelLines(run);
    }
    run.clear();
  };
  for (const auto& child : group->children) {
    // Each child is compared with the first line of the run rather than the previous one, so small
    // shifts cannot add up along the run.
    if (anchor && left.Evaluate(child, anchor).applies) {
      run.push_back(child);
      continue;
    }
    finish();
    anchor = child;
    run.push_back(child);
  }
  finish();
}

namespace {

// Compares each later piece with the first only. Sizes 10, 10.9 and 9.2 therefore pass
// PiecesShareFontSize, although 10.9 and 9.2 would not match each other. A missing style matches
// only another missing one; an item without a first piece fails, and one with a single piece
// passes.
template <typename Same>
bool AllPiecesMatchFirst(const CLineItem& item, Same same) {
  if (item.pieces.empty() || !item.pieces[0]) return false;
  const TextStyle* first = item.pieces[0]->GetTextStyle();
  for (size_t i = 1; i < item.pieces.size(); ++i) {
    const TextStyle* style = item.pieces[i] ? item.pieces[i]->GetTextStyle() : nullptr;
    if (first == nullptr || style == nullptr) {
      if (first != style) return false;
      continue;
    }
    if (!same(*first, *style)) return false;
  }
  return true;
}

bool SameColour(const CPdfiumColor* a, const CPdfiumColor* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return AreColorsEqual(a, b);
}

}  // namespace

bool PiecesShareFontName(const CLineItem& item) {
  return AllPiecesMatchFirst(item, [](const TextStyle& a, const TextStyle& b) {
    if (a.font == nullptr || b.font == nullptr) return a.font == b.font;
    // Names are compared as stored, without the tag removal of GetFontBaseName, so two subsets of
    // one font with different tags count as different.
    return a.font->GetBaseFontName().AsView() == b.font->GetBaseFontName().AsView();
  });
}

bool PiecesShareColours(const CLineItem& item) {
  return AllPiecesMatchFirst(item, [](const TextStyle& a, const TextStyle& b) {
    return SameColour(a.strokeColor, b.strokeColor) && SameColour(a.fillColor, b.fillColor);
  });
}

bool PiecesShareFontSize(const CLineItem& item) {
  return AllPiecesMatchFirst(item, [](const TextStyle& a, const TextStyle& b) {
    // Two sizes near zero need this case, since a tenth of 0 is 0 and the strict comparison below
    // would refuse equal zero sizes.
    if (a.fontSize < 0.01f && b.fontSize < 0.01f) return true;
    return std::fabs(a.fontSize - b.fontSize) < 0.1f * std::fmin(a.fontSize, b.fontSize);
  });
}

}  // namespace textedit::analysis
