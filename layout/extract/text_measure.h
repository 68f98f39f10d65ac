#pragma once

// Text measuring for the writers: the width of a text in a named font,
// weight and slant at a size, as the installed fonts lay it out
// (platform/sysfonts: unshaped advances with a kerning of size x -0.001
// per character). Nothing is cached.

#include <string>

// The width and height (ascent + descent + leading) of `text` in the font
// `fontName` names at `size`; a name no installed font answers to is
// measured in the default font. Both 0 for an empty text or one that is
// not valid UTF-32.
void MeasureTextBounds(const std::wstring& fontName, const std::wstring& text, float size, float* width,
                       float* height);

// The width of `text` in the font named `fontName`, with " bold" and then
// " italic" appended to the name for the flags that are set.
float MeasureTextWidth(bool bold, bool italic, const std::wstring& fontName, const std::wstring& text, float size);

// MeasureTextWidth of `text` with every "." measured as ",", at `size`
// snapped to the nearest half point (10.3 -> 10.5, 10.2 -> 10.0, 10.25 ->
// 10.5).
float GetTextWidth(const std::wstring& text, const std::wstring& fontName, bool bold, bool italic, float size);
