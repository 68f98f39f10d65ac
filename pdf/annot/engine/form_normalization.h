#pragma once

// The repair of a document's interactive form before the platform form is
// built over it: the catalog gets an AcroForm with Fields, usable default
// resources and a default appearance that selects a font; the field tree
// is walked (depth-bounded, cycle-safe), nameless terminal nodes lose T
// and Opt, Parent links are repaired, nameless intermediate nodes are
// dissolved and widgets repeating their parent field's name merge into it.
// All changes are made in the document's objects.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <cstdint>

class CPdfiumDictionary;
class CPdfiumDocument;

// Fully qualified names to the field dictionaries that carry them, in
// the order the walk met them.
using FieldNameMap = std::map<std::wstring, std::vector<CPdfiumDictionary*>>;

// The whole repair; nothing without a catalog.
void NormalizeFormOnLoad(CPdfiumDocument* document);

// The walk of one field node at `depth` (0 for the entries of Fields).
void NormalizeFieldNode(CPdfiumDictionary* node, CPdfiumDocument* document, CPdfiumDictionary* parent,
                        std::set<uint32_t>* visited, FieldNameMap* names, int depth);

// The Parent chain of `dict`, nearest first; stops at a missing Parent or
// a repeated object number (the start's own number counts as seen).
std::vector<CPdfiumDictionary*> CollectParentChain(const CPdfiumDictionary* dict);

// Merges fields that repeat their parent field's name into that parent.
void MergeSameNamedFields(const FieldNameMap& names, CPdfiumDocument* document);

// Rebuilds a DA whose Tf names no font (no Tf, or a bare "/") so that it
// names the Helvetica of DR; the size and colours it had stay. Other DAs
// are left alone.
void RepairFormDefaultAppearance(CPdfiumDocument* document, CPdfiumDictionary* acroForm);
