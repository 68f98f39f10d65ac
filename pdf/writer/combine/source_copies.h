#pragma once

// CSourceCopies: the combiner's own editable copies of objects of the
// source being appended. Page selection, field pruning and unsigning work
// on these copies, so the source document itself is never changed; the
// marking, the joins and the writing read an object through Get, which
// answers the copy when there is one.

#include <cstdint>
#include <map>

#include "pdf/writer/writer_object.h"

class CPdfiumDocument;

class CSourceCopies {
 public:
  void Reset(CPdfiumDocument* document);
  CPdfiumDocument* GetDocument() const { return document_; }
  bool Has(uint32_t number) const { return copies_.count(number) != 0; }
  // The copy of object `number`, or a view on the source's object (void
  // when there is none).
  CWriterObject Get(uint32_t number) const;
  // The editable copy of object `number`, made on first use; for an
  // object that is no dictionary or array (streams are not copied) the
  // handle is empty.
  CWriterObject Edit(uint32_t number);
  // The editable object behind `value`: for a reference the copy of its
  // target, for a direct value the value itself (inside a copy it may be
  // edited in place).
  CWriterObject EditValue(const CWriterObject& value);
  // The catalog's AcroForm as an editable copy (void without one), made on
  // first use whether it is stored directly or by reference.
  CWriterObject EditAcroForm();

 private:
  CPdfiumDocument* document_ = nullptr;
  std::map<uint32_t, CWriterObject> copies_;
  CWriterObject directAcroForm_;
};
