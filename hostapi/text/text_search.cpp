/*
 * Finds a text in the paragraphs of a page and replaces matches as undoable steps. Run flattens
 * each paragraph into a string with a step number per entry and stores the matches as character
 * offsets from the paragraph's start, not as engine positions, so that fresh carets can be made
 * from them after an edit. FindNext and FindPrevious move the current match, which ComputeQuads
 * and MatchText read; ReplaceMatch edits one match and shifts later ones of its paragraph.
 * FinishBlocks belongs after the replacements: it settles the block frames that ReplaceMatch only
 * marked.
 */
#include "hostapi/text/text_search.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "api/public/pdf_color.h"
#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_text_attributes.h"
#include "api/public/pdf_text_block.h"
#include "api/public/pdf_text_editor.h"
#include "api/public/pdf_text_page.h"
#include "api/public/pdf_text_position.h"
#include "api/std_wide_string.h"
#include "hostapi/text/edit_step_list.h"
#include "hostapi/text/model_edit_step.h"
#include "textedit/layout/base/char_classes.h"
#include "textedit/layout/base/direction_geometry.h"
#include "textedit/layout/engine/edit_line.h"
#include "textedit/layout/engine/edit_paragraph.h"
#include "textedit/layout/engine/base_block.h"
#include "textedit/layout/engine/base_line_direction.h"
#include "textedit/layout/engine/line_layout.h"
#include "textedit/layout/engine/page_position.h"
#include "textedit/layout/engine/paragraph_range.h"
#include "textedit/layout/engine/text_attributes.h"
#include "textedit/layout/engine/text_cursor.h"
#include "textedit/layout/engine/text_edit_page.h"
#include "hostapi/text/text_finder_edit_step.h"
#include "hostapi/text/text_objects.h"
#include "hostapi/text/text_position_list.h"

using textedit::CBaseBlock;
using textedit::CEditParagraph;
using textedit::CPagePosition;
using textedit::CTextCursor;

namespace {

bool IsSpace(char32_t c) { return c == U' '; }
bool IsWide(char32_t c) { return c >= 0xFF; }

// The space normalisation of a search with characters of U+00FF and
// above: a space before a space or a wide character goes, and so does a
// space after a space or a wide character that is followed by an ordinary
// character or nothing. `origin` gives each kept character's index in `s`,
// `owned` the number of spaces removed directly before it.
std::u32string NormalizeSpaces(const std::u32string& s, std::vector<size_t>* origin, std::vector<size_t>* owned) {
  // Example with W for a wide character: "a W b" becomes "aWb", with origin 0, 2, 4 and owned 0,
  // 1, 1. A single space between ordinary characters stays.
  std::u32string out;
  size_t removed = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (IsSpace(c)) {
      const bool hasNext = i + 1 < s.size();
      const char32_t next = hasNext ? s[i + 1] : 0;
      const bool beforeWide = hasNext && (IsSpace(next) || IsWide(next));
      const bool afterWide =
          i > 0 && (IsSpace(s[i - 1]) || IsWide(s[i - 1])) && (!hasNext || (!IsSpace(next) && !IsWide(next)));
      if (beforeWide || afterWide) {
        ++removed;
        continue;
      }
    }
    out.push_back(c);
    if (origin) origin->push_back(i);
    if (owned) owned->push_back(removed);
    // The count restarts after each kept character; spaces removed at the very end belong to none.
    removed = 0;
  }
  return out;
}

bool IsWordBoundaryChar(char32_t c) { return textedit::IsSpaceChar(c) || textedit::IsPunctuationChar(c); }

// The caret at the start of paragraph `index` of the block.
CPagePosition ParagraphStart(CBaseBlock* block, int32_t index) {
  // Resolve works from the four indices, so they are set first; charIndex -1 puts the caret before
  // the first character.
  CPagePosition p;
  p.paragraphIndex = index;
  p.lineIndex = 0;
  p.itemIndex = 0;
  p.charIndex = -1;
  p.Resolve(block);
  CTextCursor cursor;
  cursor.InitFromPagePosition(p, block);
  cursor.MoveToParagraphStart();
  return cursor.position;
}

