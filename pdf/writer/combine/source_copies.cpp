// CSourceCopies: editable copies of source objects.

#include "pdf/writer/combine/source_copies.h"

#include "pdf/writer/document_access.h"
#include "platform/pdf/object/pdfium_object.h"

// Keeps edits to a source's objects apart from the source: Edit clones an object into copies_, and
// Get then returns that copy in place of the original. Object numbers have meaning within one
// document, so Reset must drop the old copies when the source changes. A form stored directly in
// the catalog has no number and is kept in directAcroForm_.
void CSourceCopies::Reset(CPdfiumDocument* document) {
  document_ = document;
  copies_.clear();
  directAcroForm_ = CWriterObject();
}

CWriterObject CSourceCopies::Get(uint32_t number) const {
  const auto found = copies_.find(number);
  if (found != copies_.end()) return found->second;
  return GetIndirectObject(document_, number);
}

CWriterObject CSourceCopies::Edit(uint32_t number) {
  const auto found = copies_.find(number);
  if (found != copies_.end()) return found->second;
  const CWriterObject original = GetIndirectObject(document_, number);
  const CPdfiumObject* resolved = original.GetResolvedObject();
  // Streams, plain values and missing objects give an empty result, which callers must test for.
  if (!resolved || (!resolved->IsDictionary() && !resolved->IsArray())) return CWriterObject();
  CWriterObject copy = original.CloneDirect();
  if (!copy.HasObject()) return CWriterObject();
  copies_.emplace(number, copy);
  return copy;
}

CWriterObject CSourceCopies::EditValue(const CWriterObject& value) {
  if (value.IsReference()) return Edit(value.GetObjectNumber());
  // A direct value is part of its container and is returned as it is.
  return value;
}

CWriterObject CSourceCopies::EditAcroForm() {
  if (directAcroForm_.HasObject()) return directAcroForm_;
  const CWriterObject form = GetRootDict(document_).GetDictElement("AcroForm");
  if (form.IsReference()) return Edit(form.GetObjectNumber());
  const CPdfiumObject* resolved = form.GetResolvedObject();
  // A missing or malformed form is returned unchanged; MergeForms checks for a dictionary itself.
  if (!resolved || !resolved->IsDictionary()) return form;
  directAcroForm_ = form.CloneDirect();
  return directAcroForm_;
}
