#pragma once

// CTextSpecialEffectsIdentifier: decorations that a page draws as separate
// graphics become word attributes. Before text layout, a word that is (or
// holds) an enclosing symbol (circle, square, triangle, diamond) with a
// short word drawn over it becomes that word, enclosed; after text layout,
// paths that strike through, underline or shade words mark them (words
// split where a path covers part of one, neighbouring decorated words of
// one style joined) and leave the page's path list.

#include <utility>
#include <vector>

class CLayoutPage;
class CPathElement;
class CTextEffectRecognizer;
class CTextFrame;
class CTextLine;
class CTextWord;

class CTextSpecialEffectsIdentifier {
 public:
  // Words of every frame's lines (raw lines, or the band sequence once
  // laid out) holding an enclosing symbol take over the first other word
  // of fewer than three characters drawn over them: its text and style,
  // with the symbol's enclosure code; the symbol's word is split around
  // the symbol and the short word removed. Empty word entries are dropped
  // first. Nothing for a null page.
  void IdentifyEncloseText(CLayoutPage* page);

  // For each path of the page, the first frame whose band sequence it
  // decorates: the first recognizer that finds words for it decides; when
  // the path spans the first line's group of words, the words are marked
  // and joined and the path leaves the page's path list.
  void Identify(CLayoutPage* page);

 private:
  // Candidate words with their lines, in the order found.
  using Candidates = std::vector<std::pair<CTextWord*, CTextLine*>>;

  bool MatchPathEffects(const CPathElement& path, CTextFrame* frame);
  void EncloseLineWords(CTextLine* line);
  // The first word other than `word` of fewer than three characters whose
  // rectangle meets `word`'s, with its line.
  std::pair<CTextWord*, CTextLine*> FindOverlappingShortWord(const CTextWord& word) const;

  CLayoutPage* page_ = nullptr;
};

// Joins, in each candidate's line, every marked word into the marked word
// before it when both share a style: the gap between them becomes spaces
// of half an em each (at least one, at most 256; one for a word without a
// positive font size), with their character edges.
void JoinMarkedWords(const std::vector<CTextLine*>& lines, const CTextEffectRecognizer& recognizer);
