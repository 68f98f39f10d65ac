/*
 * Measures area on a normalised copy, so swapped edges cannot turn it negative.
 */
#include "layout/table/ruled/ruled_box.h"

CRuledBox::~CRuledBox() = default;

float RuledArea(const CPdfiumRect& rect) {
  CPdfiumRect r = rect;
  r.Normalize();
  return r.Width() * r.Height();
}
