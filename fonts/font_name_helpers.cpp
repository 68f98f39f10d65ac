/*
 * Takes font names apart by plain ASCII rules and looks them up in two small tables. Standard-name
 * lookups go through StandardIndex, which removes a subset tag and then compares exactly; the
 * family helpers search for base names directly and leave tags alone. Wide names are converted to
 * UTF-8 for the standard-name lookups, while tag stripping shares one template for both character
 * types.
 */
#include "fonts/font_name_helpers.h"

#include <iterator>

#include "fonts/system/wide_text.h"

namespace {

// The fourteen standard fonts, in the order their indices count.
struct StandardFont {
  const char* name;
  bool bold;
  bool italic;
  int regular;  // index of the family's regular member
};

// Entries refer to each other by position: `regular` is an index into this array, and a family's
// regular member must precede its other members because Base14StyledName searches forward from it.
constexpr StandardFont kStandardFonts[] = {
    {"Courier", false, false, 0},          {"Courier-Bold", true, false, 0},
    {"Courier-BoldOblique", true, true, 0}, {"Courier-Oblique", false, true, 0},
    {"Helvetica", false, false, 4},         {"Helvetica-Bold", true, false, 4},
    {"Helvetica-BoldOblique", true, true, 4}, {"Helvetica-Oblique", false, true, 4},
    {"Times-Roman", false, false, 8},       {"Times-Bold", true, false, 8},
    {"Times-Italic", false, true, 8},       {"Times-BoldItalic", true, true, 8},
    {"Symbol", false, false, 12},           {"ZapfDingbats", false, false, 13},
};

struct StandardFamily {
  const wchar_t* baseName;
  const wchar_t* familyName;
};

constexpr StandardFamily kStandardFamilies[] = {
    {L"Courier", L"Courier"}, {L"Times-Roman", L"Times"}, {L"Helvetica", L"Helvetica"},
    {L"Symbol", L"Symbol"},   {L"ZapfDingbats", L"ZapfDingbats"},
};

constexpr const char* kStyleWords[] = {"bold", "italic", "oblique", "regular", "light", "medium"};

// Upper case in the sense of the default C locale: A to Z only.
template <typename Char>
bool IsUpperAscii(Char c) {
  return c >= Char('A') && c <= Char('Z');
}

template <typename Char>
bool AllUpper(std::basic_string_view<Char> text) {
  for (Char c : text) {
    if (!IsUpperAscii(c)) return false;
  }
  // An empty text counts as all upper case, so StripTag turns both "Arial+" and "+Arial" into
  // "Arial".
  return true;
}

template <typename Char>
void StripTag(std::basic_string<Char>* name, std::basic_string_view<Char> separator) {
  if (separator.empty()) return;
  const size_t at = name->find(separator);
  if (at == std::basic_string<Char>::npos) return;
  std::basic_string_view<Char> view(*name);
  // With the separator at index 6, the first six characters decide alone: "ABCDEF+Arial" loses
  // seven characters, while "Abcdef+Arial" returns unchanged without a look at the part behind.
  if (view.size() >= 8 && view[6] == separator[0]) {
    if (AllUpper(view.substr(0, 6))) name->erase(0, 7);
    return;
  }
  // One character is skipped for the separator.
  std::basic_string<Char> prefix(view.substr(0, at));
  std::basic_string<Char> rest(view.substr(at + 1));
  // For a tag of another length the front is tested first, so "AB+CD" becomes "CD".
  if (AllUpper(std::basic_string_view<Char>(prefix))) {
    *name = std::move(rest);
  } else if (AllUpper(std::basic_string_view<Char>(rest))) {
    *name = std::move(prefix);
  }
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes outside A to Z pass unchanged, which keeps UTF-8 sequences intact.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The index of a standard name after its subset tag is removed; -1 for
// other names.
int StandardIndex(std::string name) {
  StripSubsetTag(&name, "+");
  for (size_t i = 0; i < std::size(kStandardFonts); ++i) {
    if (name == kStandardFonts[i].name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void StripSubsetTag(std::string* name, std::string_view separator) { StripTag<char>(name, separator); }

void StripSubsetTag(std::wstring* name, std::wstring_view separator) {
  // No character from U+0100 up counts as upper case; A to Z are the only
  // upper-case letters below it as well.
  StripTag<wchar_t>(name, separator);
}

void StripStyleSuffix(std::string* name) {
  size_t at = name->rfind('-');
  // The comma counts only when there is no hyphen at all: "Times-Roman,Bold" is cut at the hyphen,
  // giving "Times".
  if (at == std::string::npos) at = name->rfind(',');
  if (at == std::string::npos) return;
  const std::string style = LowerAscii(std::string_view(*name).substr(at + 1));
  for (const char* word : kStyleWords) {
    if (style.find(word) != std::string::npos) {
      name->erase(at);
      return;
    }
  }
}

void StripStyleSuffix(std::wstring* name) {
  std::string utf8 = Utf8FromWide(*name);
  // The cut falls on an ASCII byte, so it cannot split a multi-byte character.
  StripStyleSuffix(&utf8);
  *name = WideFromUtf8(utf8);
}

bool IsBase14Name(std::string_view name) { return StandardIndex(std::string(name)) >= 0; }

bool IsBase14Name(std::wstring_view name) { return StandardIndex(Utf8FromWide(name)) >= 0; }

bool ContainsBase14Family(std::string_view name) {
  for (std::string_view family : {"Courier", "Times-Roman", "Helvetica"}) {
    if (name.find(family) != std::string_view::npos) return true;
  }
  return false;
}

bool ContainsBase14Family(std::wstring_view name) { return ContainsBase14Family(std::string_view(Utf8FromWide(name))); }

std::wstring Base14RegularName(std::wstring_view name) {
  const int index = StandardIndex(Utf8FromWide(name));
  if (index < 0) return {};
  // "Times-BoldItalic" is index 11, whose `regular` is 8, the entry "Times-Roman".
  return WideFromUtf8(kStandardFonts[kStandardFonts[index].regular].name);
}

std::wstring Base14StyledName(std::wstring_view name, bool bold, bool italic) {
  const int index = StandardIndex(Utf8FromWide(name));
  if (index < 0) return {};
  for (size_t i = static_cast<size_t>(index); i < std::size(kStandardFonts); ++i) {
    const StandardFont& font = kStandardFonts[i];
    // Only the index of a regular member occurs in `regular`: "Helvetica" (4) with bold finds
    // entry 5, while "Helvetica-Bold" (5) matches nothing and gives an empty name.
    if (font.regular == index && font.bold == bold && font.italic == italic) return WideFromUtf8(font.name);
  }
  return {};
}

std::wstring Base14FamilyInName(std::wstring_view name, bool wantName, bool familyForm) {
  for (const StandardFamily& family : kStandardFamilies) {
    // Table order decides, not the position in the name: a name holding both "Helvetica" and
    // "Courier" counts as Courier.
    if (name.find(family.baseName) == std::wstring_view::npos) continue;
    if (wantName) return familyForm ? family.familyName : family.baseName;
    std::wstring result(name);
    if (familyForm) ReplaceAllWide(&result, family.baseName, family.familyName);
    return result;
  }
  return {};
}

std::wstring Base14FamilyOf(std::wstring_view name) {
  for (const StandardFamily& family : kStandardFamilies) {
    // Compared exactly and without tag removal, so "ABCDEF+Courier" gives an empty result.
    if (name == family.baseName) return family.familyName;
  }
  return {};
}

void ReplaceAllWide(std::wstring* text, std::wstring_view search, std::wstring_view replacement) {
  // An empty search text would be found at every position and the loop would not end.
  if (search.empty()) return;
  size_t position = 0;
  while ((position = text->find(search, position)) != std::wstring::npos) {
    text->replace(position, search.size(), replacement);
    // Stepping over the inserted text lets a replacement of "a" by "aa" come to an end.
    position += replacement.size();
  }
}
