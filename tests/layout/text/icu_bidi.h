#pragma once

// ICU's bidirectional algorithm as the oracle of the right-to-left tests:
// how a right-to-left paragraph displays a logical line, and the logical
// order ICU reads back from a displayed one.

#include <string>

namespace text_fixture {

// `logical` as a right-to-left paragraph displays it, left to right.
std::wstring Visual(const std::wstring& logical);

// ICU's logical order (inverse reordering like the direct algorithm) of a
// line displayed as `visual` in a right-to-left paragraph.
std::wstring Logical(const std::wstring& visual);

// The NFKC form of a text, in UTF-8.
std::string Nfkc(const std::wstring& text);

}  // namespace text_fixture
