#pragma once

// CTextPageRef: owns one platform text page of an engine page, made with
// the document's reading direction, and answers the text model's queries
// with fixed defaults while there is none.

#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CEnginePage;
class CPdfiumTextPage;

class CTextPageRef {
 public:
  CTextPageRef();
  ~CTextPageRef();
  CTextPageRef(const CTextPageRef&) = delete;
  CTextPageRef& operator=(const CTextPageRef&) = delete;

  // Makes the text page of `page` (parsing its content first when needed;
  // the characters are built on the first query). False without a page.
  bool Create(CEnginePage* page);
  CPdfiumTextPage* GetTextPage() const { return textPage_.get(); }

  // Queries; each gives its default (0, zeros, the caller's text left as
  // it was) without a text page or outside the characters.
  wchar_t GetUnicode(int index) const;
  float GetFontSize(int index) const;
  // Writes left, top, right, bottom of the character box.
  void GetCharBox(int index, float* left, float* top, float* right, float* bottom) const;
  void GetPageText(int start, int count, CPdfiumWideString* text) const;
  void GetTextByRange(int first, int last, int before, int after, CPdfiumWideString* text) const;
  void GetBoundedText(const CPdfiumRect& area, CPdfiumWideString* text) const;
  // Fills the ref's rectangles with those of the text in `area`; their
  // count.
  int CountRectsInArea(const CPdfiumRect& area);
  CPdfiumRect GetRect(int index) const;
  int CountChars() const;
  // The character at a point within the tolerances; -3 without a text
  // page.
  int GetCharIndexAtPos(float x, float y, float tolX, float tolY) const;
  // The character of index `textIndex` of the page text (the text holds
  // one character per character index); -1 outside it or without a text
  // page.
  int GetCharIndexFromTextIndex(int textIndex) const;
  // The text page's own rectangles of `count` characters from `start`
  // (kept by the text page) and their count; rectangle `index` of them,
  // zeros outside them.
  int CountRangeRects(int start, int count) const;
  CPdfiumRect GetRangeRect(int index) const;

 private:
  std::unique_ptr<CPdfiumTextPage> textPage_;
  std::vector<CPdfiumRect> rects_;
};
