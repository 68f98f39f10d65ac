#pragma once

// Field dictionaries of the writer's form layer: new interactive form and
// field dictionaries, the writer's field type codes read with the parent's
// FT and Ff as fallback (one level up), and the widget test.

#include <cstdint>

#include "pdf/writer/writer_object.h"

// The writer's own field type codes (not those of the public field
// objects).
enum WriterFieldType : uint32_t {
  kWriterFieldNone = 0,
  kWriterFieldCheckBox = 1,
  kWriterFieldRadioButton = 2,
  kWriterFieldPushButton = 3,
  kWriterFieldText = 4,
  kWriterFieldComboBox = 5,
  kWriterFieldListBox = 6,
  kWriterFieldSignature = 7,
};

// A new dictionary holding only an empty Fields array.
CWriterObject NewAcroFormDictionary();
// A new field dictionary of the type with T the given name; codes outside
// 1 to 7 make a non-terminal field (an empty Kids array, no FT). A name
// with a full stop throws "bad exception".
CWriterObject NewFieldDictionary(uint32_t typeCode, const CWriterObject& name);
// The type code of a field or widget; FT and Ff come from the dictionary
// or, when it lacks them, from its direct parent. 0 for anything unknown.
WriterFieldType GetFieldTypeCode(const CWriterObject& dictionary);
// The type code of a widget annotation (Type absent or "Annot", Subtype
// "Widget"); 0 for any other dictionary.
WriterFieldType GetWidgetFieldTypeCode(const CWriterObject& annotation);
// The entry under `key` as stored or, when it holds no object, the entry
// at `fallbackPath` (keys separated by "/").
CWriterObject GetItemWithFallback(const CWriterObject& dictionary, const char* key, const char* fallbackPath);
