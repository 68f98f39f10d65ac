#pragma once

// Bold and italic of a PDF font, from its stored weight, the style of the
// face in use and the style part of its base font name.

#include <string_view>

class CPdfiumFont;

// False for null. When the font stores a weight (FontWeight, or 700 for a
// ForceBold font), a weight above 400; else the bold flag of the face in
// use; else a bold style suffix of the base name ("Arial,Bold").
bool IsPdfFontBold(const CPdfiumFont* font);

// False for null. The italic flag of the face in use (or its style name
// holding "italic"); else an italic or oblique style suffix of the base
// name.
bool IsPdfFontItalic(const CPdfiumFont* font);

// Whether the style part of a base font name (after its first ",", else
// after its first "-"; none without either) holds "bold", respectively
// "italic" or "oblique", in any case (ASCII letters only).
bool HasBoldStyleSuffix(std::string_view name);
bool HasItalicStyleSuffix(std::string_view name);
