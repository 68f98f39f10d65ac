#pragma once

// The widgets of a terminal field (the dictionaries in its "Kids"):
// counting and indexing them, detaching one into a field of its own,
// attaching one to a field, and keeping a check box's or radio button's
// "Opt" list in step with its widgets: while "Opt" exists, each widget's
// on state is the decimal index of its entry ("0", "1", ...). Failures
// throw the texts of writer_errors.h; changes made before a failure stay.

#include <cstdint>

#include "pdf/writer/form/acroform_field_iterator.h"
#include "pdf/writer/writer_object.h"

// The element count of the field's "Kids"; 0 when absent or no array.
uint32_t GetWidgetCount(const CWriterObject& field);
// The widget as stored; "out of range" when not below the count.
CWriterObject GetWidgetAt(const CWriterObject& field, uint64_t index);

// Moves the field's own entries (FT, Ff, TU, TM, DA, DV, V, MaxLen, TI, I,
// Opt and the C, F, K, V actions) into the widget, unlinks it from the
// field, and for check boxes and radio buttons drops its "Opt" entry and
// renames the remaining widgets' on states to their new positions. The
// widget keeps its own on state and "Opt" copy, so its export value stays.
// "out of range" for an index not below the widget count.
void DetachWidgetAt(const CWriterObject& field, uint64_t index);
void DetachWidget(const CWriterObject& field, const CWriterObject& widget);
void DetachWidget(const CWriterObject& field, const CAcroFormFieldIterator& position);

// Adds the widget (given as a reference, without "Parent", of the field's
// type and not a signature; else "bad exception") to the field's "Kids".
// A field without widgets first takes the widget's field entries, "T"
// included. For check boxes and radio buttons with an "Opt" list the
// widget's export value is appended and its on state renamed to its
// position. The widget keeps only widget entries and gets "Parent".
void AttachWidget(const CWriterObject& field, const CWriterObject& widget);

// The widget's export value: the "Opt" element its on state indexes when
// the widget carries "Opt" (see the field layer's rules), else its on
// state as a name; an empty handle when it has no appearance states.
CWriterObject GetWidgetExportValue(const CWriterObject& widget);
// Renames the first state other than "Off" in each appearance
// subdictionary (N, D, R) to `newName`, and "AS" when it is on.
void RenameOnState(const CWriterObject& widget, const CWriterObject& newName);
