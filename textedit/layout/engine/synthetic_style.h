#pragma once

// Bold and italic for text objects: the synthetic forms (bold by stroking
// the outlines in the fill colour, italic by shearing the text matrix),
// their removal, the search for a real styled member of the object's font
// family, and StyleNewTextObject, which gives an object a wanted style by
// a real variant where the family has one and synthetically otherwise.

#include <memory>

class CFontSubstitution;
class CPdfFont;
class CPdfiumFont;
class CPdfiumPageObject;

namespace textedit {

class CTextEditPage;

// Line width of synthetic bold per unit of the on-page font size.
inline constexpr double kSyntheticBoldWidthFactor = 0.028575;
// The page-space pair whose angle (77.725 degrees) sets the italic slant.
inline constexpr float kItalicReferenceU[2] = {100.0f, 0.0f};
inline constexpr float kItalicReferenceV[2] = {21.260405f, 97.713844f};
// The size ratio above which a stroked, same-coloured object counts as
// synthetically bold, and the slant in degrees that counts as italic.
inline constexpr float kSyntheticBoldRatio = 0.02f;
inline constexpr float kItalicSkewDegrees = 10.0f;

// Fill becomes fill-and-stroke (mode 0 to 2, 4 to 6), the stroke colour
// that of the fill, the line width 0.028575 of the on-page size divided by
// the text matrix's scale. Nothing for a null or non-text object.
void ApplySyntheticBold(CPdfiumPageObject* textObject);
// Mode 2 back to 0 and 6 to 4; stroke colour and line width stay.
void RemoveSyntheticBold(CPdfiumPageObject* textObject);
// Shears the object in its own text space by the italic angle (about
// 12.275 degrees for an upright matrix).
void ApplySyntheticItalic(CPdfiumPageObject* textObject);
// Shears the object back by its current slant.
void RemoveSyntheticItalic(CPdfiumPageObject* textObject);

// The document font of the last family member with the wanted style that
// the substitution finds for the object's text; empty when there is none
// or no substitution is given. (The font object keeps the platform font
// alive while the caller switches to it.)
std::shared_ptr<CPdfFont> FindStyledFontVariant(CPdfiumFont* font, bool bold, bool italic,
                                                CPdfiumPageObject* textObject, bool nameMatching,
                                                CTextEditPage* model, CFontSubstitution* substitution);

// Gives the object the wanted style: a real variant first, else synthetic
// bold and slant. True when the object changed to the wanted style; false
// when it had it already or a needed plain variant does not exist.
bool StyleNewTextObject(CPdfiumPageObject* textObject, bool bold, bool italic, bool nameMatching,
                        CTextEditPage* model, CFontSubstitution* substitution);

}  // namespace textedit
