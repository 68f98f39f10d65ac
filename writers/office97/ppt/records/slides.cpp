/*
 * Reads, writes and builds the slide and main master containers with their drawings, programmable
 * tags and round-trip records. A SlideOrMainMaster points at the header of either container while
 * owning the whole, and the header's recType decides which one it is cast back to. Both body
 * readers take children in a fixed order and recognise optional ones by the next header, so the
 * writers must emit the same order. Round-trip records and tags are carried as opaque bytes after
 * a check of their type.
 */
#include "writers/office97/ppt/records/slides.h"

#include <cstring>
#include <type_traits>

#include "writers/office97/officeart/sp_container.h"

namespace ppt97 {

// SlideRecordAsSlide and SlideRecordAsMainMaster cast a header pointer back to its container,
// which is valid only for standard-layout types whose first member is rh. This checks the layout
// but not the position of rh, so keep rh first.
static_assert(std::is_standard_layout_v<SlideContainer> && std::is_standard_layout_v<MainMasterContainer>);

namespace {

// Appends records while the next header's recType passes `accept`; each
// element is read from its header on by `readElement`.
template <typename T, typename Predicate, typename Reader>
void ReadRecordSequence(const Stream& stream, std::vector<T>& list, Predicate accept, Reader readElement) {
  if (!stream) return;
  IBinaryStream& s = *stream;
  while (true) {
    const OfficeArtRecordHeader header = PeekRecordHeader(s);
    if (!accept(header.recType)) return;
    const int64_t before = s.Tell();
    T element = readElement();
    // A reader that consumed nothing would meet the same header again and loop forever, growing
    // the list.
    if (s.Tell() == before) throw CFormatError(before);
    list.push_back(std::move(element));
  }
}

void ReadSchemeColorList(std::vector<ColorSchemeAtom>& list, const Stream& stream) {
  ReadRecordSequence(stream, list, [](uint16_t type) { return type == kRecTypeColorSchemeAtom; }, [&] {
    ColorSchemeAtom atom{};
    // The type has already matched, so the remaining danger is a truncated atom; the size check
    // comes before the read for that.
    RequireBytes(*stream, sizeof atom);
    ReadFixedAtom(stream, atom, kRecTypeColorSchemeAtom, false);
    return atom;
  });
}

void ReadTextMasterStyleList(std::vector<TextMasterStyleAtom>& list, const Stream& stream) {
  ReadRecordSequence(stream, list, [](uint16_t type) { return type == kRecTypeTextMasterStyleAtom; }, [&] {
    TextMasterStyleAtom atom;
    InitTextMasterStyle(atom);
    ReadTextMasterStyleAtom(atom, stream);
    return atom;
  });
}

// Ends at the first type outside the set without an error, which leaves a following template name
// for the caller to read.
void ReadRoundTripMainMasterList(std::vector<OpaqueRecord>& list, const Stream& stream) {
  ReadRecordSequence(stream, list, [](uint16_t type) { return IsRoundTripMainMasterRecordType(type); }, [&] {
    OpaqueRecord record;
    ReadRoundTripMainMasterRecord(record, stream);
    return record;
  });
}

void ReadSlideContainerBody(SlideContainer& slide, const Stream& stream) {
  IBinaryStream& s = *stream;
  // The callback starts after the slide's header, so recLen counts from this position.
  const int64_t start = s.Tell();
  ReadFixedAtom(stream, slide.slideAtom, kRecTypeSlideAtom, true);
  ReadFixedAtom(stream, slide.slideShowSlideInfoAtom, kRecTypeSlideShowSlideInfoAtom, false);
  ReadPerSlideHeadersFooters(slide.perSlideHFContainer, stream, false);
  ReadRoundTripSlideSyncInfo12(slide.rtSlideSyncInfo12, stream);
  ReadDrawingContainer(slide.drawing, stream);
  ReadFixedAtom(stream, slide.slideSchemeColorSchemeAtom, kRecTypeColorSchemeAtom, true);
  ReadCString(slide.slideNameAtom, stream, false);
  ReadProgTagsContainer(slide.slideProgTagsContainer, stream);
  // What the fixed children left over: with a recLen of 1000 and 900 bytes read, 100 remain. The
  // subtraction is unsigned and then cast, so 120 bytes read against a recLen of 100 give -20, not
  // a huge size.
  const int32_t rest = static_cast<int32_t>(slide.rh.recLen - static_cast<uint32_t>(s.Tell() - start));
  ReadItemsWithin(stream, rest, [&] {
    OpaqueRecord record;
    // Strict, so a type outside the slide set is an error here, where the main master's list would
    // simply end.
    ReadRoundTripSlideRecord(record, stream);
    slide.rgRoundTripSlide.push_back(std::move(record));
  });
}

void ReadMainMasterContainerBody(MainMasterContainer& master, const Stream& stream) {
  ReadFixedAtom(stream, master.slideAtom, kRecTypeSlideAtom, true);
  // Takes the whole run of colour scheme atoms. The master's own scheme has the same type and is
  // told apart only by its place after the drawing.
  ReadSchemeColorList(master.rgSchemeListElementColorSchemeAtom, stream);
  ReadTextMasterStyleList(master.rgTextMasterStyle, stream);
  ReadRoundTripOArtTextStyles12Atom(master.roundTripOArtTextStyles12Atom, stream);
  ReadFixedAtom(stream, master.slideShowSlideInfoAtom, kRecTypeSlideShowSlideInfoAtom, false);
  ReadPerSlideHeadersFooters(master.perSlideHFContainer, stream, false);
  ReadDrawingContainer(master.drawing, stream);
  ReadFixedAtom(stream, master.slideSchemeColorSchemeAtom, kRecTypeColorSchemeAtom, true);
  ReadCString(master.slideNameAtom, stream, false);
  ReadProgTagsContainer(master.slideProgTagsContainer, stream);
  ReadRoundTripMainMasterList(master.rgRoundTripMainMaster, stream);
  ReadCString(master.templateNameAtom, stream, false);
}

}  // namespace

SlideOrMainMaster MakeSlideRecord(std::shared_ptr<SlideContainer> slide) {
  // Taken before the move, which leaves slide empty. The result shares ownership of the whole
  // container although it points at the header.
  OfficeArtRecordHeader* header = &slide->rh;
  return SlideOrMainMaster(std::move(slide), header);
}

SlideOrMainMaster MakeSlideRecord(std::shared_ptr<MainMasterContainer> master) {
  OfficeArtRecordHeader* header = &master->rh;
  return SlideOrMainMaster(std::move(master), header);
}

std::shared_ptr<SlideContainer> SlideRecordAsSlide(const SlideOrMainMaster& record) {
  // The type must already be set: a container whose header has not been filled in gives null even
  // if it is a slide.
  if (!record || record->recType != kRecTypeSlide) return nullptr;
  // Shares ownership with the record, so the slide stays alive after the record is released.
  return std::shared_ptr<SlideContainer>(record, reinterpret_cast<SlideContainer*>(record.get()));
}

std::shared_ptr<MainMasterContainer> SlideRecordAsMainMaster(const SlideOrMainMaster& record) {
  // The recType is the only tag telling the two containers apart; changing it on a live record
  // would make the cast reach the wrong type.
  if (!record || record->recType != kRecTypeMainMaster) return nullptr;
  return std::shared_ptr<MainMasterContainer>(record, reinterpret_cast<MainMasterContainer*>(record.get()));
}

// Any other type leaves both out and the stream position as they were, with no error, so the
// caller has to notice that nothing was read.
void ReadSlideOrMainMaster(const Stream& stream, SlideOrMainMaster& out) {
  if (!stream) return;
  const OfficeArtRecordHeader header = PeekRecordHeader(*stream);
  if (header.recType == kRecTypeMainMaster) {
    auto master = std::make_shared<MainMasterContainer>();
    ReadMainMasterContainer(*master, stream);
    // Assigned only after a complete read, so an exception on the way leaves out unchanged.
    out = MakeSlideRecord(std::move(master));
  } else if (header.recType == kRecTypeSlide) {
    auto slide = std::make_shared<SlideContainer>();
    ReadSlideContainer(*slide, stream);
    out = MakeSlideRecord(std::move(slide));
  }
}

// An empty record, or one of neither type, writes nothing.
void WriteSlideOrMainMaster(const Stream& stream, SlideOrMainMaster record) {
  if (auto master = SlideRecordAsMainMaster(record)) WriteMainMasterContainer(*master, stream);
  else if (auto slide = SlideRecordAsSlide(record)) WriteSlideContainer(*slide, stream);
}

void ReadSlideContainer(SlideContainer& slide, const Stream& stream) {
  ReadRecord(stream, slide.rh, kRecTypeSlide, [&] { ReadSlideContainerBody(slide, stream); }, true);
}

void WriteSlideContainer(SlideContainer& slide, const Stream& stream) {
  WriteRecord(stream, slide.rh, kRecTypeSlide, [&] {
    // Same order as ReadSlideContainerBody; a child moved elsewhere would be missed or rejected on
    // the next read.
    WriteFixedAtom(stream, slide.slideAtom, kRecTypeSlideAtom);
    WriteFixedAtom(stream, slide.slideShowSlideInfoAtom, kRecTypeSlideShowSlideInfoAtom);
    WriteSlideHeadersFooters(slide.perSlideHFContainer, stream);
    WriteRoundTripSlideSyncInfo12(slide.rtSlideSyncInfo12, stream);
    WriteDrawingContainer(slide.drawing, stream);
    WriteFixedAtom(stream, slide.slideSchemeColorSchemeAtom, kRecTypeColorSchemeAtom);
    WriteCString(slide.slideNameAtom, stream);
    WriteProgTagsContainer(slide.slideProgTagsContainer, stream);
    for (auto& record : slide.rgRoundTripSlide) WriteRoundTripSlideRecord(record, stream);
  });
}

void ReadMainMasterContainer(MainMasterContainer& master, const Stream& stream) {
  ReadRecord(stream, master.rh, kRecTypeMainMaster, [&] { ReadMainMasterContainerBody(master, stream); }, true);
}

void WriteMainMasterContainer(MainMasterContainer& master, const Stream& stream) {
  WriteRecord(stream, master.rh, kRecTypeMainMaster, [&] {
    WriteFixedAtom(stream, master.slideAtom, kRecTypeSlideAtom);
    // These schemes go before the text styles, well apart from the master's own scheme; side by
    // side, the reader would take both into the list.
    for (auto& scheme : master.rgSchemeListElementColorSchemeAtom)
      WriteFixedAtom(stream, scheme, kRecTypeColorSchemeAtom);
    for (auto& style : master.rgTextMasterStyle) WriteTextMasterStyleAtom(style, stream);
    WriteRoundTripOArtTextStyles12Atom(master.roundTripOArtTextStyles12Atom, stream);
    WriteFixedAtom(stream, master.slideShowSlideInfoAtom, kRecTypeSlideShowSlideInfoAtom);
    WriteSlideHeadersFooters(master.perSlideHFContainer, stream);
    WriteDrawingContainer(master.drawing, stream);
    WriteFixedAtom(stream, master.slideSchemeColorSchemeAtom, kRecTypeColorSchemeAtom);
    WriteCString(master.slideNameAtom, stream);
    WriteProgTagsContainer(master.slideProgTagsContainer, stream);
    for (auto& record : master.rgRoundTripMainMaster) WriteRoundTripMainMasterRecord(record, stream);
    // Comes last because its type ends the run of round-trip records when the master is read.
    WriteCString(master.templateNameAtom, stream);
  });
}

bool IsRoundTripSlideRecordType(uint32_t type) {
  // Only the low 16 bits count, so 0x0001040E passes as 0x040E.
  switch (type & 0xFFFF) {
    case 0x040E: case 0x040F: case 0x041D: case 0x0422: case 0x2B0B: case 0x2B0D: case 0x3714:
      return true;
    default:
      return false;
  }
}

// Not the slide set: 0x041C, 0x041E and 0x0423 appear only here, 0x0422 and 0x3714 only for
// slides. A type added to one is not accepted by the other.
bool IsRoundTripMainMasterRecordType(uint32_t type) {
  switch (type & 0xFFFF) {
    case 0x040E: case 0x040F: case 0x041C: case 0x041D: case 0x041E: case 0x0423: case 0x2B0B: case 0x2B0D:
      return true;
    default:
      return false;
  }
}

void ReadRoundTripSlideRecord(OpaqueRecord& record, const Stream& stream) {
  ReadRecordMatching(stream, record.rh, [](uint16_t t) { return IsRoundTripSlideRecordType(t); },
                     [&] { ReadOpaqueRecordBody(record, stream); }, true);
}

void WriteRoundTripSlideRecord(OpaqueRecord& record, const Stream& stream) {
  WriteRecordMatching(stream, record.rh, [](uint16_t t) { return IsRoundTripSlideRecordType(t); },
                      [&] { WriteOpaqueRecordBody(record, stream); });
}

// Lenient, unlike the slide version, because ReadRoundTripMainMasterList has already matched the
// type before calling it.
void ReadRoundTripMainMasterRecord(OpaqueRecord& record, const Stream& stream) {
  ReadRecordMatching(stream, record.rh, [](uint16_t t) { return IsRoundTripMainMasterRecordType(t); },
                     [&] { ReadOpaqueRecordBody(record, stream); }, false);
}

void WriteRoundTripMainMasterRecord(OpaqueRecord& record, const Stream& stream) {
  WriteRecordMatching(stream, record.rh, [](uint16_t t) { return IsRoundTripMainMasterRecordType(t); },
                      [&] { WriteOpaqueRecordBody(record, stream); });
}

void ReadDrawingContainer(CSlideData& drawing, const Stream& stream) {
  ReadRecord(stream, drawing.rh, kRecTypeDrawing, [&] { officeart::ReadDgContainer(drawing.drawing, stream); }, true);
}

void WriteDrawingContainer(CSlideData& drawing, const Stream& stream) {
  WriteRecord(stream, drawing.rh, kRecTypeDrawing, [&] { officeart::WriteDgContainer(drawing.drawing, stream); });
}

bool IsProgTagType(uint32_t type) {
  const uint32_t t = type & 0xFFFF;
  return t == kRecTypeProgStringTag || t == kRecTypeProgBinaryTag;
}

// Strict, so a child of the tags container that is neither a string nor a binary tag is an error,
// although the container itself may be absent.
void ReadProgTag(OpaqueRecord& tag, const Stream& stream) {
  ReadRecordMatching(stream, tag.rh, [](uint16_t t) { return IsProgTagType(t); },
                     [&] { ReadOpaqueRecordBody(tag, stream); }, true);
}

void WriteProgTag(OpaqueRecord& tag, const Stream& stream) {
  WriteRecordMatching(stream, tag.rh, [](uint16_t t) { return IsProgTagType(t); },
                      [&] { WriteOpaqueRecordBody(tag, stream); });
}

void ReadProgTagsContainer(ProgTagsContainer& tags, const Stream& stream) {
  ReadRecord(stream, tags.rh, kRecTypeProgTags, [&] {
    ReadItemsWithin(stream, static_cast<int32_t>(tags.rh.recLen), [&] {
      OpaqueRecord tag;
      ReadProgTag(tag, stream);
      tags.tags.push_back(std::move(tag));
    });
  }, false);
}

void WriteProgTagsContainer(ProgTagsContainer& tags, const Stream& stream) {
  WriteRecord(stream, tags.rh, kRecTypeProgTags, [&] {
    for (auto& tag : tags.tags) WriteProgTag(tag, stream);
  });
}

void InitProgTags(ProgTagsContainer& tags) { SetRecordHeader(tags.rh, 0xF, 0, kRecTypeProgTags, 0); }

// Leaves the container's header alone, so InitProgTags has to set it. The type is cut to 16 bits
// and not checked here, while WriteProgTag matches only the two tag types.
void AddProgTag(ProgTagsContainer& tags, uint32_t type, const std::vector<uint8_t>& bytes) {
  OpaqueRecord tag;
  // The length stays 0 even when bytes is not empty; until the tag is written, the size of data
  // tells its length.
  SetRecordHeader(tag.rh, 0xF, 0, static_cast<uint16_t>(type), 0);
  tag.data = bytes;
  tags.tags.push_back(std::move(tag));
}

// Sets the header only and leaves the atom's other fields as they are; the 24 is the body without
// the header.
void InitSlideAtom(SlideAtom& atom) { SetRecordHeader(atom.rh, 2, 0, kRecTypeSlideAtom, 24); }

void InitSlideSchemeColorSchemeAtom(ColorSchemeAtom& atom) {
  SetRecordHeader(atom.rh, 0, 1, kRecTypeColorSchemeAtom, 32);
}

void InitRoundTripContentMasterId12Atom(OfficeArtRecordHeader& header) {
  SetRecordHeader(header, 0, 0, kRecTypeRoundTripContentMasterId12Atom, 8);
}

// Builds a drawing with nothing in it but its top-level group shape. An id above the limit returns
// false before anything changes. Call it on a fresh drawing, as the group shape is appended and a
// second call would add another.
bool InitSlideDrawing(CSlideData& drawing, uint32_t id) {
  if (id > kMaxDrawingId) return false;
  // The lengths nest, each leaving out its own 8-byte header: 40 for the shape, 8 + 40 = 48 for
  // the group, (8 + 8) + (8 + 48) = 72 for the drawing container and 8 + 72 = 80 here. Adding a
  // child means raising them all.
  SetRecordHeader(drawing.rh, 0xF, 0, kRecTypeDrawing, 80);
  officeart::CDgContainerData& dg = drawing.drawing;
  SetRecordHeader(dg.header, 0xF, 0, officeart::kRecTypeDgContainer, 72);
  // The instance sits above the 4 version bits, so id 3 gives 0x0030 with version 0.
  dg.drawingData.header.verInstance = static_cast<uint16_t>(id << 4);
  dg.drawingData.header.recType = officeart::kRecTypeFdg;
  dg.drawingData.header.recLen = 8;
  SetRecordHeader(dg.groupShape.header, 0xF, 0, officeart::kRecTypeSpgrContainer, 48);
  auto patriarch = std::make_shared<officeart::CSpContainerData>();
  SetRecordHeader(patriarch->header, 0xF, 0, officeart::kRecTypeSpContainer, 40);
  officeart::InitFspgr(patriarch->shapeGroup);
  officeart::InitFspHeader(patriarch->shapeProp);
  // Each drawing id gets a block of 1024 shape ids, and the group shape takes the first: id 1
  // gives 1024, id 2 gives 2048.
  patriarch->shapeProp.spid = (id & 0xFFFF) << 10;
  // Added with |= so that the flags set by InitFspHeader stay.
  patriarch->shapeProp.flags |= officeart::kFspGroup | officeart::kFspPatriarch;
  dg.groupShape.members.push_back(officeart::MakeGroupMember(std::move(patriarch)));
  return true;
}

bool InitSlide(SlideContainer& slide, uint32_t drawingId) {
  // Checked here although InitSlideDrawing checks it too: its result is not used below, and a
  // refusal there would come after the slide atom had been changed.
  if (drawingId > kMaxDrawingId) return false;
  InitSlideAtom(slide.slideAtom);
  InitSlideDrawing(slide.drawing, drawingId);
  InitSlideSchemeColorSchemeAtom(slide.slideSchemeColorSchemeAtom);
  InitProgTags(slide.slideProgTagsContainer);
  // Also sets the type that SlideRecordAsSlide looks for, so a slide built here can be wrapped by
  // MakeSlideRecord and recovered.
  SetRecordHeader(slide.rh, 0xF, 0, kRecTypeSlide, 0);
  return true;
}

}  // namespace ppt97
