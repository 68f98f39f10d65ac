#pragma once

// CPdfEmbeddingFont: a font object bound to a font embedder. It wraps the
// embedder's embedded platform font, and encoding a text in it first adds
// the text's characters to the embedded subset, so that the document
// carries their glyphs; the text is then written as two-byte CIDs.

#include <memory>

#include "fonts/pdf_font.h"

class CFontEmbedder;

class CPdfEmbeddingFont final : public CPdfFont {
 public:
  // A font over the embedder's embedded font, on which it takes a
  // page-data reference of its own (none when the document's cache does
  // not hold the font); empty for a null embedder. The embedder is not
  // owned.
  static std::shared_ptr<CPdfFont> Create(std::weak_ptr<CEngineDocument> owner, CFontEmbedder* embedder);

  bool IsEmbedded() override { return true; }
  // Adds the text to the embedder and embeds the font file again, then
  // writes each character's CID high byte first; empty without embedder.
  CPdfiumByteString EncodeText(const CPdfiumWideString& text) override;
  uint32_t GetKind() override { return kFontKindEmbeddingFont; }
  float GetTextWidth(const CPdfiumWideString& text, float size) override;
  std::shared_ptr<CUnicodeEncoding> GetUnicodeEncoding() override;

  CFontEmbedder* GetEmbedder() const { return embedder_; }

 private:
  CPdfEmbeddingFont(std::weak_ptr<CEngineDocument> owner, CFontEmbedder* embedder);

  CFontEmbedder* embedder_;
};
