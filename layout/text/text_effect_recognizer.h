#pragma once

// CTextEffectRecognizer: tells whether a path element decorates words
// (strikes them through, underlines or shades them) and marks the words it
// covers, splitting a word the path covers only in part. The three
// recognizers are stateless and shared: TextEffectRecognizers() lists them
// in the order they are tried.

#include <array>

#include "layout/model/text_line.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPageElement;
class CPathElement;
class CTextWord;

class CTextEffectRecognizer {
 public:
  virtual ~CTextEffectRecognizer() = default;  // slots 0, 1

  // Slot 2: whether the path can be this decoration at all.
  virtual bool AcceptsPath(const CPathElement& path) const = 0;
  // Slot 3: whether the path decorates the word.
  virtual bool MatchesWord(const CPathElement& path, const CTextWord& word) const = 0;
  // Slot 4: whether an item of any level of the text tree may hold words
  // the path decorates.
  virtual bool MayContain(const CPathElement& path, const CPageElement& item) const = 0;
  // Slot 5: the path ends no further than tol = 2.5 + 2.5 % of the group's
  // width past the group's right end.
  virtual bool CheckRightEnd(const CPdfiumRect& path, const CPdfiumRect& group) const;
  // Slot 6: the path starts at most tol after the group's left end and
  // ends at most tol before its right end.
  virtual bool CheckSpan(const CPdfiumRect& path, const CPdfiumRect& group) const;
  // Slot 7: marks the characters of the word the path covers (a character
  // counts from a quarter of it on the left, to three quarters on the
  // right): the whole word, or the covered part split off between the
  // parts before and after it, in the line. Nothing for a word without
  // text or character edges, or one the path does not reach.
  virtual void Apply(const CPathElement& path, CTextWord* word, CTextLine* line) const;
  // Slot 8: whether the word carries this decoration.
  virtual bool IsMarked(const CTextWord& word) const = 0;
  // Slot 9: gives the word this decoration.
  virtual void Mark(CTextWord* word, const CPathElement& path) const = 0;

 protected:
  // A path element that is a two-point path close to horizontal (its rise
  // at most a tenth of its width) or a rectangle: what both line
  // recognizers accept.
  static bool IsThinLinePath(const CPathElement& path);
  // The word lies within one of its average character widths of the
  // path's ends.
  static bool WithinEnds(const CPdfiumRect& path, const CTextWord& word);
};

// The recognizers in the order they are tried: strike-through, underline,
// shading.
const std::array<const CTextEffectRecognizer*, 3>& TextEffectRecognizers();

// True when the two rectangles (normalised) overlap with some area.
bool RectsIntersect(const CPdfiumRect& a, const CPdfiumRect& b);

// A new word holding characters [first, last] of `word` with its style,
// baseline, alphas and character sets, order number 0 and no link; its
// rectangle spans `left` to `right` at the word's bottom and top.
std::unique_ptr<CTextWord> MakeWordPart(const CTextWord& word, size_t first, size_t last, float left, float right);

// Copies the text style of `source` onto `destination`: font names, size,
// style bits, vertical flag, text colours, background colour and
// enclosure code. Nothing when either is null.
void CopyWordAttributes(CTextWord* destination, const CTextWord* source);
