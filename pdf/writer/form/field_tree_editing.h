#pragma once

// Editing a document's field tree: inserting and removing children,
// creating and removing group nodes by dotted name, new terminal fields
// and group nodes, and registering new objects as indirect objects. Every
// change is made on the document's objects at once; a failure leaves what
// was already changed. Failures throw the texts of writer_errors.h.

#include <cstdint>
#include <string>

#include "pdf/writer/form/acroform_field_iterator.h"
#include "pdf/writer/form/form_nodes.h"

class CPdfiumDocument;

// The index of the first element whose resolved object equals the
// object's (the same object or identical contents); -1 when none, also for
// an empty or absent array.
int64_t IndexOfElement(const CWriterObject& array, const CWriterObject& object);

// Puts `child` among the parent's children at `index` ("Kids", else
// "Fields"). "bad exception" unless the child is given as a reference,
// has its own "FT" and a "T", has no "Parent", and no child of the parent
// carries its name; "out of range" for an index above the child count.
// Below a node with "Kids" the child's "Parent" is set to the parent.
void InsertChildAt(const CWriterObject& parent, uint32_t index, const CWriterObject& child);
void AppendChild(const CWriterObject& parent, const CWriterObject& child);
// Before `existing`; "out of range" when it is not among the children.
void InsertChildBefore(const CWriterObject& parent, const CWriterObject& existing, const CWriterObject& child);
// Appends at the end iterator, otherwise inserts before its current child.
void InsertChildAtIterator(const CWriterObject& parent, const CAcroFormFieldIterator& position,
                           const CWriterObject& child);

// Takes the child out of the node's children; its own entries stay as
// they are. "out of range" when the index is not below the count or the
// child is not among the children.
void RemoveChildAt(const CWriterObject& node, uint64_t index);
void RemoveChild(const CWriterObject& node, const CWriterObject& child);
void RemoveChild(const CWriterObject& node, const CAcroFormFieldIterator& position);

// The group node named by the dotted name below `start`, creating the
// missing ones. "bad exception" for a malformed name, a named node that is
// a terminal field or widget, or a start node not given as a reference
// when something must be created. The result is a reference.
CWriterField CreateFieldGroup(const CWriterObject& start, const std::wstring& name);
CWriterField CreateFieldGroupByName(const CWriterObject& start, const CWriterObject& name);
// Unlinks an empty group node from its parent (or from the start node's
// "Fields" when it has none). "bad exception" when the name does not
// match, names a terminal field or widget, or the group still has kids;
// "out of range" when the group is not listed where it should be.
void RemoveFieldGroup(const CWriterObject& start, const std::wstring& name);
void RemoveFieldGroupByName(const CWriterObject& start, const CWriterObject& name);

// A new registered terminal field of kind 1 to 6 (check box, radio
// button, push button, text, combo box, list box) with an empty "Kids";
// "bad exception" for another kind.
CWriterObject NewTerminalField(CPdfiumDocument* document, uint32_t kind);
// A new registered group node named by the string object.
CWriterObject NewGroupNode(CPdfiumDocument* document, const CWriterObject& name);
// Registers the handle's object in the document's object list and returns
// the handle, which then carries the number. "empty object" for a handle
// without object, "object is indirect" for a reference, "bad allocation"
// when it cannot be registered.
CWriterObject MakeIndirect(CPdfiumDocument* document, const CWriterObject& object);
