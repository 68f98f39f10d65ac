#pragma once

// CTextSearch: the state of one search of a text finder over one page
// model: every paragraph's text as collected character by character, the
// matches as caret steps from their paragraph's start, the quads of the
// current match, and the replacing of matches through the paragraphs'
// range edits. It holds the text page, which keeps the model alive.
//
// A match is kept as (paragraph, first caret step, last caret step) rather
// than as positions: an edit of a later match (or of a later paragraph)
// leaves the steps of earlier ones as they were, and a replacement moves
// the matches after it in its paragraph by the change of length (undone
// with its step).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/public/pdf_geometry.h"
#include "api/public/pdf_quad_list.h"
#include "api/public/pdf_ref.h"
#include "platform/pdf/base/pdfium_rect.h"

class CEditStepList;
class CTextPositionList;
class IPdfEditStep;
class IPdfTextBlock;
class IPdfTextEditor;
class IPdfTextPage;

namespace textedit {
class CBaseBlock;
class CEditParagraph;
class CPagePosition;
class CTextEditPage;
}  // namespace textedit

class CTextSearch : public std::enable_shared_from_this<CTextSearch> {
 public:
  struct BlockRecord {
    PdfRef<IPdfTextBlock> block;
    textedit::CBaseBlock* engine = nullptr;
    // The block's content extent in its line frame when the search ran.
    CPdfiumRect extent;
    bool restoreFrame = false;
    bool modified = false;
  };
  struct ParagraphRecord {
    textedit::CEditParagraph* paragraph = nullptr;
    size_t block = 0;
    // The collected text and, per UTF-32 unit, the caret step before its
    // character.
    std::u32string text;
    std::vector<int64_t> steps;
  };
  struct Result {
    size_t paragraph = 0;
    // Caret steps from the paragraph's start: before the first character
    // and after the last.
    int64_t start = 0;
    int64_t end = 0;
    bool valid = true;
  };

  CTextSearch(PdfRef<IPdfTextPage> page, std::u32string text, bool matchCase, bool wholeWord, int32_t direction);
  ~CTextSearch();

  // Collects the paragraphs and finds the matches; true when there is at
  // least one.
  bool Run();

  bool FindNext();
  bool FindPrevious();
  uint32_t ComputeQuads();
  PdfRect QuadRect(int32_t index) const;
  // The current match's text with its ends moved; empty without one.
  std::u32string MatchText(int32_t startShift, int32_t endShift);

  // The replacement of result `index` as a step (null when it cannot be
  // replaced); `text` may be empty (the match is deleted).
  IPdfEditStep* ReplaceMatch(int32_t index, const std::u32string& text);
  // Appends the block-level steps after replacements: a block of one
  // single-line paragraph gets its frame of before back (widened to hold
  // its line when the new text is longer), modified blocks are laid out
  // again.
  void FinishBlocks(CEditStepList* steps);
  // The step of a replacement redone (valid false) or undone (true): the
  // result's flag, and the later matches of its paragraph moved.
  void SetReplaced(int32_t index, bool replaced, int64_t delta);

  int32_t Current() const { return current_; }
  const std::vector<Result>& Results() const { return results_; }

  // The case folding of the search (simple folding, independent of the
  // locale).
  static char32_t Fold(char32_t c);
  // Every start offset of `needle` in `haystack`, overlapping ones too.
  static std::vector<size_t> FindAll(const std::u32string& haystack, const std::u32string& needle);

 private:
  textedit::CTextEditPage* Model() const;
  bool HoldsParagraph(const textedit::CEditParagraph* paragraph) const;
  // The caret `steps` characters after the paragraph's start; false when
  // the paragraph is gone or shorter.
  bool CaretAt(const ParagraphRecord& record, int64_t steps, textedit::CPagePosition* out) const;
  void SearchParagraph(size_t ordinal);
  const Result* CurrentResult() const;
  // A new list of the two positions of a match (null when it cannot be
  // placed any more).
  PdfRef<CTextPositionList> MatchPositions(const Result& result) const;

  PdfRef<IPdfTextPage> page_;
  std::vector<ParagraphRecord> paragraphs_;
  std::vector<BlockRecord> blocks_;
  std::vector<Result> results_;
  std::vector<PdfQuad> quads_;
  int32_t current_ = -1;
  std::u32string text_;
  // The search text folded (and space-normalised when it holds wide
  // characters) as the paragraphs' texts are.
  std::u32string needle_;
  bool wide_ = false;
  bool matchCase_ = false;
  bool wholeWord_ = false;
  int32_t direction_ = 0;
};
