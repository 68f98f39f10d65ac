#pragma once

// Bytes as hex text and back. Hex digits read 0-9, a-f and A-F; any other
// character counts as 0, so no hex text is rejected.

#include <cstdint>
#include <string>

#include "platform/pdf/base/pdfium_byte_string.h"

// Two upper-case, zero-padded hex digits (10 gives "0A").
std::string FormatHexByte(uint8_t byte);

// Two upper-case hex digits per byte, no separators.
CPdfiumByteString HexEncodeBytes(const CPdfiumByteString& bytes);

// One byte per pair of digits; a final odd digit is ignored, so a text
// shorter than two characters gives no bytes.
CPdfiumByteString HexDecodeBytes(const CPdfiumByteString& text);

// The value of the hex text (its last character the lowest digit); 0 for
// an empty text. Digits beyond 16 shift out at the top.
uint64_t ParseHexNumber(const std::string& text);
