#pragma once

// Caps of the public text objects on what a host hands in.

#include <cstddef>

// The fallback faces SetFallbackFonts reads from a host's collection; the
// items after them are not read, so an endless enumerator cannot hang it.
inline constexpr size_t kMaxFallbackFonts = 256;

// How deep the page text finder follows forms drawn inside forms: the
// lists of forms nested deeper are not looked at.
inline constexpr int kMaxPageFinderDepth = 32;
