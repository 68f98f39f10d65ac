#pragma once

// Reading a document's field tree: the AcroForm dictionary, where a node
// keeps its children ("Kids" first, then "Fields"), look-ups by dotted
// name relative to a start node, and the dotted full name of a node.

#include <cstdint>
#include <sstream>
#include <string>

#include "pdf/writer/form/form_nodes.h"

class CPdfiumDocument;

// The catalog's AcroForm, registered as an indirect object when it is
// stored directly; a void handle when the catalog has none.
CWriterForm GetAcroForm(CPdfiumDocument* document);
// The children array: the node's "Kids" when it holds an object, else its
// "Fields".
CWriterObject GetKidsOrFields(const CWriterObject& node);
// The wide text of a string object (PDF text string); empty for others.
std::wstring GetTextOfStringObject(const CWriterObject& handle);
// The node's partial name ("T"); empty when absent or no string.
std::wstring GetPartialFieldName(const CWriterObject& node);
// Walks down the dotted name from `start`. An empty handle for a malformed
// name (empty component) or a node on the way without children; else the
// deepest node reached, with the first unmatched component in `part`
// (empty when every component matched).
CWriterObject FindFieldNode(const CWriterObject& start, std::wistream& name, std::wstring& part);
// The named node when it carries its own "FT"; "bad exception" otherwise.
CWriterField FindTypedField(const CWriterObject& start, const std::wstring& name);
CWriterField FindTypedFieldByName(const CWriterObject& start, const CWriterObject& name);
// The named node when it carries neither "FT" nor "Subtype"; "bad
// exception" otherwise.
CWriterField FindFieldGroup(const CWriterObject& start, const std::wstring& name);
CWriterField FindFieldGroupByName(const CWriterObject& start, const CWriterObject& name);
// The partial names from the top-level field down, joined by ".". A
// Parent chain that loops or grows past kMaxFieldParentDepth ends where it
// does so.
std::wstring GetQualifiedFieldName(const CWriterObject& node);
// A new string object of that name; "bad allocation" when none is made.
CWriterObject GetQualifiedFieldNameObject(const CWriterObject& node);
uint32_t GetChildCount(const CWriterObject& node);
// The child as stored; "out of range" when not below the count.
CWriterObject GetChildAt(const CWriterObject& node, uint64_t index);
