#pragma once

// CHPX and PAPX FKP pages and SEPX records between the WordDocument stream
// and a story's run groups and sections. Each page's runs map to FC ranges
// through the story's pieces (GetText on reading, GetTextEndPos on
// writing). Failures are plain std::exception; a page found too large
// while being written is left partly written.

#include <cstdint>

#include "writers/office97/doc/file/encoded_sprms.h"
#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/word_document_properties.h"
#include "writers/office97/doc/tables/stream_io.h"

namespace doc97 {

// Reads the page at `pagePos` into a new group's runs (kind 2, texts by FC),
// with the inline pictures that sprmCPicLocation points to in `data`.
void ReadChpxFkps(CChpxGroup& group, int64_t pagePos, const Stream& wordDocument, const Stream& data,
                  const WordDocumentProperties& story);
// Writes the group as one page at the next multiple of 512: inline
// pictures to `data` first, each distinct CHPX once. Refuses a group that
// does not fit and a run whose CHPX exceeds 255 bytes before writing.
// With `encodedBefore`, the pages written one after another with it read
// the operand bytes of an object encoded on an earlier page again (a page
// with inline pictures, which sets their locations, clears it); without
// it only those of the same page. `settled`, for a group without inline
// pictures, holds its slots as SettleChpxSlots found them since its lists
// last changed; without it they are settled here.
void WriteChpxFkps(CChpxGroup& group, const Stream& wordDocument, const Stream& data,
                   const WordDocumentProperties& story, uint32_t firstFc, uint32_t& pageNumber, uint32_t& lastFc,
                   CEncodedSprms* encodedBefore = nullptr, const CChpxSlots* settled = nullptr);

// Reads the page; a PAPX holding sprmPTableProps takes the Data record's
// sprms as the run's hugeSprms.
void ReadPapxFkps(CPapxGroup& group, int64_t pagePos, const Stream& wordDocument, const Stream& data,
                  const WordDocumentProperties& story);
// Writes the group as one page (istd 0, PHE zero); runs with equal (in
// practice: empty) lists share one PAPX. Refuses a group that does not fit
// before writing, and a PAPX body over 510 bytes. With `encodedBefore`, as
// for the CHPX pages: the pages written with it read the operand bytes of
// objects and lists encoded on an earlier page again.
void WritePapxFkps(CPapxGroup& group, const Stream& wordDocument, const WordDocumentProperties& story,
                   uint32_t firstFc, uint32_t& pageNumber, uint32_t& lastFc,
                   CEncodedSprms* encodedBefore = nullptr);

// The SEPX at fcSepx into the section's sprms (codes without a class are
// left out); fcSepx 0xFFFFFFFF is a section without a SEPX.
void ReadSepx(CTextSection& section, const Stream& wordDocument, uint32_t fcSepx);
void WriteSepx(CTextSection& section, const Stream& wordDocument);

}  // namespace doc97
