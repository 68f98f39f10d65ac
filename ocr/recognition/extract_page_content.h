#pragma once

// CExtractPagecontent: turns the engine's recognised layout of one page
// image into the layout page. Text blocks become text frames (one per
// orientation key) whose bands group the blocks that stand side by side;
// a block's paragraphs, lines and words become the columns' paragraphs,
// lines and words, each word with its font, box, glyph edges and baseline.
// Picture regions become raster elements, to be cut from the page image;
// separator lines become stroked two-point paths, both as path elements
// and as objects of the page's own object holder.
//
// Engine positions are pixels of the page image: x / (horizontal dpi / 72)
// and y / (vertical dpi / 72) give the device position in points, which
// the page's inverse display matrix maps to page space. Every engine call
// goes through CheckFREngineResult; a failure inside one block, word, line
// or paragraph drops only that item.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ocr/ocr_counted.h"
#include "platform/ocr/ocr_engine.h"
#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CTextFrame;
class CTextWord;

namespace multi_document::pdf::frengine12 {

class CExtractPagecontent {
 public:
  // One separator line: 1 solid or 2 dashed, end points in pixels.
  struct Separator {
    int32_t style = 1;
    int64_t startX = 0;
    int64_t startY = 0;
    int64_t endX = 0;
    int64_t endY = 0;
  };

  // What is read for one recognised word: its characters' edges (page
  // x), its first character in the paragraph, its text, the baseline of
  // its line (device y) and its box in pixels (top above bottom).
  struct _OCRWord {
    class CInvalidWordMerge : public std::runtime_error {
     public:
      CInvalidWordMerge() : std::runtime_error("The two words cannot be merged because they are not continued") {}
    };

    // Appends `other` when it starts right after this word's text; throws
    // CInvalidWordMerge otherwise.
    void Merge(const _OCRWord& other);

    std::vector<float> leftEdges;
    std::vector<float> rightEdges;
    int64_t start = 0;
    std::wstring text;
    float baseline = 0.0f;
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    const CExtractPagecontent* owner = nullptr;
    ocr::OcrPtr<ocr::IOcrParagraph> paragraph;
  };

  // Over the page image object and the layout (a reference kept on each);
  // the engine is borrowed.
  CExtractPagecontent(ocr::IOcrEngine* engine, ocr::IOcrImage* image, ocr::IOcrLayout* layout, bool skipTables);
  ~CExtractPagecontent();
  CExtractPagecontent(const CExtractPagecontent&) = delete;
  CExtractPagecontent& operator=(const CExtractPagecontent&) = delete;

  // Reads the page image's resolutions; throws on an engine failure.
  void ReadImageInfo();
  // Fills `page` from the layout.
  void Extract(CLayoutPage& page);
  ocr::OcrResult ExtractLayout(CLayoutPage& page, ocr::IOcrLayout* layout);
  // 0 for a known block type, 1 for another.
  int32_t ProcessBlock(CLayoutPage& page, ocr::IOcrBlock* block);
  CTextFrame* GetTextFrame(ocr::IOcrTextBlock* block, CLayoutPage& page);
  // The device rectangle of a region (the bounding box of its rectangles;
  // all zero without any).
  CPdfiumRect RegionToRect(ocr::IOcrRegion* region) const;
  void AddRasterRegion(CLayoutPage& page, ocr::IOcrRegion* region);
  void ProcessTableBlock(CLayoutPage& page, ocr::IOcrTableBlock* table);
  void ProcessBlockGroup(CLayoutPage& page, ocr::IOcrBlockGroup* group);
  int32_t ProcessTextBlock(CTextFrame& frame, CLayoutPage& page, ocr::IOcrText* text);
  std::unique_ptr<CTextWord> MakeGlyphRun(const _OCRWord& record, const CLayoutPage& page) const;
  static void ReadFontAttributes(const CExtractPagecontent* owner, ocr::IOcrParagraph* paragraph, int64_t index,
                                 CTextWord* run);
  void CollectSeparators();
  void AddSeparator(ocr::IOcrSeparator* separator);
  void EmitSeparators(CLayoutPage& page);

  int32_t XResolution() const { return xDpi_; }
  int32_t YResolution() const { return yDpi_; }
  const std::vector<Separator>& Separators() const { return separators_; }

 private:
  // Pixels to device points.
  double ToDeviceX(double x) const;
  double ToDeviceY(double y) const;
  // Regroups every frame's block lines into bands of blocks side by side.
  void GroupParagraphs(CLayoutPage& page);

  ocr::IOcrEngine* engine_;
  std::vector<Separator> separators_;
  ocr::OcrPtr<ocr::IOcrImage> image_;
  ocr::OcrPtr<ocr::IOcrLayout> layout_;
  int32_t xDpi_ = 0;
  int32_t yDpi_ = 0;
  bool skipTables_;
  std::map<std::pair<int32_t, int32_t>, CTextFrame*> frames_;
};

}  // namespace multi_document::pdf::frengine12

using multi_document::pdf::frengine12::CExtractPagecontent;
