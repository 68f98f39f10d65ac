/*
 * Turns a matched face into a font that can show a text. GetFontForText adds the face to the
 * source and checks each character; a source that is not a document list stops there. For a
 * document collection, the licence bits and NeedsEmbedding choose between an embedding font from
 * GetEmbeddingFontForText and a plain document font, which is either the entry itself or one newly
 * made for the text's charset.
 */
#include "fonts/font_for_text.h"

#include "fonts/charset_tables.h"
#include "fonts/document_font_embedders.h"
#include "fonts/pdf_embedding_font.h"
#include "fonts/pdf_font.h"
#include "fonts/pdf_font_collection.h"
#include "fonts/embed/font_embedder.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"

namespace {

constexpr uint16_t kRestrictedLicence = 0x0002;

// An empty text passes, as no character can fail.
bool EncodesAll(IFontInfo& font, const std::wstring& text) {
  for (wchar_t c : text) {
    if (!font.CanEncode(static_cast<uint32_t>(c))) return false;
  }
  return true;
}

bool IsSimpleCharset(uint32_t charset) {
  return charset == kCharsetAnsi || charset == kCharsetShiftJis || charset == kCharsetGb2312 || charset == kCharsetBig5;
}

}  // namespace

std::set<uint32_t> CollectTextCharsets(const std::wstring& text) {
  std::set<uint32_t> charsets;
  for (wchar_t c : text) charsets.insert(GetCharsetForUnicode(static_cast<int32_t>(c)));
  return charsets;
}

uint32_t GetTextCharset(const std::wstring& text) {
  std::set<uint32_t> charsets = CollectTextCharsets(text);
  // A text wholly of charset 128 gives 128; one mixing 0 and 128 gives the default, 1.
  return charsets.size() == 1 ? *charsets.begin() : kCharsetDefault;
}

bool AcceptsText(const std::shared_ptr<IFontInfo>& font, const std::wstring& text) {
  if (!font) return false;
  const CPdfiumByteString encoded = font->EncodeText(CPdfiumWideString(text));
  const std::string_view bytes = encoded.AsView();
  // Only a single such byte is a refusal: an empty encoding, or two bytes of 0xFF, still counts as
  // accepted.
  return !(bytes.size() == 1 && (bytes[0] == '\x00' || bytes[0] == '\xFF'));
}

bool NeedsEmbedding(const std::shared_ptr<IFontInfo>& font, const std::wstring& text, bool allowNew, bool force) {
  if (!font || font->IsEmbedded()) return false;
  // Forcing lifts only the exemption of standard fonts; embedded fonts have already been turned
  // away above.
  if (!force) {
    CPdfiumFont* platform = CPdfFont::GetPlatformFont(font);
    if (platform && platform->IsStandardFont()) return false;
  }
  if (font->GetFontType() == kFontTypeCidCff || allowNew) return true;
  for (wchar_t c : text) {
    if (font->CanAddGlyph(static_cast<uint32_t>(c))) return true;
  }
  for (uint32_t charset : CollectTextCharsets(text)) {
    // One other charset is enough, even when the rest of the text is simple.
    if (!IsSimpleCharset(charset)) return true;
  }
  return false;
}

std::shared_ptr<IFontInfo> GetEmbeddingFontForText(CPdfFontCollection& collection,
                                                   const std::shared_ptr<IFontInfo>& font, const std::wstring& text) {
  const int64_t index = collection.Add(font);
  if (index == -1) return nullptr;
  // The checks below judge the entry read back from the collection, which need not be the object
  // passed in.
  std::shared_ptr<IFontInfo> entry = collection.GetAt(static_cast<uint64_t>(index));
  if (!entry) return nullptr;
  // Returning an embedding font as it is keeps repeated calls from wrapping it in another.
  if (entry->GetKind() == kFontKindEmbeddingFont) return entry;
  if (entry->GetKind() != kFontKindPdfFont) return nullptr;
  CPdfiumFont* platform = CPdfFont::GetPlatformFont(entry);
  if (!platform) return nullptr;
  const CPdfiumCIDFont* cid = platform->AsCIDFont();
  if (cid && cid->IsCIDFontType0() && !platform->GetAttachedSystemFont()) return nullptr;
  CEngineDocument* owner = collection.GetOwner();
  if (!owner) return nullptr;
  CDocumentFontEmbedders* embedders = CDocumentFontEmbedders::Of(*owner);
  CFontEmbedder* embedder = embedders ? embedders->GetFontEmbedder(platform, CPdfiumWideString(text)) : nullptr;
  if (!embedder || !embedder->GetEmbeddedFont()) return nullptr;
  std::shared_ptr<IFontInfo> embedding = CPdfEmbeddingFont::Create(owner->GetWeakHandle(), embedder);
  // A font the collection refuses is dropped, so any font returned from this function is one the
  // collection has taken.
  if (collection.Add(embedding) == -1) return nullptr;
  return embedding;
}

std::shared_ptr<IFontInfo> GetFontForText(const std::shared_ptr<IFontList>& source,
                                          const std::shared_ptr<IFontInfo>& face, const std::wstring& text,
                                          bool allowNew, bool force) {
  if (!face) return nullptr;
  if (!source) return face;
  // The face is added before its coverage is tested, and nothing here takes it out again when the
  // test fails.
  const int64_t index = source->Add(face);
  if (index == -1) return nullptr;
  std::shared_ptr<IFontInfo> font = source->GetAt(static_cast<uint64_t>(index));
  if (!font || !EncodesAll(*font, text)) return nullptr;
  if (source->GetListKind() != kFontListDocument) return font;
  auto* collection = dynamic_cast<CPdfFontCollection*>(source.get());
  if (!collection) return nullptr;
  // A face with this bit set skips embedding even when `force` is set; the text must then work
  // with the font as it stands or with one made below.
  const bool restricted = (FaceEmbeddingLicence(font->GetFaceHandle()) & kRestrictedLicence) != 0;
  if (!restricted && NeedsEmbedding(font, text, allowNew, force)) {
    if (text.empty()) return nullptr;
    for (wchar_t c : text) {
      // One character with a glyph in the face is enough to choose embedding for the whole text;
      // with none, the answer is empty.
      if (font->FaceHasGlyph(static_cast<uint32_t>(c))) return GetEmbeddingFontForText(*collection, font, text);
    }
    return nullptr;
  }
  if (AcceptsText(font, text)) return font;
  // Made from the original face, not from the collection's entry, and only once that entry has
  // refused the text. An empty result is caught by AcceptsText, which is false for it.
  std::shared_ptr<IFontInfo> made = collection->MakeFont(face, GetTextCharset(text));
  return AcceptsText(made, text) ? made : nullptr;
}

// This test and the next overlap: kFontTypeCidOther satisfies both, kFontTypeTrueType only this
// one and kFontTypeCidCff only the next.
bool IsTrueTypeOutlineFont(const std::shared_ptr<IFontInfo>& font) {
  return font && (font->GetFontType() == kFontTypeTrueType || font->GetFontType() == kFontTypeCidOther);
}

bool IsCidKeyedFont(const std::shared_ptr<IFontInfo>& font) {
  return font && (font->GetFontType() == kFontTypeCidCff || font->GetFontType() == kFontTypeCidOther);
}
