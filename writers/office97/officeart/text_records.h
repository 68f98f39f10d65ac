/*
 * Gives the text atoms two kinds of C++ shape. The packed structs mirror their bytes exactly, so
 * one can be read or written as a single block of GetTextBlockSize bytes, header included. The
 * atoms that own a string, a vector or a ruler differ from their stored form and have to pass
 * through their own Read and Write functions. Every atom starts with its record header, whose type
 * field tells apart atoms that otherwise look the same.
 */
#pragma once

// The text records of a PowerPoint shape's client text box: fixed-size
// atoms moved as one block (header as held, recLen not recomputed), and the
// variable-size atoms with their readers and writers.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "writers/office97/officeart/record_framework.h"
#include "writers/office97/officeart/text_exceptions.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeOutlineTextRefAtom = 0x0F9E;
inline constexpr uint16_t kRecTypeTextHeaderAtom = 0x0F9F;
inline constexpr uint16_t kRecTypeTextCharsAtom = 0x0FA0;
inline constexpr uint16_t kRecTypeStyleTextPropAtom = 0x0FA1;
inline constexpr uint16_t kRecTypeMasterTextPropAtom = 0x0FA2;
inline constexpr uint16_t kRecTypeTextRulerAtom = 0x0FA6;
inline constexpr uint16_t kRecTypeTextBookmarkAtom = 0x0FA7;
inline constexpr uint16_t kRecTypeTextBytesAtom = 0x0FA8;
inline constexpr uint16_t kRecTypeTextSpecialInfoAtom = 0x0FAA;
inline constexpr uint16_t kRecTypeSlideNumberMCAtom = 0x0FD8;
inline constexpr uint16_t kRecTypeTextInteractiveInfoAtom = 0x0FDF;
inline constexpr uint16_t kRecTypeDateTimeMCAtom = 0x0FF7;
inline constexpr uint16_t kRecTypeGenericDateMCAtom = 0x0FF8;
inline constexpr uint16_t kRecTypeHeaderMCAtom = 0x0FF9;
inline constexpr uint16_t kRecTypeFooterMCAtom = 0x0FFA;
inline constexpr uint16_t kRecTypeRTFDateTimeMCAtom = 0x1015;

#pragma pack(push, 1)
// Header 8 bytes plus one 4-byte field, 12 in all. Changing a field's width or order in this
// packed group changes the stored bytes.
struct OutlineTextRefAtom {
  OfficeArtRecordHeader rh;
  int32_t index;
};
struct TextHeaderAtom {
  OfficeArtRecordHeader rh;
  uint32_t textType;
};
struct TextBookmarkAtom {
  OfficeArtRecordHeader rh;
  int32_t begin;
  int32_t end;
  int32_t bookmarkID;
};
// Same layout as GenericDateMCAtom, HeaderMCAtom and FooterMCAtom; only the record type in rh
// distinguishes them, so it has to be right before a block is written.
struct SlideNumberMCAtom {
  OfficeArtRecordHeader rh;
  int32_t position;
};
struct TextInteractiveInfoAtom {
  OfficeArtRecordHeader rh;
  int32_t rangeBegin;
  int32_t rangeEnd;
};
// 8 + 4 + 1 + 3 = 16 bytes. The unused bytes are part of the block and must stay, or the record
// comes out three bytes short.
struct DateTimeMCAtom {
  OfficeArtRecordHeader rh;
  int32_t position;
  uint8_t index;
  uint8_t unused[3];
};
struct GenericDateMCAtom {
  OfficeArtRecordHeader rh;
  int32_t position;
};
struct HeaderMCAtom {
  OfficeArtRecordHeader rh;
  int32_t position;
};
struct FooterMCAtom {
  OfficeArtRecordHeader rh;
  int32_t position;
};
struct RTFDateTimeMCAtom {
  OfficeArtRecordHeader rh;
  int32_t position;
  uint8_t format[128];
};
// An array element without a record header of its own. Packing keeps it at 4 + 2 = 6 bytes;
// natural alignment would pad it to 8 and shift each following run.
struct MasterTextPropRun {
  uint32_t count;
  uint16_t indentLevel;
};
#pragma pack(pop)
// 140 is 8 for the header, 4 for position and 128 for format, so this also catches a header that
// stops being 8 bytes.
static_assert(sizeof(MasterTextPropRun) == 6 && sizeof(RTFDateTimeMCAtom) == 140);

// One UTF-16 code unit per element as read; elements above U+FFFF are
// written as surrogate pairs.
struct TextCharsAtom {
  OfficeArtRecordHeader rh;
  std::wstring textChars;
};
struct TextBytesAtom {
  OfficeArtRecordHeader rh;
  std::string textBytes;
};
struct MasterTextPropAtom {
  OfficeArtRecordHeader rh;
  std::vector<MasterTextPropRun> rgMasterTextPropRun;
};
struct TextSIRun {
  uint32_t count = 0;
  TextSIException si;
};
struct TextSpecialInfoAtom {
  OfficeArtRecordHeader rh;
  std::vector<TextSIRun> rgSIRun;
};
struct TextRulerAtom {
  OfficeArtRecordHeader rh;
  TextRuler textRuler;
};

void InitTextHeaderAtom(TextHeaderAtom& record);  // textType 4
void InitTextCharsAtom(TextCharsAtom& record);
void InitTextBytesAtom(TextBytesAtom& record);
void InitTextSpecialInfoAtom(TextSpecialInfoAtom& record);
// recType 0x0FA6 only.
void SetTextRulerAtomType(TextRulerAtom& record);
void InitTextSIRun(TextSIRun& run);

// Strict readers; recLen becomes the bytes consumed.
void ReadTextCharsAtom(TextCharsAtom& record, const Stream& stream);
void ReadTextBytesAtom(TextBytesAtom& record, const Stream& stream);
void ReadTextSpecialInfoAtom(TextSpecialInfoAtom& record, const Stream& stream);
void ReadTextRulerAtom(TextRulerAtom& record, const Stream& stream);
void ReadMasterTextPropAtom(MasterTextPropAtom& record, const Stream& stream);
// The atom writers take a non-const record, unlike WriteTextSIRun, so a caller should not count on
// the record staying unchanged.
void WriteTextCharsAtom(TextCharsAtom& record, const Stream& stream);
void WriteTextBytesAtom(TextBytesAtom& record, const Stream& stream);
void WriteTextSpecialInfoAtom(TextSpecialInfoAtom& record, const Stream& stream);
void WriteTextRulerAtom(TextRulerAtom& record, const Stream& stream);
void WriteMasterTextPropAtom(MasterTextPropAtom& record, const Stream& stream);
void ReadTextSIRun(TextSIRun& run, const Stream& stream);
void WriteTextSIRun(const TextSIRun& run, const Stream& stream);

// The block size of a fixed-size text atom type, 0 for other types.
uint32_t GetTextBlockSize(uint16_t type);

}  // namespace ppt97
