#pragma once

// Inherited attributes of form fields. A field attribute (FT, Ff, V, DV,
// Opt, MaxLen, TU, TM, DS, TI, DA, Q and the rest) is the field
// dictionary's own entry; when the dictionary has none and has no FT of
// its own, the lookup continues on its Parent, at most
// pdfium_limits::kMaxFieldInheritanceDepth levels up and each dictionary
// once. Widget annotations read their field's attributes the same way.

#include <string_view>

class CPdfiumDictionary;
class CPdfiumObject;

// The attribute as stored (a reference stays a reference); null when no
// dictionary of the chain has it.
CPdfiumObject* PdfiumGetFieldAttr(const CPdfiumDictionary* dict, std::string_view key);

// The same lookup for attributes that every level may carry (DA, Q): the
// FT rule does not stop it, so a widget finds its field's entry and a
// field its ancestors'.
CPdfiumObject* PdfiumGetInheritedAttr(const CPdfiumDictionary* dict, std::string_view key);
