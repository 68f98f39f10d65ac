#pragma once

// One installed face for one font description, without a document:
// MatchFontForPdfFont finds the installed family the description names
// (name-token strategy), MatchSimilarFont the family whose name is most
// like it (similar-name strategy); GetSearchFamilyName gives the family
// name a description is searched under; MatchInstalledFamily the face of
// one named installed family.

#include <cstdint>
#include <memory>
#include <string>

#include "fonts/font_info.h"

std::shared_ptr<IFontInfo> MatchFontForPdfFont(const std::shared_ptr<IFontInfo>& face, uint8_t styleFallback,
                                               uint32_t options);
std::shared_ptr<IFontInfo> MatchSimilarFont(const std::shared_ptr<IFontInfo>& face, uint8_t styleFallback,
                                            uint32_t options, float threshold);

// The installed face of `family` in the bold and italic style of `face`
// (may be null: regular), asked of the name-token strategy with a plain
// description of that family and `charset` whose PostScript name is
// `postScriptName` (the family when empty); null when no installed family
// has that name.
std::shared_ptr<IFontInfo> MatchInstalledFamily(const std::shared_ptr<IFontInfo>& face, const std::wstring& family,
                                                uint32_t charset, uint8_t styleFallback, uint32_t options,
                                                const std::wstring& postScriptName = {});

// A standard font name gives its family's regular member; a name holding
// none of "Courier", "Times-Roman", "Helvetica" gives the face's family
// name; other names give themselves, or with `standardFamilyOnly` the
// first of those three they hold. Empty for an empty reference.
std::wstring GetSearchFamilyName(const std::shared_ptr<IFontInfo>& face, bool standardFamilyOnly);
