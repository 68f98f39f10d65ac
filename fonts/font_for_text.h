#pragma once

// The choice of a font for a text: GetFontForText turns a face that a
// match strategy found into an answer of its font source. A face list
// gives the face back once it can show the text; a document collection
// answers a document font that can: one it has, a new font resource, a
// standard font, or an embedding font that receives the missing glyphs.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "fonts/font_list.h"

class CPdfFontCollection;

// The answer for `face` and `text` from `source` (may be empty: the face
// itself); empty when the face is empty, cannot be added, cannot encode
// a character, or needs a font that cannot be made. `allowNew` and `force`
// ask for embedding even when the font could show the text as it is.
std::shared_ptr<IFontInfo> GetFontForText(const std::shared_ptr<IFontList>& source,
                                          const std::shared_ptr<IFontInfo>& face, const std::wstring& text,
                                          bool allowNew, bool force);

// Whether writing the text with the font needs an embedded subset: never
// for an embedded font, nor (unless forced) for a standard font the
// document does not embed; always for a CFF CID font or with `allowNew`;
// else when a character is missing but the face has it, or the text holds
// a charset other than 0, 128, 134 and 136.
bool NeedsEmbedding(const std::shared_ptr<IFontInfo>& font, const std::wstring& text, bool allowNew, bool force);

// False for an empty font, and when the text encodes as exactly one byte
// 0x00 or 0xFF.
bool AcceptsText(const std::shared_ptr<IFontInfo>& font, const std::wstring& text);

// The charsets of the text's characters.
std::set<uint32_t> CollectTextCharsets(const std::wstring& text);
// The only charset of the text; 1 for none or several.
uint32_t GetTextCharset(const std::wstring& text);

// The embedding font of a collection's font for the text: the font itself
// when it is one; else one made over the embedder of the document's font
// embedders (CDocumentFontEmbedders) and added to the collection. Empty when no
// embedder can be made, and for a CFF CID font not made from an installed
// font.
std::shared_ptr<IFontInfo> GetEmbeddingFontForText(CPdfFontCollection& collection,
                                                   const std::shared_ptr<IFontInfo>& font, const std::wstring& text);

// Font types 2 and 5, respectively 4 and 5; false for an empty reference.
bool IsTrueTypeOutlineFont(const std::shared_ptr<IFontInfo>& font);
bool IsCidKeyedFont(const std::shared_ptr<IFontInfo>& font);
