#pragma once

// Number-format dictionaries of measures (Type NumberFormat): label U,
// factor C, style F, precision or denominator D, FD, the separators RT
// and RD, the spacings PS and SS and the label side O; and the display
// text of a value through a chain of number formats ("1 ft 6 in").

#include <cstddef>
#include <cstdint>

#include "pdf/annot/engine/typed_dict_handle.h"
#include "platform/pdf/base/pdfium_wide_string.h"

// F codes.
enum NumberFormatStyle : int32_t {
  kNumberDecimal = 0,   // "D"
  kNumberFraction = 1,  // "F"
  kNumberRound = 2,     // "R"
  kNumberTruncate = 3,  // "T"
};

// Appends {Type NumberFormat, U, C} to the array and returns it.
CTypedDictHandle AppendNumberFormat(CTypedDictHandle& formats, const CPdfiumWideString& label, float factor);
// The resolved element `index` of an array; empty outside it.
CTypedDictHandle GetArrayElement(const CTypedDictHandle& array, size_t index);

CPdfiumWideString GetFormatLabel(const CTypedDictHandle& format);
void SetFormatLabel(CTypedDictHandle& format, const CPdfiumWideString& label);
float GetFormatFactor(const CTypedDictHandle& format);
void SetFormatFactor(CTypedDictHandle& format, float factor);
int32_t GetFormatStyle(const CTypedDictHandle& format);
void SetFormatStyle(CTypedDictHandle& format, int32_t style);
// D as a precision (100 when absent) or as a denominator (16).
int32_t GetFormatPrecision(const CTypedDictHandle& format);
int32_t GetFormatDenominator(const CTypedDictHandle& format);
void SetFormatPrecision(CTypedDictHandle& format, int32_t value);
bool GetFormatKeepZeros(const CTypedDictHandle& format);
void SetFormatKeepZeros(CTypedDictHandle& format, bool keep);
// RT (","), RD ("." also when empty), PS and SS (" ").
CPdfiumWideString GetThousandsSeparator(const CTypedDictHandle& format);
void SetThousandsSeparator(CTypedDictHandle& format, const CPdfiumWideString& text);
CPdfiumWideString GetDecimalSeparator(const CTypedDictHandle& format);
void SetDecimalSeparator(CTypedDictHandle& format, const CPdfiumWideString& text);
CPdfiumWideString GetPrefixSpacing(const CTypedDictHandle& format);
void SetPrefixSpacing(CTypedDictHandle& format, const CPdfiumWideString& text);
CPdfiumWideString GetSuffixSpacing(const CTypedDictHandle& format);
void SetSuffixSpacing(CTypedDictHandle& format, const CPdfiumWideString& text);
// O: true (label after the number) for "S" and when absent.
bool GetLabelAfter(const CTypedDictHandle& format);
void SetLabelAfter(CTypedDictHandle& format, bool after);

// value x C.
float ScaleByFormat(const CTypedDictHandle& format, float value);
// The display text of `value` through the number formats of the array,
// each unit but the last handing its fractional remainder on; white space
// trimmed at both ends; empty for an absent or empty array.
CPdfiumWideString FormatMeasureValue(const CTypedDictHandle& formats, float value);
