#include "pdf/model/object_cloner.h"

#include <exception>
#include <new>

#include "pdf/model/object_clone_visitor.h"
#include "pdf/model/page_object_archive_reader.h"
#include "pdf/model/page_object_archive_writer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_object_list.h"

PdfObjectPtr CObjectCloner::Clone(CPdfiumObjectList* target, const CloneOptions& options, CloneNumberMap* map) const {
  if (!target || !source_) return nullptr;
  try {
    CloneNumberMap local;
    CloneNumberMap* numbers = map ? map : &local;
    CObjectCloneContext context;
    PdfObjectPtr copy = CObjectCloneVisitor(options, numbers, target, source_, &context).Visit();
    context.Drain(numbers, target);
    return copy;
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool CObjectCloner::SaveToBuffer(std::vector<uint8_t>* buffer, const CloneOptions& options,
                                 CloneNumberMap* map) const {
  if (!buffer || !source_) return false;
  try {
    // The copy in a list of its own gets small numbers that no other
    // object of the record uses.
    CPdfiumObjectList scratch;
    PdfObjectPtr copy = Clone(&scratch, options, map);
    if (!copy) return false;
    CPageObjectArchiveWriter writer;
    writer.WriteObject(copy.get());
    if (writer.GetBuffer().empty()) return false;
    buffer->insert(buffer->end(), writer.GetBuffer().begin(), writer.GetBuffer().end());
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CObjectCloner::LoadFromBuffer(PdfObjectPtr* result, CPdfiumObjectList* target,
                                   const std::vector<uint8_t>& buffer, const CloneOptions& options,
                                   CloneNumberMap* map) {
  if (result) result->reset();
  try {
    CPdfiumObjectList scratch;
    CPageObjectArchiveReader reader(&scratch, buffer.data(), buffer.size());
    PdfObjectPtr read = reader.ReadObject();
    if (!read) return false;
    if (target && result) *result = CObjectCloner(read.get()).Clone(target, options, map);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

PdfObjectPtr CloneObjectIntoDocument(CPdfiumDocument* document, const CPdfiumObject* object) {
  return CObjectCloner(object).Clone(document, kFieldCloneOptions);
}
