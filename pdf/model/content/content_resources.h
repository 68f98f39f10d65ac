#pragma once

// Resource helpers shared by the content writers: blend-mode names and
// the walk that turns the streams (and, for some types, dictionaries)
// nested in a newly registered resource into indirect objects, as a
// resource dictionary's members must be to be shared.

#include <string_view>

class CPdfiumDocument;
class CPdfiumObject;

// The blend-mode name of a platform blend-mode number: 1 "Multiply", 2
// "Screen", 3 "Overlay", 4 "Darken", 5 "Lighten", 6 "ColorDodge", 7
// "ColorBurn", 8 "HardLight", 9 "SoftLight", 10 "Difference", 11
// "Exclusion", 21 "Hue", 22 "Saturation", 23 "Color", 24 "Luminosity";
// "Normal" for every other number.
const char* GetBlendModeName(int number);

// Walks `object` (following references, visiting array elements and
// direct dictionary values, each object once, within the nesting limit)
// and replaces every direct stream it meets, and with
// `includeDictionaries` every direct dictionary, by a reference to a copy
// added to `document` as an indirect object.
void MakeNestedObjectsIndirect(CPdfiumDocument* document, CPdfiumObject* object, bool includeDictionaries);

// Prepares an object just registered under resource type `typeName`: the
// nested objects each type needs indirect (Font, Pattern, Shading and
// Properties: streams and dictionaries; ColorSpace and XObject: streams,
// an image's ColorSpace stored again as a reference when it is indirect;
// ExtGState: streams).
void PrepareNestedResourceObjects(CPdfiumDocument* document, CPdfiumObject* object, std::string_view typeName);
