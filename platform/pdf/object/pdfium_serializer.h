#pragma once

// The platform's writer of PDF object syntax. Integers are written in
// decimal, reals in plain decimal with six significant digits (see
// pdfium_real_format.h), names with #xx escapes, strings in the form their
// hex flag asks for.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pdf/object/pdfium_object.h"

// Appends the syntax of `object`: a stream gives only its dictionary, null
// gives "null".
void PdfiumSerializeObject(const CPdfiumObject* object, std::string* out);

// Appends "N G obj", the object and "endobj", each on its own line (CR LF).
// A stream is written as its dictionary, with Length set to the number of
// stored bytes unless Length is a reference, then "stream", the stored
// (decrypted, still encoded) bytes and "endstream". False, with nothing
// appended, when a stream's data cannot be read.
bool PdfiumSerializeIndirectObject(const CPdfiumObject& object, uint32_t objNum, uint32_t genNum, std::string* out);

// Appends "/" and the name: bytes outside 0x21-0x7E, "#" and the
// delimiters become "#" and two upper-case hexadecimal digits.
void PdfiumAppendName(std::string_view name, std::string* out);
// Appends a literal string with ( ) and \ escaped and control or non-ASCII
// bytes as escapes, or with `hex` a hexadecimal string.
void PdfiumAppendString(std::string_view bytes, bool hex, std::string* out);
