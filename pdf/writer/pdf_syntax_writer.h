#pragma once

// The writer's token rules for PDF syntax, each writing straight to a
// sink: names, literal and hexadecimal strings, reals. Each answers true
// when every byte reached the sink.

#include <cstdint>

class CPdfiumNumber;
class IWriterSink;

// "/" and the bytes up to the first zero byte; bytes outside 33..126, "#"
// and the delimiters become "#" and two upper-case hexadecimal digits.
bool WriteName(IWriterSink* sink, const char* name);
// "(" the bytes ")", with backspace, tab, line feed, form feed, carriage
// return, "(", ")" and backslash escaped by a backslash and a letter or the
// byte itself, and every other byte outside 32..126 as a backslash and
// three octal digits.
bool WriteLiteralString(IWriterSink* sink, const uint8_t* begin, const uint8_t* end);
// "<", two upper-case hexadecimal digits per byte, ">".
bool WriteHexString(IWriterSink* sink, const uint8_t* begin, const uint8_t* end);
// Two upper-case hexadecimal digits, high nibble first.
bool WriteHexByte(IWriterSink* sink, uint8_t byte);
// A real in the shortest fixed-notation text that reads back to the same
// value, in the same form whatever the process's locale; 0 for a value
// that is not finite.
bool WriteReal(IWriterSink* sink, float value);
// A real number object: one read from a file and not changed since gets
// its own digits back.
bool WriteNumber(IWriterSink* sink, const CPdfiumNumber& number);
// True when the bytes hold one that the literal form does not take as it
// is: outside 32..126 and not one of line feed, carriage return, tab,
// backspace, form feed and the zero byte.
bool NeedsHexString(const uint8_t* begin, const uint8_t* end);
// True for the bytes 0, 9, 10, 12, 13 and 32.
bool IsPdfWhitespace(uint8_t byte);
