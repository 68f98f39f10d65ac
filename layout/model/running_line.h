#pragma once

// CRunningLine: a text line that a document repeats at the same place near
// the top or bottom edge of most of its pages (a running head, a page
// number). The conversion finds them over the whole document and hands
// each page the ones it holds; a writer with header and footer parts
// takes them out of the page's text and writes them there.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pdf/base/pdfium_rect.h"

// Where the line stands on its pages.
enum class RunningLinePlace : uint32_t {
  kHeader = 0,
  kFooter = 1,
};

// Which edge of the line keeps its place from page to page.
enum class RunningLineAnchor : uint32_t {
  kLeft = 0,
  kCentre = 1,
  kRight = 2,
};

struct CRunningLine {
  RunningLinePlace place = RunningLinePlace::kHeader;
  RunningLineAnchor anchor = RunningLineAnchor::kLeft;
  // The line's rectangle on this page, in page space.
  CPdfiumRect rect;
  // The line's text on this page: its words joined by single spaces.
  std::wstring text;
  // The characters [fieldStart, fieldEnd) of `text` are the page's number,
  // which counts with the pages; equal for a line without one.
  size_t fieldStart = 0;
  size_t fieldEnd = 0;

  bool HasPageField() const { return fieldEnd > fieldStart; }
};
