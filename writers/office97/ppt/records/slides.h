#pragma once

// Slides and main masters: their containers, fixed atoms, drawing wrapper
// and program tags, and the initialisers of a new slide.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/opaque_records.h"
#include "writers/office97/officeart/record_framework.h"
#include "writers/office97/ppt/records/slide_lists.h"
#include "writers/office97/ppt/records/text_environment.h"

namespace ppt97 {

inline constexpr uint16_t kRecTypeSlide = 0x03EE;
inline constexpr uint16_t kRecTypeSlideAtom = 0x03EF;
inline constexpr uint16_t kRecTypeMainMaster = 0x03F8;
inline constexpr uint16_t kRecTypeSlideShowSlideInfoAtom = 0x03F9;
inline constexpr uint16_t kRecTypeDrawing = 0x040C;
inline constexpr uint16_t kRecTypeColorSchemeAtom = 0x07F0;
inline constexpr uint16_t kRecTypeProgTags = 0x1388;
inline constexpr uint16_t kRecTypeProgStringTag = 0x1389;
inline constexpr uint16_t kRecTypeProgBinaryTag = 0x138A;
inline constexpr uint16_t kRecTypeRoundTripContentMasterId12Atom = 0x0422;
// Drawing ids live in the 12-bit recInstance of the drawing record.
inline constexpr uint32_t kMaxDrawingId = 4095;

#pragma pack(push, 1)
struct SlideAtom {
  OfficeArtRecordHeader rh;
  uint32_t geom;
  uint8_t rgPlaceholderTypes[8];
  uint32_t masterIdRef;
  uint32_t notesIdRef;
  uint16_t slideFlags;
  uint16_t unused;
};
struct SlideShowSlideInfoAtom {
  OfficeArtRecordHeader rh;
  int32_t slideTime;
  uint32_t soundIdRef;
  uint8_t effectDirection;
  uint8_t effectType;
  uint16_t flags;
  uint8_t speed;
  uint8_t unused[3];
};
struct ColorStruct {
  uint8_t red, green, blue, unused;
};
struct ColorSchemeAtom {
  OfficeArtRecordHeader rh;
  ColorStruct rgSchemeColor[8];
};
#pragma pack(pop)
static_assert(sizeof(SlideAtom) == 32 && sizeof(SlideShowSlideInfoAtom) == 24 && sizeof(ColorSchemeAtom) == 40);

// The drawing of a slide or main master (0x040C) around its OfficeArt
// drawing; destroying it destroys the shapes.
struct CSlideData {
  OfficeArtRecordHeader rh;
  officeart::CDgContainerData drawing;
};

struct ProgTagsContainer {
  OfficeArtRecordHeader rh;
  std::vector<OpaqueRecord> tags;
};

struct SlideContainer {
  OfficeArtRecordHeader rh;
  SlideAtom slideAtom{};
  SlideShowSlideInfoAtom slideShowSlideInfoAtom{};
  SlideHeadersFootersContainer perSlideHFContainer;
  RoundTripSlideSyncInfo12 rtSlideSyncInfo12;
  CSlideData drawing;
  ColorSchemeAtom slideSchemeColorSchemeAtom{};
  CString slideNameAtom;
  ProgTagsContainer slideProgTagsContainer;
  std::vector<OpaqueRecord> rgRoundTripSlide;
};

struct MainMasterContainer {
  OfficeArtRecordHeader rh;
  SlideAtom slideAtom{};
  std::vector<ColorSchemeAtom> rgSchemeListElementColorSchemeAtom;
  std::vector<TextMasterStyleAtom> rgTextMasterStyle;
  OpaqueRecord roundTripOArtTextStyles12Atom;
  SlideShowSlideInfoAtom slideShowSlideInfoAtom{};
  SlideHeadersFootersContainer perSlideHFContainer;
  CSlideData drawing;
  ColorSchemeAtom slideSchemeColorSchemeAtom{};
  CString slideNameAtom;
  ProgTagsContainer slideProgTagsContainer;
  std::vector<OpaqueRecord> rgRoundTripMainMaster;
  CString templateNameAtom;
};

// A slide or main master held through the header that begins it; its
// recType tells which.
using SlideOrMainMaster = std::shared_ptr<OfficeArtRecordHeader>;
SlideOrMainMaster MakeSlideRecord(std::shared_ptr<SlideContainer> slide);
SlideOrMainMaster MakeSlideRecord(std::shared_ptr<MainMasterContainer> master);
std::shared_ptr<SlideContainer> SlideRecordAsSlide(const SlideOrMainMaster& record);
std::shared_ptr<MainMasterContainer> SlideRecordAsMainMaster(const SlideOrMainMaster& record);

// Reads a main master or a slide, by the next header, into a new record
// that replaces `out`; at any other record nothing is read and `out` stays.
void ReadSlideOrMainMaster(const Stream& stream, SlideOrMainMaster& out);
void WriteSlideOrMainMaster(const Stream& stream, SlideOrMainMaster record);
inline void ReadSlideOrMaster(const Stream& stream, SlideOrMainMaster& out) { ReadSlideOrMainMaster(stream, out); }
inline void WriteSlideOrMaster(const Stream& stream, SlideOrMainMaster record) {
  WriteSlideOrMainMaster(stream, std::move(record));
}
// Strict.
void ReadSlideContainer(SlideContainer& slide, const Stream& stream);
void WriteSlideContainer(SlideContainer& slide, const Stream& stream);
inline void ReadSlideContainer(const Stream& stream, SlideContainer& slide) { ReadSlideContainer(slide, stream); }
void ReadMainMasterContainer(MainMasterContainer& master, const Stream& stream);
void WriteMainMasterContainer(MainMasterContainer& master, const Stream& stream);

bool IsRoundTripSlideRecordType(uint32_t type);
bool IsRoundTripMainMasterRecordType(uint32_t type);
void ReadRoundTripSlideRecord(OpaqueRecord& record, const Stream& stream);
void WriteRoundTripSlideRecord(OpaqueRecord& record, const Stream& stream);
void ReadRoundTripMainMasterRecord(OpaqueRecord& record, const Stream& stream);
void WriteRoundTripMainMasterRecord(OpaqueRecord& record, const Stream& stream);

// Strict.
void ReadDrawingContainer(CSlideData& drawing, const Stream& stream);
void WriteDrawingContainer(CSlideData& drawing, const Stream& stream);

// Lenient; the tags strict.
void ReadProgTagsContainer(ProgTagsContainer& tags, const Stream& stream);
void WriteProgTagsContainer(ProgTagsContainer& tags, const Stream& stream);
bool IsProgTagType(uint32_t type);
void ReadProgTag(OpaqueRecord& tag, const Stream& stream);
void WriteProgTag(OpaqueRecord& tag, const Stream& stream);
void InitProgTags(ProgTagsContainer& tags);
void AddProgTag(ProgTagsContainer& tags, uint32_t type, const std::vector<uint8_t>& bytes);

void InitSlideAtom(SlideAtom& atom);
void InitSlideSchemeColorSchemeAtom(ColorSchemeAtom& atom);
void InitRoundTripContentMasterId12Atom(OfficeArtRecordHeader& header);

// The minimal drawing of a new slide: the drawing record with drawing id
// `id` and the patriarch group shape, spid id << 10. Ids above 4095 do not
// fit the drawing record: false, and nothing is changed.
bool InitSlideDrawing(CSlideData& drawing, uint32_t id);
// A blank slide's headers and drawing; false, nothing changed, for a
// drawing id InitSlideDrawing refuses.
bool InitSlide(SlideContainer& slide, uint32_t drawingId);

}  // namespace ppt97
