#pragma once

// CTextParagraph: one paragraph (kind 3): its lines, its alignment (kept
// in the index field), the right-to-left mark the direction pass writes,
// and the list label and bullet the list detection found.

#include <cstdint>
#include <list>
#include <memory>

#include "layout/model/bullet_info.h"
#include "layout/model/list_prefix_match.h"
#include "layout/model/page_element.h"
#include "layout/model/text_line.h"

using CTextLineList = std::list<std::unique_ptr<CTextLine>>;

// Alignment codes of a paragraph.
enum class TextAlignment : int32_t {
  kNone = 0,
  kLeft = 1,
  kRight = 2,
  kCentred = 3,
  kJustified = 4,
};

// Marks of CTextParagraph::rightToLeft.
enum TextRightToLeftMark : uint32_t {
  kTextRightToLeftNone = 0,
  kTextRightToLeftByChars = 1,
  kTextRightToLeftByWords = 2,
};

class CTextParagraph : public CPageElement {
 public:
  CTextParagraph() : CPageElement(LayoutItemKind::kTextParagraph) { index = 0; }
  ~CTextParagraph() override;

  TextAlignment GetAlignment() const { return static_cast<TextAlignment>(index); }
  void SetAlignment(TextAlignment alignment) { index = static_cast<int32_t>(alignment); }

  // TextRightToLeftMark.
  uint32_t rightToLeft = kTextRightToLeftNone;
  CTextLineList lines;
  CListPrefixMatch listPrefix;
  CBulletInfo bullet;
};
