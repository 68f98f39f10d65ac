#pragma once

// CTextPageWord: one word as the text page builder collects it from the
// glyphs a page draws: its Unicode values with the primary-axis edge of
// each, its box and baseline in page space (y up), the font, size and
// colour it was drawn with, and where its codes lie in the page's content.
// CRotatedTextPageWord is a word of a pool of an arbitrary angle, measured
// in that pool's upright space.
//
// The rotation index `rot` is 0 to 3 for the axis directions and 4 or more
// for a pool of an arbitrary angle. Measured along its reading direction a
// word uses its effective rotation e (EffectiveRotation): the primary
// axis is x for e 0 and 2 and y for e 1 and 3, and reading runs towards
// growing x, growing y, falling x and falling y.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/textutil/growable_array.h"

class CPdfiumColor;
class CPdfiumFont;
class CPdfiumTextObject;

class CTextPageWord {
 public:
  // A word of `textObject` begun at the untransformed origin (x, y):
  // `orderNumber` is the order counter's value, `ctm` the object's walk
  // matrix, `fontSize` the size as seen on the page. Its extent across the
  // reading direction comes from the font's ascent and descent (the
  // object's box for a Type 3 font); the other extent is set by the first
  // AddChar.
  CTextPageWord(CPdfiumTextObject* textObject, uint64_t orderNumber, const CPdfiumMatrix& ctm, int32_t rot,
                int32_t charPos, float x, float y, double fontSize);
  virtual ~CTextPageWord();
  CTextPageWord(const CTextPageWord&) = delete;
  CTextPageWord& operator=(const CTextPageWord&) = delete;

  // Appends one Unicode value drawn at the page position (x, y) with the
  // advance (dx, dy).
  virtual void AddChar(double x, double y, double dx, double dy, uint32_t value);
  // True for CRotatedTextPageWord.
  virtual bool IsRotated() const { return false; }

  // The effective rotation: (3, 0, 1, 2)[rot] for a font that writes
  // vertically, rot for others, 0 for rot 4 and above.
  int EffectiveRotation() const;
  // Primary start and end: xMin, yMin, xMax, yMax (start) and xMax, yMax,
  // xMin, yMin (end) for e 0 to 3.
  double PrimaryStart() const;
  double PrimaryEnd() const;
  // How far `next` starts beyond this word's end along this word's reading
  // direction.
  double PrimaryDelta(const CTextPageWord& next) const;
  // True when `other` starts before this word in this word's reading
  // direction.
  bool StartsBefore(const CTextPageWord& other) const;

  int32_t Length() const { return static_cast<int32_t>(values.Size()); }
  // Moves `other`'s values, edges, text, positions and gaps to the end of
  // this word, unites the boxes and adds the byte lengths.
  void Merge(CTextPageWord& other);

  // The text as added: values below 32 stored as blanks.
  std::wstring text;
  // One primary-axis start coordinate per value added.
  std::vector<float> charStarts;
  uint64_t orderNumber = 0;
  // The spacing before each glyph that reached the word (0 below 1e-6).
  std::vector<float> gaps;
  // The word counter when the word was begun (1 for a page's first word).
  int32_t sequenceNumber = 0;
  // The drawing layer the word came from: 0 the page's own content, 1 on
  // each annotation appearance in turn. Blocks never mix layers.
  int32_t layer = 0;
  int32_t rot = 0;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  // The baseline: y for e 0 and 2, x for e 1 and 3.
  double base = 0;
  // The glyph record: values, and one more primary-axis edge than values
  // (edge i starts value i; the last edge ends the last value).
  textutil::GrowableArray<uint32_t> values{16};
  textutil::GrowableArray<double> edges{16};
  // Where the word's codes start in the page's content bytes, and how many
  // bytes it covers.
  int32_t charPos = 0;
  int32_t charLen = 0;
  CPdfiumFont* font = nullptr;
  // The font writes vertically.
  bool vertical = false;
  double fontSize = 0;
  bool spaceAfter = false;
  // The content draws a space glyph right after the word's last glyph.
  bool spaceFollows = false;
  CTextPageWord* next = nullptr;
  // Font size times the linear part of text matrix times walk matrix.
  float fontMatrix[4] = {0, 0, 0, 0};
  // The text object's fill colour (its stroke colour for stroked text);
  // null without a colour state.
  const CPdfiumColor* colour = nullptr;
  // Drawn bold by stroking; drawn slanted; a duplicate of it was removed.
  bool strokeBold = false;
  bool skew = false;
  bool duplicate = false;
  CPdfiumTextObject* textObject = nullptr;

 protected:
  // The constructor's geometry for effective rotation `e`.
  void SetUpGeometry(int e, double x, double y);
  // Stores one value with its edges along rotation `e`.
  void AppendValue(int e, double x, double y, double dx, double dy, uint32_t value);
};

class CRotatedTextPageWord : public CTextPageWord {
 public:
  // As CTextPageWord, measured in the upright space of its pool: page
  // space turned back by `spaceAngle` (degrees, the pool's angle), so that
  // the word's glyphs run along growing x on one baseline as for rotation
  // 0.
  CRotatedTextPageWord(CPdfiumTextObject* textObject, uint64_t orderNumber, const CPdfiumMatrix& ctm, int32_t rot,
                       int32_t charPos, float x, float y, double fontSize, double spaceAngle);
  ~CRotatedTextPageWord() override;

  bool IsRotated() const override { return true; }

  // A page-space point or vector in the upright space, and back.
  void ToUpright(double x, double y, double* u, double* v) const;
  void ToPage(double u, double v, double* x, double* y) const;

  // Degrees, unrounded.
  double spaceAngle = 0;

 private:
  double cos_ = 1;
  double sin_ = 0;
};

// The ascent and descent (in em) a text page word takes from its font: the
// font descriptor's values as written; without a descriptor the standard
// metrics of a standard 14 font, else those of the font's program. The
// word replaces values outside its bounds by its defaults.
void TextPageFontMetrics(CPdfiumFont* font, double* ascent, double* descent);

// True when the two colours are the same colour (same space, equal
// components); two missing colours are the same.
bool SameTextColour(const CPdfiumColor* a, const CPdfiumColor* b);
