#pragma once

// A font embedder for the tests: the code of a character is the character,
// its glyph the source program's; its objects are a bare Type0 dictionary
// and descendant, and embedding writes ToUnicode, W and DW. Its embedded
// font is the source font, or the one a test gives it.

#include "fonts/embed/font_embedder.h"
#include "fonts/embed/unicode_glyph.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace fonttest {

class TestEmbedder final : public CFontEmbedder {
 public:
  explicit TestEmbedder(CPdfiumFont* font, CPdfiumFont* embedded = nullptr)
      : CFontEmbedder(font), embeddedAs_(embedded ? embedded : font) {}
  void CreateFontObjects() override {
    fontDict_ = document_->NewIndirect<CPdfiumDictionary>();
    descendant_ = document_->NewIndirect<CPdfiumDictionary>();
  }
  bool EmbedFontFile() override {
    ++embeddings_;
    WriteToUnicode(fontDict_);
    WriteCidWidths(descendant_);
    embeddedFont_ = embeddedAs_;
    return true;
  }
  CPdfiumDictionary* Descendant() const { return descendant_; }
  std::vector<CEmbeddedChar>& Records() { return characters_; }
  int Embeddings() const { return embeddings_; }

 protected:
  void FindCharacter(uint32_t character, uint32_t* fontCode, uint32_t* glyph) override {
    *fontCode = character;
    CPdfiumFontFile* program = sourceFont_->GetFontFile();
    *glyph = program ? LookupUnicodeGlyph(program->GetFace(), character) : 0;
  }

 private:
  CPdfiumFont* embeddedAs_;
  CPdfiumDictionary* descendant_ = nullptr;
  int embeddings_ = 0;
};

}  // namespace fonttest
