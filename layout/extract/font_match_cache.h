#pragma once

// CFontMatchCache: the installed font matched for each font key, kept by
// the layout context for a whole document so that every key is matched
// once; a key that matched nothing is kept as well. The text page builder
// names its words' fonts through it (ResolveWordFontName). With each match
// goes the name written for it, so that a key found here needs no look at
// the installed face, and no matching lock.

#include <map>
#include <memory>
#include <string>

#include "layout/extract/symbol_font_text.h"

class CEngineDocument;
class CPdfiumFont;
class CTextWord;
class IFontInfo;

class CFontMatchCache {
 public:
  struct Entry {
    // Null when the key matched nothing.
    std::shared_ptr<IFontInfo> match;
    // OutputFontName of the match; empty without one.
    std::wstring outputName;
  };
  // The entry stored for `key`; null when there is none.
  const Entry* Find(const std::wstring& key) const;
  // Stores `match` for `key` with its output name; the matching lock is
  // held, as the name is read from the installed face.
  void Store(const std::wstring& key, std::shared_ptr<IFontInfo> match);
  size_t Size() const { return matches_.size(); }

 private:
  std::map<std::wstring, Entry> matches_;
};

// The key a font's full name is matched under: the name split at its
// first "-", the part before when the part after is "Bold" and the part
// after when the part before is "Bold", then the same for "Italic",
// "Roman" and "BlackCond"; the whole name without a dash or a match.
std::wstring FontMatchKey(const std::wstring& fullName);

// The font name written for a word whose font matched `matched` (null:
// nothing matched): the match's full name, "Arial" without a match,
// "Segoe UI Symbol" for "Symbol", without any " Bold" or " Black".
std::wstring OutputFontName(IFontInfo* matched);

// A word's font as the text page writes it.
struct WordFontName {
  std::wstring name;
  bool bold = false;
  bool italic = false;
  // The name came from a match for the word's text (the font's key had
  // none), so it holds for this text only.
  bool fromText = false;
  // The symbol encoding the font's name stands for.
  SymbolFontKind symbolKind = SymbolFontKind::kNone;
};

// Names the font of a word of `text` drawn in `font` of `document`: the
// font's key (FontMatchKey of its full name, followed for an embedded
// font by its PostScript name) is looked up in `cache`, matched on a miss
// (by name, then by the stand-in of its class when that shows `text`,
// then by a similar name with threshold 0.25; the result stored, none
// included) and, when that found nothing, matched for the text by the
// charset's default family (not stored). Bold and italic are the font's
// own. The matching lock is held only to match and to read a matched
// face's names; a key found in `cache` takes no lock.
WordFontName ResolveWordFontName(CEngineDocument* document, CPdfiumFont* font, const std::wstring& text,
                                 CFontMatchCache* cache);

// The font written for a word of symbol-font text mapped to Unicode: the
// first installed of DejaVu Sans and OpenSymbol that has every character
// of `text`; empty when none has.
std::wstring SymbolTextFontName(const std::wstring& text);

// Records a substitute font's glyph widths on a word of an OCR page. No
// reader uses them, so it does nothing.
void ResolveWordFont(CTextWord* word, const std::shared_ptr<CFontMatchCache>& cache);
