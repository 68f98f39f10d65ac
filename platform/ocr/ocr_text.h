#pragma once

// UTF-8 and wide (UTF-32) forms of the engine's texts: units that are no
// characters are left out of the UTF-8 form, and invalid UTF-8 gives one
// U+FFFD.

#include <string>

namespace ocr {

std::string OcrUtf8(const std::wstring& text);
std::wstring OcrWideFromUtf8(const char* text);

}  // namespace ocr