int32_t IndexInBlock(const CBaseBlock* block, const CEditParagraph* paragraph) {
  for (size_t i = 0; i < block->paragraphs.size(); ++i) {
    if (block->paragraphs[i].get() == paragraph) return static_cast<int32_t>(i);
  }
  return -1;
}

CPdfiumMatrix FrameOf(const CBaseBlock* block) {
  if (!block->owner) return CPdfiumMatrix();
  return textedit::MakeDirectionTransform(block->owner->vectors);
}

// Lays out a replacement that starts at `from`: its line from there on,
// with what it pushes; a one-line paragraph in the box `wide` along its
// line. When the paragraph gained or lost lines, the paragraphs after it
// in its block move by the height it grew or shrank.
void PushReplacement(CEditParagraph* paragraph, const textedit::CTextPosition& from, const CPdfiumRect* wide,
                     textedit::CUndoGroup* group) {
  CBaseBlock* block = paragraph->block;
  if (!block) return;
  const CPdfiumMatrix frame = FrameOf(block);
  // The box is widened before the extent is measured, so that grown holds only what the push
  // itself changes.
  if (wide) paragraph->SetBoundsFromRect(paragraph->GetContentBox(*wide), group, false);
  const CPdfiumRect before = textedit::GetElementExtent(paragraph);
  if (paragraph->PushFrom(from, frame, group) == 0) return;
  // y grows upwards in the frame: a bottom that goes from 100 to 88 gives 12 and moves the later
  // paragraphs 12 down; a negative value moves them up.
  const float grown = before.bottom - textedit::GetElementExtent(paragraph).bottom;
  // Written as a negated comparison, so that a NaN ends here too. Without an owner there is no
  // down vector to move along.
  if (!(std::fabs(grown) > 0.0f) || !block->owner) return;
  const CPdfiumPoint down = textedit::GetDownVector(block->owner->vectors, frame);
  bool after = false;
  for (const auto& other : block->paragraphs) {
    if (after) other->Transform(CPdfiumMatrix(1, 0, 0, 1, down.x * grown, down.y * grown), group);
    after = after || other.get() == paragraph;
  }
}

// A rectangle of a block's line frame as a page quad.
PdfQuad PageQuad(const CPdfiumRect& rect, const CPdfiumMatrix& frame) {
  CPdfiumPoint corners[4];
  textedit::MapRectCornersToFrame(rect, frame, corners);
  PdfQuad quad;
  for (int i = 0; i < 4; ++i) quad.points[i] = {corners[i].x, corners[i].y};
  return quad;
}

void ReleaseAttributes(PdfTextAttributes* a) {
  if (a->fillColor) a->fillColor->Release();
  if (a->strokeColor) a->strokeColor->Release();
  if (a->font) a->font->Release();
  a->fillColor = nullptr;
  a->strokeColor = nullptr;
  a->font = nullptr;
}

}  // namespace

CTextSearch::CTextSearch(PdfRef<IPdfTextPage> page, std::u32string text, bool matchCase, bool wholeWord,
                         int32_t direction)
    : page_(std::move(page)), text_(std::move(text)), matchCase_(matchCase), wholeWord_(wholeWord),
      direction_(direction) {}

CTextSearch::~CTextSearch() = default;

