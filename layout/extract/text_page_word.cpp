/*
 * Builds a word's record and box from a text object and the glyph positions fed to it. The
 * constructor reads font, colour and writing direction, and SetUpGeometry then sets the baseline
 * and the extent across the reading direction. AddChar goes through AppendValue, which extends
 * values, edges and the box along the reading direction, and Merge appends a word that follows.
 * The geometry depends on EffectiveRotation, so `rot`, `font` and `vertical` must be set before it
 * is used. A rotated word repeats the setup in coordinates turned back by its angle.
 */
#include "layout/extract/text_page_word.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "pdf/model/text_object_ref.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

// Ascent and descent ratios outside these bounds are replaced.
constexpr double kDefaultAscent = 0.95;
constexpr double kDefaultDescent = -0.35;
// The letters a new word has room for before its lists grow.
constexpr size_t kLettersReserved = 8;

const CPdfiumColor* TextColour(const CPdfiumTextObject* object) {
  if (!object->colorState.HasRef()) return nullptr;
  const int mode = static_cast<int>(object->textState.GetRenderMode());
  // Modes 1 and 5 (stroke, and stroke with clipping) paint with the stroke colour alone; modes 2
  // and 6, which fill and stroke, count as filled.
  return mode % 4 == 1 ? object->colorState.GetStrokeColor() : object->colorState.GetFillColor();
}

// Ascender and descender of the standard 14 fonts' metrics (the font
// box's top and bottom for Symbol and ZapfDingbats), by standard font
// number.
constexpr int kStandardAscent[14] = {629, 629, 629, 629, 718, 718, 718, 718, 683, 683, 683, 683, 1010, 820};
constexpr int kStandardDescent[14] = {-157, -157, -157, -157, -207, -207, -207, -207, -217, -217, -217, -217, -293, -143};

// The font descriptor of a font (a CID font's descendant's); null when
// none.
const CPdfiumDictionary* FontDescriptor(const CPdfiumFont& font) {
  const CPdfiumDictionary* dict = font.GetFontDict();
  if (!dict) return nullptr;
  // A composite font's own dictionary has no descriptor; that sits in the descendant CID font's
  // dictionary.
  if (const CPdfiumCIDFont* cid = font.AsCIDFont()) {
    if (const CPdfiumDictionary* descendant = cid->GetCIDFontDict()) dict = descendant;
  }
  return dict->GetDictFor("FontDescriptor");
}

void SwapInverted(double* low, double* high) {
  if (*low > *high) std::swap(*low, *high);
}

}  // namespace

bool SameTextColour(const CPdfiumColor* a, const CPdfiumColor* b) {
  // With at least one pointer null, the comparison holds only when both are, and neither is
  // dereferenced.
  if (!a || !b) return a == b;
  return *a == *b;
}

CTextPageWord::CTextPageWord(CPdfiumTextObject* object, uint64_t order, const CPdfiumMatrix& ctm, int32_t rotation,
                             int32_t position, float x, float y, double size)
    : orderNumber(order), rot(rotation), charPos(position), fontSize(size), textObject(object) {
  // Room for a word of a few letters, which then grows its lists once.
  charStarts.reserve(kLettersReserved);
  gaps.reserve(kLettersReserved);
  font = object ? object->GetFont() : nullptr;
  vertical = font && font->IsVertWriting();
  colour = object ? TextColour(object) : nullptr;
  if (object) {
    CTextObjectRef ref(object);
    strokeBold = ref.CheckSizeRatio(0.02f);
    skew = ref.IsSkewedBeyond(10.0f);
  }
  const CPdfiumPoint origin = ctm.Transform({x, y});
  // `font` and `vertical` have to be set by now: EffectiveRotation reads one, SetUpGeometry the
  // other.
  SetUpGeometry(EffectiveRotation(), origin.x, origin.y);
  if (font && font->IsType3Font() && object) {
    const CPdfiumRect box = object->GetTransformedBBox(ctm);
    // Only the y extent is replaced by the object's box; `base` stays at the transformed origin.
    yMin = box.bottom;
    yMax = box.top;
  }
}

CTextPageWord::~CTextPageWord() = default;

