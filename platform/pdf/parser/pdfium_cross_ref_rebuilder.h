#pragma once

// CPdfiumCrossRefRebuilder: rebuilds a cross-reference table by scanning a
// whole file for "N G obj" headers and trailer dictionaries, for files
// whose own cross-reference is missing or wrong. Each object found is
// parsed to step over its body (stream data included), so that bytes
// inside streams are not taken for headers. The last definition of a
// number in file order wins; the objects of each object stream found count
// as defined where the stream stands.

#include <cstdint>
#include <memory>

#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/parser/pdfium_cross_ref_table.h"

class CPdfiumObject;
class CPdfiumObjectList;
class CPdfiumSyntaxParser;

// True for a catalog a rebuild may take when no trailer names one: a
// dictionary with Type Catalog and a Pages entry.
bool PdfiumIsCatalogCandidate(const CPdfiumObject* object);
// True for an information dictionary a rebuild may take when no trailer
// names one: a dictionary with a Creator or Producer entry.
bool PdfiumIsInfoCandidate(const CPdfiumObject* object);

class CPdfiumCrossRefRebuilder {
 public:
  // Scans with `syntax` from its position 0; references in the trailers
  // found are made against `list`.
  CPdfiumCrossRefRebuilder(CPdfiumSyntaxParser* syntax, CPdfiumObjectList* list) : syntax_(syntax), list_(list) {}

  // Runs the scan, filling `table` (cleared first) and returning the
  // trailer assembled from what was found: every entry of the trailers in
  // file order (later ones win), and Root, Info, Encrypt and ID of
  // cross-reference stream dictionaries; Size is set from the table, Prev
  // and XRefStm are dropped. Never null.
  std::unique_ptr<CPdfiumDictionary> Rebuild(CPdfiumCrossRefTable* table);

  // Offsets of the sections found ("xref" keywords and cross-reference
  // streams), ascending.
  const std::vector<int64_t>& GetSectionOffsets() const { return sectionOffsets_; }

  // The number of the last catalog found in the file itself (a dictionary
  // with Type Catalog and a Pages entry) whose definition the table kept;
  // 0 when none.
  uint32_t GetLastCatalog() const { return lastCatalog_; }
  // The same for the information dictionary (Creator or Producer).
  uint32_t GetLastInfo() const { return lastInfo_; }
  // True when the first trailer dictionary of the file (in file order)
  // names a Root and no Encrypt: the file began unencrypted.
  bool FirstTrailerIsPlain() const { return firstTrailerPlain_; }

 private:
  // Counts a trailer dictionary, noting whether the first is plain.
  void NoteTrailer(const CPdfiumDictionary& dict, int* trailers);

  CPdfiumSyntaxParser* syntax_;
  CPdfiumObjectList* list_;
  std::vector<int64_t> sectionOffsets_;
  uint32_t lastCatalog_ = 0;
  uint32_t lastInfo_ = 0;
  bool firstTrailerPlain_ = false;
};