char32_t CTextSearch::Fold(char32_t c) {
  // This is simple folding, one code point to one code point. The folded text therefore keeps its
  // length, and an index into it is also an index into the unfolded text and its steps.
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

// The search resumes one character after the start of a hit, so hits may overlap: "aa" in "aaa" is
// found at 0 and 1. An empty needle gives no hits, though find would match it everywhere.
std::vector<size_t> CTextSearch::FindAll(const std::u32string& haystack, const std::u32string& needle) {
  std::vector<size_t> hits;
  if (needle.empty() || needle.size() > haystack.size()) return hits;
  for (size_t at = haystack.find(needle); at != std::u32string::npos; at = haystack.find(needle, at + 1)) {
    hits.push_back(at);
  }
  return hits;
}

textedit::CTextEditPage* CTextSearch::Model() const { return page_ ? GetEngineModel(page_.Get()) : nullptr; }

// Paragraph pointers kept since Run may no longer belong to the model. The argument is only
// compared by address, so it can be asked about before anything reads through it.
bool CTextSearch::HoldsParagraph(const CEditParagraph* paragraph) const {
  textedit::CTextEditPage* model = Model();
  if (!model || !paragraph) return false;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      for (const auto& p : block->paragraphs) {
        if (p.get() == paragraph) return true;
      }
    }
  }
  return false;
}

// Builds the records and matches of the whole page but selects no match; the first FindNext or
// FindPrevious does that. True when there is at least one match.
bool CTextSearch::Run() {
  current_ = -1;
  // The search text as every paragraph's text is compared with it.
  wide_ = std::any_of(text_.begin(), text_.end(), IsWide);
  // The needle goes through the same steps in the same order as each paragraph in SearchParagraph,
  // folding and then normalising; otherwise equal texts might not compare equal.
  needle_ = text_;
  if (!matchCase_) {
    for (char32_t& c : needle_) c = Fold(c);
  }
  if (wide_) needle_ = NormalizeSpaces(needle_, nullptr, nullptr);
  textedit::CTextEditPage* model = Model();
  if (!model) return false;
  for (const auto& direction : model->GetDirections()) {
    for (const auto& block : direction->blocks) {
      BlockRecord record;
      record.engine = block.get();
      IPdfTextBlock* object = nullptr;
      if (!CreateTextBlockObject(&object, block.get())) return false;
      record.block = PdfRef<IPdfTextBlock>(object);
      // The extent is kept as it is before the replacements, because FinishBlocks rebuilds the
      // frame from it.
      if (!textedit::IsRectValid(block->bounds)) block->bounds = textedit::ComputeElementsExtent(block.get());
      record.extent = block->bounds;
      blocks_.push_back(std::move(record));
      for (size_t k = 0; k < block->paragraphs.size(); ++k) {
        ParagraphRecord paragraph;
        paragraph.paragraph = block->paragraphs[k].get();
        paragraph.block = blocks_.size() - 1;
        CTextCursor cursor;
        cursor.InitFromPagePosition(ParagraphStart(block.get(), static_cast<int32_t>(k)), block.get());
        // step counts engine characters, while text may hold several entries for one of them: a
        // character 3 with the text "ffi" adds three entries, all with step 3.
        int64_t step = 0;
        CPagePosition character;
        while (cursor.GetCharAfter(&character)) {
          const CPdfiumWideString text = textedit::GetRunCharText(character);
          const std::wstring units = text.ToStdWString();
          // A character without text still takes its place.
          if (units.empty()) {
            paragraph.text.push_back(U'\uFFFC');
            paragraph.steps.push_back(step);
          }
          for (wchar_t unit : units) {
            paragraph.text.push_back(static_cast<char32_t>(unit));
            paragraph.steps.push_back(step);
          }
          cursor.position = character;
          ++step;
        }
        paragraphs_.push_back(std::move(paragraph));
        SearchParagraph(paragraphs_.size() - 1);
      }
    }
  }
  // A backward search starts behind the last match, so that the first FindPrevious reaches it.
  if (direction_ < 0) current_ = static_cast<int32_t>(results_.size());
  return !results_.empty();
}

