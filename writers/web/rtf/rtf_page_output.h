#pragma once

// CRtfPageOutput: where the RTF of one page goes while it is built. Either
// straight into a document's body, numbered in the document's font and
// colour tables (a page written at its turn), or into memory, numbered in
// tables of its own (a page built ahead, on the thread that laid it out,
// which the document takes up at its turn: CRtfDocument::WritePage). The
// bytes carry table numbers as marks (AppendRtfFontNumber); the document
// resolves them as they go into its body.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "writers/web/rtf/rtf_random.h"
#include "writers/web/rtf/rtf_tables.h"

class CRtfAheadBudget;
class CRtfDocument;

class CRtfPageOutput {
 public:
  // Into `document`'s body, which has the page's section open.
  CRtfPageOutput(CRtfDocument* document, float pageWidth, float pageHeight);
  // Into memory; once the page would hold more than `byteLimit` bytes, or
  // `budget` has no room for them, the page fails and its bytes go (and
  // back to the budget).
  CRtfPageOutput(float pageWidth, float pageHeight, size_t byteLimit, std::shared_ptr<CRtfAheadBudget> budget);
  ~CRtfPageOutput();
  CRtfPageOutput(const CRtfPageOutput&) = delete;
  CRtfPageOutput& operator=(const CRtfPageOutput&) = delete;

  RtfColorTable& Colors();
  RtfFontTable& Fonts();
  CRtfRandom& Random();
  float PageWidth() const { return pageWidth_; }
  float PageHeight() const { return pageHeight_; }
  // The lower edge of the last line of the flow being written.
  float& FlowY() { return flowY_; }
  // Appends to the page; a failed write fails the page.
  void Write(std::string_view bytes);
  // Marks the page as failed: a document takes it back, and a page built
  // ahead is built again at its turn.
  void FailPage();
  // Whether a page built in memory failed (a document knows its own).
  bool Failed() const;
  // Takes a "\par" that ends the page's bytes so far back.
  void DropTrailingParagraphMark();

  // What a page built in memory holds.
  const std::string& Bytes() const { return bytes_; }
  const RtfColorTable& OwnColors() const { return colors_; }
  const RtfFontTable& OwnFonts() const { return fonts_; }

 private:
  CRtfDocument* document_ = nullptr;
  float pageWidth_ = 0;
  float pageHeight_ = 0;
  float flowY_ = 0;
  size_t byteLimit_ = 0;
  std::shared_ptr<CRtfAheadBudget> budget_;
  // What this page holds of the budget.
  size_t taken_ = 0;
  bool failed_ = false;
  std::string bytes_;
  // Black first, as the document's.
  RtfColorTable colors_{RtfColor{0, 0, 0}};
  RtfFontTable fonts_;
  CRtfRandom random_;
};
