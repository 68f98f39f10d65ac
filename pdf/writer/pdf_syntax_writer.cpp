/*
 * Writes the lexical forms of PDF names, strings and numbers to a sink, byte by byte or in short
 * escapes, and stops at the first short write. NeedsHexString lets a caller choose between the two
 * string forms; both can represent every byte, so the choice affects readability and size, not
 * content.
 */
#include "pdf/writer/pdf_syntax_writer.h"

#include <cmath>
#include <cstring>

#include "pdf/writer/writer_object.h"
#include "pdf/writer/writer_sink.h"
#include "platform/pdf/base/pdfium_real_format.h"
#include "platform/pdf/object/pdfium_number.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool WriteAll(IWriterSink* sink, const void* data, uint32_t count) { return sink->Write(data, count) == count; }

// The zero byte passes although it has no letter escape; WriteLiteralString gives it as \000.
bool IsLiteralSafe(uint8_t byte) {
  if (byte >= 32 && byte <= 126) return true;
  switch (byte) {
    case '\n': case '\r': case '\t': case '\b': case '\f': case 0:
      return true;
    default:
      return false;
  }
}

// The two-byte escape of a byte in a literal string; 0 for none.
char LiteralEscape(uint8_t byte) {
  switch (byte) {
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\f': return 'f';
    case '\r': return 'r';
    // Parentheses are escaped even when they balance, so the writer need not track nesting.
    case '(': return '(';
    case ')': return ')';
    case '\\': return '\\';
    default: return 0;
  }
}

}  // namespace

bool WriteName(IWriterSink* sink, const char* name) {
  // A null name fails, but an empty one is written as a lone "/".
  if (!sink || !name) return false;
  if (sink->PutChar('/') != 1) return false;
  for (const char* p = name; *p; ++p) {
    // Where char is signed, a byte above 127 would be negative; as unsigned, its two halves stay
    // within the digit table's 0..15.
    const uint8_t byte = static_cast<uint8_t>(*p);
    if (byte >= 33 && byte <= 126 && byte != '#' && !IsPdfDelimiter(static_cast<char>(byte))) {
      if (sink->PutChar(byte) != 1) return false;
    } else {
      // "A B" becomes "/A#20B". The "#" is escaped as well, or a reader would take it for the
      // start of an escape.
      const char escape[3] = {'#', kHexDigits[byte >> 4], kHexDigits[byte & 15]};
      if (!WriteAll(sink, escape, 3)) return false;
    }
  }
  return true;
}

bool WriteLiteralString(IWriterSink* sink, const uint8_t* begin, const uint8_t* end) {
  if (!sink) return false;
  if (sink->PutChar('(') != 1) return false;
  for (const uint8_t* p = begin; p < end; ++p) {
    const uint8_t byte = *p;
    // Letter escapes are tried first because parentheses and backslash are printable and would
    // pass the next test unescaped. Octal escapes have a fixed three digits, so byte 7 followed by
    // the character "1" gives \0071, which cannot be misread.
    if (const char letter = LiteralEscape(byte)) {
      const char escape[2] = {'\\', letter};
      if (!WriteAll(sink, escape, 2)) return false;
    } else if (byte >= 32 && byte <= 126) {
      if (sink->PutChar(byte) != 1) return false;
    } else if (sink->Printf("\\%03o", static_cast<unsigned>(byte)) != 4) {
      return false;
    }
  }
  return sink->PutChar(')') == 1;
}

bool WriteHexString(IWriterSink* sink, const uint8_t* begin, const uint8_t* end) {
  if (!sink) return false;
  if (sink->PutChar('<') != 1) return false;
  // An empty range gives "<>".
  for (const uint8_t* p = begin; p < end; ++p) {
    if (!WriteHexByte(sink, *p)) return false;
  }
  return sink->PutChar('>') == 1;
}

bool WriteHexByte(IWriterSink* sink, uint8_t byte) {
  if (!sink) return false;
  const char digits[2] = {kHexDigits[byte >> 4], kHexDigits[byte & 15]};
  return WriteAll(sink, digits, 2);
}

bool WriteReal(IWriterSink* sink, float value) {
  if (!sink) return false;
  char text[kPdfiumRealTextMax];
  const size_t length = PdfiumFormatRealShortest(value, text);
  // Sends the returned length, so no terminator is needed in the text.
  return WriteAll(sink, text, static_cast<uint32_t>(length));
}

bool WriteNumber(IWriterSink* sink, const CPdfiumNumber& number) {
  // Comes before the sink test because WriteReal makes that test itself.
  if (!number.HasExactReal()) return WriteReal(sink, number.GetNumber());
  if (!sink) return false;
  char text[kPdfiumRealTextMax];
  const size_t length = PdfiumFormatExactRealShortest(number.GetExactReal(), text);
  return WriteAll(sink, text, static_cast<uint32_t>(length));
}

bool NeedsHexString(const uint8_t* begin, const uint8_t* end) {
  for (const uint8_t* p = begin; p < end; ++p) {
    // One such byte decides for the whole string: the bytes 63 61 66 E9 (hexadecimal) are written
    // as <636166E9>.
    if (!IsLiteralSafe(*p)) return true;
  }
  return false;
}

bool IsPdfWhitespace(uint8_t byte) {
  switch (byte) {
    // Byte 11, the vertical tab, is not PDF whitespace, although C's isspace accepts it.
    case 0: case 9: case 10: case 12: case 13: case 32:
      return true;
    default:
      return false;
  }
}
