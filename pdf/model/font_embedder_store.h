#pragma once

// IFontEmbedderStore: the font embedders of one document. The font layer
// makes the store on its first embedding request and keeps it as the
// document's private data under kFontEmbedderKey; the engine document
// destroys it at Close, before the fonts it embeds go. The resource
// cache's embedder requests are answered through it.

#include "pdf/model/document_private_data.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CFontEmbedder;
class CPdfiumDocument;
class CPdfiumFont;

class IFontEmbedderStore : public IDocumentPrivateData {
 public:
  // The embedder of `font` with the characters of `text` added and the
  // font file embedded again, made on first request and kept. Null
  // without a font, when no embedder can be made, or when embedding failed
  // (the embedder stays kept).
  virtual CFontEmbedder* GetFontEmbedder(CPdfiumFont* font, const CPdfiumWideString& text) = 0;
};

// The store kept on `document`; null without a document or before the
// font layer made one.
IFontEmbedderStore* FindFontEmbedderStore(const CPdfiumDocument* document);
