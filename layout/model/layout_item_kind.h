#pragma once

// The kinds of layout items: the kind field of every page element and text
// item. The export boxes of page export have kinds of their own.

#include <cstdint>

enum class LayoutItemKind : uint32_t {
  kTextFrame = 0,      // CTextFrame
  kTextBand = 1,       // CTextBand
  kTextColumn = 2,     // CTextColumn
  kTextParagraph = 3,  // CTextParagraph
  kTextLine = 4,       // CTextLine
  kTextWord = 5,       // CTextWord
  kGraphic = 6,        // image, picture, plain rectangle or region element
  kPath = 7,           // CPathElement
};

// The classes of graphic elements (kind 6), as GetTypeCode answers them.
enum class PageElementType : int32_t {
  kNone = -1,  // not a graphic element (text items, path elements)
  kImage = 0,
  kPicture = 1,
  kRaster = 2,
  kRegion = 4,
};
