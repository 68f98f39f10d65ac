/*
 * Turns the layout the OCR engine recognised for a page image into the page model: text frames,
 * raster elements for picture areas and stroked paths for separators. Extraction gathers the
 * separators, walks the blocks, sorts the collected text columns into bands and finally emits the
 * separators. Positions start as image pixels, become points through the image resolution, and
 * then go through the page's device-to-page conversion. Engine failures travel as CAbbyyException
 * and are caught per word, line, paragraph and block, so one unreadable item need not cost the
 * rest of the page. Text frames are shared between blocks of equal orientation through a map of
 * pointers into the page's items.
 */
#include "ocr/recognition/extract_page_content.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <list>

#include "api/utf8_conversion.h"
#include "layout/model/layout_page.h"
#include "layout/model/path_element.h"
#include "layout/model/raster_element.h"
#include "layout/model/text_frame.h"
#include "layout/text/text_effect_recognizer.h"
#include "ocr/engine/abbyy_exception.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace multi_document::pdf::frengine12 {

namespace {

using ocr::OcrPtr;

// The union of the boxes that exist; false when none does.
struct BoxUnion {
  // Has meaning only once any is true.
  CPdfiumRect rect;
  bool any = false;

  void Add(const CPdfiumRect& box) {
    CPdfiumRect normal = box;
    normal.Normalize();
    // The first box is copied, not joined with the initial rectangle: joining a box at 100 to 200
    // with an all-zero one would stretch it to start at 0.
    if (!any) {
      rect = normal;
      any = true;
    } else {
      rect.Union(normal);
    }
  }
};

// Recomputes the boxes of a block's column from its words up: lines from
// their words, paragraphs from their lines, the column from its
// paragraphs. Words without text, and items without any box of their own,
// stay out of their parents' boxes and get the all-zero rectangle.
bool UpdateColumnBox(CTextColumn* column) {
  BoxUnion columnBox;
  for (auto& paragraph : column->paragraphs) {
    BoxUnion paragraphBox;
    for (auto& line : paragraph->lines) {
      BoxUnion lineBox;
      for (auto& word : line->words) {
        if (word && !word->text.empty()) lineBox.Add(word->rect);
      }
      // Written even when no word has a box, so that a rectangle left from an earlier call cannot
      // survive.
      line->rect = lineBox.any ? lineBox.rect : CPdfiumRect();
      if (lineBox.any) paragraphBox.Add(line->rect);
    }
    paragraph->rect = paragraphBox.any ? paragraphBox.rect : CPdfiumRect();
    if (paragraphBox.any) columnBox.Add(paragraph->rect);
  }
  column->rect = columnBox.any ? columnBox.rect : CPdfiumRect();
  // The flag tells the caller whether the column has a box at all, which the all-zero rectangle
  // alone would not make clear.
  return columnBox.any;
}

CPdfiumColor RgbColor(uint8_t red, uint8_t green, uint8_t blue) {
  CPdfiumColor colour(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  // Bytes 0 to 255 become fractions 0 to 1, for example 51 gives 0.2.
  const std::array<float, 3> values = {red / 255.0f, green / 255.0f, blue / 255.0f};
  colour.SetValue(values);
  return colour;
}

// Calls one integer getter, passed as a member pointer, and checks its result, so callers can use
// the value directly.
int32_t Read(ocr::OcrResult (ocr::IOcrCharParams::*get)(int32_t*), ocr::IOcrCharParams* params) {
  int32_t value = 0;
  CheckFREngineResult((params->*get)(&value));
  return value;
}

}  // namespace

void CExtractPagecontent::_OCRWord::Merge(const _OCRWord& other) {
  // The other word must begin exactly where this one ends: with start 10 and text "abc" only a
  // word starting at 13 fits. The check comes before any change, so a refused merge leaves this
  // word as it was.
  if (start + static_cast<int64_t>(text.size()) != other.start) throw CInvalidWordMerge();
  text += other.text;
  left = std::min(left, other.left);
  right = std::max(right, other.right);
  // Image rows count downwards, so the smaller top and the larger bottom give the enclosing box.
  top = std::min(top, other.top);
  bottom = std::max(bottom, other.bottom);
  // Appended in text order, which keeps one left and one right edge for each character of the
  // joined text.
  leftEdges.insert(leftEdges.end(), other.leftEdges.begin(), other.leftEdges.end());
  rightEdges.insert(rightEdges.end(), other.rightEdges.begin(), other.rightEdges.end());
}

// Asks the engine for nothing yet; ExtractLayout reads the resolution when it is not yet positive.
CExtractPagecontent::CExtractPagecontent(ocr::IOcrEngine* engine, ocr::IOcrImage* image, ocr::IOcrLayout* layout,
                                         bool skipTables)
    : engine_(engine),
      image_(OcrPtr<ocr::IOcrImage>::Share(image)),
      layout_(OcrPtr<ocr::IOcrLayout>::Share(layout)),
      skipTables_(skipTables) {}

CExtractPagecontent::~CExtractPagecontent() = default;

// Image pixels to points, 72 to the inch: at 300 dpi pixel 600 becomes 600 / (300 / 72) = 144. The
// resolution must have been read first.
double CExtractPagecontent::ToDeviceX(double x) const { return x / (xDpi_ / 72.0); }

// Uses the vertical resolution, which may differ from the horizontal one: at 200 dpi row 400
// becomes 144.
double CExtractPagecontent::ToDeviceY(double y) const { return y / (yDpi_ / 72.0); }

void CExtractPagecontent::ReadImageInfo() {
  if (!image_) throw ztOCR::CAbbyyException(std::wstring(L"no page image"));
  CheckFREngineResult(image_->GetXResolution(&xDpi_));
  CheckFREngineResult(image_->GetYResolution(&yDpi_));
  // Positions are divided by the resolutions.
  if (xDpi_ <= 0 || yDpi_ <= 0) throw ztOCR::CAbbyyException(std::wstring(L"the page image has no resolution"));
}

void CExtractPagecontent::Extract(CLayoutPage& page) { ExtractLayout(page, layout_.Get()); }

ocr::OcrResult CExtractPagecontent::ExtractLayout(CLayoutPage& page, ocr::IOcrLayout* layout) {
  if (!layout) throw ztOCR::CAbbyyException(std::wstring(L"no page layout"));
  // Read here because every later position conversion divides by these values; a second call with
  // valid values skips the query.
  if (xDpi_ <= 0 || yDpi_ <= 0) ReadImageInfo();
  OcrPtr<ocr::IOcrBlocks> blocks;
  CheckFREngineResult(layout->GetBlocks(blocks.Out()));
  // Runs outside the per-block try and before the page is touched, so a separator that cannot be
  // read ends the extraction with nothing added to the page.
  CollectSeparators();
  int32_t count = 0;
  ocr::OcrResult result = blocks->GetCount(&count);
  CheckFREngineResult(result);
  for (int32_t i = 0; i < count; ++i) {
    // One try per block keeps the loop going after an engine failure. Exceptions of other types
    // still leave the method.
    try {
      OcrPtr<ocr::IOcrBlock> block;
      CheckFREngineResult(blocks->GetItem(i, block.Out()));
      ProcessBlock(page, block.Get());
    } catch (const ztOCR::CAbbyyException&) {
      // The block is abandoned; what it added stays.
    }
  }
  // Has to wait for the last block, because columns from different blocks of one frame can fall
  // into the same band.
  GroupParagraphs(page);
  EmitSeparators(page);
  return result;
}

// Sends a block to the handler for its type. Returns 0 for a known type, even one that adds
// nothing, and 1 for a null block or an unknown type. Table cells come back through here, so
// tables inside tables are followed too.
int32_t CExtractPagecontent::ProcessBlock(CLayoutPage& page, ocr::IOcrBlock* block) {
  if (!block) return 1;
  int32_t type = -1;
  CheckFREngineResult(block->GetType(&type));
  switch (type) {
    case ocr::kOcrBlockText: {
      OcrPtr<ocr::IOcrTextBlock> text;
      CheckFREngineResult(block->GetTextBlock(text.Out()));
      // The frame is fetched before the text, so a block whose text cannot be read may still leave
      // a frame on the page.
      CTextFrame* frame = GetTextFrame(text.Get(), page);
      OcrPtr<ocr::IOcrText> content;
      CheckFREngineResult(text->GetText(content.Out()));
      ProcessTextBlock(*frame, page, content.Get());
      return 0;
    }
    case ocr::kOcrBlockPicture:
    case ocr::kOcrBlockBarcode:
    // These three kinds carry no text into the page; only the area they cover is recorded.
    case ocr::kOcrBlockCheckmark: {
      OcrPtr<ocr::IOcrRegion> region;
      CheckFREngineResult(block->GetRegion(region.Out()));
      AddRasterRegion(page, region.Get());
      return 0;
    }
    case ocr::kOcrBlockTable: {
      OcrPtr<ocr::IOcrTableBlock> table;
      CheckFREngineResult(block->GetTableBlock(table.Out()));
      // When tables are skipped, the text and pictures in their cells are left out as well.
      if (!skipTables_) ProcessTableBlock(page, table.Get());
      return 0;
    }
    case ocr::kOcrBlockGroup: {
      OcrPtr<ocr::IOcrBlockGroup> group;
      CheckFREngineResult(block->GetBlockGroup(group.Out()));
      ProcessBlockGroup(page, group.Get());
      return 0;
    }
    // Nothing is added for these here; separators reach the page through CollectSeparators and
    // EmitSeparators.
    case ocr::kOcrBlockRaster:
    case ocr::kOcrBlockSeparator:
    case ocr::kOcrBlockSeparatorGroup:
      return 0;
    default:
      return 1;
  }
}

// Gives one frame for each pair of rotation and layout, so all blocks with the same orientation
// collect in the same frame and can later share bands.
CTextFrame* CExtractPagecontent::GetTextFrame(ocr::IOcrTextBlock* block, CLayoutPage& page) {
  int32_t rotation = 0;
  int32_t layout = 1;
  if (!block) throw ztOCR::CAbbyyException(std::wstring(L"no text block"));
  CheckFREngineResult(block->GetOrientation(&rotation, &layout));
  auto key = std::make_pair(rotation, layout);
  auto found = frames_.find(key);
  if (found != frames_.end()) return found->second;
  auto frame = std::make_shared<CTextFrame>();
  // Indexed by the engine's rotation: 0 stays 0, 1 gives 3, 2 gives 1 and 3 gives 2. Any other
  // rotation gets kNoDirection instead of reading past the table.
  constexpr uint32_t kDirections[4] = {0, 3, 1, 2};
  frame->direction = rotation >= 0 && rotation < 4 ? kDirections[rotation] : CTextFrame::kNoDirection;
  frame->vertical = layout != 1;
  // Taken before the move below empties the shared pointer. The page owns the frame and the map
  // only borrows it, so the frame must stay in the page's items while this extractor uses it.
  CTextFrame* made = frame.get();
  page.items.push_back(std::move(frame));
  frames_[key] = made;
  return made;
}

// Encloses all rectangles of a region in one box, in points but not yet in page space. A region
// without rectangles gives the all-zero box.
CPdfiumRect CExtractPagecontent::RegionToRect(ocr::IOcrRegion* region) const {
  if (!region) throw ztOCR::CAbbyyException(std::wstring(L"no region"));
  int32_t count = 0;
  CheckFREngineResult(region->GetRectCount(&count));
  BoxUnion all;
  for (int32_t i = 0; i < count; ++i) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    CheckFREngineResult(region->GetRect(i, &left, &top, &right, &bottom));
    // Rows count downwards, so the bottom value is the larger one here: at 300 dpi, rows 300 and
    // 600 give top 72 and bottom 144. Add normalises the box before joining it.
    all.Add(CPdfiumRect::FromLRBT(static_cast<float>(ToDeviceX(left)), static_cast<float>(ToDeviceX(right)),
                                  static_cast<float>(ToDeviceY(bottom)), static_cast<float>(ToDeviceY(top))));
  }
  return all.any ? all.rect : CPdfiumRect();
}

