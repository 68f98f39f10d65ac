#pragma once

// One installed face for one font description, without a document:
// MatchFontForPdfFont finds the installed family the description names
// (name-token strategy), MatchSimilarFont the family whose name is most
// like it (similar-name strategy); GetSearchFamilyName gives the family
// name a description is searched under.

#include <cstdint>
#include <memory>
#include <string>

#include "fonts/font_info.h"

std::shared_ptr<IFontInfo> MatchFontForPdfFont(const std::shared_ptr<IFontInfo>& face, uint8_t styleFallback,
                                               uint32_t options);
std::shared_ptr<IFontInfo> MatchSimilarFont(const std::shared_ptr<IFontInfo>& face, uint8_t styleFallback,
                                            uint32_t options, float threshold);

// A standard font name gives its family's regular member; a name holding
// none of "Courier", "Times-Roman", "Helvetica" gives the face's family
// name; other names give themselves, or with `standardFamilyOnly` the
// first of those three they hold. Empty for an empty reference.
std::wstring GetSearchFamilyName(const std::shared_ptr<IFontInfo>& face, bool standardFamilyOnly);
