#pragma once

// The pieces of content-stream syntax the content writers share: the two
// number formats, matrices, names, literal strings, values written inside
// inline images, and the abbreviations of inline image dictionaries.
//
// Platform numbers: plain decimal with six significant digits (the
// platform's real format). Short numbers: at most four fraction digits,
// cut rather than rounded once six significant digits are taken: 1.5 ->
// "1.5", 0.123456 -> "0.1234", 12.34567 -> "12.3457", 250000.4 ->
// "250000".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumDictionary;
class CPdfiumObject;
class CPdfiumTextObject;

// Appends a platform number.
void WritePlatformNumber(std::string* out, float value);
// Appends a short number.
void WriteShortNumber(std::string* out, float value);
// Appends an integer.
void WriteInteger(std::string* out, int64_t value);
// Appends the six numbers a b c d e f separated by single blanks.
void WriteMatrix(std::string* out, const CPdfiumMatrix& matrix);
// Appends a name without its slash: bytes 0x80 and above, "#", white
// space and delimiters as "#" and two upper-case hexadecimal digits; a NUL
// byte ends it.
void WriteEscapedName(std::string* out, std::string_view name);
// Appends a literal string: "(", ")" and "\" escaped, line feed as "\n",
// carriage return as "\r", other bytes as they are.
void WriteLiteralString(std::string* out, std::string_view bytes);
// Appends a value in the syntax of inline image dictionaries: " " and the
// number or boolean, a string (hexadecimal when flagged), " /" and a name,
// arrays and dictionaries (indirect members as references), " null", a
// reference as " N 0 R"; a stream writes nothing.
void WriteContentValue(std::string* out, const CPdfiumObject* value);

// Appends the string of a text object's codes as its font encodes them
// (one byte per code without a font): "[", literal strings with the
// kerning numbers after them, "]TJ\n" when it has kerning items (numbers
// in a row separated by a blank), else the literal string and "Tj\n".
// Kerning numbers are short numbers with `shortNumbers`, else platform
// numbers.
void WriteTextString(std::string* out, const CPdfiumTextObject& text, bool shortNumbers);

// A copy of an image's dictionary for writing inline: keys and name values
// abbreviated as inline images write them (a colour space array keeps its
// full names), without Type, Subtype and Length.
std::unique_ptr<CPdfiumDictionary> MakeInlineImageDict(const CPdfiumDictionary& dict);

// True when two matrices differ by 1.1920929e-7 or more in some number.
bool MatricesDiffer(const CPdfiumMatrix& a, const CPdfiumMatrix& b);
// The linear part of `m` (no translation).
inline CPdfiumMatrix LinearPart(const CPdfiumMatrix& m) { return CPdfiumMatrix(m.a, m.b, m.c, m.d, 0, 0); }
