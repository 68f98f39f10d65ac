#pragma once

// CPdfiumLinkExtractor: finds the web links written in a page's text:
// URLs starting with "http://", "https://" or "ftp://", names starting with
// "www." (given as "http://" plus the name) and e-mail addresses (given as
// "mailto:" plus the address). Each link has its URL, its first character
// index and character count in the text page, and its rectangles.

#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumTextPage;

class CPdfiumLinkExtractor {
 public:
  // Replaces the links by those of `page` (none for null).
  void ExtractLinks(const CPdfiumTextPage* page);

  int CountLinks() const { return static_cast<int>(links_.size()); }
  // The URL of link `index`; empty outside the links.
  CPdfiumWideString GetURL(int index) const;
  // The first character index and count of link `index`; false (outputs
  // untouched) outside the links.
  bool GetTextRange(int index, int* start, int* count) const;
  // The number of rectangles of link `index` (one per line and text
  // object); 0 outside the links.
  int CountRects(int index) const;
  // Rectangle `rect` of link `index`; all zeros outside them.
  CPdfiumRect GetRect(int index, int rect) const;

 private:
  struct Link {
    CPdfiumWideString url;
    int start = 0;
    int count = 0;
    std::vector<CPdfiumRect> rects;
  };

  std::vector<Link> links_;
};
