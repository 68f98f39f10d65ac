#pragma once

// CTextPageFlow: blocks of a text page that read one after the other (a
// column of text, for instance): its box, the free primary range of its
// first block and the blocks in flow order, owned.

#include <cstdint>

class CTextPage;
class CTextPageBlock;

class CTextPageFlow {
 public:
  // A flow starting with `block` (taken over): its box and free range.
  CTextPageFlow(CTextPage* page, CTextPageBlock* block);
  ~CTextPageFlow();
  CTextPageFlow(const CTextPageFlow&) = delete;
  CTextPageFlow& operator=(const CTextPageFlow&) = delete;

  // Appends `block` (taken over); the box grows.
  void AddBlock(CTextPageBlock* block);
  // True when `block` may follow the flow's last block: its font is not
  // larger and it lies inside the flow's free range along the primary
  // axis of `primaryRot` (x for 0 and 2, y for 1 and 3).
  bool BlockFits(const CTextPageBlock& block, int32_t primaryRot) const;

  CTextPage* page;
  double xMin, xMax, yMin, yMax;
  double priMin, priMax;
  CTextPageBlock* blocks = nullptr;
  CTextPageBlock* lastBlock = nullptr;
  CTextPageFlow* next = nullptr;
};
