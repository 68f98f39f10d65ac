#pragma once

// Tesseract's language names (eng, deu, chi_sim, ...) and the library's
// recognition language codes (1 to 297) they stand for.

#include <cstdint>
#include <string>

// The library's code of the Tesseract language `name` (lower case, as
// Tesseract spells it); false when the host knows no such name.
bool FindLanguageCode(const std::string& name, uint32_t* code);

// The common names with their languages, for the usage text: "eng English,
// deu German, ...".
std::string CommonLanguageNames();
