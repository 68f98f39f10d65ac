#pragma once

// CPdfAOptionalContentPass: makes the catalog's optional-content
// properties fit for PDF/A: a named default configuration whose Order
// lists every group and which has no AS entry; properties without groups
// are removed.

#include <cstdint>

class CPdfAConverter;
class CPdfiumDictionary;

class CPdfAOptionalContentPass {
 public:
  explicit CPdfAOptionalContentPass(CPdfAConverter* converter) : converter_(converter) {}

  // False without a document or catalog.
  bool Run();
  // Repairs the OCProperties dictionary; sets the drop flag when it has no
  // OCGs array.
  bool FixConfig(CPdfiumDictionary* properties);

 private:
  CPdfAConverter* converter_;
  uint8_t drop_ = 0;
};