void CExtractPagecontent::AddRasterRegion(CLayoutPage& page, ocr::IOcrRegion* region) {
  CPdfiumRect rect = page.DeviceToPageRect(RegionToRect(region));
  // The element is made from the rectangle alone, and one is added even when the region was empty.
  page.pictureElements.push_back(std::make_shared<CRasterElement>(rect));
}

// Treats each cell as a block of its own. An engine failure that leaves a cell also ends the
// remaining cells, since it is caught only in the block loop of ExtractLayout.
void CExtractPagecontent::ProcessTableBlock(CLayoutPage& page, ocr::IOcrTableBlock* table) {
  if (!table) return;
  int32_t count = 0;
  CheckFREngineResult(table->GetCellCount(&count));
  for (int32_t i = 0; i < count; ++i) {
    OcrPtr<ocr::IOcrBlock> block;
    CheckFREngineResult(table->GetCellBlock(i, block.Out()));
    ProcessBlock(page, block.Get());
  }
}

// Records only the area of each member, one raster element per member, whatever the member
// contains.
void CExtractPagecontent::ProcessBlockGroup(CLayoutPage& page, ocr::IOcrBlockGroup* group) {
  if (!group) return;
  int32_t count = 0;
  CheckFREngineResult(group->GetMemberCount(&count));
  for (int32_t i = 0; i < count; ++i) {
    OcrPtr<ocr::IOcrRegion> region;
    CheckFREngineResult(group->GetMemberRegion(i, region.Out()));
    AddRasterRegion(page, region.Get());
  }
}