void TextPageFontMetrics(CPdfiumFont* font, double* ascent, double* descent) {
  *ascent = 0;
  *descent = 0;
  if (!font) return;
  if (const CPdfiumDictionary* descriptor = FontDescriptor(*font)) {
    // Descriptor values as written, 0 (often written for unknown) included.
    *ascent = descriptor->GetNumberFor("Ascent") / 1000.0;
    *descent = descriptor->GetNumberFor("Descent") / 1000.0;
    return;
  }
  const int number = font->GetStandardFontNumber();
  // The range check guards the two 14-entry tables against a number outside them.
  if (font->IsStandardFont() && number >= 0 && number < 14) {
    *ascent = kStandardAscent[number] / 1000.0;
    *descent = kStandardDescent[number] / 1000.0;
    return;
  }
  *ascent = font->GetTypeAscent() / 1000.0;
  *descent = font->GetTypeDescent() / 1000.0;
}

void CTextPageWord::SetUpGeometry(int e, double x, double y) {
  double ascent = 0;
  double descent = 0;
  TextPageFontMetrics(font, &ascent, &descent);
  // A descriptor's Ascent of 0 is replaced by 0.95 here, and a Descent written as positive 200
  // (0.2) by -0.35, so odd font data still gives a usable box.
  if (ascent < 0.5 || ascent > 1.5) ascent = kDefaultAscent;
  if (descent < -0.5 || descent > -0.05) descent = kDefaultDescent;
  const double a = ascent * fontSize;
  const double d = descent * fontSize;
  double* low = &yMin;
  double* high = &yMax;
  double coordinate = y;
  // Ascent points up for e 0, towards falling x for e 1, down for e 2 and towards growing x for e
  // 3. With size 10 and the default ratios, a baseline at 100 gives 96.5 to 109.5 for e 0 and 3,
  // and 90.5 to 103.5 for e 1 and 2.
  switch (e) {
    case 0:
      yMin = y + d;
      yMax = y + a;
      base = y;
      break;
    case 1:
      xMin = x - a;
      xMax = x - d;
      base = x;
      low = &xMin;
      high = &xMax;
      coordinate = x;
      break;
    case 2:
      yMin = y - a;
      yMax = y - d;
      base = y;
      break;
    default:
      xMin = x + d;
      xMax = x + a;
      base = x;
      low = &xMin;
      high = &xMax;
      coordinate = x;
      break;
  }
  // A font size of 0 collapses the extent, so the box gets a thickness of one unit starting at the
  // baseline.
  if (*low == *high) {
    *low = coordinate;
    *high = coordinate + 1;
  }
}

int CTextPageWord::EffectiveRotation() const {
  // Indexed by `rot`: a vertical font on an unturned page (rot 0) reads towards falling y, which
  // is rotation 3.
  static constexpr int kVertical[4] = {3, 0, 1, 2};
  if (rot < 0 || rot >= 4) return 0;
  return vertical ? kVertical[rot] : rot;
}

double CTextPageWord::PrimaryStart() const {
  switch (EffectiveRotation()) {
    case 0: return xMin;
    case 1: return yMin;
    case 2: return xMax;
    default: return yMax;
  }
}

double CTextPageWord::PrimaryEnd() const {
  switch (EffectiveRotation()) {
    case 0: return xMax;
    case 1: return yMax;
    case 2: return xMin;
    default: return yMin;
  }
}

// Positive for a gap and negative for an overlap; both words are measured by this word's rotation.
// For e 2, an xMin of 50 and a next xMax of 47 give 3.
double CTextPageWord::PrimaryDelta(const CTextPageWord& next) const {
  switch (EffectiveRotation()) {
    case 0: return next.xMin - xMax;
    case 1: return next.yMin - yMax;
    case 2: return xMin - next.xMax;
    default: return yMin - next.yMax;
  }
}

// The test is strict, so words with equal starts give false both ways when their rotations agree.
bool CTextPageWord::StartsBefore(const CTextPageWord& other) const {
  switch (EffectiveRotation()) {
    case 0: return other.xMin < xMin;
    case 1: return other.yMin < yMin;
    case 2: return other.xMax > xMax;
    default: return other.yMax > yMax;
  }
}

