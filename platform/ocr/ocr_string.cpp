/*
 * Allocates and frees the engine's C strings and converts its wide texts to and from UTF-8,
 * tolerating bad input.
 */
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/ocr/limits.h"
#include "platform/ocr/ocr_engine.h"
#include "platform/ocr/ocr_text.h"
#include "platform/sysbase/utf_codec.h"

namespace ocr {

bool operator==(const OcrInterfaceId& a, const OcrInterfaceId& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

wchar_t* AllocOcrStringLen(const wchar_t* text, uint32_t length) {
  if (length > kMaxOcrStringLength) return nullptr;
  // The zeroed extra element is the terminator: length 3 takes four elements. Null text gives a
  // zero-filled buffer.
  auto* made = static_cast<wchar_t*>(std::calloc(static_cast<size_t>(length) + 1, sizeof(wchar_t)));
  if (made && text) std::wmemcpy(made, text, length);
  return made;
}

wchar_t* AllocOcrString(const wchar_t* text) {
  if (!text) return nullptr;
  size_t length = std::wcslen(text);
  // Checked before the cast, which would cut a length beyond 32 bits to a small one.
  if (length > kMaxOcrStringLength) return nullptr;
  return AllocOcrStringLen(text, static_cast<uint32_t>(length));
}

void FreeOcrString(wchar_t* text) { std::free(text); }

std::string OcrUtf8(const std::wstring& text) {
  std::string out;
  if (sysbase::Utf32ToUtf8(text.data(), text.size(), &out)) return out;
  // Units that are no characters are left out.
  std::wstring kept;
  for (wchar_t c : text) {
    uint32_t value = static_cast<uint32_t>(c);
    // Drops surrogates and values above 0x10FFFF, then converts the rest again.
    if (value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) kept += c;
  }
  sysbase::Utf32ToUtf8(kept.data(), kept.size(), &out);
  return out;
}

std::wstring OcrWideFromUtf8(const char* text) {
  std::wstring out;
  // One bad sequence replaces the whole text; null gives an empty one.
  if (text && !sysbase::Utf8ToUtf32(text, std::strlen(text), &out)) out.assign(1, L'\uFFFD');
  return out;
}

}  // namespace ocr
