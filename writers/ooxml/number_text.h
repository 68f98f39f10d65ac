#pragma once

// Number texts as the XML writers put them into attributes and elements:
// plain decimal integers, floating-point values in fixed notation with six
// decimals and "." as decimal point, whatever the process locale.

#include <cstdint>
#include <ios>
#include <string>

// Adds the fixed-notation flag to `stream` (its other flags stay) and sets
// its precision to 6.
void SetFixedPrecision6(std::ios_base& stream);

// Fixed notation with exactly six decimals, no exponent, no grouping:
// 1.5 gives "1.500000", -0.25 "-0.250000".
std::string FloatToString(float value);
std::string DoubleToString(double value);
// Plain decimal, "-" in front of a negative value.
std::string Int64ToString(int64_t value);
std::string UIntToString(uint32_t value);
std::string ULongToString(const uint64_t& value);

// The low 8 bits of `value` as exactly two upper-case hexadecimal digits.
std::string ByteToHex(int value);
