#pragma once

// CStdWideString: the library's reference-counted wide string result, handed
// out wherever an IPdfWideString is expected (error texts, folder paths,
// document properties). Made with one reference from a wide text.

#include <string>
#include <string_view>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_string.h"

class CStdWideString final : public CPdfRefCounted<IPdfWideString> {
 public:
  explicit CStdWideString(std::wstring_view text) : text_(text) {}

  // The NUL-terminated text; never null.
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

  const std::wstring& Text() const { return text_; }

 private:
  ~CStdWideString() override = default;

  std::wstring text_;
};

// The byte-string counterpart, for PDF date strings and other byte texts.
class CStdByteString final : public CPdfRefCounted<IPdfByteString> {
 public:
  explicit CStdByteString(std::string_view text) : text_(text) {}

  const char* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  ~CStdByteString() override = default;

  std::string text_;
};

// A new wide (byte) string object over a copy of `text`; null with the last
// error 0x8007000e when it cannot be allocated.
IPdfWideString* NewWideStringFromCString(std::wstring_view text);
IPdfByteString* NewByteStringFromCString(std::string_view text);

// The text of a string argument: empty for a null object, a null character
// pointer or a length of 0; a length of kPdfLengthToNul runs to the NUL.
std::wstring ReadWideArgument(IPdfWideString* text);
std::string ReadByteArgument(IPdfByteString* text);
