/*
 * Reads and writes the document container by passing its members, in one fixed order, to the
 * routines for each record type. The reader and the writer list the same members in the same
 * sequence, and that sequence is the file layout, so a member added or moved in one has to be
 * added or moved in the other.
 */
#include "writers/office97/ppt/records/document_container.h"

#include "writers/office97/officeart/opaque_records.h"

namespace ppt97 {

void ReadDocumentContainer(DocumentContainer& document, const Stream& stream) {
  ReadRecord(stream, document.rh, kRecTypeDocument, [&] {
    // The final true marks a member as required: here the document atom, the drawing group, the
    // master list and the end atom. The members passed false may be absent.
    ReadFixedAtom(stream, document.documentAtom, kRecTypeDocumentAtom, true);
    ReadExternalObjectListContainer(document.exObjList, stream);
    ReadDocumentTextInfoContainer(document.documentTextInfo, stream);
    ReadSoundCollectionContainer(document.soundCollection, stream, false);
    ReadDrawingGroupContainer(document.drawingGroup, stream, true);
    ReadMasterListWithText(document.masterList, stream, true);
    ReadDocInfoListContainer(document.docInfoList, stream, false);
    ReadSlideHeadersFooters(document.slideHF, stream, false);
    ReadNotesHeadersFooters(document.notesHF, stream, false);
    ReadSlideListWithText(document.slideList, stream, false);
    ReadNotesListWithText(document.notesList, stream, false);
    ReadSlideShowDocInfoAtom(document.slideShowDocInfoAtom, stream);
    ReadNamedShowsContainer(document.namedShows, stream);
    ReadSummary(document.summary, stream, false);
    ReadDocRoutingSlipAtom(document.docRoutingSlipAtom, stream, false);
    ReadFixedAtom(stream, document.printOptionsAtom, kRecTypePrintOptionsAtom, false);
    // The same record type may stand before or after the end atom. Two members keep the two places
    // apart, so a rewritten document puts each record back where it was found.
    ReadRoundTripCustomTableStyles12Atom(document.rtCustomTableStylesAtom1, stream);
    ReadFixedAtom(stream, document.endDocumentAtom, kRecTypeEndDocumentAtom, true);
    ReadRoundTripCustomTableStyles12Atom(document.rtCustomTableStylesAtom2, stream);
  }, true);
}

// Nothing is derived here: lists, counts and ids go out as the members hold them, so they must be
// up to date before the call. CPptFile rebuilds its slide lists and drawing group first for this
// reason.
void WriteDocumentContainer(DocumentContainer& document, const Stream& stream) {
  WriteRecord(stream, document.rh, kRecTypeDocument, [&] {
    WriteFixedAtom(stream, document.documentAtom, kRecTypeDocumentAtom);
    WriteExternalObjectListContainer(document.exObjList, stream);
    WriteDocumentTextInfoContainer(document.documentTextInfo, stream);
    WriteSoundCollectionContainer(document.soundCollection, stream);
    WriteDrawingGroupContainer(document.drawingGroup, stream);
    WriteMasterListWithText(document.masterList, stream);
    WriteDocInfoListContainer(document.docInfoList, stream);
    WriteSlideHeadersFooters(document.slideHF, stream);
    WriteNotesHeadersFooters(document.notesHF, stream);
    WriteSlideListWithText(document.slideList, stream);
    WriteNotesListWithText(document.notesList, stream);
    WriteSlideShowDocInfoAtom(document.slideShowDocInfoAtom, stream);
    WriteNamedShowsContainer(document.namedShows, stream);
    WriteSummary(document.summary, stream);
    WriteDocRoutingSlipAtom(document.docRoutingSlipAtom, stream);
    WriteFixedAtom(stream, document.printOptionsAtom, kRecTypePrintOptionsAtom);
    WriteRoundTripCustomTableStyles12Atom(document.rtCustomTableStylesAtom1, stream);
    // The end atom is not the last thing written, because the second custom table styles record
    // follows it.
    WriteFixedAtom(stream, document.endDocumentAtom, kRecTypeEndDocumentAtom);
    WriteRoundTripCustomTableStyles12Atom(document.rtCustomTableStylesAtom2, stream);
  });
}

}  // namespace ppt97
