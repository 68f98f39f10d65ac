/*
 * Picks the naming-table record that suits a charset. The charset number becomes an ordered list
 * of primary language numbers, each record's own language is brought to the same numbering, and
 * the first language of the list that has a record decides. The lookups only read the record map,
 * so a table without records answers with empty results.
 */
#include "fonts/system/font_name_table.h"

#include <iterator>

namespace {

// Macintosh language codes and the Windows primary languages they are.
constexpr uint16_t kMacToWindowsLanguage[] = {
    9,  12, 7,  16, 19, 29, 10, 6,  22, 20,  // 0-9: English French German Italian Dutch Swedish Spanish Danish
                                             // Portuguese Norwegian
    13, 17, 1,  11, 8,  15, 58, 31, 26, 4,   // 10-19: Hebrew Japanese Arabic Finnish Greek Icelandic Maltese
                                             // Turkish Croatian Chinese (traditional)
    32, 57, 30, 18, 39, 21, 14, 37, 38, 59,  // 20-29: Urdu Hindi Thai Korean Lithuanian Polish Hungarian
                                             // Estonian Latvian Sami
    56, 41, 25, 4,  19, 60, 28, 24, 5,  27,  // 30-39: Faroese Farsi Russian Chinese (simplified) Flemish Irish
                                             // Albanian Romanian Czech Slovak
    36, 61, 26, 47, 2,  34, 35, 67, 63,      // 40-48: Slovenian Yiddish Serbian Macedonian Bulgarian Ukrainian
                                             // Belarusian Uzbek Kazakh
};
// The table above holds 49 entries, codes 0 to 48; this code and the next lie beyond its end and
// are compared one by one in PrimaryLanguageOf.
constexpr uint16_t kMacVietnamese = 80;
constexpr uint16_t kMacIndonesian = 81;

}  // namespace

const std::vector<uint16_t>& GetCharsetLanguages(uint32_t charset) {
  // Order is priority, with English (9) last in each list that is not empty. The lists are static,
  // so the returned reference outlives the call.
  static const std::vector<uint16_t> kEnglish = {9};
  static const std::vector<uint16_t> kJapanese = {17, 18, 4, 9};
  static const std::vector<uint16_t> kKorean = {18, 17, 4, 9};
  static const std::vector<uint16_t> kChinese = {4, 18, 17, 9};
  static const std::vector<uint16_t> kTurkish = {31, 18, 17, 4, 9};
  static const std::vector<uint16_t> kVietnamese = {42, 18, 17, 4, 9};
  static const std::vector<uint16_t> kHebrew = {13, 9};
  static const std::vector<uint16_t> kArabic = {1, 9};
  static const std::vector<uint16_t> kRussian = {25, 18, 17, 4, 9};
  static const std::vector<uint16_t> kThai = {30, 18, 17, 4, 9};
  static const std::vector<uint16_t> kEastEurope = {12, 7, 9};
  static const std::vector<uint16_t> kNone;
  switch (charset) {
    case 0: case 1: case 2: case 77: case 255:
      return kEnglish;
    case 128:
      return kJapanese;
    case 129: case 130: case 161: case 186:
      return kKorean;
    case 134: case 136:
      return kChinese;
    case 162:
      return kTurkish;
    case 163:
      return kVietnamese;
    case 177:
      return kHebrew;
    case 178:
      return kArabic;
    case 204:
      return kRussian;
    case 222:
      return kThai;
    case 238:
      return kEastEurope;
    default:
      return kNone;
  }
}

uint16_t PrimaryLanguageOf(const CSfntNameRecord& record) {
  switch (record.platformId) {
    case 3:
      // The bits above the low 10 hold the regional variant, so 0x0409 and 0x0809 both give 9.
      return record.languageId & 0x3FF;
    case 1:
      if (record.languageId < std::size(kMacToWindowsLanguage)) return kMacToWindowsLanguage[record.languageId];
      if (record.languageId == kMacVietnamese) return 42;
      if (record.languageId == kMacIndonesian) return 33;
      // 0 stands in no charset's list, so GetNameForCharset never picks such a record.
      return 0;
    default:
      return 0;
  }
}

std::vector<CSfntNameRecord> CFontNameTable::GetNameRecords(uint16_t nameId) const {
  auto found = records_.find(nameId);
  return found == records_.end() ? std::vector<CSfntNameRecord>() : found->second;
}

std::wstring CFontNameTable::GetNameForCharset(uint16_t nameId, uint32_t charset) const {
  auto found = records_.find(nameId);
  if (found == records_.end()) return {};
  // Languages form the outer loop, so preference beats file order: for charset 128 a Japanese
  // record wins over an English one stored before it.
  for (uint16_t language : GetCharsetLanguages(charset)) {
    for (const CSfntNameRecord& record : found->second) {
      if (PrimaryLanguageOf(record) == language) return record.text;
    }
  }
  return {};
}
