#pragma once

// CPdfiumFdfDocument: a Forms Data Format document: an object list with a
// root dictionary, whose FDF dictionary carries F (the PDF file it
// belongs to), Fields and Annots. Object copies can target it like any
// object list. It reads and writes the FDF file layout:
//
//   %FDF-1.2 CR LF
//   N 0 obj CR LF <object> CR LF endobj CR LF CR LF   (objects by number)
//   trailer CR LF <</Root N 0 R>> CR LF %%EOF CR LF

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/object/pdfium_object_list.h"

class CPdfiumDictionary;

class CPdfiumFdfDocument : public CPdfiumObjectList {
 public:
  // An empty document without root (CreateNewDoc makes one with a root).
  CPdfiumFdfDocument();
  ~CPdfiumFdfDocument() override;

  // A new document whose root (object 1) holds an empty FDF dictionary.
  static std::unique_ptr<CPdfiumFdfDocument> CreateNewDoc();
  // Reads an FDF file from its start: each "N G obj ... endobj" is stored
  // under its number, and "trailer" ends the reading with its Root. The
  // reading also stops at an object not closed by "endobj" and at any
  // other word. The document keeps the reader (stream data stays in it).
  // Null when no root was found.
  static std::unique_ptr<CPdfiumFdfDocument> ParseFile(PdfiumFileReadPtr reader);
  // The same over a copy of `size` bytes.
  static std::unique_ptr<CPdfiumFdfDocument> ParseMemory(const uint8_t* data, size_t size);

  // The root dictionary; null when it is missing or not a dictionary.
  CPdfiumDictionary* GetRoot() const;
  // The root's object number (0 when none), and setting it.
  uint32_t GetRootObjNum() const { return rootObjNum_; }
  void SetRootObjNum(uint32_t objNum) { rootObjNum_ = objNum; }

  // Appends the file text to `out`. False, with nothing appended, when the
  // document has no root or a stream's data cannot be read.
  bool WriteBuf(std::string* out) const;

  // The path of the PDF file that F of the FDF dictionary names (a string,
  // or a file specification's UF, else F; URLs as written); empty when
  // there is none.
  CPdfiumWideString GetPath() const;

 private:
  PdfiumFileReadPtr reader_;
  uint32_t rootObjNum_ = 0;
};