// Keeps one more edge than values. The box's near side is set by the first value only, its far
// side by the latest one. `text`, `charStarts` and `gaps` are not filled here.
void CTextPageWord::AppendValue(int e, double x, double y, double dx, double dy, uint32_t value) {
  const bool first = values.IsEmpty();
  values.Append(value);
  const bool alongX = e == 0 || e == 2;
  const double start = alongX ? x : y;
  const double end = alongX ? x + dx : y + dy;
  if (first) {
    edges.Append(start);
  } else {
    // The previous value's end becomes this value's start, so a gap belongs to the earlier value:
    // values at 10 (advance 5) and 16 (advance 4) give edges 10, 16, 20.
    edges[edges.Size() - 1] = start;
  }
  edges.Append(end);
  switch (e) {
    case 0:
      if (first) xMin = x;
      xMax = x + dx;
      break;
    case 1:
      if (first) yMin = y;
      yMax = y + dy;
      break;
    case 2:
      if (first) xMax = x;
      xMin = x + dx;
      break;
    default:
      if (first) yMax = y;
      yMin = y + dy;
      break;
  }
  // A negative font size or an advance against the reading direction can invert the box; only the
  // box is put in order, the edges stay as drawn.
  SwapInverted(&yMin, &yMax);
  SwapInverted(&xMin, &xMax);
}

// Stores the point as given, so for a rotated word it must already be in upright space, like
// `base`.
void CTextPageWord::AddChar(double x, double y, double dx, double dy, uint32_t value) {
  AppendValue(EffectiveRotation(), x, y, dx, dy, value);
}

// `other` must follow this word in reading order, since its values are appended without sorting.
// It is neither unlinked nor deleted here.
void CTextPageWord::Merge(CTextPageWord& other) {
  xMin = std::min(xMin, other.xMin);
  yMin = std::min(yMin, other.yMin);
  xMax = std::max(xMax, other.xMax);
  yMax = std::max(yMax, other.yMax);
  if (!other.values.IsEmpty()) {
    values.Reserve(textutil::CheckedAdd(values.Size(), other.values.Size()));
    edges.Reserve(textutil::CheckedAdd(edges.Size(), other.edges.Size()));
    // Other's first edge replaces this word's last one, which keeps one edge more than values: 10,
    // 15, 20 merged with 22, 27 gives 10, 15, 22, 27.
    if (!edges.IsEmpty()) edges[edges.Size() - 1] = other.edges[0];
    else edges.Append(other.edges[0]);
    for (size_t i = 0; i < other.values.Size(); ++i) {
      values.Append(other.values[i]);
      edges.Append(other.edges[i + 1]);
    }
  }
  charLen += other.charLen;
  // The merged word now ends where `other` ends, so other's flag applies.
  spaceFollows = other.spaceFollows;
  text += other.text;
  charStarts.insert(charStarts.end(), other.charStarts.begin(), other.charStarts.end());
  gaps.insert(gaps.end(), other.gaps.begin(), other.gaps.end());
}

CRotatedTextPageWord::CRotatedTextPageWord(CPdfiumTextObject* object, uint64_t order, const CPdfiumMatrix& ctm,
                                           int32_t rotation, int32_t position, float x, float y, double size,
                                           double space)
    : CTextPageWord(object, order, ctm, rotation, position, x, y, size), spaceAngle(space) {
  const double radians = space * M_PI / 180.0;
  cos_ = std::cos(radians);
  sin_ = std::sin(radians);
  // rot is 4 or more, so the base geometry was that of rotation 0 at the
  // page-space origin: it is set up again at the upright one.
  const CPdfiumPoint origin = ctm.Transform({x, y});
  double u = 0, v = 0;
  ToUpright(origin.x, origin.y, &u, &v);
  // Overwrites `base`, yMin and yMax with upright values; the x extent comes with the first
  // AddChar.
  SetUpGeometry(0, u, v);
}

CRotatedTextPageWord::~CRotatedTextPageWord() = default;

// Turns the point back by the pool's angle: at 90 degrees, page (0, 5) becomes upright (5, 0).
// There is no translation, so vectors convert the same way.
void CRotatedTextPageWord::ToUpright(double x, double y, double* u, double* v) const {
  *u = x * cos_ + y * sin_;
  *v = -x * sin_ + y * cos_;
}

// The inverse turn: at 90 degrees, upright (5, 0) returns to page (0, 5).
void CRotatedTextPageWord::ToPage(double u, double v, double* x, double* y) const {
  *x = u * cos_ - v * sin_;
  *y = u * sin_ + v * cos_;
}
