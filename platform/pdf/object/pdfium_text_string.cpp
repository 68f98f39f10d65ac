#include "platform/pdf/object/pdfium_text_string.h"

namespace {

// Characters of the PDFDocEncoding codes that differ from ISO 8859-1:
// 0x18-0x1F and 0x80-0xA0 (0 marks an undefined code).
constexpr uint16_t kLow[8] = {0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC};
constexpr uint16_t kHigh[33] = {
    0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044, 0x2039, 0x203A, 0x2212,
    0x2030, 0x201E, 0x201C, 0x201D, 0x2018, 0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141,
    0x0152, 0x0160, 0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E, 0x0000, 0x20AC,
};

constexpr wchar_t kReplacement = 0xFFFD;

bool IsScalarValue(uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

int32_t PdfiumPdfDocToUnicode(uint8_t byte) {
  if (byte >= 0x18 && byte <= 0x1F) return kLow[byte - 0x18];
  if (byte >= 0x80 && byte <= 0xA0) return kHigh[byte - 0x80] ? kHigh[byte - 0x80] : -1;
  if (byte == 0x7F || byte == 0xAD) return -1;
  return byte;
}

bool PdfiumUnicodeToPdfDoc(wchar_t ch, uint8_t* byte) {
  uint32_t c = static_cast<uint32_t>(ch);
  // Codes are tried from the lowest, so a character with two codes gets
  // the lower one.
  if (c < 0x18 || (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xFF && c != 0xAD)) {
    *byte = static_cast<uint8_t>(c);
    return true;
  }
  for (int i = 0; i < 8; ++i) {
    if (kLow[i] == c) {
      *byte = static_cast<uint8_t>(0x18 + i);
      return true;
    }
  }
  for (int i = 0; i < 33; ++i) {
    if (kHigh[i] != 0 && kHigh[i] == c) {
      *byte = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  return false;
}

bool PdfiumEncodePdfDoc(std::wstring_view text, CPdfiumByteString* out) {
  CPdfiumByteString bytes;
  bytes.Reserve(text.size());
  for (wchar_t ch : text) {
    uint8_t byte = 0;
    if (!PdfiumUnicodeToPdfDoc(ch, &byte)) {
      out->Clear();
      return false;
    }
    bytes += static_cast<char>(byte);
  }
  *out = std::move(bytes);
  return true;
}

CPdfiumWideString PdfiumDecodeTextString(std::string_view bytes) {
  CPdfiumWideString text;
  if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFE && static_cast<uint8_t>(bytes[1]) == 0xFF) {
    text.Reserve((bytes.size() - 2) / 2);
    // A trailing odd byte is not part of any unit and is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      uint32_t unit = (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 8) | static_cast<uint8_t>(bytes[i + 1]);
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
        uint32_t next = (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 2])) << 8) |
                        static_cast<uint8_t>(bytes[i + 3]);
        if (next >= 0xDC00 && next <= 0xDFFF) {
          text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
          i += 2;
          continue;
        }
      }
      text += (unit >= 0xD800 && unit <= 0xDFFF) ? kReplacement : static_cast<wchar_t>(unit);
    }
    return text;
  }
  text.Reserve(bytes.size());
  for (char c : bytes) {
    int32_t ch = PdfiumPdfDocToUnicode(static_cast<uint8_t>(c));
    text += ch < 0 ? kReplacement : static_cast<wchar_t>(ch);
  }
  return text;
}

CPdfiumByteString PdfiumEncodeTextString(std::wstring_view text) {
  CPdfiumByteString bytes;
  if (PdfiumEncodePdfDoc(text, &bytes)) return bytes;
  bytes.Reserve(2 + text.size() * 2);
  bytes += '\xFE';
  bytes += '\xFF';
  auto put = [&bytes](uint32_t unit) {
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  };
  for (wchar_t ch : text) {
    uint32_t c = static_cast<uint32_t>(ch);
    if (!IsScalarValue(c)) c = kReplacement;
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
  return bytes;
}
