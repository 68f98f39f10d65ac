/*
 * Encodes text through a font embedder and leaves widths and the Unicode encoding to CPdfFont
 * while an embedded font is there. The embedder is held as a raw pointer and must outlive this
 * object. In EncodeText the characters are added and the file embedded before the CIDs are read.
 */
#include "fonts/pdf_embedding_font.h"

#include "fonts/embed/font_embedder.h"
#include "pdf/model/text_object_font.h"

// Dereferences the embedder in the initialiser list, so the null check in Create has to come
// first.
CPdfEmbeddingFont::CPdfEmbeddingFont(std::weak_ptr<CEngineDocument> owner, CFontEmbedder* embedder)
    : CPdfFont(std::move(owner), embedder->GetEmbeddedFont()), embedder_(embedder) {
  // The reference given back at destruction is this object's own.
  CPdfiumFont* acquired = AcquireFont(platformFont_);
  // When nothing was acquired, the flag is cleared so that ~CPdfFont does not give back a
  // reference that was never taken.
  if (acquired) {
    platformFont_ = acquired;
  } else {
    ownsReference_ = false;
  }
}

std::shared_ptr<CPdfFont> CPdfEmbeddingFont::Create(std::weak_ptr<CEngineDocument> owner, CFontEmbedder* embedder) {
  if (!embedder) return nullptr;
  return std::shared_ptr<CPdfFont>(new CPdfEmbeddingFont(std::move(owner), embedder));
}

CPdfiumByteString CPdfEmbeddingFont::EncodeText(const CPdfiumWideString& text) {
  std::string bytes;
  if (!embedder_) return CPdfiumByteString();
  embedder_->AddCharacters(text);
  embedder_->EmbedFontFile();
  for (wchar_t c : text.AsView()) {
    const uint32_t cid = static_cast<uint32_t>(embedder_->GetCid(static_cast<uint32_t>(c)));
    // Exactly two bytes per character: CID 0x0123 becomes 0x01 0x23, and bits above the low 16 are
    // not written.
    bytes.push_back(static_cast<char>((cid >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(cid & 0xFF));
  }
  return CPdfiumByteString(bytes);
}

float CPdfEmbeddingFont::GetTextWidth(const CPdfiumWideString& text, float size) {
  if (!embedder_ || !embedder_->GetEmbeddedFont()) return 0.0f;
  return CPdfFont::GetTextWidth(text, size);
}

std::shared_ptr<CUnicodeEncoding> CPdfEmbeddingFont::GetUnicodeEncoding() {
  if (!embedder_ || !embedder_->GetEmbeddedFont()) return nullptr;
  return CPdfFont::GetUnicodeEncoding();
}
