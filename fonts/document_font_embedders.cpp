/*
 * Finds or makes the embedder of a platform font and brings it up to date on each request: the
 * text's characters are added, then the font file is embedded again. Embedders stay in the map
 * between requests, so their characters add up over the document's life.
 */
#include "fonts/document_font_embedders.h"

#include "fonts/embed/cff_font_embedder.h"
#include "fonts/embed/true_type_font_embedder.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/font/pdfium_font.h"

namespace {

std::unique_ptr<CFontEmbedder> MakeFontEmbedder(CPdfiumFont* font, bool cff) {
  std::unique_ptr<CFontEmbedder> embedder;
  if (cff) {
    embedder = std::make_unique<CCffFontEmbedder>(font);
  } else {
    embedder = std::make_unique<CTrueTypeFontEmbedder>(font);
  }
  embedder->CreateFontObjects();
  return embedder;
}

}  // namespace

CDocumentFontEmbedders::CDocumentFontEmbedders() : maker_(&MakeFontEmbedder) {}

CDocumentFontEmbedders::CDocumentFontEmbedders(EmbedderMaker maker) : maker_(std::move(maker)) {}

CDocumentFontEmbedders::~CDocumentFontEmbedders() = default;

CDocumentFontEmbedders* CDocumentFontEmbedders::Of(CEngineDocument& document) {
  // The cast also gives null when nothing is stored under the key, which leads to a new store
  // below.
  if (auto* store = dynamic_cast<CDocumentFontEmbedders*>(document.GetPrivateData(kFontEmbedderKey))) return store;
  if (!document.GetPdfDocument()) return nullptr;
  auto made = std::make_unique<CDocumentFontEmbedders>();
  CDocumentFontEmbedders* store = made.get();
  document.SetPrivateData(kFontEmbedderKey, std::move(made));
  return store;
}

CFontEmbedder* CDocumentFontEmbedders::GetFontEmbedder(CPdfiumFont* font, const CPdfiumWideString& text) {
  if (!font || !maker_) return nullptr;
  auto it = embedders_.find(font);
  if (it == embedders_.end()) {
    // A CFF font that is not a CID font takes the TrueType embedder.
    const bool cff = font->IsCIDFont() && font->IsCffFont();
    std::unique_ptr<CFontEmbedder> made = maker_(font, cff);
    if (!made) return nullptr;
    it = embedders_.emplace(font, std::move(made)).first;
  }
  CFontEmbedder* embedder = it->second.get();
  embedder->AddCharacters(text);
  // On failure the embedder stays in the map with its characters, and the next request tries again
  // with them.
  return embedder->EmbedFontFile() ? embedder : nullptr;
}
