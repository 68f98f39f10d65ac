#pragma once

// The annotation subtype table: codes 1 to 26 for the annotation
// subtypes the writer knows (0 for none), with the conversions both ways,
// and the look-up of the "on" state of an appearance-state dictionary.

#include <cstdint>

#include "pdf/writer/dict_key.h"

// The subtype name of a code from 1 to 26; null for any other code.
const char* GetAnnotSubtypeName(uint32_t code);
// The code of an annotation dictionary: 0 when it has a Type other than
// "Annot", or a Subtype outside the table (compared exactly).
uint32_t GetAnnotDictSubtype(const CWriterObject& annotation);
// A new dictionary with Type "Annot" and, for codes 1 to 26, the Subtype.
CWriterObject NewAnnotDictionary(uint32_t code);
// The key of the first state other than "Off" in the dictionary's own
// order; the key "On" when there is none or the handle is no dictionary.
CDictKey GetOnStateKey(const CWriterObject& states);