void CTextSearch::SearchParagraph(size_t ordinal) {
  const ParagraphRecord& record = paragraphs_[ordinal];
  const std::u32string& needle = needle_;
  // Normalising only removes characters: a needle longer than the text
  // cannot match.
  if (needle.empty() || record.text.empty() || needle.size() > record.text.size()) return;
  std::u32string hay = record.text;
  if (!matchCase_) {
    for (char32_t& c : hay) c = Fold(c);
  }
  const bool wide = wide_;
  std::vector<size_t> origin;
  std::vector<size_t> owned;
  // From here on an index into hay may no longer fit record.text; origin leads back to it.
  if (wide) hay = NormalizeSpaces(hay, &origin, &owned);
  std::vector<Result> found;
  for (size_t hit : FindAll(hay, needle)) {
    size_t first = hit;
    size_t last = hit + needle.size() - 1;
    if (wide) {
      // The range also takes in the spaces removed before its first character. For "Wb" in "a W
      // b", W being wide, the hit is 1, so first is 2 - 1 = 1 and last is 4.
      first = origin[hit] - owned[hit];
      last = origin[last];
    }
    // Whole words are checked in the paragraph's own text, with its start and end counting as
    // boundaries: "cat" in "concat" is dropped because of the n before it. A search with wide
    // characters ignores the option.
    if (wholeWord_ && !wide) {
      if (first > 0 && !IsWordBoundaryChar(record.text[first - 1])) continue;
      if (last + 1 < record.text.size() && !IsWordBoundaryChar(record.text[last + 1])) continue;
    }
    Result result;
    result.paragraph = ordinal;
    result.start = record.steps[first];
    // end is exclusive and counts characters: a match inside the "ffi" of character 3 covers 3 to
    // 4, the whole character.
    result.end = record.steps[last] + 1;
    found.push_back(result);
  }
  results_.insert(results_.end(), found.begin(), found.end());
}

bool CTextSearch::FindNext() {
  const int32_t count = static_cast<int32_t>(results_.size());
  for (int32_t i = std::max(current_ + 1, 0); i < count; ++i) {
    if (results_[i].valid) {
      current_ = i;
      return true;
    }
  }
  // Stands one past the last match, where CurrentResult gives null and FindPrevious starts again
  // from the end.
  current_ = std::max(current_, count);
  return false;
}

bool CTextSearch::FindPrevious() {
  const int32_t count = static_cast<int32_t>(results_.size());
  if (current_ > count) {
    --current_;
    return false;
  }
  for (int32_t i = current_ - 1; i >= 0; --i) {
    if (i < count && results_[i].valid) {
      current_ = i;
      return true;
    }
  }
  current_ = -1;
  return false;
}

const CTextSearch::Result* CTextSearch::CurrentResult() const {
  if (current_ < 0 || current_ >= static_cast<int32_t>(results_.size())) return nullptr;
  const Result& r = results_[current_];
  return r.valid ? &r : nullptr;
}

bool CTextSearch::CaretAt(const ParagraphRecord& record, int64_t steps, CPagePosition* out) const {
  if (!HoldsParagraph(record.paragraph) || steps < 0) return false;
  CBaseBlock* block = record.paragraph->block;
  const int32_t index = IndexInBlock(block, record.paragraph);
  if (index < 0) return false;
  CTextCursor cursor;
  cursor.InitFromPagePosition(ParagraphStart(block, index), block);
  // 0 steps is the caret before the first character, 7 the one after the seventh. A paragraph that
  // has become too short ends the walk with false and leaves the output untouched.
  for (int64_t i = 0; i < steps; ++i) {
    CPagePosition character;
    if (!cursor.GetCharAfter(&character)) return false;
    cursor.position = character;
  }
  if (!cursor.position.IsValid(block)) return false;
  *out = cursor.position;
  return true;
}

