/*
 * Reads and writes the headers-and-footers records and the lists built on slide persist atoms. The
 * master and notes lists share one reader and one writer, differing only in whether an atom's type
 * is checked. The slide list peeks at each child's type and passes it on as a persist atom or a
 * text record, then resolves style records once the list is complete. List readers append to the
 * vector they are given, so it should be empty beforehand.
 */
#include "writers/office97/ppt/records/slide_lists.h"

#include <cstring>

#include "writers/office97/officeart/interactive_info.h"
#include "writers/office97/officeart/style_text_prop.h"
#include "writers/office97/officeart/text_records.h"

namespace ppt97 {

namespace {

// Serves both container types. The strict flag concerns the container record itself, atomRequired
// the flags atom inside it.
template <typename Container>
void ReadHeadersFooters(Container& container, const Stream& stream, bool strict, bool atomRequired) {
  ReadRecord(stream, container.rh, kRecTypeHeadersFooters, [&] {
    ReadFixedAtom(stream, container.hfAtom, kRecTypeHeadersFootersAtom, atomRequired);
    ReadCString(container.userDateAtom, stream, false);
    // Settled at compile time: a notes container takes this branch, and a slide container, which
    // has no headerAtom, compiles only the other one.
    if constexpr (requires { container.headerAtom; }) {
      if (container.userDateAtom.header.recType) ReadCString(container.headerAtom, stream, false);
      if (container.headerAtom.header.recType) ReadCString(container.footerAtom, stream, false);
    } else {
      if (container.userDateAtom.header.recType) ReadCString(container.footerAtom, stream, false);
    }
  }, strict);
}

// Shared by both directions with different results: ReadSlideListChild throws on a type outside
// this set, while WriteSlideListChild leaves such a child out.
bool IsSlideListChildType(uint16_t type) {
  switch (type) {
    case kRecTypeSlidePersistAtom: case kRecTypeTextHeaderAtom: case kRecTypeTextCharsAtom:
    case kRecTypeStyleTextPropAtom: case kRecTypeTextBookmarkAtom: case kRecTypeTextBytesAtom:
    case kRecTypeTextSpecialInfoAtom: case kRecTypeSlideNumberMCAtom: case kRecTypeTextInteractiveInfoAtom:
    case kRecTypeInteractiveInfo: case kRecTypeDateTimeMCAtom: case kRecTypeGenericDateMCAtom:
    case kRecTypeHeaderMCAtom: case kRecTypeFooterMCAtom: case kRecTypeRTFDateTimeMCAtom:
      return true;
    default:
      return false;
  }
}

void ReadPersistList(MasterListWithTextContainer& list, const Stream& stream, bool strict, bool checkType) {
  ReadRecord(stream, list.rh, kRecTypeSlideListWithText, [&] {
    // The atoms carry no count; recLen bounds the loop, so a length of 56 holds two atoms of 28
    // bytes.
    ReadItemsWithin(stream, static_cast<int32_t>(list.rh.recLen), [&] {
      SlidePersistAtom atom{};
      if (checkType) {
        ReadFixedAtom(stream, atom, kRecTypeSlidePersistAtom, true);
      } else {
        // Takes 28 bytes as they come, header included, without comparing the type, so the stored
        // header may carry another recType.
        RequireBytes(*stream, sizeof atom);
        stream->Read(&atom, sizeof atom);
      }
      list.persistAtoms.push_back(atom);
    });
  }, strict);
}

void WritePersistList(MasterListWithTextContainer& list, const Stream& stream) {
  WriteRecord(stream, list.rh, kRecTypeSlideListWithText, [&] {
    for (auto& atom : list.persistAtoms) WriteFixedAtom(stream, atom, kRecTypeSlidePersistAtom);
  });
}

}  // namespace

void ReadSlideHeadersFooters(SlideHeadersFootersContainer& container, const Stream& stream, bool strict) {
  ReadHeadersFooters(container, stream, strict, true);
}

void ReadNotesHeadersFooters(NotesHeadersFootersContainer& container, const Stream& stream, bool strict) {
  ReadHeadersFooters(container, stream, strict, true);
}

// Differs from ReadSlideHeadersFooters only in accepting a container without its flags atom;
// WriteSlideHeadersFooters serves both.
void ReadPerSlideHeadersFooters(SlideHeadersFootersContainer& container, const Stream& stream, bool strict) {
  ReadHeadersFooters(container, stream, strict, false);
}

void WriteSlideHeadersFooters(SlideHeadersFootersContainer& container, const Stream& stream) {
  WriteRecord(stream, container.rh, kRecTypeHeadersFooters, [&] {
    WriteFixedAtom(stream, container.hfAtom, kRecTypeHeadersFootersAtom);
    WriteCString(container.userDateAtom, stream);
    WriteCString(container.footerAtom, stream);
  });
}

// The strings go out in the order in which ReadHeadersFooters looks for them, the header between
// the date and the footer.
void WriteNotesHeadersFooters(NotesHeadersFootersContainer& container, const Stream& stream) {
  WriteRecord(stream, container.rh, kRecTypeHeadersFooters, [&] {
    WriteFixedAtom(stream, container.hfAtom, kRecTypeHeadersFootersAtom);
    WriteCString(container.userDateAtom, stream);
    WriteCString(container.headerAtom, stream);
    WriteCString(container.footerAtom, stream);
  });
}

void ReadMasterListWithText(MasterListWithTextContainer& list, const Stream& stream, bool strict) {
  ReadPersistList(list, stream, strict, true);
}

void ReadNotesListWithText(NotesListWithTextContainer& list, const Stream& stream, bool strict) {
  ReadPersistList(list, stream, strict, false);
}

void WriteMasterListWithText(MasterListWithTextContainer& list, const Stream& stream) { WritePersistList(list, stream); }

// The notes list is an alias of the master list type, so one writer fits both.
void WriteNotesListWithText(NotesListWithTextContainer& list, const Stream& stream) { WritePersistList(list, stream); }

void ReadSlideListChild(const Stream& stream, TextRecordHolder& child) {
  if (!stream) return;
  const OfficeArtRecordHeader header = PeekRecordHeader(*stream);
  // Peeking has not moved the position, so the error carries the offset of the offending header.
  if (!IsSlideListChildType(header.recType)) throw CFormatError(stream->Tell());
  if (header.recType == kRecTypeSlidePersistAtom) {
    auto atom = std::make_shared<SlidePersistAtom>();
    *atom = SlidePersistAtom{};
    // The whole atom, header included, is read as one block of 28 bytes; recLen is not consulted.
    RequireBytes(*stream, sizeof(SlidePersistAtom));
    stream->Read(atom.get(), sizeof(SlidePersistAtom));
    child = MakeTextRecord(atom);
    return;
  }
  ReadTextRecord(stream, child);
}

void WriteSlideListChild(const Stream& stream, const TextRecordHolder& child) {
  if (!stream || !child) return;
  if (child->recType == kRecTypeSlidePersistAtom) {
    // The holder points at the header, which is the first member of the atom, so writing 28 bytes
    // from there covers the whole record. This relies on a child of this type having been made
    // from a full SlidePersistAtom, as in ReadSlideListChild. The header goes out as stored.
    stream->Write(child.get(), sizeof(SlidePersistAtom));
    return;
  }
  if (IsSlideListChildType(child->recType)) WriteTextRecord(stream, child);
}

void ReadSlideListWithText(SlideListWithTextContainer& list, const Stream& stream, bool strict) {
  ReadRecord(stream, list.rh, kRecTypeSlideListWithText, [&] {
    ReadItemsWithin(stream, static_cast<int32_t>(list.rh.recLen), [&] {
      TextRecordHolder child;
      ReadSlideListChild(stream, child);
      list.children.push_back(std::move(child));
    });
    // Style records depend on the text beside them in the list, so this waits until the children
    // are in.
    ResolveStyleTextProp(list.children);
  }, strict);
}

void WriteSlideListWithText(SlideListWithTextContainer& list, const Stream& stream) {
  WriteRecord(stream, list.rh, kRecTypeSlideListWithText, [&] {
    for (const auto& child : list.children) WriteSlideListChild(stream, child);
  });
}

}  // namespace ppt97
