#pragma once

// CTextPage: the text page builder of one page. Capture feeds it every
// glyph in drawing order (AddChar) and ends the last word (EndWord); the
// glyphs become words in pools by rotation. Coalesce then builds blocks,
// lines and flows from the pools and writes the page's text frames: one
// raw text line (CTextLine) per text-page line, in the frame of its
// direction, each word a CTextWord with its output font name, style,
// character positions, colour and alphas. TakeUnmappedWords later takes
// words drawn in embedded fonts out of the frames after the OCR check.
//
// Coordinates are the page's user space (y up) after the walk matrix
// that capture hands in with each glyph. Lines, blocks and flows follow
// the builder's orders in that space (for upright text, lines by
// ascending baseline).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "layout/extract/ocr_word_check.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CFontMatchCache;
class CLayoutPage;
class CPdfiumFont;
class CPdfiumTextObject;
class CTextPageBlock;
class CTextPageFlow;
class CTextPageLine;
class CTextPagePool;
class CTextPageWord;
class CTextWord;
class IOcrRegionRecognizer;

class CTextPage {
 public:
  // Frame modes: 0 axis-aligned frames only; 1 arbitrary angles in
  // rotated frames, text on the axes in frames of its direction; 2
  // arbitrary angles and upside-down text in rotated frames.
  static constexpr int32_t kFrameModeAxes = 0;
  static constexpr int32_t kFrameModeSlants = 1;
  static constexpr int32_t kFrameModeAngles = 2;

  // A text page for `page` (may be null: then nothing is built) whose box
  // is `pageWidth` x `pageHeight`; `orderCounter` (read, never written)
  // is the layout context's running order number. Four empty pools for
  // 0, 90, 180 and 270 degrees.
  CTextPage(CLayoutPage* page, const uint64_t* orderCounter, float pageWidth, float pageHeight,
            std::shared_ptr<CFontMatchCache> fontMatchCache);
  ~CTextPage();
  CTextPage(const CTextPage&) = delete;
  CTextPage& operator=(const CTextPage&) = delete;

  void SetFrameMode(int32_t mode) { frameMode_ = mode; }
  int32_t GetFrameMode() const { return frameMode_; }
  // The drawing layer of the glyphs that follow (0 the page's content, one
  // more for each annotation appearance); words of different layers never
  // share a block.
  void SetLayer(int32_t layer) { layer_ = layer; }
  // The recogniser of the OCR check (not owned; may be null).
  void SetRecognizer(IOcrRegionRecognizer* recognizer) { recognizer_ = recognizer; }

  // One glyph of `object`: its origin (x, y) and advance (dx, dy) in the
  // object's space before `ctm`, its code and the code's length in bytes,
  // and its Unicode values (may be none).
  void AddChar(CPdfiumTextObject* object, const CPdfiumMatrix& ctm, float x, float y, float dx, float dy,
               uint32_t code, int32_t byteCount, const uint32_t* unicode, int32_t unicodeCount);
  // Closes the open word: a nested begin is undone instead; an empty word
  // is dropped; others go to the pool of their rotation (vertical writing
  // remapped).
  void EndWord();
  // Opens a word at the untransformed origin (x, y); with a word open it
  // counts one more nesting level instead.
  void BeginWord(CPdfiumTextObject* object, const CPdfiumMatrix& ctm, float x, float y);
  // The pool of an angle in degrees (`angle` truncated), appended for a
  // new angle; a new pool's upright space is turned by `angle` itself.
  int32_t GetPoolForAngle(double angle);

  // Builds blocks, lines and flows and writes the page's text frames.
  // With `rasterOption` set, words in embedded fonts are recorded as
  // unmapped words.
  void Coalesce(uint8_t rasterOption);

  // Runs the OCR check on the unmapped words (image: the page rendered to
  // `imagePath`) and takes the rejected ones out of the page's frames:
  // their rectangles to *rects and text objects to *objects, in list
  // order; lines and frames left empty go too. False, doing nothing,
  // without unmapped words or image path.
  bool TakeUnmappedWords(const std::wstring& imagePath, std::vector<CPdfiumRect>* rects,
                         std::vector<CPdfiumTextObject*>* objects);

  // For tests and the pipeline.
  size_t GetPoolCount() const { return pools_.size(); }
  CTextPagePool* GetPool(size_t index) const { return index < pools_.size() ? pools_[index].get() : nullptr; }
  const std::vector<int32_t>& GetRotations() const { return rotations_; }
  CTextPageFlow* GetFlows() const { return flows_; }
  const std::vector<CTextPageBlock*>& GetBlocks() const { return blocks_; }
  int32_t GetPrimaryRotation() const { return primaryRot_; }
  bool IsPrimaryLeftToRight() const { return primaryLR_; }
  const std::vector<UnmappedWord>& GetUnmappedWords() const { return unmapped_; }
  int32_t GetTinyGlyphCount() const { return tinyCount_; }
  int32_t GetWordCounter() const { return wordCounter_; }

 private:
  void BuildBlocks();
  void OrderBlocks();
  void BuildFlows();
  void WriteFrames(uint8_t rasterOption);
  void RefreshFrameBounds();
  // The item of one word: text, geometry, colour, charsets and alphas
  // (the font is named by the caller).
  std::unique_ptr<CTextWord> MakeWordItem(const CTextPageWord& word);

  float pageWidth_;
  float pageHeight_;
  std::unique_ptr<CTextPageWord> curWord_;
  int32_t charPos_ = 0;
  double curFontSize_ = 0;
  // The size factor of each Type 3 font met (Type3SizeScale).
  std::map<const CPdfiumFont*, double> type3Scales_;
  int32_t nest_ = 0;
  int32_t tinyCount_ = 0;
  bool lastGlyphOverlap_ = false;
  std::vector<std::unique_ptr<CTextPagePool>> pools_;
  CTextPageFlow* flows_ = nullptr;
  std::vector<CTextPageBlock*> blocks_;
  int32_t blockCount_ = 0;
  int32_t primaryRot_ = -1;
  bool primaryLR_ = true;
  CLayoutPage* page_;
  const uint64_t* orderCounter_;
  int32_t wordCounter_ = 0;
  std::vector<int32_t> rotations_;
  // The angle of each pool's upright space (degrees): the first word's.
  std::vector<double> spaceAngles_;
  std::vector<UnmappedWord> unmapped_;
  std::shared_ptr<CFontMatchCache> fontMatchCache_;
  int32_t frameMode_ = kFrameModeAxes;
  int32_t layer_ = 0;
  IOcrRegionRecognizer* recognizer_ = nullptr;
};
