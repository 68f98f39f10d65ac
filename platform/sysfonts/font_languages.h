#pragma once

// A face's languages as the PDF font resources know them, and the string
// encoding that follows from them. Internal to the installed-fonts layer.

#include <cstdint>
#include <string>
#include <vector>

namespace sysfonts {

// fontconfig's language codes cut to the 66 codes the font resources know
// (zh-cn becomes zh-Hans, zh-tw and zh-hk zh-Hant), sorted. The CJK codes
// follow the family's region word (SC or CN, TC or TW or HK, JP, KR), else
// the OS/2 code-page bits 17 to 20 (`codePageRange1`, 0 without OS/2):
// fontconfig marks many CJK faces as covering every CJK language.
std::vector<std::string> CutLanguages(const std::vector<std::string>& fontconfigCodes,
                                      const std::vector<std::string>& families, uint32_t codePageRange1);

// The string encoding of a language list: the first of zh-Hant (2), zh-Hans
// (25), ko (3) and ja (1) it holds, else 0.
uint32_t StringEncodingOf(const std::vector<std::string>& languages);

}  // namespace sysfonts