int32_t CExtractPagecontent::ProcessTextBlock(CTextFrame& frame, CLayoutPage& page, ocr::IOcrText* text) {
  // Until GroupParagraphs runs, the first band is just a collecting place for the columns of all
  // blocks in this frame.
  if (frame.bands.empty()) frame.bands.push_back(std::make_shared<CTextBand>());
  std::shared_ptr<CTextBand> collecting = frame.bands.front();
  // Added before the text is looked at, so a block with null text still leaves an empty column,
  // which later ends up in a band of its own.
  collecting->columns.push_back(std::make_unique<CTextColumn>());
  CTextColumn* column = collecting->columns.back().get();
  if (!text) return 0;

  int32_t paragraphs = 0;
  CheckFREngineResult(text->GetParagraphCount(&paragraphs));
  for (int32_t p = 0; p < paragraphs; ++p) {
    auto word = std::make_unique<CTextParagraph>();
    OcrPtr<ocr::IOcrParagraph> paragraph;
    int32_t lines = 0;
    int32_t words = 0;
    try {
      CheckFREngineResult(text->GetParagraph(p, paragraph.Out()));
      CheckFREngineResult(paragraph->GetLineCount(&lines));
      CheckFREngineResult(paragraph->GetWordCount(&words));
    } catch (const ztOCR::CAbbyyException&) {
      // A paragraph that cannot be opened or counted is dropped whole; no empty one takes its
      // place.
      continue;
    }
    // Runs on across the lines of the paragraph, so each word is visited once and goes to the
    // first readable line that ends after its start.
    int32_t cursor = 0;
    for (int32_t l = 0; l < lines; ++l) {
      auto character = std::make_unique<CTextLine>();
      int32_t first = 0, count = 0, baseline = 0;
      try {
        OcrPtr<ocr::IOcrLine> line;
        CheckFREngineResult(paragraph->GetLine(l, line.Out()));
        CheckFREngineResult(line->GetFirstChar(&first));
        CheckFREngineResult(line->GetCharCount(&count));
        CheckFREngineResult(line->GetBaseline(&baseline));
      } catch (const ztOCR::CAbbyyException&) {
        // The cursor has not moved, so the words of an unreadable line are taken up by the next
        // readable one, with that line's baseline.
        continue;
      }
      const float deviceBaseline = static_cast<float>(ToDeviceY(baseline));
      // One past the last character: a line with first 20 and count 15 ends at 35, so a word
      // starting at 34 belongs to it and one at 35 waits. The 64-bit sum cannot overflow.
      const int64_t lineEnd = static_cast<int64_t>(first) + count;
      std::vector<_OCRWord> records;
      while (cursor < words) {
        try {
          OcrPtr<ocr::IOcrWord> engineWord;
          CheckFREngineResult(paragraph->GetWord(cursor, engineWord.Out()));
          int32_t start = 0;
          CheckFREngineResult(engineWord->GetFirstChar(&start));
          // A word of a later line: the next line starts with it.
          if (start >= lineEnd) break;
          _OCRWord record;
          record.start = start;
          record.baseline = deviceBaseline;
          record.owner = this;
          // The record shares the paragraph because MakeGlyphRun reads the font from it after the
          // word loop has ended.
          record.paragraph = OcrPtr<ocr::IOcrParagraph>::Share(paragraph.Get());
          CFREngineString wordText;
          CheckFREngineResult(engineWord->GetText(wordText.Out()));
          record.text = wordText.Text();
          for (size_t k = 0; k < record.text.size(); ++k) {
            OcrPtr<ocr::IOcrCharParams> params;
            CheckFREngineResult(engine_->CreateCharParams(params.Out()));
            // Character k of the word sits at index start + k of the paragraph, so a word starting
            // at 34 reads its third character at 36.
            CheckFREngineResult(paragraph->GetCharParams(start + static_cast<int32_t>(k), params.Get()));
            int32_t left = Read(&ocr::IOcrCharParams::GetLeft, params.Get());
            int32_t top = Read(&ocr::IOcrCharParams::GetTop, params.Get());
            int32_t right = Read(&ocr::IOcrCharParams::GetRight, params.Get());
            int32_t bottom = Read(&ocr::IOcrCharParams::GetBottom, params.Get());
            // The first character sets the box. Taking the minimum with the initial zeros would
            // pin left and top to 0.
            if (k == 0) {
              record.left = left;
              record.top = top;
              record.right = right;
              record.bottom = bottom;
            } else {
              record.left = std::min(record.left, left);
              record.right = std::max(record.right, right);
              record.top = std::min(record.top, top);
              record.bottom = std::max(record.bottom, bottom);
            }
            // Edges are stored in page space at once, while the box stays in image pixels until
            // MakeGlyphRun converts it. Only x is kept, so y is passed as 0.
            record.leftEdges.push_back(page.DeviceToPagePoint(static_cast<float>(ToDeviceX(left)), 0).x);
            record.rightEdges.push_back(page.DeviceToPagePoint(static_cast<float>(ToDeviceX(right)), 0).x);
          }
          // A word without text keeps the all-zero box.
          records.push_back(std::move(record));
        } catch (const ztOCR::CAbbyyException&) {
          // The word is dropped.
        }
        // Also reached after a failed word, so the loop moves past it instead of trying it again
        // forever.
        ++cursor;
      }
      // Stands outside the try blocks: a font that cannot be read abandons the block, losing the
      // current paragraph but keeping those already in the column.
      for (const _OCRWord& record : records) character->words.push_back(MakeGlyphRun(record, page));
      // Lines that ended up without words are left out, whereas the paragraph below is added even
      // without lines.
      if (!character->words.empty()) word->lines.push_back(std::move(character));
    }
    column->paragraphs.push_back(std::move(word));
  }
  return 0;
}

