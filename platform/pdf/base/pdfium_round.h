#pragma once

// Rounding of floats to integers.

#include <cstdint>

// Nearest integer, halves away from zero; saturates at the int32 range and
// gives 0 for NaN.
int32_t PdfiumRound(float value);
int32_t PdfiumRound(double value);

// Largest integer not above (smallest not below) the value, saturated the
// same way.
int32_t PdfiumFloor(float value);
int32_t PdfiumCeil(float value);

// Truncation toward zero, saturated the same way.
int32_t PdfiumTruncate(float value);
