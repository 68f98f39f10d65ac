#pragma once

// CLayoutLeaf: one word of the layout tree. It owns the word until a
// builder hands it on, and carries the frame's rotation matrix, through
// which its rectangle is taken into layout space.

#include <memory>

#include "layout/model/text_word.h"
#include "layout/text/layout_node.h"
#include "platform/pdf/base/pdfium_matrix.h"

class CLayoutLeaf : public CLayoutNode {
 public:
  CLayoutLeaf(std::unique_ptr<CTextWord> word, const CPdfiumMatrix& frameMatrix)
      : CLayoutNode(kLayoutLeaf), entry(std::move(word)), matrix(frameMatrix) {}
  ~CLayoutLeaf() override;

  // A valid rectangle (left < right, bottom < top) stays; otherwise, with
  // a word, the bounding box of the word's page-space box, moved by its
  // baseline shift onto its line's baseline, mapped through the matrix.
  void UpdateBounds() override;
  // (word right - word left) / the text's length, from the word's own
  // page-space box; 0 without a word or with an empty text.
  float GetCharWidth() const override;
  // The word's text; empty without a word.
  std::wstring GetText() const override;
  // Nothing; true when the other node is a leaf too.
  bool AppendChildrenOf(const CLayoutNode& other) override { return other.kind == kLayoutLeaf; }

  std::unique_ptr<CTextWord> entry;
  CPdfiumMatrix matrix;
};
