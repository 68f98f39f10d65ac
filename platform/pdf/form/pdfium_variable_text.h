#pragma once

// CPdfiumVariableText: lays out the text of a form field in a rectangle
// for one font: single or multiple lines (wrapped at blanks, or inside a
// word that is wider than a line), left, centred or right, comb cells,
// password characters, a character limit and an automatic font size.
// Characters the font cannot encode are dropped. The layout is given as
// positioned character codes and as content-stream text operators.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumFont;

class CPdfiumVariableText {
 public:
  // One laid out character: its code in the font, its left edge (user
  // space) and its advance.
  struct Char {
    uint32_t code = 0;
    float x = 0;
    float width = 0;
  };
  // One line: its baseline and characters.
  struct Line {
    float baseline = 0;
    float left = 0;
    float width = 0;
    std::vector<Char> chars;
  };

  // The smallest automatic size for several lines, and the size it starts
  // from.
  static constexpr float kMinAutoFontSize = 4.0f;
  static constexpr float kDefaultMultiLineFontSize = 12.0f;

  // Lays out in `font` (not owned; null gives no characters).
  explicit CPdfiumVariableText(CPdfiumFont* font) : font_(font) {}

  void SetPlateRect(const CPdfiumRect& rect) { plate_ = rect; }
  // The font size; 0 picks one: the largest that fits the height and
  // width of a single line, or for several lines the first from 12 down
  // to 4 at which the wrapped text fits.
  void SetFontSize(float size) { fontSize_ = size; }
  // 0 left, 1 centred, 2 right.
  void SetAlignment(int alignment) { alignment_ = alignment; }
  void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
  void SetAutoWrap(bool autoWrap) { autoWrap_ = autoWrap; }
  // Comb fields: the line is cut into `cells` equal cells, one character
  // centred in each (0: no comb).
  void SetCharArray(int cells) { cells_ = cells; }
  // At most `limit` characters are laid out (0: no limit).
  void SetLimitChar(int limit) { limit_ = limit; }
  // Every character is shown as `ch` (0: the text itself).
  void SetPasswordChar(wchar_t ch) { passwordChar_ = ch; }
  void SetText(const CPdfiumWideString& text) { text_ = text; }

  // Lays the text out with the settings above.
  void Layout();
  // True when the font can encode every character of the text (line
  // breaks aside); false without a font.
  bool CanEncodeText() const;

  // The font size used by the last layout.
  float GetFontSize() const { return usedSize_; }
  const std::vector<Line>& GetLines() const { return lines_; }
  // The text operators for the layout, to stand between BT and ET after
  // the font is set: Td moves and Tj strings.
  std::string GenerateTextOperators() const;

 private:
  struct Glyph {
    uint32_t code;
    bool blank;
    bool lineBreak;
  };
  std::vector<Glyph> Encode() const;
  float WidthOf(uint32_t code, float size) const;
  std::vector<Line> Wrap(const std::vector<Glyph>& glyphs, float size, float width) const;
  void Place(std::vector<Line>* lines, float size) const;
  float Ascent(float size) const;
  float Descent(float size) const;
  float LineHeight(float size) const { return Ascent(size) - Descent(size); }

  CPdfiumFont* font_;
  CPdfiumRect plate_;
  float fontSize_ = 0;
  int alignment_ = 0;
  bool multiLine_ = false;
  bool autoWrap_ = true;
  int cells_ = 0;
  int limit_ = 0;
  wchar_t passwordChar_ = 0;
  CPdfiumWideString text_;
  float usedSize_ = 0;
  std::vector<Line> lines_;
};