uint32_t CTextSearch::ComputeQuads() {
  quads_.clear();
  const Result* r = CurrentResult();
  if (!r) return 0;
  const ParagraphRecord& record = paragraphs_[r->paragraph];
  CPagePosition start;
  CPagePosition end;
  if (!CaretAt(record, r->start, &start) || !CaretAt(record, r->end, &end)) return 0;
  std::vector<textedit::CSelectionQuad> quads;
  try {
    // A match lies within one paragraph, so the quads need no reordering by paragraph.
    record.paragraph->block->QueryRange(
        start, end,
        [&](CEditParagraph* paragraph, const textedit::CTextPosition& s, const textedit::CTextPosition& e,
            const CPdfiumMatrix& frame) { paragraph->GetSelectionQuads(s, e, frame, &quads); });
    for (const auto& q : quads) {
      PdfQuad quad;
      for (int i = 0; i < 4; ++i) quad.points[i] = {q.points[i].x, q.points[i].y};
      quads_.push_back(quad);
    }
  } catch (...) {
    quads_.clear();
    return 0;
  }
  return static_cast<uint32_t>(quads_.size());
}

PdfRect CTextSearch::QuadRect(int32_t index) const {
  PdfRect rect;
  if (index < 0 || index >= static_cast<int32_t>(quads_.size())) return rect;
  const PdfQuadPoint* p = quads_[index].points;
  const float x1 = std::min(p[0].x, p[3].x);
  const float x2 = std::max(p[1].x, p[2].x);
  const float y1 = std::min(p[0].y, p[1].y);
  const float y2 = std::max(p[2].y, p[3].y);
  // For a quad turned by 180 degrees the corners taken as left lie on the right, so x1 exceeds x2,
  // and y1 exceeds y2 in the same way. Sorting here keeps left at or below right and bottom at or
  // below top.
  rect.left = std::min(x1, x2);
  rect.right = std::max(x1, x2);
  rect.bottom = std::min(y1, y2);
  rect.top = std::max(y1, y2);
  return rect;
}

std::u32string CTextSearch::MatchText(int32_t startShift, int32_t endShift) {
  const Result* r = CurrentResult();
  if (!r) return {};
  const ParagraphRecord& record = paragraphs_[r->paragraph];
  CPagePosition probe;
  if (!CaretAt(record, r->start, &probe) || !CaretAt(record, r->end, &probe)) return {};
  // The paragraph's characters as they are now; the ends move within
  // them.
  CBaseBlock* block = record.paragraph->block;
  CTextCursor cursor;
  cursor.InitFromPagePosition(ParagraphStart(block, IndexInBlock(block, record.paragraph)), block);
  std::vector<std::wstring> characters;
  CPagePosition character;
  while (cursor.GetCharAfter(&character)) {
    characters.push_back(textedit::GetRunCharText(character).ToStdWString());
    cursor.position = character;
  }
  const int64_t last = static_cast<int64_t>(characters.size());
  // In a paragraph of 9 characters, match 4 to 7 with shifts -2 and 3 gives 2 to 9, the 10 being
  // cut to 9. Ends that cross give an empty text.
  const int64_t from = std::clamp<int64_t>(r->start + startShift, 0, last);
  const int64_t to = std::clamp<int64_t>(r->end + endShift, 0, last);
  std::u32string out;
  for (int64_t i = from; i < to; ++i) {
    for (wchar_t unit : characters[static_cast<size_t>(i)]) out.push_back(static_cast<char32_t>(unit));
  }
  return out;
}

void CTextSearch::SetReplaced(int32_t index, bool replaced, int64_t delta) {
  if (index < 0 || index >= static_cast<int32_t>(results_.size())) return;
  Result& r = results_[index];
  r.valid = !replaced;
  const int64_t shift = replaced ? delta : -delta;
  for (size_t i = static_cast<size_t>(index) + 1; i < results_.size(); ++i) {
    // Offsets count from the start of a paragraph, so matches in other paragraphs stay put. When a
    // match 4 to 7 becomes five characters, delta is 2 and a match at 10 to 13 moves to 12 to 15.
    if (results_[i].paragraph != r.paragraph || results_[i].start < r.end) continue;
    results_[i].start += shift;
    results_[i].end += shift;
  }
}

