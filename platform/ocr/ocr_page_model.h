#pragma once

// The engine's own model of a recognised page, in pixels of the page image
// (y down): blocks of text with their paragraphs, lines, words and
// characters, picture regions, tables with their cell blocks, groups, and
// separators. The layout objects of IOcrPage::GetLayout read it, and the
// exports write it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ocr/ocr_engine.h"

namespace ocr {

struct OcrBox {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The font a character was read in.
struct OcrFont {
  std::wstring name;
  int32_t sizeTwips = 0;  // twentieths of a point
  bool bold = false;
  bool italic = false;
  int32_t color = 0;  // red in bits 0 to 7, green 8 to 15, blue 16 to 23
};

// One code unit of a paragraph's characters.
struct OcrChar {
  wchar_t code = 0;
  OcrBox box;
  int32_t confidence = 0;  // 0 to 100
  int32_t font = -1;       // index into the paragraph's fonts; -1 none
};

struct OcrLineModel {
  int32_t firstChar = 0;
  int32_t charCount = 0;
  int32_t baseline = 0;
  OcrBox box;
};

struct OcrWordModel {
  int32_t firstChar = 0;
  std::wstring text;
  OcrBox box;
  int32_t confidence = 0;
};

struct OcrParagraphModel {
  // Words are followed by a space, lines by a line break.
  std::vector<OcrChar> chars;
  std::vector<OcrLineModel> lines;
  std::vector<OcrWordModel> words;
  std::vector<OcrFont> fonts;
  OcrBox box;
};

struct OcrSeparatorModel {
  int32_t type = kOcrSeparatorSolid;
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t endX = 0;
  int32_t endY = 0;
};

struct OcrBlockModel {
  int32_t type = kOcrBlockText;  // OcrBlockType
  // The orientation record of a text block.
  int32_t rotation = 0;
  int32_t layout = 1;
  // The rectangles of the block's region.
  std::vector<OcrBox> region;
  // A text block's paragraphs.
  std::vector<OcrParagraphModel> paragraphs;
  // A table's cell blocks.
  std::vector<OcrBlockModel> cells;
  // A group's member regions.
  std::vector<std::vector<OcrBox>> members;
  // A separator, or a separator group's members.
  OcrSeparatorModel separator;
  std::vector<OcrSeparatorModel> separators;
};

struct OcrPageModel {
  int32_t width = 0;
  int32_t height = 0;
  int32_t xDpi = 0;
  int32_t yDpi = 0;
  // Text, picture, table and group blocks in reading order.
  std::vector<OcrBlockModel> blocks;
  // Separator and separator-group blocks.
  std::vector<OcrBlockModel> separatorBlocks;
};

// Asked before every operation of the layout objects (named as the
// operation: "Blocks.GetItem", "Word.GetText", ...): a negative answer is
// the operation's result. The tests' scripted engine journals and fails
// operations through it.
class IOcrOperationHook {
 public:
  virtual ~IOcrOperationHook() = default;
  virtual OcrResult Before(const char* operation) = 0;
};

// The layout of a page model, with one reference; `hook` may be null.
IOcrLayout* NewOcrLayout(std::shared_ptr<const OcrPageModel> page, std::shared_ptr<IOcrOperationHook> hook);
// A new empty character-parameter object that the layout's paragraphs
// fill; `hook` may be null.
IOcrCharParams* NewOcrCharParams(std::shared_ptr<IOcrOperationHook> hook);

// The page's text: blocks in order, their paragraphs separated by an empty
// line, lines by a line break, words as recognised (with their spaces); a
// table is one paragraph of a line per row, its cells apart by a tab.
std::wstring PlainTextOf(const OcrPageModel& page);

}  // namespace ocr
