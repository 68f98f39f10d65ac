/*
 * Copies host strings into standard strings. The length is checked before the text pointer is
 * fetched, and an explicit length is copied in full, so NULs inside the text survive.
 */
#include "hostapi/watermark/options/option_strings.h"

#include <cstring>
#include <cwchar>

std::wstring ReadOptionWide(IPdfWideString* text) {
  if (!text) return {};
  const uint32_t length = text->GetLength();
  if (length == 0) return {};
  const wchar_t* characters = text->GetString();
  if (!characters) return {};
  // Here the length is a marker, not a count, so the text is measured up to its NUL.
  if (length == kPdfLengthToNul) return std::wstring(characters, std::wcslen(characters));
  return std::wstring(characters, length);
}

std::string ReadOptionBytes(IPdfByteString* text) {
  if (!text) return {};
  const uint32_t length = text->GetLength();
  if (length == 0) return {};
  const char* characters = text->GetString();
  if (!characters) return {};
  if (length == kPdfLengthToNul) return std::string(characters, std::strlen(characters));
  return std::string(characters, length);
}
