#pragma once

// A portfolio (IPdfDocument slot 31): the document's embedded files as a
// tree of folders, with the collection's column schema, sort order and
// view. Hosts call the operations by position, so the slot order is fixed.
// The objects are valid while their document is loaded. Header-only: hosts
// include it.

#include <cstdint>

#include "pdf_stream.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfPortfolioFile;
class IPdfPortfolioFolder;

// Column types of the schema.
enum PdfPortfolioFieldType : uint32_t {
  kPdfPortfolioFieldNumber = 1,
  kPdfPortfolioFieldText = 4,
  kPdfPortfolioFieldDate = 5,
};

// Node kinds.
enum PdfPortfolioNodeKind : uint32_t {
  kPdfPortfolioFolder = 1,
  kPdfPortfolioFile = 2,
};

// The operations files and folders share (slots 5 to 17). An object
// without an engine node answers empty values.
class IPdfPortfolioNode : public IPdfUnknown {
 public:
  virtual bool HasDictionary() = 0;                      // slot 5
  virtual uint32_t GetKind() = 0;                        // slot 6, a PdfPortfolioNodeKind
  virtual IPdfWideString* GetName() = 0;                 // slot 7
  virtual IPdfWideString* GetDescription() = 0;          // slot 8
  virtual IPdfByteString* GetCreationDate() = 0;         // slot 9, PDF date
  virtual IPdfByteString* GetModDate() = 0;              // slot 10
  // Slot 11. The node's value of the schema field of order number `order`
  // as text; empty when it has none.
  virtual IPdfWideString* GetFieldValue(int32_t order) = 0;
  // Slot 12. The folder names above the node and its name, joined by "/".
  virtual IPdfWideString* GetPath() = 0;
  virtual bool IsSame(IPdfPortfolioNode* node) = 0;      // slot 13
  virtual IPdfPortfolioNode* GetParent() = 0;            // slot 14, null at the root
  virtual IPdfPortfolioNode* GetFirstChild() = 0;        // slot 15, null for a file
  virtual IPdfPortfolioNode* GetNextSibling() = 0;       // slot 16
  virtual uint64_t GetIndex() = 0;                       // slot 17
};

class IPdfPortfolioFile : public IPdfPortfolioNode {
 public:
  virtual uint64_t GetSize() = 0;            // slot 18, Params "Size"
  virtual IPdfWideString* GetSubtype() = 0;  // slot 19, MIME type
  // Slot 20. Writes the decoded data into `stream` and flushes it; false
  // without an embedded-file stream or a stream argument.
  virtual bool ExtractTo(IPdfStream* stream) = 0;
  // Slot 21. The stream's bytes become the data, stored unfiltered; Size
  // and ModDate follow.
  virtual bool ReplaceData(IPdfStream* stream) = 0;
};

// The children of a folder (the folder object's second interface).
class IPdfPortfolioChildren : public IPdfUnknown {
 public:
  virtual uint64_t GetCount() = 0;                         // slot 5
  virtual bool IsEmpty() = 0;                              // slot 6
  virtual IPdfPortfolioNode* GetAt(int32_t index) = 0;     // slot 7
  virtual int64_t IndexOf(IPdfPortfolioNode* node) = 0;    // slot 8
  virtual bool RemoveAt(uint64_t index) = 0;               // slot 9
};

class IPdfPortfolioFolder : public IPdfPortfolioNode {
 public:
  virtual int32_t GetId() = 0;                             // slot 18
  virtual IPdfPortfolioChildren* GetChildren() = 0;        // slot 19
  // Slot 20. A new sub-folder; null with 0x80131501 when a child has the
  // name.
  virtual IPdfPortfolioFolder* AddFolder(IPdfWideString* name, IPdfWideString* description) = 0;
  // Slot 21. Embeds `data` as a file of the folder, with the checksum
  // given as hexadecimal text and the modification time in seconds since
  // 1970; null with 0x80131501 when a child has the name.
  virtual IPdfPortfolioFile* AddFile(IPdfStream* data, IPdfWideString* name, IPdfWideString* description,
                                     IPdfByteString* subtype, IPdfByteString* checksum, uint64_t modified) = 0;
  virtual bool RemoveChildAt(uint64_t index) = 0;                   // slot 22
  virtual bool RemoveChild(IPdfPortfolioNode* node) = 0;            // slot 23
  virtual IPdfPortfolioNode* FindChild(IPdfWideString* name) = 0;   // slot 24
  virtual uint64_t GetChildCount() = 0;                             // slot 25
  virtual bool IsEmpty() = 0;                                       // slot 26
  virtual IPdfPortfolioNode* GetChildAt(int32_t index) = 0;         // slot 27
  virtual int64_t IndexOf(IPdfPortfolioNode* node) = 0;             // slot 28, -1 when absent
  virtual bool RemoveChildAtIndex(uint64_t index) = 0;              // slot 29, as slot 22
};

// The collection's view, schema and sort order, by field order number.
class IPdfPortfolioCollection : public IPdfUnknown {
 public:
  // Slot 5. 0 details ("D"), 2 hidden ("H"), 1 otherwise.
  virtual uint32_t GetView() = 0;
  // Slot 6. The file the collection's "D" names.
  virtual IPdfPortfolioFile* GetInitialDocument() = 0;
  virtual uint32_t GetFieldCount() = 0;                     // slot 7
  virtual uint32_t GetVisibleFieldCount() = 0;              // slot 8
  virtual bool IsFieldVisible(int32_t order) = 0;           // slot 9
  virtual bool IsFieldEditable(int32_t order) = 0;          // slot 10
  virtual uint32_t GetFieldType(int32_t order) = 0;         // slot 11, PdfPortfolioFieldType; 0 missing
  virtual IPdfWideString* GetFieldName(int32_t order) = 0;  // slot 12
  virtual int32_t GetSortField() = 0;                       // slot 13, -1 none
  virtual bool IsSortDescending() = 0;                      // slot 14
};

class IPdfPortfolio : public IPdfUnknown {
 public:
  virtual IPdfPortfolioFolder* GetRootFolder() = 0;         // slot 5
  virtual IPdfPortfolioCollection* GetCollection() = 0;     // slot 6
};