// Builds the page's word from a record, giving the whole word the font, size, colour and style of
// its first character.
std::unique_ptr<CTextWord> CExtractPagecontent::MakeGlyphRun(const _OCRWord& record, const CLayoutPage& page) const {
  auto run = std::make_unique<CTextWord>();
  CTextWord attributes;
  // Done for a word without text too, using the character at its start index, so such a word also
  // carries attributes.
  ReadFontAttributes(record.owner, record.paragraph.Get(), record.start, &attributes);
  CopyWordAttributes(run.get(), &attributes);
  run->text = record.text;
  run->charStarts = record.leftEdges;
  run->charEnds = record.rightEdges;
  // Only y is kept, so the x passed in is just a filler.
  run->baseline = page.DeviceToPagePoint(1, record.baseline).y;
  const CExtractPagecontent* owner = record.owner ? record.owner : this;
  // A word without text has no real box. Its rectangle stays at the default, and UpdateColumnBox
  // leaves it out of the line's box.
  if (!record.text.empty()) {
    run->rect = page.DeviceToPageRect(CPdfiumRect::FromLRBT(
        static_cast<float>(owner->ToDeviceX(record.left)), static_cast<float>(owner->ToDeviceX(record.right)),
        static_cast<float>(owner->ToDeviceY(record.bottom)), static_cast<float>(owner->ToDeviceY(record.top))));
  }
  return run;
}

