#pragma once

// Real numbers, rectangles, points, point lists and booleans as XFDF
// attribute texts. Real numbers are written in fixed notation with six
// decimals (12.5 gives 12.500000); parsers accept what the standard number
// conversions accept and give 0 for what they cannot read.

#include <ostream>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_value_array.h"

// Sets `stream` to fixed notation with six decimals (and the classic
// locale); returns it.
std::ostream& SetFixedPrecision6(std::ostream& stream);

// One real number in that form.
std::string FormatXfdfReal(float value);

// left,bottom,right,top.
std::string FormatXfdfRect(const CPdfiumRect& rect);
// Reads "%f,%f,%f,%f" into left, bottom, right, top; members that are
// missing or do not parse stay 0.
CPdfiumRect ParseXfdfRect(const char* text, size_t length);

// x,y.
std::string FormatXfdfPoint(const CPdfiumPoint& point);
// A number, one separator character of any kind, a number; missing ones 0.
CPdfiumPoint ParseXfdfPoint(const CPdfiumByteString& text);

// x1,y1,x2,y2,...; empty for no points.
std::string FormatXfdfPointList(const CPdfiumValueArray<CPdfiumPoint>& points);
std::string FormatXfdfPointList(const std::vector<CPdfiumPoint>& points);
// Appends the comma-separated numbers taken in pairs (a trailing unpaired
// number is dropped; a text without "," adds nothing).
void ParseXfdfPointList(const CPdfiumByteString& text, CPdfiumValueArray<CPdfiumPoint>* points);
std::vector<CPdfiumPoint> ParseXfdfPointList(const CPdfiumByteString& text);

// True for exactly "true", "1" or "yes"; false for null.
bool ParseXfdfBool(const char* text);
