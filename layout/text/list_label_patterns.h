#pragma once

// The texts that a text page builder cuts off as a line of their own in
// front of the text they label: list numbers, bracketed numbers, bullet
// and dot runs, dotted multi-level numbers. The tests are written out over
// code points and take time linear in the text.

#include <string>

// True when the whole text is a label:
// - a number without a leading zero followed by one of . 、 ． ) ）;
// - a number in [ ], ( ), （ ） or 【 】 (the brackets need not match);
// - one or more bullets U+2022, or one or more full stops;
// - a dotted multi-level number such as 1.2 or 3.1.4.
// In the last three, every digit of a number but its last is 1 to 9, so
// «(10)», «(0)», «0.1» and «1.0» are labels and «(01)», «1.01» are not.
bool IsListLabelText(const std::wstring& text);
