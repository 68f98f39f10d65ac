#pragma once

// Simple (one character to one character) case mapping over the whole of
// Unicode, the same on every host: the answers never depend on a locale.

#include <cstdint>

namespace unicode {

// The simple uppercase and lowercase of a code point; the code point
// itself when it has none (values above U+10FFFF included).
uint32_t SimpleUpper(uint32_t codePoint);
uint32_t SimpleLower(uint32_t codePoint);

}  // namespace unicode
