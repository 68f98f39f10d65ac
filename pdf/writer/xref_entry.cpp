/*
 * Tells for one object number where the parsed cross-reference places the object and whether an
 * update has to write it. GetType and NeedsWriting check the number against the document's last
 * one, then weigh the parsed table together with the document's own objects. GetOffset uses the
 * table alone and caches what it finds.
 */
#include "pdf/writer/xref_entry.h"

#include <utility>

#include "pdf/writer/document_access.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

// True when `number` lies within 0..the document's last object number
// (read as a signed count).
bool WithinLastNumber(const CPdfiumDocument* document, uint32_t number) {
  // A last number with the top bit set reads as negative, and then no number qualifies.
  const int32_t last = static_cast<int32_t>(document->GetLastObjNum());
  return last >= 0 && number <= static_cast<uint32_t>(last);
}

// The parsed table's entry for `number`; false when there is no parser or
// the table does not reach the number.
bool ParsedEntry(const CPdfiumDocument* document, uint32_t number, PdfiumXRefEntry* entry) {
  const CPdfiumParser* parser = document->GetParser();
  // A table of size 10 covers the numbers 0 to 9.
  if (!parser || number >= parser->GetXRefSize()) return false;
  *entry = parser->GetCrossRef().Get(number);
  return true;
}

}  // namespace

CWriterObject CXRefEntry::GetObject() const { return GetIndirectObject(document_, number_); }

int CXRefEntry::GetType() const {
  if (!document_ || !WithinLastNumber(document_, number_)) return -1;
  PdfiumXRefEntry entry;
  if (ParsedEntry(document_, number_, &entry)) {
    // Adding 1 modulo 256 brings a type value of 255 round to case 0, while 0, 1 and 2 land on
    // cases 1, 2 and 3.
    switch ((static_cast<unsigned>(entry.type) + 1) % 256) {
      case 0: return 'n';  // an object stream
      case 1: return 'f';
      case 2: return 'n';
      case 3: return 'o';
      default: return -1;
    }
  }
  return document_->GetIndirectType(number_) != 0 ? 'n' : -1;
}

int64_t CXRefEntry::GetOffset() {
  // -1 also stands for "not read yet", so a failed lookup is tried again on the next call.
  if (offset_ != -1) return offset_;
  if (!document_) return -1;
  PdfiumXRefEntry entry;
  if (!ParsedEntry(document_, number_, &entry)) return -1;
  offset_ = entry.pos;
  return offset_;
}

bool CXRefEntry::NeedsWriting() const {
  if (!document_ || !WithinLastNumber(document_, number_)) return false;
  const CPdfiumObject* object = document_->GetOrParseIndirectObject(number_);
  // The null test must come first, as a missing object has no modified flag to read.
  if (!object || object->GetModified() != 0) return true;
  PdfiumXRefEntry entry;
  return ParsedEntry(document_, number_, &entry) && entry.type == PdfiumXRefType::kFree;
}

void CXRefEntry::Swap(CXRefEntry& other) {
  std::swap(document_, other.document_);
  std::swap(number_, other.number_);
  // The cached offset belongs to the document and number, so it has to move with them.
  std::swap(offset_, other.offset_);
}