// The list holds the start at index 0 and the end at index 1, which ReplaceMatch relies on. The
// returned reference is empty when either end can no longer be reached.
PdfRef<CTextPositionList> CTextSearch::MatchPositions(const Result& r) const {
  const ParagraphRecord& record = paragraphs_[r.paragraph];
  CPagePosition start;
  CPagePosition end;
  textedit::CTextEditPage* model = Model();
  if (!model || !CaretAt(record, r.start, &start) || !CaretAt(record, r.end, &end)) return {};
  CBaseBlock* block = record.paragraph->block;
  CTextCursor a;
  a.InitFromPagePosition(start, block);
  CTextCursor b;
  b.InitFromPagePosition(end, block);
  IPdfTextPosition* raw = nullptr;
  PdfRef<IPdfTextPosition> first(CreateTextPosition(&raw, model->GetDocument(), a));
  PdfRef<IPdfTextPosition> second(CreateTextPosition(&raw, model->GetDocument(), b));
  PdfRef<CTextPositionList> list(CTextPositionList::Create());
  if (!first || !second || !list || !list->Append(first.Get()) || !list->Append(second.Get())) return {};
  return list;
}

// Makes up to three steps, insertion, deletion and layout, and returns them as one. Null means
// that the match is not valid or that something on the way failed.
IPdfEditStep* CTextSearch::ReplaceMatch(int32_t index, const std::u32string& text) {
  if (index < 0 || index >= static_cast<int32_t>(results_.size()) || !results_[index].valid) return nullptr;
  const Result r = results_[index];
  const ParagraphRecord& record = paragraphs_[r.paragraph];
  if (record.block >= blocks_.size()) return nullptr;
  BlockRecord& block = blocks_[record.block];
  // Also proves that the paragraph is still in the model, so it must come before record.paragraph
  // is read through below.
  PdfRef<CTextPositionList> list = MatchPositions(r);
  textedit::CTextEditPage* model = Model();
  if (!list || !model) return nullptr;
  CBaseBlock* engineBlock = record.paragraph->block;
  IPdfTextEditor* rawEditor = nullptr;
  PdfRef<IPdfTextEditor> editor(CreateTextEditor(&rawEditor, record.paragraph));
  PdfRef<CEditStepList> steps(CreateEditStepList());
  if (!editor || !steps) return nullptr;
  PdfTextAttributes attributes{};
  // For an empty replacement the attributes stay zero: the mask selects nothing and there is
  // nothing to release.
  if (!text.empty()) {
    attributes = editor->GetAttributes(list.Get());
    // The paragraph's own values are not the inserted text's.
    attributes.mask &= ~static_cast<uint32_t>(kPdfTextAttrAlignment | kPdfTextAttrFirstLineIndent |
                                              kPdfTextAttrLeftIndent | kPdfTextAttrRightIndent);
  }
  // A single line (a heading, a table cell) is not wrapped by a longer
  // text: it is laid out in a box that is wide enough along the line; a
  // block of that one paragraph gets its frame back afterwards.
  const bool oneLine = record.paragraph->lines.size() == 1;
  // Only marked here; FinishBlocks sets the frame once the replacements are done.
  if (oneLine && engineBlock->paragraphs.size() == 1) block.restoreFrame = true;
  CPdfiumRect wide = textedit::GetElementExtent(record.paragraph);
  const float size = (attributes.mask & kPdfTextAttrFontSize) ? attributes.fontSize : 12.0f;
  // Allows one font size for each new character and one more: 5 characters at size 12 add 72. The
  // width of the old text is still part of the extent.
  wide.right += static_cast<float>(text.size() + 1) * std::max(size, 1.0f);
  // The edit is laid out here, not by the paragraph's own re-layout: only
  // the replacement's line from the replacement on moves, with what it
  // pushes down.
  editor->SetAutoRelayout(false);
  bool ok = true;
  // The new text goes in after the match first and the match is deleted
  // then, so that the paragraph is never left without text in between
  // (its characters before the match keep their places).
  if (!text.empty()) {
    const std::wstring chars(text.begin(), text.end());
    PdfRef<IPdfWideString> inserted(NewWideStringFromCString(chars));
    auto* after = static_cast<IPdfTextPosition*>(list->Items()[1]);
    ok = inserted &&
         steps->Add(PdfRef<IPdfEditStep>(editor->InsertTextWithAttributes(inserted.Get(), after, &attributes)).Get());
    // The insertion went in behind the match, so r.start and r.end still enclose the old text;
    // fresh carets are made from them because the model has changed.
    list = ok ? MatchPositions(r) : PdfRef<CTextPositionList>();
    ok = ok && list;
  }
  ok = ok && steps->Add(PdfRef<IPdfEditStep>(editor->Delete(list.Get())).Get());
  if (ok) {
    CEditParagraph* paragraph = record.paragraph;
    textedit::CTextPosition from;
    from.Resolve(paragraph);
    CPagePosition at;
    if (CaretAt(record, r.start, &at)) {
      CTextCursor cursor;
      cursor.InitFromPagePosition(at, engineBlock);
      CPagePosition character;
      // The caret at r.start names the character before it, which may sit in an earlier item or
      // line. The character after it is where the replacement begins or, for an empty one, the
      // text that followed the match.
      if (cursor.GetCharAfter(&character)) at = character;
      from.lineIndex = at.lineIndex;
      from.itemIndex = at.itemIndex;
      from.charIndex = -1;
      from.Resolve(paragraph);
    }
    ok = steps->Add(PdfRef<IPdfEditStep>(RunModelEditStep(model, [&](textedit::CUndoGroup* group) -> uint32_t {
                                           PushReplacement(paragraph, from, oneLine ? &wide : nullptr, group);
                                           return 0;
                                         }))
                        .Get());
  }
  // Reached with and without success, so the editor gets its own re-layout back in both cases.
  editor->SetAutoRelayout(true);
  ReleaseAttributes(&attributes);
  if (!ok) {
    // What was made is taken back, so the match stays as it was.
    if (steps->GetCount() > 0) steps->Undo(nullptr);
    return nullptr;
  }
  block.modified = true;
  const int64_t delta = static_cast<int64_t>(text.size()) - (r.end - r.start);
  SetReplaced(index, true, delta);
  // The step gets a weak reference and so does not keep this search alive.
  return CreateTextFinderEditStep(weak_from_this(), steps.Get(), index, delta);
}

