#pragma once

// CPdfiumTextPage: the read-only character view of one page. Its
// characters are the codes the page's text objects draw, in content order
// and through forms, one character per Unicode character of a code (0xFFFD
// when the font knows none), plus the spaces and "\r\n" line breaks it
// generates between words and lines; lines holding right-to-left script
// are in logical order. It answers character records, the page text,
// excerpts, covering rectangles (one per line and text object), the text
// and rectangles inside an area, and the character at a point.
//
// The characters are built on the first query (or by ParseTextPage) and
// again after SetOcContext. Character indices count generated characters;
// the page text holds exactly one character per index.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/text/pdfium_text_char.h"
#include "platform/pdf/text/pdfium_text_flow.h"

class CPdfiumOcContext;
class CPdfiumPageObjects;

// The reading direction of a page's lines.
enum class PdfiumTextDirection : int {
  kLeftToRight = 0,
  kRightToLeft = 1,
};

class CPdfiumTextPage {
 public:
  // A text page over the objects of `page` (a page or a form), which must
  // be parsed and stay alive, unchanged, as long as the text page.
  CPdfiumTextPage(const CPdfiumPageObjects* page, PdfiumTextDirection direction);
  // A text page over codes drawn elsewhere, in the order given.
  CPdfiumTextPage(std::vector<CPdfiumTextDrawnChar> drawn, PdfiumTextDirection direction);
  ~CPdfiumTextPage();
  CPdfiumTextPage(const CPdfiumTextPage&) = delete;
  CPdfiumTextPage& operator=(const CPdfiumTextPage&) = delete;

  PdfiumTextDirection GetDirection() const { return direction_; }

  // Leaves out the objects `context` (may be null: everything is visible)
  // hides; the characters are built again on the next query. The context
  // must outlive the text page or be replaced first.
  void SetOcContext(CPdfiumOcContext* context);
  // Builds the characters now when they are not built yet.
  void ParseTextPage() const;
  bool IsParsed() const { return parsed_; }

  // The number of characters, generated ones included.
  int CountChars() const;
  // The record of character `index`; false (and `info` untouched) outside
  // the characters.
  bool GetCharInfo(int index, CPdfiumTextCharInfo* info) const;
  // `count` characters from `start` (a negative count: to the end), clipped
  // to the page text; empty for a start outside it.
  CPdfiumWideString GetPageText(int start = 0, int count = -1) const;
  // The excerpt around characters `first` to `last`: it starts at
  // first + before, moved back to just after a space or line break when
  // one lies at most 10 characters back, and ends at last + after, moved
  // forward to just before one the same way; both ends are clipped to the
  // page. Empty when first or last lies outside the page or last < first.
  CPdfiumWideString GetTextByRange(int first, int last, int before, int after) const;

  // Computes the rectangles covering `count` characters from `start` (a
  // negative count: to the end), one per line and text object, generated
  // characters left out, and keeps them for GetRect; answers their number
  // (0 for a start outside the characters).
  int CountRects(int start, int count) const;
  // Rectangle `index` of the last CountRects; all zeros outside them.
  CPdfiumRect GetRect(int index) const;
  // The same rectangles, handed out instead of kept.
  std::vector<CPdfiumRect> GetRectsOfRange(int start, int count) const;

  // The text of the characters whose box centre lies in `area` (edges
  // included), with a line break where such characters are on different
  // lines and a space where other characters lie between them.
  CPdfiumWideString GetBoundedText(const CPdfiumRect& area) const;
  // The rectangles covering those characters, one per run of them on a
  // line and text object.
  std::vector<CPdfiumRect> GetRectsInArea(const CPdfiumRect& area) const;
  // The character whose box, widened by `tolX` and `tolY` on each side,
  // holds `point` (tolerances that are negative or not finite count as 0);
  // the nearest one when several do; -1 when none does.
  // Generated characters are never answered.
  int GetCharIndexAtPos(const CPdfiumPoint& point, float tolX, float tolY) const;

  // The whole page text, one character per character index.
  const std::wstring& GetText() const;
  // Counts the builds of the characters (after ParseTextPage it is at
  // least 1); users that keep character indices compare it to see that
  // their indices still hold.
  uint64_t GetRevision() const { return revision_; }

 private:
  void Build() const;
  bool InArea(size_t index, const CPdfiumRect& area) const;

  const CPdfiumPageObjects* page_ = nullptr;
  std::vector<CPdfiumTextDrawnChar> drawn_;
  PdfiumTextDirection direction_;
  CPdfiumOcContext* ocContext_ = nullptr;

  mutable bool parsed_ = false;
  mutable uint64_t revision_ = 0;
  mutable std::vector<CPdfiumTextPageChar> chars_;
  mutable std::wstring text_;
  mutable std::vector<CPdfiumRect> rects_;
};
