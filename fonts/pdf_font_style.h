#pragma once

// Bold and italic of a platform PDF font, as the font layer and the
// text-object handles read them.

class CPdfiumFont;

// False for null. When the font stores a weight (FontWeight, or 700 for a
// ForceBold font), a weight above 400; else the bold flag of the face in
// use; else a bold style suffix of the base name ("Arial,Bold").
bool IsPdfFontBold(const CPdfiumFont* font);

// False for null. The italic flag of the face in use (or its style name
// holding "italic"); else an italic or oblique style suffix of the base
// name.
bool IsPdfFontItalic(const CPdfiumFont* font);