// Fills the font name, size, colour and style of one character, whose index counts from the start
// of the paragraph.
void CExtractPagecontent::ReadFontAttributes(const CExtractPagecontent* owner, ocr::IOcrParagraph* paragraph,
                                             int64_t index, CTextWord* run) {
  if (!owner || !paragraph || !run) throw ztOCR::CAbbyyException(std::wstring(L"no character to read"));
  OcrPtr<ocr::IOcrCharParams> params;
  CheckFREngineResult(owner->engine_->CreateCharParams(params.Out()));
  CheckFREngineResult(paragraph->GetCharParams(static_cast<int32_t>(index), params.Get()));
  CFREngineString name;
  CheckFREngineResult(params->GetFontName(name.Out()));
  int32_t size = Read(&ocr::IOcrCharParams::GetFontSize, params.Get());
  int32_t colour = Read(&ocr::IOcrCharParams::GetColor, params.Get());
  int16_t bold = 0;
  int16_t italic = 0;
  CheckFREngineResult(params->IsBold(&bold));
  CheckFREngineResult(params->IsItalic(&italic));

  run->fontName = name.Text();
  // The engine's size is divided by 20, so 240 becomes 12.
  run->fontSize = static_cast<float>(size / 20.0);
  // The colour is packed with red in the lowest byte, then green, then blue. For 0x332211, q is
  // 0x33 and r is 0x2211, which gives red 0x11, green 0x22 and blue 0x33.
  int32_t q = colour / 65536;
  int32_t r = colour - 65536 * q;
  uint8_t red = static_cast<uint8_t>(r & 0xFF);
  uint8_t green = static_cast<uint8_t>((r / 256) & 0xFF);
  uint8_t blue = static_cast<uint8_t>(q & 0xFF);
  // Near-white text turns black, which keeps it visible on a white page. All three channels must
  // reach 251: (252, 255, 251) changes, (250, 255, 255) does not.
  if (red >= 251 && green >= 251 && blue >= 251) red = green = blue = 0;
  run->textColor = RgbColor(red, green, blue);

  std::string lower;
  WideToUtf8(run->fontName.data(), run->fontName.size(), &lower);
  // The cast to unsigned char is needed because tolower is undefined for the negative values that
  // non-ASCII UTF-8 bytes can have as plain char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  run->styleBits = 0;
  // The engine's flag counts only when it is -1. The font name can also decide: a name such as
  // "Arial-BoldMT" makes the word bold even with the flag at 0.
  if (bold == -1 || lower.find("bold") != std::string::npos) run->styleBits |= kTextStyleBold;
  if (italic == -1 || lower.find("oblique") != std::string::npos || lower.find("italic") != std::string::npos)
    run->styleBits |= kTextStyleItalic;
}

