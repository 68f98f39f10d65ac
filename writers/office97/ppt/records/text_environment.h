#pragma once

// The document's text environment (0x03F2): kinsoku settings, the font
// collection, the default text properties and a master text style; the
// master text style atom that main masters also hold; and the font
// collection's lookup.

#include <cstdint>
#include <string>
#include <vector>

#include "writers/office97/officeart/record_framework.h"
#include "writers/office97/officeart/text_exceptions.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeEnvironment = 0x03F2;
inline constexpr uint16_t kRecTypeKinsoku = 0x0FC8;
inline constexpr uint16_t kRecTypeKinsokuAtom = 0x0FD2;
inline constexpr uint16_t kRecTypeFontCollection = 0x07D5;
inline constexpr uint16_t kRecTypeFontEntityAtom = 0x0FB7;
inline constexpr uint16_t kRecTypeTextCFExceptionAtom = 0x0FA4;
inline constexpr uint16_t kRecTypeTextPFExceptionAtom = 0x0FA5;
inline constexpr uint16_t kRecTypeDefaultRulerAtom = 0x0FAB;
inline constexpr uint16_t kRecTypeTextSIExceptionAtom = 0x0FA9;
inline constexpr uint16_t kRecTypeTextMasterStyleAtom = 0x0FA3;
// A master style holds at most this many levels.
inline constexpr uint16_t kMaxTextMasterStyleLevels = 5;
// Face names are kept to this many UTF-16 units, so that a terminator
// always follows them in the 32-unit field.
inline constexpr size_t kMaxFontNameUnits = 31;

#pragma pack(push, 1)
struct KinsokuAtom {
  OfficeArtRecordHeader rh;
  uint32_t level;
};
struct FontEntityAtom {
  OfficeArtRecordHeader rh;
  uint16_t lfFaceName[32];
  uint8_t lfCharSet;
  uint8_t fEmbedSubsetted;
  uint8_t fontTypeFlags;
  uint8_t lfPitchAndFamily;
};
#pragma pack(pop)
static_assert(sizeof(FontEntityAtom) == 76);

struct KinsokuContainer {
  OfficeArtRecordHeader rh;
  KinsokuAtom kinsokuAtom{};
  CString kinsokuLeadingAtom;
  CString kinsokuFollowingAtom;
};

struct FontCollectionEntry {
  FontEntityAtom fontEntityAtom{};
  OpaqueRecord fontEmbedData1;
  OpaqueRecord fontEmbedData2;
  OpaqueRecord fontEmbedData3;
  OpaqueRecord fontEmbedData4;
};

struct FontCollectionContainer {
  OfficeArtRecordHeader rh;
  std::vector<FontCollectionEntry> entries;
};

struct TextCFExceptionAtom {
  OfficeArtRecordHeader rh;
  TextCFException cf;
};
struct TextPFExceptionAtom {
  OfficeArtRecordHeader rh;
  uint16_t reserved = 0;
  TextPFException pf;
};
struct DefaultRulerAtom {
  OfficeArtRecordHeader rh;
  TextRuler ruler;
};
struct TextSIExceptionAtom {
  OfficeArtRecordHeader rh;
  TextSIException si;
};

// The header's recInstance is the text type; types 5 and up give every
// level a level field.
struct TextMasterStyleAtom {
  OfficeArtRecordHeader rh;
  uint16_t cLevels = 0;
  TextMasterStyleLevel levels[kMaxTextMasterStyleLevels];
};

struct DocumentTextInfoContainer {
  OfficeArtRecordHeader rh;
  KinsokuContainer kinsoku;
  FontCollectionContainer fontCollection;
  TextCFExceptionAtom textCFDefaultsAtom;
  TextPFExceptionAtom textPFDefaultsAtom;
  DefaultRulerAtom defaultRulerAtom;
  TextSIExceptionAtom textSIDefaultsAtom;
  TextMasterStyleAtom textMasterStyleAtom;
};

// Every header zero, every exception, the ruler and the master style
// initialised.
void InitDocumentTextInfo(DocumentTextInfoContainer& info);
// Header zero, cLevels 0, five levels with initialised exceptions.
void InitTextMasterStyle(TextMasterStyleAtom& atom);

void ReadDocumentTextInfoContainer(DocumentTextInfoContainer& info, const Stream& stream);
void WriteDocumentTextInfoContainer(DocumentTextInfoContainer& info, const Stream& stream);
void ReadKinsokuContainer(KinsokuContainer& kinsoku, const Stream& stream);
void WriteKinsokuContainer(KinsokuContainer& kinsoku, const Stream& stream);
void ReadTextCFExceptionAtom(TextCFExceptionAtom& atom, const Stream& stream);
void WriteTextCFExceptionAtom(TextCFExceptionAtom& atom, const Stream& stream);
void ReadTextPFExceptionAtom(TextPFExceptionAtom& atom, const Stream& stream);
void WriteTextPFExceptionAtom(TextPFExceptionAtom& atom, const Stream& stream);
void ReadDefaultRulerAtom(DefaultRulerAtom& atom, const Stream& stream);
void WriteDefaultRulerAtom(DefaultRulerAtom& atom, const Stream& stream);
void ReadTextSIExceptionAtom(TextSIExceptionAtom& atom, const Stream& stream);
void WriteTextSIExceptionAtom(TextSIExceptionAtom& atom, const Stream& stream);
// Strict. Levels past the fifth are read and dropped, and cLevels becomes
// five; the writer writes at most five levels.
void ReadTextMasterStyleAtom(TextMasterStyleAtom& atom, const Stream& stream);
void WriteTextMasterStyleAtom(TextMasterStyleAtom& atom, const Stream& stream);

// Lenient.
void ReadFontCollectionContainer(FontCollectionContainer& collection, const Stream& stream);
void WriteFontCollectionContainer(FontCollectionContainer& collection, const Stream& stream);
void ReadFontCollectionEntry(FontCollectionEntry& entry, const Stream& stream);
void WriteFontCollectionEntry(FontCollectionEntry& entry, const Stream& stream);

// The index of the entry whose face name equals `name` (its units up to
// the first zero, compared up to the entry's terminator); a name longer
// than 31 units is cut to 31 first. Without a match a copy of entry 0 with
// that face name is appended and its index returned. 0, and no change, for
// an empty collection.
uint32_t FindOrAddFont(FontCollectionContainer& collection, const std::wstring& name);

}  // namespace ppt97
