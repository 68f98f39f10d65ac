#pragma once

// The test whether two words may share one style run: the text stages
// join words and raw lines with it, and the HTML writer merges spans.

class CTextWord;

// True when both words have equal font names (both fields), font sizes
// within 1.1920929e-7, equal vertical flags, equal enclosure codes, and
// equal text, second text and background colours, each pair compared only
// when either of the two is set (an unset colour equals no set one). The
// style bits are not compared.
bool IsSameTextStyle(const CTextWord& a, const CTextWord& b);
