#pragma once

// How text attributes cross the library boundary: the render-mode tables
// between the host's PdfTextRenderMode and the PDF text render modes the
// engine keeps, and the thresholds of the synthetic-style tests. The
// record conversions themselves are ToEngineAttributes and
// FromEngineAttributes (text_objects.h).

#include <cstdint>

// Stroke wider than this fraction of the font size (fill-then-stroke
// text) draws a regular font bold.
inline constexpr float kSyntheticBoldRatio = 0.02f;
// Axes this many degrees short of a right angle draw a font slanted.
inline constexpr float kSyntheticItalicDegrees = 10.0f;

// Public 0 invisible, 1 fill, 2 stroke, 3 fill and stroke to the engine's
// 3, 0, 1, 2; anything else to 0 (fill).
uint32_t ToEngineRenderMode(uint32_t mode);
// Engine modes 0 to 7 to 1, 2, 3, 0, 1, 2, 3, 0; anything else to 1.
uint32_t FromEngineRenderMode(uint32_t mode);
