#pragma once

// Document comparison: the comparison object (factory slot 23), the host's
// options object and the insert, delete and modify records it hands back.
// Hosts call the operations by position, so the slot order below is fixed.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_progress.h"
#include "pdf_quad_list.h"
#include "pdf_stream.h"
#include "pdf_text_enumerator.h"
#include "pdf_unknown.h"

class IPdfDocument;
class IPdfCompareResults;

// The text level of a comparison (IPdfCompareOptions::GetTextGranularity).
// Any other value compares lines.
enum PdfCompareTextLevel : int32_t {
  kPdfCompareCharacters = 2,
  kPdfCompareDirectionGroups = 3,
  kPdfCompareBlocks = 4,
  kPdfCompareParagraphs = 5,
  kPdfCompareLines = 6,
};

// What a record compares (IPdfCompareResult::GetContentKind).
enum PdfCompareItemKind : int32_t {
  kPdfCompareDocument = 0,
  kPdfComparePage = 1,
  kPdfCompareDirectionGroup = 3,
  kPdfCompareBlock = 4,
  kPdfCompareParagraph = 5,
  kPdfCompareLine = 6,
  kPdfCompareTextRun = 7,
  kPdfCompareCharacter = 8,
  kPdfComparePath = 9,
  kPdfComparePathSegment = 10,
  kPdfCompareImage = 11,
  kPdfCompareImagePart = 12,
};

// Kinds of a record (IPdfCompareResult::GetKind).
enum PdfCompareResultKind : int32_t {
  kPdfCompareDelete = 0,
  kPdfCompareInsert = 1,
  kPdfCompareModify = 2,
};

// The host's options; read getter by getter in slot order at each Compare.
class IPdfCompareOptions : public IPdfUnknown {
 public:
  virtual bool GetCompareText() = 0;          // slot 5 (default true)
  virtual bool GetIgnoreTextStyle() = 0;      // slot 6 (default false)
  virtual bool GetIgnoreTextPosition() = 0;   // slot 7 (default true)
  virtual int32_t GetTextGranularity() = 0;   // slot 8 (default 6)
  virtual bool GetComparePaths() = 0;         // slot 9 (default true)
  virtual bool GetSkipPathDetails() = 0;      // slot 10 (default true)
  virtual bool GetCompareImages() = 0;        // slot 11 (default true)
  virtual bool GetSkipImageDetails() = 0;     // slot 12 (default true)
};

// One difference: an old item (delete), a new item (insert) or both
// (modify). Slots 5 to 10 leave the last error untouched.
class IPdfCompareResult : public IPdfUnknown {
 public:
  // Slot 5. A PdfCompareResultKind.
  virtual int32_t GetKind() = 0;
  // Slot 6. The PdfCompareItemKind of the old item, or of the new one
  // when there is no old item.
  virtual int32_t GetContentKind() = 0;
  // Slot 7. The old item's area in page space; all zero without one. A
  // path segment gives its start point twice, then its end point twice.
  virtual PdfQuad GetOldQuad() = 0;
  // Slot 8. The same for the new item.
  virtual PdfQuad GetNewQuad() = 0;
  // Slot 9. The old item's zero-based page index; -1 without one.
  virtual int32_t GetOldPageIndex() = 0;
  // Slot 10. The new item's page index; -1 without one.
  virtual int32_t GetNewPageIndex() = 0;
  // Slot 11. The differences inside a modify record, one level down, or
  // null: for a record with one item, for image and path records whose
  // details are skipped, and when nothing differs inside.
  virtual IPdfCompareResults* CompareDetails(IPdfProgress* progress) = 0;
};

// The records of one comparison level in reading order: pages by page
// number, other items line by line from the top and left to right. Its
// enumerators write IPdfCompareResult pointers with one reference; they
// hold no reference on the collection. The slots leave the last error
// untouched.
class IPdfCompareResults : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                                  // slot 5
  virtual IPdfTextEnumerator* GetForwardEnumerator() = 0;      // slot 6
  virtual IPdfTextEnumerator* GetReverseEnumerator() = 0;      // slot 7
  virtual uint64_t GetCount() = 0;                             // slot 8
};

// The comparison object (factory slot 23). QueryInterface answers no id.
class IPdfDocumentCompare : public IPdfUnknown {
 public:
  // Slot 5. Compares the listed pages (zero-based indices) of two loaded
  // documents. With an output stream a side-by-side document with markup
  // is written into it; options and progress may be null (null options
  // keep those of the previous run). Null when nothing differs; null with
  // 0x80070057 for a missing or empty argument or an index that names no
  // page.
  virtual IPdfCompareResults* Compare(IPdfDocument* first, const uint32_t* firstPages, uint64_t firstCount,
                                      IPdfDocument* second, const uint32_t* secondPages, uint64_t secondCount,
                                      IPdfStream* output, IPdfCompareOptions* options,
                                      IPdfProgress* progress) = 0;
};
