#pragma once

// Family names of fonts for display and comparison: a standard name keeps
// its family, a name holding a standard family gives the font's family,
// any other the family of the installed face font matching chooses for it
// (else the font's own name); without subset tag and style suffix.

#include <memory>
#include <string>

#include "fonts/font_info.h"

class CPdfiumFont;

// The family name; empty for an empty reference.
std::wstring GetNormalizedFamilyName(const std::shared_ptr<IFontInfo>& font);

struct FamilyNameAndStyle {
  std::wstring name;
  bool bold = false;
  bool italic = false;
};

// The normalised family name with the font's bold and italic; empty and
// false, false for an empty reference.
FamilyNameAndStyle GetFamilyNameAndStyle(const std::shared_ptr<IFontInfo>& font);

// The base font name without subset tag; empty for a null font or one
// without a name.
std::wstring GetUntaggedBaseFontName(CPdfiumFont* font);
