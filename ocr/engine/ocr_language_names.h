#pragma once

// The recognition language codes: 1 to 297 name the engine's languages
// (a name may itself join several with "," or "+"); any other code means
// English.

#include <cstdint>

inline constexpr uint32_t kLastOcrLanguageCode = 297;

// The engine's name of language `code`.
const wchar_t* OcrLanguageNameOf(uint32_t code);
