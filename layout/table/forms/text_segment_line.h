#pragma once

// CTextSegmentLine: one text line of form-field recognition: the run of
// segments [first, end) of the recognizer's segment list that overlap
// one another vertically, with the line's top and bottom.

#include <list>

#include "layout/table/forms/text_segment.h"

struct CTextSegmentLine {
  float top = 0.0f;
  float bottom = 0.0f;
  std::list<CTextSegment>::iterator first;
  std::list<CTextSegment>::iterator end;
};
