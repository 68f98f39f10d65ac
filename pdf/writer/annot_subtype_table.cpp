/*
 * Maps annotation subtype names to numeric codes and back, and uses the mapping to classify and
 * create annotation dictionaries. It also finds the key that names the "on" state in a dictionary
 * of states. Code 0 stands for no known subtype.
 */
#include "pdf/writer/annot_subtype_table.h"

#include <cstring>

#include "pdf/writer/checked_operations.h"
#include "pdf/writer/dict_keys.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_object.h"

namespace {

// The position defines the code, so reordering or inserting names changes existing codes.
constexpr const char* kAnnotSubtypeTable[] = {
    "Text",      "Link",      "FreeText", "Line",  "Square",         "Circle", "Polygon",
    "PolyLine",  "Highlight", "Underline", "Squiggly", "StrikeOut",  "Stamp",  "Caret",
    "Ink",       "Popup",     "FileAttachment", "Sound", "Movie",    "Widget", "Screen",
    "PrinterMark", "TrapNet", "Watermark", "3D",  "Redact",
};
constexpr uint32_t kAnnotSubtypeCount = sizeof kAnnotSubtypeTable / sizeof kAnnotSubtypeTable[0];

}  // namespace

const char* GetAnnotSubtypeName(uint32_t code) {
  // Codes start at 1: 1 is "Text", 26 is "Redact".
  return code >= 1 && code <= kAnnotSubtypeCount ? kAnnotSubtypeTable[code - 1] : nullptr;
}

uint32_t GetAnnotDictSubtype(const CWriterObject& annotation) {
  CWriterObject type = annot_keys::Type(annotation).Get();
  // A missing Type is accepted; only a different one rejects the dictionary.
  if (type.HasObject() && std::strcmp(GetNameOrStringText(type), "Annot") != 0) return 0;
  CWriterObject subtype = annot_keys::Subtype(annotation).Get();
  if (!subtype.HasObject()) return 0;
  const char* text = GetNameOrStringText(subtype);
  for (uint32_t code = 1; code <= kAnnotSubtypeCount; ++code) {
    if (std::strcmp(text, kAnnotSubtypeTable[code - 1]) == 0) return code;
  }
  return 0;
}

CWriterObject NewAnnotDictionary(uint32_t code) {
  CWriterObject annotation = MakeDictionaryChecked();
  annot_keys::Type(annotation).SetName("Annot");
  // An unknown code still gives an annotation, just without a Subtype.
  if (const char* subtype = GetAnnotSubtypeName(code)) annot_keys::Subtype(annotation).SetName(subtype);
  return annotation;
}

CDictKey GetOnStateKey(const CWriterObject& states) {
  CPdfiumObject* object = states.GetResolvedObject();
  const CPdfiumDictionary* dictionary = nullptr;
  // A stream is searched through its own dictionary.
  if (object) dictionary = object->IsStream() ? object->GetDict() : object->AsDictionary();
  if (dictionary) {
    for (size_t i = 0; i < dictionary->GetCount(); ++i) {
      const CPdfiumByteString& key = dictionary->GetKeyAt(i);
      // The first key other than "Off" wins; without one, "On" is used below.
      if (key.AsView() != "Off") {
        return CDictKey(states, key.AsView(), DictKeyKind::kStream);
      }
    }
  }
  return CDictKey(states, "On", DictKeyKind::kStream);
}