// Splits each frame's collected columns into bands whose members overlap along one axis. Each
// round takes the first remaining column as a seed and moves it out, so the list shrinks every
// time and the outer loop ends.
void CExtractPagecontent::GroupParagraphs(CLayoutPage& page) {
  for (const auto& frame : page.items) {
    if (!frame || frame->bands.empty()) continue;
    // This shared pointer keeps the collecting band alive when the frame's list is cleared on the
    // next line.
    std::shared_ptr<CTextBand> collecting = frame->bands.front();
    frame->bands.clear();
    // Frames with direction 1 or 3 compare columns by their x range, the others by their y range.
    const bool horizontalExtents = frame->direction == 1 || frame->direction == 3;
    auto extent = [horizontalExtents](const CPdfiumRect& r) {
      float a = horizontalExtents ? r.left : r.bottom;
      float b = horizontalExtents ? r.right : r.top;
      return std::make_pair(std::min(a, b), std::max(a, b));
    };
    while (!collecting->columns.empty()) {
      auto band = std::make_shared<CTextBand>();
      bool seededWithBox = false;
      // One forward pass per band, so order counts. With ranges 0 to 10, 20 to 30 and 8 to 22, the
      // third joins the first, but the second has already been passed over and starts the next
      // band.
      for (auto it = collecting->columns.begin(); it != collecting->columns.end();) {
        // Has to come before any use of the column's rectangle, which is worked out only here.
        bool hasBox = UpdateColumnBox(it->get());
        if (band->columns.empty()) {
          band->rect = (*it)->rect;
          seededWithBox = hasBox;
          band->columns.push_back(std::move(*it));
          // Erasing returns the next column, so this branch must not advance the iterator again.
          it = collecting->columns.erase(it);
          continue;
        }
        // Blocks without a box of their own stand alone.
        if (!seededWithBox || !hasBox) {
          ++it;
          continue;
        }
        auto line = extent((*it)->rect);
        auto held = extent(band->rect);
        // The ends are included: ranges 0 to 10 and 10 to 20 touch and share a band, while 0 to 10
        // and 11 to 20 do not.
        if (line.first <= held.second && held.first <= line.second) {
          band->columns.push_back(std::move(*it));
          it = collecting->columns.erase(it);
          // Widens the band to cover all its members, so later columns in this pass are compared
          // with the larger range.
          BoxUnion all;
          for (const auto& member : band->columns) all.Add(member->rect);
          band->rect = all.rect;
        } else {
          ++it;
        }
      }
      frame->bands.push_back(std::move(band));
    }
  }
}

