/*
 * Keeps one constant table that serves both the lookup of a recognition code by name and the list
 * in the usage text, so the two cannot disagree. Both functions scan it from the top, and the
 * order of its rows is the order of the listed names.
 */
#include "tools/vantrel/language_names.h"

namespace {

struct LanguageName {
  const char* name;      // Tesseract's name of the language
  uint32_t code;         // the library's recognition language code
  const char* language;  // the language in English
  bool common;           // listed in the usage text
};

// The first library code whose language reads exactly this Tesseract model.
const LanguageName kLanguages[] = {
    {"eng", 5, "English", true},
    {"deu", 7, "German", true},
    {"fra", 6, "French", true},
    {"spa", 15, "Spanish", true},
    {"ita", 9, "Italian", true},
    {"por", 11, "Portuguese", true},
    {"nld", 18, "Dutch", true},
    {"pol", 10, "Polish", true},
    {"rus", 13, "Russian", true},
    {"ukr", 17, "Ukrainian", false},
    {"ces", 3, "Czech", false},
    {"slk", 14, "Slovak", false},
    {"hun", 19, "Hungarian", false},
    {"ron", 12, "Romanian", false},
    {"bul", 1, "Bulgarian", false},
    {"hrv", 4, "Croatian", false},
    {"slv", 242, "Slovenian", false},
    {"srp", 238, "Serbian (Cyrillic)", false},
    {"srp_latn", 239, "Serbian (Latin)", false},
    {"ell", 8, "Greek", false},
    {"tur", 16, "Turkish", false},
    {"dan", 109, "Danish", false},
    {"swe", 249, "Swedish", false},
    {"nor", 216, "Norwegian", false},
    {"fin", 152, "Finnish", false},
    {"est", 147, "Estonian", false},
    {"lav", 193, "Latvian", false},
    {"lit", 196, "Lithuanian", false},
    {"cat", 2, "Catalan", false},
    {"eus", 125, "Basque", false},
    {"glg", 157, "Galician", false},
    {"gle", 171, "Irish", false},
    {"isl", 166, "Icelandic", false},
    {"heb", 165, "Hebrew", false},
    {"ara", 116, "Arabic", false},
    {"fas", 286, "Persian", false},
    {"tha", 104, "Thai", false},
    {"vie", 105, "Vietnamese", false},
    {"ind", 168, "Indonesian", false},
    {"msa", 200, "Malay", false},
    {"chi_sim", 134, "Chinese (simplified)", true},
    {"chi_tra", 135, "Chinese (traditional)", true},
    {"jpn", 287, "Japanese", true},
    {"kor", 103, "Korean", true},
};

}  // namespace

// The comparison is exact and case-sensitive: "chi_sim" gives 134, while "ENG" or a joined
// "eng+deu" matches no row. On false *code is left as it was, so the caller must test the result
// before using it.
bool FindLanguageCode(const std::string& name, uint32_t* code) {
  for (const LanguageName& entry : kLanguages) {
    if (name == entry.name) {
      *code = entry.code;
      return true;
    }
  }
  return false;
}

// Rows not marked common are passed over: "rus Russian" is followed directly by "chi_sim Chinese
// (simplified)", although many rows lie between them.
std::string CommonLanguageNames() {
  std::string names;
  for (const LanguageName& entry : kLanguages) {
    if (!entry.common) continue;
    // The separator goes before each name but the first, so the text neither starts nor ends with
    // a comma.
    if (!names.empty()) names += ", ";
    names += std::string(entry.name) + " " + entry.language;
  }
  return names;
}
