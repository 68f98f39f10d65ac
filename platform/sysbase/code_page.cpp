#include "platform/sysbase/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>
#include <vector>


namespace sysbase {

namespace {

// ICU's canonical names of the Windows code pages.
const char* ConverterName(uint32_t codePage) {
  switch (codePage) {
    case 874: return "windows-874-2000";
    case 932: return "windows-932";
    case 936: return "windows-936-2000";
    case 949: return "windows-949-2000";
    case 950: return "windows-950-2000";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1252: return "windows-1252";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    default: return nullptr;
  }
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that stops at the first unmappable byte or character.
ConverterPtr OpenStrict(uint32_t codePage) {
  const char* name = ConverterName(codePage);
  if (name == nullptr) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  ConverterPtr converter(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
  if (U_FAILURE(status)) return nullptr;
  return converter;
}

}  // namespace

bool IsSupportedCodePage(uint32_t codePage) { return ConverterName(codePage) != nullptr; }

bool CodePageToUtf32(uint32_t codePage, const char* bytes, size_t length, std::wstring* out) {
  out->clear();
  ConverterPtr converter = OpenStrict(codePage);
  if (!converter) return false;
  if (length == 0) return true;
  if (bytes == nullptr || length > INT32_MAX / 2) return false;
  // Every byte gives at most one UTF-16 unit in these code pages; allow two.
  std::vector<UChar> units(length * 2 + 1);
  UErrorCode status = U_ZERO_ERROR;
  int32_t count = ucnv_toUChars(converter.get(), units.data(), static_cast<int32_t>(units.size()),
                                bytes, static_cast<int32_t>(length), &status);
  if (U_FAILURE(status)) return false;
  std::wstring result;
  result.reserve(count);
  for (int32_t i = 0; i < count; ++i) {
    uint32_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    result.push_back(static_cast<wchar_t>(unit));
  }
  *out = std::move(result);
  return true;
}

bool Utf32ToCodePage(uint32_t codePage, const wchar_t* text, size_t length, std::string* out) {
  out->clear();
  ConverterPtr converter = OpenStrict(codePage);
  if (!converter) return false;
  if (length == 0) return true;
  if (text == nullptr || length > INT32_MAX / 4) return false;
  std::vector<UChar> units;
  units.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c >= 0x10000) {
      c -= 0x10000;
      units.push_back(static_cast<UChar>(0xD800 + (c >> 10)));
      units.push_back(static_cast<UChar>(0xDC00 + (c & 0x3FF)));
    } else {
      units.push_back(static_cast<UChar>(c));
    }
  }
  // Double-byte code pages take at most two bytes per UTF-16 unit.
  std::string result(units.size() * 2 + 1, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t count = ucnv_fromUChars(converter.get(), result.data(), static_cast<int32_t>(result.size()),
                                  units.data(), static_cast<int32_t>(units.size()), &status);
  if (U_FAILURE(status)) return false;
  result.resize(count);
  *out = std::move(result);
  return true;
}

std::string AsciiPrefix(const wchar_t* text, size_t length) {
  std::string result;
  if (text == nullptr) return result;
  for (size_t i = 0; i < length; ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (c >= 0x80) break;
    result.push_back(static_cast<char>(c));
  }
  return result;
}

}  // namespace sysbase
