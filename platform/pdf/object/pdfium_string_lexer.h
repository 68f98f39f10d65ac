#pragma once

// The two string tokens of PDF syntax: literal strings "(...)" (escapes,
// octal codes, line continuations, balanced parentheses, line ends) and
// hexadecimal strings "<...>". The object parser, the content lexer and the
// CMap tokenizer all read their strings here; what each does with an
// unterminated string is its own rule.
//
// The readers take the position just after the opening delimiter and never
// look past the end of the data, so the work and the bytes kept are bounded
// by the data's size.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/pdf/object/pdfium_syntax_chars.h"

// How the reading of a string stopped.
enum class PdfiumStringEnd {
  kClosed,        // at the closing delimiter, which is consumed
  kUnterminated,  // at the end of the data
  kStrayByte,     // a hexadecimal string met a byte that is neither a digit
                  // nor white space (only with stopAtStrayByte); it is consumed
};

// A string token as read.
struct PdfiumLexedString {
  // The decoded bytes; for a string that did not close, those read so far.
  std::string bytes;
  // The position after the last byte consumed.
  size_t end = 0;
  PdfiumStringEnd how = PdfiumStringEnd::kUnterminated;
  // Hexadecimal strings: the number of hexadecimal digits read.
  size_t hexDigits = 0;
};

struct PdfiumLiteralStringOptions {
  // An end of line (CR, LF or CR LF) without a backslash before it reads as
  // one LF, as PDF syntax has it. Off, the line end's bytes stay as written
  // (CMap programs, whose strings are character codes and Unicode values).
  bool lineEndsAsLineFeed = true;
};

struct PdfiumHexStringOptions {
  // Stops at the first byte that is neither a hexadecimal digit nor white
  // space (kStrayByte). Off, such bytes are skipped.
  bool stopAtStrayByte = false;
};

// A source of bytes by position: byteAt(pos, &byte) sets the byte and is
// true, or is false at and past the end of the data.
template <typename ByteAt>
concept PdfiumByteSource = requires(ByteAt byteAt, size_t pos, uint8_t* byte) {
  { byteAt(pos, byte) } -> std::convertible_to<bool>;
};

// Reads a literal string from `data`, `pos` being just after its "(".
// Never fails: a string the data ends in is kUnterminated, with the bytes
// read so far (a backslash that is the data's last byte among them).
PdfiumLexedString PdfiumReadLiteralString(std::span<const uint8_t> data, size_t pos,
                                          PdfiumLiteralStringOptions options = {});

// Reads a hexadecimal string from `data`, `pos` being just after its "<".
// White space is skipped and an odd last digit counts as followed by 0.
// Never fails: kUnterminated or kStrayByte tell a string that did not close.
PdfiumLexedString PdfiumReadHexString(std::span<const uint8_t> data, size_t pos, PdfiumHexStringOptions options = {});

// The same two readers over a source that is no contiguous block (a file
// read through a window).
template <PdfiumByteSource ByteAt>
PdfiumLexedString PdfiumReadLiteralString(ByteAt&& byteAt, size_t pos, PdfiumLiteralStringOptions options = {}) {
  PdfiumLexedString read;
  int depth = 1;
  uint8_t c = 0;
  uint8_t next = 0;
  while (byteAt(pos, &c)) {
    ++pos;
    if (c == '\\') {
      if (!byteAt(pos, &next)) {
        read.bytes.push_back('\\');
        break;
      }
      ++pos;
      switch (next) {
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 't': c = '\t'; break;
        case 'b': c = '\b'; break;
        case 'f': c = '\f'; break;
        case '\r':
          // A backslash before an end of line continues the string.
          if (byteAt(pos, &next) && next == '\n') ++pos;
          continue;
        case '\n':
          continue;
        default:
          if (next >= '0' && next <= '7') {
            // One to three octal digits; the high bits of a larger value drop.
            int value = next - '0';
            for (int digits = 1; digits < 3 && byteAt(pos, &next) && next >= '0' && next <= '7'; ++digits) {
              value = value * 8 + (next - '0');
              ++pos;
            }
            c = static_cast<uint8_t>(value & 0xFF);
          } else {
            c = next;  // the backslash is ignored
          }
          break;
      }
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) {
        read.how = PdfiumStringEnd::kClosed;
        break;
      }
    } else if (c == '\r' && options.lineEndsAsLineFeed) {
      if (byteAt(pos, &next) && next == '\n') ++pos;
      c = '\n';
    }
    read.bytes.push_back(static_cast<char>(c));
  }
  read.end = pos;
  return read;
}

template <PdfiumByteSource ByteAt>
PdfiumLexedString PdfiumReadHexString(ByteAt&& byteAt, size_t pos, PdfiumHexStringOptions options = {}) {
  PdfiumLexedString read;
  int high = -1;
  uint8_t c = 0;
  while (byteAt(pos, &c)) {
    ++pos;
    if (c == '>') {
      read.how = PdfiumStringEnd::kClosed;
      break;
    }
    const int value = PdfiumHexValue(c);
    if (value < 0) {
      if (options.stopAtStrayByte && !PdfiumIsWhiteSpace(c)) {
        read.how = PdfiumStringEnd::kStrayByte;
        break;
      }
      continue;
    }
    ++read.hexDigits;
    if (high < 0) {
      high = value;
    } else {
      read.bytes.push_back(static_cast<char>(high * 16 + value));
      high = -1;
    }
  }
  if (high >= 0) read.bytes.push_back(static_cast<char>(high * 16));
  read.end = pos;
  return read;
}
