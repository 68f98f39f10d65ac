#pragma once

// CDocumentFontEmbedders: the font layer's embedders of one engine
// document, one per platform font: the CFF embedder for a CID font with
// CFF outlines, the TrueType one for every other font, made with their
// font objects on the first request for the font and kept. The store is
// the document's private data under kFontEmbedderKey, so it lives as long
// as the loaded document and goes at its Close.

#include <functional>
#include <map>
#include <memory>

#include "pdf/model/font_embedder_store.h"

class CEngineDocument;

class CDocumentFontEmbedders final : public IFontEmbedderStore {
 public:
  // Makes the embedder of a font (`cff`: the CFF one) with its font
  // objects made; null when none can be made.
  using EmbedderMaker = std::function<std::unique_ptr<CFontEmbedder>(CPdfiumFont* font, bool cff)>;

  // A store over the TrueType and CFF embedders.
  CDocumentFontEmbedders();
  // A store over another maker (tests).
  explicit CDocumentFontEmbedders(EmbedderMaker maker);
  ~CDocumentFontEmbedders() override;

  // The store of `document`, made and kept on first request; null without
  // a loaded document.
  static CDocumentFontEmbedders* Of(CEngineDocument& document);

  CFontEmbedder* GetFontEmbedder(CPdfiumFont* font, const CPdfiumWideString& text) override;

 private:
  EmbedderMaker maker_;
  std::map<CPdfiumFont*, std::unique_ptr<CFontEmbedder>> embedders_;
};
