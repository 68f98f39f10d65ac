#pragma once

// CDirectionPass: puts the right-to-left paragraphs of a page (its frames
// and its table cells' frames) into logical order and marks them for the
// writers; a frame's raw lines (not yet set into paragraphs) are turned
// one by one, each read as right to left on its own. Variant 1 reorders every word of a line (mark 1), variant 2
// keeps the leading left-to-right words of a paragraph in place (mark 2);
// other variants do nothing.

#include <cstdint>
#include <memory>

class CLayoutPage;

class CDirectionPass {
 public:
  virtual ~CDirectionPass() = default;
  // Always 0.
  virtual int32_t Run(CLayoutPage* page) = 0;
};

// The pass of a variant: 1 the character pass, 2 the word pass, anything
// else the pass that does nothing.
std::shared_ptr<CDirectionPass> MakeDirectionPass(int32_t variant);
