#pragma once

// CPdfiumCrossRefSection: one cross-reference section as read from the
// file, before it is merged into the parser's table: its entries in the
// order given, its trailer (for a cross-reference stream, a copy of the
// stream's dictionary) and where it stood.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/parser/pdfium_cross_ref_table.h"

class CPdfiumObjectList;
class CPdfiumSyntaxParser;

class CPdfiumCrossRefSection {
 public:
  // Reads a classic table ("xref" and its subsections) at `offset`, leaving
  // the reader before the keyword that follows it ("trailer"). With
  // `entries` null only the syntax is checked. Entries at offset 0 or past
  // the end of the file are taken as unknown and left out; a subsection
  // announcing more entries than the bytes left can hold is cut. False when
  // no well-formed table stands there.
  static bool ReadClassicTable(CPdfiumSyntaxParser& syntax, int64_t offset,
                               std::vector<std::pair<uint32_t, PdfiumXRefEntry>>* entries);
  // Reads "trailer <<...>>" at the reader's position (references made
  // against `list`); null when it is not there.
  static std::unique_ptr<CPdfiumDictionary> ReadTrailer(CPdfiumSyntaxParser& syntax, CPdfiumObjectList* list);

  // Reads the entries of the classic table at `offset` into this section
  // (no trailer), leaving the reader before "trailer". False (the section
  // unchanged) when no well-formed table stands there.
  bool ReadClassicEntries(CPdfiumSyntaxParser& syntax, int64_t offset);
  // Reads a classic section: the table at `offset` and its trailer. False
  // (the section unchanged) when either is missing or malformed.
  bool ReadClassic(CPdfiumSyntaxParser& syntax, int64_t offset, CPdfiumObjectList* list);
  // Reads a cross-reference stream (an indirect stream object whose Type
  // is XRef) at `offset`. W fields wider than 8 bytes are refused; the
  // entries are those the Index ranges name, cut to the decoded data.
  // False (the section unchanged) when no such stream stands there.
  bool ReadStream(CPdfiumSyntaxParser& syntax, int64_t offset, CPdfiumObjectList* list);

  // Adds the entries of `other` (the XRefStm stream of a classic section)
  // for the numbers this section does not list or lists as free.
  void MergeHybridStream(const CPdfiumCrossRefSection& other);
  // Writes the entries into `table`, replacing what it held for them.
  void ApplyTo(CPdfiumCrossRefTable* table) const;

  const std::vector<std::pair<uint32_t, PdfiumXRefEntry>>& GetEntries() const { return entries_; }
  CPdfiumDictionary* GetTrailer() const { return trailer_.get(); }
  std::unique_ptr<CPdfiumDictionary> TakeTrailer() { return std::move(trailer_); }
  bool IsStream() const { return isStream_; }
  int64_t GetOffset() const { return offset_; }
  // The trailer's Prev (an integer, or a real truncated); -1 when absent.
  int64_t GetPrev() const;
  // The trailer's XRefStm; -1 when absent.
  int64_t GetXRefStm() const;

 private:
  std::vector<std::pair<uint32_t, PdfiumXRefEntry>> entries_;
  std::unique_ptr<CPdfiumDictionary> trailer_;
  bool isStream_ = false;
  int64_t offset_ = -1;
};
