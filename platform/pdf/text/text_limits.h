#pragma once

// Caps the text page applies to hostile input, on top of the platform-wide
// limits of platform/pdf/base/limits.h and the page-object cap of
// platform/pdf/page/page_limits.h.

#include <cstddef>

namespace pdfium_text_limits {

// Characters one text page keeps, generated ones included; characters
// drawn after the page reached it are left out.
inline constexpr size_t kMaxTextChars = size_t{1} << 21;
// Unicode characters one code may give (a ToUnicode target); the rest of a
// longer target is dropped.
inline constexpr size_t kMaxUnicodePerCode = 16;
// Characters of a searched text; a longer text finds nothing.
inline constexpr size_t kMaxSearchLength = 4096;
// Characters of one detected link; a longer candidate is not a link.
inline constexpr size_t kMaxLinkLength = 4096;
// Largest magnitude of a page coordinate the text page keeps; characters
// drawn farther out (huge spacing, overflowing matrices) are left out.
inline constexpr double kMaxCoordinate = 1e7;

}  // namespace pdfium_text_limits
