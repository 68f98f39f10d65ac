#pragma once

// Font-name operations of the font layer: subset tags and style suffixes,
// the fourteen standard fonts and their families, and the exact wide-text
// replace that key texts and many writers use. Letter classes are ASCII
// ones whatever the host's locale: no character from U+0080 on is upper
// case here.

#include <string>
#include <string_view>

// Removes a subset tag from the name. With the usual separator "+":
// "ABCDEF+Arial" and "AB+Arial" become "Arial", and so does "Arial+XYZ";
// "Abcdef+Arial" and "Arial+Bold" stay as they are.
void StripSubsetTag(std::string* name, std::string_view separator);
void StripSubsetTag(std::wstring* name, std::wstring_view separator);

// Cuts the style part after the last "-" (else the last ",") when it holds
// a style word (bold, italic, oblique, regular, light, medium; any case):
// "Arial-BoldMT" becomes "Arial", "Gill-Sans" stays.
void StripStyleSuffix(std::string* name);
void StripStyleSuffix(std::wstring* name);

// True when the name, without subset tag, is one of the fourteen standard
// font names exactly ("Helvetica-Bold"; "helvetica" is not).
bool IsBase14Name(std::string_view name);
bool IsBase14Name(std::wstring_view name);

// True when the name contains "Courier", "Times-Roman" or "Helvetica".
bool ContainsBase14Family(std::string_view name);
bool ContainsBase14Family(std::wstring_view name);

// The regular member of a standard name's family ("Times-BoldItalic" ->
// "Times-Roman"); empty for other names. A subset tag is removed first.
std::wstring Base14RegularName(std::wstring_view name);

// The member of a regular standard name's family with the given style
// ("Helvetica", bold -> "Helvetica-Bold"); empty when the name is not
// standard, not a regular member, or no member has that style.
std::wstring Base14StyledName(std::wstring_view name, bool bold, bool italic);

// The first standard family (Courier, Times-Roman, Helvetica, Symbol,
// ZapfDingbats) whose base name occurs in the name; empty when none. With
// wantName: that family's name (familyForm) or base name. Without: the
// name itself, with the base name replaced by the family name when
// familyForm ("Times-Roman,Bold" -> "Times,Bold").
std::wstring Base14FamilyInName(std::wstring_view name, bool wantName, bool familyForm);

// The family name of a standard family's base name ("Times-Roman" ->
// "Times"); empty for any other name.
std::wstring Base14FamilyOf(std::wstring_view name);

// Replaces every occurrence of `search` by `replacement`, left to right,
// never searching inside an inserted replacement; nothing for an empty
// search text.
void ReplaceAllWide(std::wstring* text, std::wstring_view search, std::wstring_view replacement);
