#pragma once

// CTextFindRef: a text search over the text page of an engine page.

#include <memory>
#include <vector>

#include "pdf/model/text_page_ref.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CEnginePage;
class CPdfiumTextFind;

class CTextFindRef {
 public:
  CTextFindRef();
  ~CTextFindRef();
  CTextFindRef(const CTextFindRef&) = delete;
  CTextFindRef& operator=(const CTextFindRef&) = delete;

  // A text page of `page` and a search over it; false when either cannot
  // be made.
  bool Create(CEnginePage* page);

  // Search flags: 1 match case, 2 whole word.
  static int SearchFlags(bool matchCase, bool wholeWord) { return (matchCase ? 1 : 0) | (wholeWord ? 2 : 0); }
  bool FindFirst(const CPdfiumWideString& text, bool matchCase, bool wholeWord, int start);
  bool FindNext();
  bool FindPrev();
  // Copies the rectangles of the current match; their count.
  int GetMatchRects();
  // Rectangle `index` of the last GetMatchRects; zeros outside them.
  CPdfiumRect GetMatchRect(int index) const;
  CPdfiumWideString GetMatchText(int before, int after) const;
  // Forgets the current match: the next FindNext or FindPrev starts over.
  void StartOver();

 private:
  std::unique_ptr<CTextPageRef> page_;
  std::unique_ptr<CPdfiumTextFind> find_;
  std::vector<CPdfiumRect> rects_;
};
