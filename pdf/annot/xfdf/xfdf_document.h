#pragma once

// XfdfDocumentData and the XFDF document level: the writer turns a filled
// record (field values, annotation handlers, source path, file
// identifiers) into an XFDF file; the reader parses a file, inserts its
// annotations into a document and hands the field values back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pdf/annot/xfdf/xfdf_annot_handler.h"
#include "platform/pdf/base/pdfium_byte_string.h"

class CEngineDocument;

struct XfdfFieldValues {
  std::wstring name;  // fully qualified
  std::vector<std::wstring> values;
};

struct XfdfDocumentData {
  std::wstring sourcePath;
  std::vector<XfdfFieldValues> fields;
  std::vector<std::shared_ptr<CXfdfAnnotHandler>> annots;
  bool exportOption = false;
  CPdfiumByteString permanentId;
  CPdfiumByteString changingId;

  // Empties the path, the values and the handlers; the identifiers stay.
  void Clear();
};

// Writes the record as an XFDF file (UTF-8 path); false when the file
// cannot be written or the document cannot be built.
bool WriteXfdfDocument(const XfdfDocumentData& data, const std::wstring& path);

// Reads an XFDF file into `data` (cleared first) and inserts its
// annotations into `document`. False, with nothing changed, for a file
// that cannot be read, is empty or larger than xfdf_limits::
// kMaxXfdfFileBytes, is not well-formed XML, nests deeper than xfdf_limits::
// kMaxXmlDepth, or has no "xfdf" root; true otherwise (an error while the
// annotations are created keeps those inserted before it and gives false).
// An annotation element naming a page the document lacks, or a field entry
// that `checkField` answers with a problem text, also gives false, before
// anything is inserted; *problem (when given) then names the item.
bool ReadXfdfDocument(XfdfDocumentData* data, const std::wstring& path, CEngineDocument* document,
                      std::string* problem = nullptr,
                      const std::function<std::string(const XfdfFieldValues&)>& checkField = {});

// The "href" of the "f" element for a source path: drive paths
// C:\docs\a.pdf give /C/docs/a.pdf, POSIX paths stay as they are.
std::string XfdfHref(const std::wstring& path);
