#pragma once

// Text fixtures for the text layout tests: words, raw lines and frames
// with the geometry a text page builder gives them (page space, y up),
// and one-page documents to lay them out on.

#include <memory>
#include <string>
#include <vector>

#include "layout/model/layout_page.h"
#include "layout/model/text_column.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_line.h"
#include "layout/model/text_word.h"
#include "tests/layout/model/page_fixture.h"

namespace text_fixture {

// Characters are 0.5 em wide, spaces between words 0.25 em.
inline constexpr float kCharWidth = 0.5f;
inline constexpr float kSpaceWidth = 0.25f;

// A word whose baseline starts at (left, baseline): each character
// kCharWidth x size wide, the box from 0.2 em below the baseline to 0.8 em
// above it, with the character edges, font and size.
std::unique_ptr<CTextWord> MakeWord(const std::wstring& text, float left, float baseline, float size = 10.0f,
                                    const std::wstring& font = L"Helvetica");

// The width MakeWord gives a text.
float TextWidth(const std::wstring& text, float size = 10.0f);

// Builds raw lines one after another, numbering the words in the order
// the lines are added (as a text page builder numbers them when it begins
// them).
class FrameBuilder {
 public:
  // A raw line of the space-separated words of `text` from x = left on
  // `baseline`; returns the line. Words are numbered from the builder's
  // counter.
  CTextLine* AddLine(float left, float baseline, const std::wstring& text, float size = 10.0f,
                     const std::wstring& font = L"Helvetica");
  // Skips `count` sequence numbers (words begun elsewhere).
  void SkipNumbers(int count) { next_ += count; }
  // The frame: direction 0 (upright) unless given, rectangle the union of
  // the lines; the builder is empty afterwards.
  std::shared_ptr<CTextFrame> Build(uint32_t direction = 0);

 private:
  CTextLineList lines_;
  int32_t next_ = 1;
};

// Line rectangles as the union of their words.
void UpdateLineRect(CTextLine* line);

// A paragraph of one line per text (space-separated words), lines 12 pt
// apart from the top of the page down.
std::unique_ptr<CTextParagraph> MakeParagraph(const std::vector<std::wstring>& lines,
                                              const std::wstring& font = L"Helvetica");

// A column of one paragraph per lead text.
std::unique_ptr<CTextColumn> MakeColumn(const std::vector<std::wstring>& leads,
                                        const std::wstring& font = L"Helvetica");

// The texts of the frame's paragraphs in reading order, the words of a
// line joined by spaces and the lines by spaces.
std::vector<std::wstring> ParagraphTexts(const CTextFrame& frame);

// The texts of the frame's raw lines, words joined by spaces.
std::vector<std::wstring> RawLineTexts(const CTextFrame& frame);

// A 612 x 792 page (with the given extra page entries, e.g. "/Rotate 90")
// laid out without a context, to lay fixtures out on.
struct FixturePage {
  explicit FixturePage(const std::string& pageEntries = "");
  layout_test::LoadedPage loaded;
  CLayoutPage layout;
};

}  // namespace text_fixture
