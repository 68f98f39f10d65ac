/*
 * Looks up the font embedder store kept as a document's private data and never creates one.
 */
#include "pdf/model/font_embedder_store.h"

#include "platform/pdf/document/pdfium_document.h"

IFontEmbedderStore* FindFontEmbedderStore(const CPdfiumDocument* document) {
  if (!document) return nullptr;
  auto* record = static_cast<IDocumentPrivateData*>(document->GetPrivateData(kFontEmbedderKey));
  return dynamic_cast<IFontEmbedderStore*>(record);
}