// The marks are cleared as they are handled, so a second call adds no steps for a block unless
// ReplaceMatch has marked it again.
void CTextSearch::FinishBlocks(CEditStepList* steps) {
  textedit::CTextEditPage* model = Model();
  for (BlockRecord& record : blocks_) {
    IPdfTextBlock* block = record.block.Get();
    if (!block) continue;
    block->SetAutoRelayout(1);
    if (record.restoreFrame) {
      record.restoreFrame = false;
      CPdfiumRect frame = record.extent;
      for (const auto& paragraph : record.engine->paragraphs) {
        for (const auto& line : paragraph->lines) {
          CPdfiumRect box = textedit::GetElementBounds(line.get());
          box.Normalize();
          // Only the right edge moves, and only outwards: the frame keeps its recorded width
          // unless a line reaches beyond it.
          frame.right = std::max(frame.right, box.right);
        }
      }
      // The frame was worked out in line coordinates, so it is mapped to the page before SetFrame
      // gets it.
      steps->Add(PdfRef<IPdfEditStep>(block->SetFrame(PageQuad(frame, FrameOf(record.engine)))).Get());
    }
    if (record.modified && model) {
      record.modified = false;
      // The replacements laid themselves out; the block's rectangle
      // follows them, and nothing else of the block moves.
      CBaseBlock* engine = record.engine;
      steps->Add(PdfRef<IPdfEditStep>(RunModelEditStep(model, [engine](textedit::CUndoGroup* group) -> uint32_t {
                   engine->UpdateRect(group);
                   return 0;
                 }))
                     .Get());
    }
  }
}
