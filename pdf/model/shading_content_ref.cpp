#include "pdf/model/shading_content_ref.h"

#include "pdf/model/page_object_archive_reader.h"
#include "pdf/model/page_object_archive_writer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"

std::unique_ptr<std::vector<uint8_t>> CShadingContentRef::ExportArchive() const {
  const CPdfiumObject* object = shading_ ? shading_->GetShadingObject() : nullptr;
  if (!object) return nullptr;
  CPageObjectArchiveWriter writer;
  writer.WriteObject(object);
  return std::make_unique<std::vector<uint8_t>>(writer.TakeBuffer());
}

bool CShadingContentRef::ImportArchive(const uint8_t* bytes, uint32_t size) {
  CPdfiumDocument* document = shading_ ? shading_->GetDocument() : nullptr;
  if (!document || !bytes) return false;
  CPageObjectArchiveReader reader(document, bytes, size);
  return reader.ReadObject() != nullptr;
}
