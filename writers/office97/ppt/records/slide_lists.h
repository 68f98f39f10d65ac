#pragma once

// The headers-and-footers containers and the three slide lists of the
// document container: the master list and the notes list of slide persist
// atoms, and the slide list whose persist atoms may be followed by the
// texts of their placeholders.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/officeart/client_textbox.h"
#include "writers/office97/officeart/record_framework.h"
#include "writers/office97/ppt/records/persist_records.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeHeadersFooters = 0x0FD9;
inline constexpr uint16_t kRecTypeHeadersFootersAtom = 0x0FDA;
inline constexpr uint16_t kRecTypeSlideListWithText = 0x0FF0;

#pragma pack(push, 1)
struct HeadersFootersAtom {
  OfficeArtRecordHeader rh;
  int16_t formatId;
  uint16_t flags;
};
#pragma pack(pop)

struct SlideHeadersFootersContainer {
  OfficeArtRecordHeader rh;
  HeadersFootersAtom hfAtom{};
  CString userDateAtom;
  CString footerAtom;
};

struct NotesHeadersFootersContainer {
  OfficeArtRecordHeader rh;
  HeadersFootersAtom hfAtom{};
  CString userDateAtom;
  CString headerAtom;
  CString footerAtom;
};

// The master list and the notes list.
struct MasterListWithTextContainer {
  OfficeArtRecordHeader rh;
  std::vector<SlidePersistAtom> persistAtoms;
};
using NotesListWithTextContainer = MasterListWithTextContainer;

// Children are the text records of a client text box, plus slide persist
// atoms, each entry pointing at the header that begins its record.
struct SlideListWithTextContainer {
  OfficeArtRecordHeader rh;
  std::vector<TextRecordHolder> children;
};

// The atom required (document defaults).
void ReadSlideHeadersFooters(SlideHeadersFootersContainer& container, const Stream& stream, bool strict);
void ReadNotesHeadersFooters(NotesHeadersFootersContainer& container, const Stream& stream, bool strict);
// The atom optional (one slide or main master).
void ReadPerSlideHeadersFooters(SlideHeadersFootersContainer& container, const Stream& stream, bool strict);
void WriteSlideHeadersFooters(SlideHeadersFootersContainer& container, const Stream& stream);
void WriteNotesHeadersFooters(NotesHeadersFootersContainer& container, const Stream& stream);

void ReadMasterListWithText(MasterListWithTextContainer& list, const Stream& stream, bool strict);
void ReadNotesListWithText(NotesListWithTextContainer& list, const Stream& stream, bool strict);
void ReadSlideListWithText(SlideListWithTextContainer& list, const Stream& stream, bool strict);
void WriteMasterListWithText(MasterListWithTextContainer& list, const Stream& stream);
void WriteNotesListWithText(NotesListWithTextContainer& list, const Stream& stream);
void WriteSlideListWithText(SlideListWithTextContainer& list, const Stream& stream);
// CFormatError for a record type the slide list does not take.
void ReadSlideListChild(const Stream& stream, TextRecordHolder& child);
void WriteSlideListChild(const Stream& stream, const TextRecordHolder& child);

}  // namespace ppt97
