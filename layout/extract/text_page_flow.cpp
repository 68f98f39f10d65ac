/*
 * Chains a flow's blocks through their next pointers and frees them with the flow; AddBlock widens
 * the box, while priMin and priMax stay those of the first block and bound what BlockFits accepts.
 */
#include "layout/extract/text_page_flow.h"

#include <algorithm>

#include "layout/extract/text_page_block.h"

CTextPageFlow::CTextPageFlow(CTextPage* owner, CTextPageBlock* block)
    : page(owner),
      xMin(block->xMin),
      xMax(block->xMax),
      yMin(block->yMin),
      yMax(block->yMax),
      priMin(block->priMin),
      priMax(block->priMax),
      blocks(block),
      lastBlock(block) {
  block->next = nullptr;
}

CTextPageFlow::~CTextPageFlow() {
  while (blocks) {
    CTextPageBlock* next = blocks->next;
    delete blocks;
    blocks = next;
  }
}

void CTextPageFlow::AddBlock(CTextPageBlock* block) {
  block->next = nullptr;
  if (lastBlock) lastBlock->next = block;
  else blocks = block;
  lastBlock = block;
  xMin = std::min(xMin, block->xMin);
  xMax = std::max(xMax, block->xMax);
  yMin = std::min(yMin, block->yMin);
  yMax = std::max(yMax, block->yMax);
}

bool CTextPageFlow::BlockFits(const CTextPageBlock& block, int32_t primaryRot) const {
  // After a block of size 10, one of size 10 passes and one of 10.5 is refused.
  if (lastBlock && block.FirstFontSize() > lastBlock->FirstFontSize()) return false;
  if (primaryRot == 1 || primaryRot == 3) return block.yMin >= priMin && block.yMax <= priMax;
  return block.xMin >= priMin && block.xMax <= priMax;
}