// Gathers single separators and the members of separator groups into one list; blocks of other
// types are ignored. No page is needed yet, so only image positions are stored.
void CExtractPagecontent::CollectSeparators() {
  if (!layout_) return;
  OcrPtr<ocr::IOcrBlocks> blocks;
  CheckFREngineResult(layout_->GetSeparatorBlocks(blocks.Out()));
  int32_t count = 0;
  CheckFREngineResult(blocks->GetCount(&count));
  for (int32_t i = 0; i < count; ++i) {
    OcrPtr<ocr::IOcrBlock> block;
    CheckFREngineResult(blocks->GetItem(i, block.Out()));
    int32_t type = -1;
    CheckFREngineResult(block->GetType(&type));
    if (type == ocr::kOcrBlockSeparator) {
      OcrPtr<ocr::IOcrSeparator> separator;
      CheckFREngineResult(block->GetSeparator(separator.Out()));
      AddSeparator(separator.Get());
    } else if (type == ocr::kOcrBlockSeparatorGroup) {
      OcrPtr<ocr::IOcrSeparatorGroup> group;
      CheckFREngineResult(block->GetSeparatorGroup(group.Out()));
      // A group block without a group object is passed over, whereas a null separator makes
      // AddSeparator throw.
      if (!group) continue;
      int32_t members = 0;
      CheckFREngineResult(group->GetCount(&members));
      for (int32_t m = 0; m < members; ++m) {
        OcrPtr<ocr::IOcrSeparator> separator;
        CheckFREngineResult(group->GetItem(m, separator.Out()));
        AddSeparator(separator.Get());
      }
    }
  }
}

void CExtractPagecontent::AddSeparator(ocr::IOcrSeparator* separator) {
  if (!separator) throw ztOCR::CAbbyyException(std::wstring(L"no separator"));
  int32_t type = 0;
  CheckFREngineResult(separator->GetType(&type));
  int32_t startX = 0, startY = 0, endX = 0, endY = 0;
  CheckFREngineResult(separator->GetStart(&startX, &startY));
  CheckFREngineResult(separator->GetEnd(&endX, &endY));
  // Style 2 means dashed and 1 stands for every other type. The coordinates stay in image pixels
  // until EmitSeparators converts them.
  separators_.push_back(Separator{type == ocr::kOcrSeparatorDashed ? 2 : 1, startX, startY, endX, endY});
}

// Draws each stored separator as a two-point path and enters it twice: as a path element in the
// layout and as a path object in the page's object holder.
void CExtractPagecontent::EmitSeparators(CLayoutPage& page) {
  for (const Separator& s : separators_) {
    auto path = std::make_unique<CPdfiumPathObject>();
    path->DefaultStates();
    path->stroke = true;
    path->fillMode = PdfiumFillMode::kNone;
    CPdfiumPoint start = page.DeviceToPagePoint(static_cast<float>(ToDeviceX(static_cast<double>(s.startX))),
                                                static_cast<float>(ToDeviceY(static_cast<double>(s.startY))));
    CPdfiumPoint end = page.DeviceToPagePoint(static_cast<float>(ToDeviceX(static_cast<double>(s.endX))),
                                              static_cast<float>(ToDeviceY(static_cast<double>(s.endY))));
    CPdfiumPathData data;
    // One move and one line make a single open segment.
    data.AppendPoint(start, PdfiumPathPointType::kMoveTo);
    data.AppendPoint(end, PdfiumPathPointType::kLineTo);
    *path->path.GetWritable() = std::move(data);
    // In PDF a dash array with the single entry 2 means 2 units drawn and 2 left out, here
    // starting at phase 0.
    if (s.style == 2) path->graphState.SetDash({2.0f}, 0.0f);
    path->fillMode = PdfiumFillMode::kWinding;
    path->stroke = true;
    // Must follow the path data, since the element's rectangle below is taken from this box.
    path->CalcBoundingBox();
    auto element = std::make_shared<CPathElement>(path.get(), path->matrix);
    // A negative draw order is raised to 0 first; cast directly, -1 would become the largest
    // 64-bit number.
    element->orderNumber = static_cast<uint64_t>(std::max(0, path->GetDrawOrder()));
    element->rect = path->GetTransformedBBox(path->matrix);
    page.pathElements.push_back(std::move(element));
    // Comes last because the move hands the path object to the holder and empties the pointer that
    // the element was built from.
    page.EnsureObjectHolder()->AddTail(std::move(path));
  }
}

}  // namespace multi_document::pdf::frengine12
