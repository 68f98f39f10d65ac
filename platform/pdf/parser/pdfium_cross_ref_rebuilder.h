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

class CPdfiumObjectList;
class CPdfiumSyntaxParser;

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

 private:
  CPdfiumSyntaxParser* syntax_;
  CPdfiumObjectList* list_;
  std::vector<int64_t> sectionOffsets_;
};
