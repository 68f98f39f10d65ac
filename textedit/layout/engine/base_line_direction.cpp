/*
 * Destroys a direction record's staged lines, staged paragraphs and blocks, in that order, and
 * turns its vectors into a transform.
 */
#include "textedit/layout/engine/base_line_direction.h"


namespace textedit {

CBaseLineDirection::~CBaseLineDirection() {
  DestroyLastToFirst(&stagedLines);
  DestroyLastToFirst(&stagedParagraphs);
  DestroyLastToFirst(&blocks);
}

CPdfiumMatrix GetDirectionFrame(const CBaseLineDirection* direction) {
  return direction ? MakeDirectionTransform(direction->vectors) : CPdfiumMatrix();
}

}  // namespace textedit
