/*
 * Moves an image's stream out to and in from an object record, using the same clone options both
 * ways.
 */
#include "pdf/model/image_content_ref.h"

#include "pdf/model/object_cloner.h"
#include "pdf/model/page_content_ref.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"

std::unique_ptr<std::vector<uint8_t>> CImageContentRef::ExportArchive() const {
  if (!image_ || !image_->GetStream()) return nullptr;
  auto buffer = std::make_unique<std::vector<uint8_t>>();
  if (!CObjectCloner(image_->GetStream()).SaveToBuffer(buffer.get(), kArchiveCloneOptions)) return nullptr;
  return buffer;
}

bool CImageContentRef::ImportArchive(const uint8_t* bytes, uint32_t size) {
  CPdfiumDocument* document = image_ ? image_->GetDocument() : nullptr;
  CPdfiumStream* stream = image_ ? image_->GetStream() : nullptr;
  if (!document || !stream || !bytes) return false;
  // The record is read into an object of its own first, so one that fails to load or is no stream
  // leaves the image unchanged.
  PdfObjectPtr read;
  if (!CObjectCloner::LoadFromBuffer(&read, document, std::vector<uint8_t>(bytes, bytes + size), kArchiveCloneOptions) ||
      !read || !read->IsStream()) {
    return false;
  }
  // The image keeps its stream object; only the content is replaced.
  ReplaceStreamContent(stream, *read->AsStream());
  image_->SetStream(stream);
  return true;
}
