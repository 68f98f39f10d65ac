/*
 * Empties dictionaries, recognises output intents by two of their names and looks for bytes
 * outside ASCII.
 */
#include "pdf/security/pdfa/pdfa_dict_helpers.h"

#include "platform/pdf/object/pdfium_dictionary.h"

bool RemoveDictEntries(CPdfiumDictionary* dict) {
  if (!dict) return false;
  // Index 0 is taken again each round, until a removal fails.
  while (dict->RemoveAt(0)) {
  }
  return true;
}

bool IsOutputIntentOfSubtype(const CPdfiumDictionary* dict, const char* subtype) {
  return dict && dict->GetNameFor("Type") == "OutputIntent" && dict->GetNameFor("S") == subtype;
}

bool IsAsciiText(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}
