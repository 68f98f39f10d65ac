/*
 * Defines the document container and the small fixed atoms that belong to it alone. The atoms are
 * byte-packed images of their records, header included, while the container gathers them with the
 * larger records in the order in which they are read and written.
 */
#pragma once

// The document container (0x03E8), the root record of the "PowerPoint
// Document" stream: nineteen members matched by recType and position.

#include <cstdint>

#include "writers/office97/officeart/record_framework.h"
#include "writers/office97/officeart/sound.h"
#include "writers/office97/ppt/records/document_lists.h"
#include "writers/office97/ppt/records/slide_lists.h"
#include "writers/office97/ppt/records/text_environment.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeDocument = 0x03E8;
inline constexpr uint16_t kRecTypeDocumentAtom = 0x03E9;
inline constexpr uint16_t kRecTypeEndDocumentAtom = 0x03EA;
inline constexpr uint16_t kRecTypePrintOptionsAtom = 0x1770;

#pragma pack(push, 1)
struct PointStruct {
  int32_t x;
  int32_t y;
};
struct RatioStruct {
  int32_t numer;
  int32_t denom;
};
// The sizes add up to 48: an 8-byte header, 24 bytes for the two points and the ratio, 8 for the
// two persist ids, 4 for the two 16-bit fields and 4 for the flags.
struct DocumentAtom {
  OfficeArtRecordHeader rh;
  PointStruct slideSize;
  PointStruct notesSize;
  RatioStruct serverZoom;
  uint32_t notesMasterPersistIdRef;
  uint32_t handoutMasterPersistIdRef;
  uint16_t firstSlideNumber;
  uint16_t slideSizeType;
  uint8_t fSaveWithFonts;
  uint8_t fOmitTitlePlace;
  uint8_t fRightToLeft;
  uint8_t fShowComments;
};
struct PrintOptionsAtom {
  OfficeArtRecordHeader rh;
  uint8_t fPrintWhat;
  uint8_t fColorMode;
  uint8_t fPrintHidden;
  uint8_t fScaleToFit;
  uint8_t fPrintFrameSlides;
};
// Consists of a header alone and has no body.
struct EndDocumentAtom {
  OfficeArtRecordHeader rh;
};
#pragma pack(pop)
// A changed field or lost packing would shift the layout of the stored records, and this stops the
// build when it alters a size. The 13 bytes are the 8-byte header and five flags.
static_assert(sizeof(DocumentAtom) == 48 && sizeof(PrintOptionsAtom) == 13);

struct DocumentContainer {
  OfficeArtRecordHeader rh;
  // The braces matter: this plain struct has no initialisers of its own, so without them its
  // fields would start with indeterminate values.
  DocumentAtom documentAtom{};
  ExObjListContainer exObjList;
  DocumentTextInfoContainer documentTextInfo;
  SoundCollectionContainer soundCollection;
  DrawingGroupContainer drawingGroup;
  MasterListWithTextContainer masterList;
  DocInfoListContainer docInfoList;
  SlideHeadersFootersContainer slideHF;
  NotesHeadersFootersContainer notesHF;
  SlideListWithTextContainer slideList;
  NotesListWithTextContainer notesList;
  SlideShowDocInfoAtom slideShowDocInfoAtom{};
  NamedShowsContainer namedShows;
  SummaryContainer summary;
  DocRoutingSlipAtom docRoutingSlipAtom;
  PrintOptionsAtom printOptionsAtom{};
  OpaqueRecord rtCustomTableStylesAtom1;
  EndDocumentAtom endDocumentAtom{};
  OpaqueRecord rtCustomTableStylesAtom2;

  DocumentContainer() { InitDocumentTextInfo(documentTextInfo); }
};

// Strict; CFormatError for a missing required member.
void ReadDocumentContainer(DocumentContainer& document, const Stream& stream);
void WriteDocumentContainer(DocumentContainer& document, const Stream& stream);

}  // namespace ppt97
