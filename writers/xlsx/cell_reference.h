#pragma once

// A1-style cell references and the column width unit of the spreadsheet
// writer.

#include <cstdint>
#include <string>

// The column letters (bijective base 26: 1 A, 26 Z, 27 AA, 703 AAA)
// followed by the row in decimal; empty when the row or the column is
// below 1.
std::string FormatCellReference(int64_t row, int64_t column);

// The width "col" carries, in characters: points / 5.
double ColumnWidthFromPoints(double points);
