/*
 * Completes a new annotation: fills in missing keys its subtype needs, then gives it a normal
 * appearance stream unless it has one. CompleteNewAnnot checks the Rect and runs WriteRequiredKeys
 * before Drawing, because Drawing reads the geometry that step may have just written. Drawing
 * returns PDF operators as text, in a space whose origin is the Rect's lower-left corner, and
 * reports through two flags whether the font F0 or the graphics state GS0 must be added to the
 * resources. An empty string from it means there is nothing to show. A free text with Contents
 * takes its own path through the free text generator.
 */
#include "pdf/annot/engine/new_annot_appearance.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_real_format.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_free_text_appearance.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

std::string Num(float value) { return std::string(PdfiumRealToString(value).AsView()); }

struct Point {
  float x;
  float y;
};

// The colour operator of a C (or IC) array: gray, RGB or CMYK, `stroke`
// choosing G/RG/K over g/rg/k; `fallback` (RGB) when absent or malformed.
std::string ColorOp(const CPdfiumArray* color, bool stroke, const float* fallback) {
  std::string op;
  const size_t count = color ? color->GetCount() : 0;
  // An array of any other length, such as the empty one, takes the fallback colour.
  if (count == 1 || count == 3 || count == 4) {
    for (size_t i = 0; i < count; ++i) op += Num(std::clamp(color->GetNumberAt(i), 0.0f, 1.0f)) + " ";
    op += count == 1 ? "g" : count == 3 ? "rg" : "k";
  } else {
    for (int i = 0; i < 3; ++i) op += Num(fallback[i]) + " ";
    op += "rg";
  }
  // Upper-casing the finished string turns g, rg and k into G, RG and K; the numbers before the
  // operator contain none of these letters.
  if (stroke) {
    for (char& c : op)
      if (c == 'g' || c == 'r' || c == 'k') c = static_cast<char>(c - 'a' + 'A');
  }
  return op + "\n";
}

void SetNumbers(CPdfiumDictionary* dict, const char* key, const std::vector<float>& numbers) {
  CPdfiumArray* array = dict->SetNewFor<CPdfiumArray>(key);
  for (float n : numbers) array->AppendNew<CPdfiumNumber>(n);
}

// The points of a flat number array in page space, moved into the
// appearance's space (the Rect's lower-left corner at the origin).
std::vector<Point> LocalPoints(const CPdfiumArray* numbers, const CPdfiumRect& rect) {
  std::vector<Point> points;
  if (!numbers) return points;
  // A trailing odd number is dropped, so five numbers give two points, and the count is capped at
  // 100000 to bound the content size. With a Rect whose corner is (100, 200), the pair 110 220
  // becomes (10, 20).
  for (size_t i = 0; i + 1 < numbers->GetCount() && points.size() < 100000; i += 2)
    points.push_back({numbers->GetNumberAt(i) - rect.left, numbers->GetNumberAt(i + 1) - rect.bottom});
  return points;
}

std::string PathOf(const std::vector<Point>& points, bool close) {
  std::string path;
  for (size_t i = 0; i < points.size(); ++i)
    path += Num(points[i].x) + " " + Num(points[i].y) + (i == 0 ? " m\n" : " l\n");
  // Two points or fewer stay open, since closing a single segment would only retrace it.
  if (close && points.size() > 2) path += "h\n";
  return path;
}

// An ellipse inscribed in [x0 x1] x [y0 y1], four Bezier quarters.
std::string Ellipse(float x0, float y0, float x1, float y1) {
  // k times the radius is the distance of the control points from the ends of each quarter, which
  // keeps the curve very close to a true ellipse. The path starts at the rightmost point and runs
  // counterclockwise. For a box from 0 to 10 the radius is 5 and the distance about 2.76.
  const float k = 0.5523f;
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
  auto p = [](float x, float y) { return Num(x) + " " + Num(y) + " "; };
  return p(cx + rx, cy) + "m\n" + p(cx + rx, cy + k * ry) + p(cx + k * rx, cy + ry) + p(cx, cy + ry) + "c\n" +
         p(cx - k * rx, cy + ry) + p(cx - rx, cy + k * ry) + p(cx - rx, cy) + "c\n" + p(cx - rx, cy - k * ry) +
         p(cx - k * rx, cy - ry) + p(cx, cy - ry) + "c\n" + p(cx + k * rx, cy - ry) + p(cx + rx, cy - k * ry) +
         p(cx + rx, cy) + "c\n";
}

std::string Box(float x, float y, float w, float h) {
  return Num(x) + " " + Num(y) + " " + Num(w) + " " + Num(h) + " re\n";
}

// A missing BS or W, a negative width and a non-finite one all give 1; larger widths stop at 100.
// Zero is kept, because the callers take it to mean no border.
float BorderWidth(const CPdfiumDictionary* annot) {
  const CPdfiumDictionary* bs = annot->GetDictFor("BS");
  float width = bs && bs->KeyExist("W") ? bs->GetNumberFor("W", 1.0f) : 1.0f;
  if (!std::isfinite(width) || width < 0) width = 1.0f;
  return std::min(width, 100.0f);
}

// The quadrilaterals of a text markup in appearance space, four points
// each (upper left, upper right, lower left, lower right); the whole box
// when QuadPoints is absent.
std::vector<std::vector<Point>> Quads(const CPdfiumDictionary* annot, const CPdfiumRect& rect, float w, float h) {
  std::vector<Point> points = LocalPoints(annot->GetArrayFor("QuadPoints"), rect);
  std::vector<std::vector<Point>> quads;
  // Eight numbers make one quadrilateral and leftover points are dropped. An array too short for
  // one quadrilateral therefore falls back to the whole box as well.
  for (size_t i = 0; i + 3 < points.size(); i += 4) quads.push_back({points[i], points[i + 1], points[i + 2], points[i + 3]});
  if (quads.empty()) quads.push_back({{0, h}, {w, h}, {0, 0}, {w, 0}});
  return quads;
}

// A standard Helvetica, WinAnsi encoded, as a direct font resource named F0.
void AddHelvetica(CPdfiumDictionary* resources) {
  // The name F0 must match the one the stamp's content selects with Tf.
  CPdfiumDictionary* font = resources->SetNewFor<CPdfiumDictionary>("Font")->SetNewFor<CPdfiumDictionary>("F0");
  font->SetNewFor<CPdfiumName>("Type", "Font");
  font->SetNewFor<CPdfiumName>("Subtype", "Type1");
  font->SetNewFor<CPdfiumName>("BaseFont", "Helvetica");
  font->SetNewFor<CPdfiumName>("Encoding", "WinAnsiEncoding");
}

// Writes the keys a subtype needs, from the Rect, when they are absent.
void WriteRequiredKeys(CPdfiumDocument* document, CPdfiumDictionary* annot, const CPdfiumByteString& subtype,
                       const CPdfiumRect& r) {
  // The inset is at most a quarter of either side, so the inner box never turns inside out: a Rect
  // of 100 x 4 gets an inset of 1, not 2.
  const float inset = std::min({2.0f, (r.right - r.left) / 4, (r.top - r.bottom) / 4});
  const float l = r.left + inset, b = r.bottom + inset, rt = r.right - inset, t = r.top - inset;
  const float mx = (r.left + r.right) / 2, my = (r.bottom + r.top) / 2;
  // The default shapes are a rising diagonal for Line, a diamond for Polygon, a single peak for
  // PolyLine and two peaks for Ink. A key whose value is not an array counts as absent and is
  // replaced.
  if (subtype == "Line" && !annot->GetArrayFor("L")) SetNumbers(annot, "L", {l, b, rt, t});
  if (subtype == "Polygon" && !annot->GetArrayFor("Vertices")) SetNumbers(annot, "Vertices", {mx, t, rt, my, mx, b, l, my});
  if (subtype == "PolyLine" && !annot->GetArrayFor("Vertices")) SetNumbers(annot, "Vertices", {l, b, mx, t, rt, b});
  if (subtype == "Ink" && !annot->GetArrayFor("InkList")) {
    CPdfiumArray* strokes = annot->SetNewFor<CPdfiumArray>("InkList");
    CPdfiumArray* stroke = strokes->AppendNew<CPdfiumArray>();
    for (float n : {l, b, (l + mx) / 2, t, mx, b, (mx + rt) / 2, t, rt, b}) stroke->AppendNew<CPdfiumNumber>(n);
  }
  if (subtype == "FreeText" && annot->GetStringFor("DA").IsEmpty())
    annot->SetNewFor<CPdfiumString>("DA", CPdfiumByteString("/Helv 12 Tf 0 g"));
  if (subtype == "FileAttachment" && !annot->GetObjectFor("FS")) {
    CPdfiumDictionary* spec = annot->SetNewFor<CPdfiumDictionary>("FS");
    spec->SetNewFor<CPdfiumName>("Type", "Filespec");
    spec->SetNewFor<CPdfiumString>("F", CPdfiumByteString("attachment.txt"));
    spec->SetNewFor<CPdfiumString>("UF", CPdfiumByteString("attachment.txt"));
    // PDF streams must be indirect objects, so the empty embedded file is created in the document
    // and EF refers to it. If that fails, the file specification remains without EF.
    CPdfiumStream* file = document->NewIndirect<CPdfiumStream>();
    if (file) {
      file->GetDict()->SetNewFor<CPdfiumName>("Type", "EmbeddedFile");
      file->SetData(nullptr, 0, false);
      spec->SetNewFor<CPdfiumDictionary>("EF")->SetFor("F", file, document);
    }
  }
}

// The content of the appearance of `subtype`, in a box of w x h.
std::string Drawing(const CPdfiumDictionary* annot, const CPdfiumByteString& subtype, const CPdfiumRect& rect,
                    float w, float h, bool* needsFont, bool* multiply) {
  static const float kRed[3] = {1, 0, 0};
  static const float kBlue[3] = {0, 0, 1};
  static const float kYellow[3] = {1, 1, 0};
  static const float kGray[3] = {0.75f, 0.75f, 0.75f};
  const CPdfiumArray* c = annot->GetArrayFor("C");
  const CPdfiumArray* ic = annot->GetArrayFor("IC");
  const float bw = BorderWidth(annot);
  const float half = bw / 2;
  // The q here is matched by the Q appended on the last return. The early exits return an empty
  // string instead of s, so no unbalanced q gets out.
  std::string s = "q\n";
  if (subtype == "Text") {
    // A note: a filled sheet with a border and three ruled lines.
    s += ColorOp(c, false, kYellow) + "0 G 1 w\n" + Box(0.5f, 0.5f, w - 1, h - 1) + "B\n";
    // The rules run from 20% to 80% of the width at a quarter, half and three quarters of the
    // height: 5, 10 and 15 for a height of 20.
    for (int i = 1; i <= 3; ++i) s += Num(w * 0.2f) + " " + Num(h * i / 4) + " m " + Num(w * 0.8f) + " " + Num(h * i / 4) + " l\n";
    s += "S\n";
  } else if (subtype == "Link") {
    // A link without border shows nothing.
    if (bw <= 0) return std::string();
    // A stroke is centred on its path, so the rectangle moves in by half the border to stay inside
    // the box. A border of 2 in a width of 50 starts at 1 and is 48 wide.
    s += ColorOp(c, true, kBlue) + Num(bw) + " w\n" + Box(half, half, w - bw, h - bw) + "S\n";
  } else if (subtype == "Line" || subtype == "Polygon" || subtype == "PolyLine") {
    const char* key = subtype == "Line" ? "L" : "Vertices";
    const std::vector<Point> points = LocalPoints(annot->GetArrayFor(key), rect);
    // Short arrays already present are not replaced by WriteRequiredKeys, so they can still arrive
    // here.
    if (points.size() < 2) return std::string();
    const bool closed = subtype == "Polygon";
    if (closed && ic) s += ColorOp(ic, false, kRed);
    // A zero border still draws at 0.5, so the line stays visible. A Line uses its first two
    // points and ignores further ones; of the three subtypes, Polygon alone is closed and can be
    // filled with IC.
    s += ColorOp(c, true, kRed) + Num(std::max(bw, 0.5f)) + " w 1 J 1 j\n" + PathOf(closed || subtype == "PolyLine" ? points : std::vector<Point>{points[0], points[1]}, closed) +
         (closed && ic ? "B\n" : "S\n");
    if (subtype == "Line" && annot->GetNameFor("IT") == "LineArrow") {
      // An open arrow head at the line's end.
      const Point a = points[0], e = points[1];
      const float len = std::hypot(e.x - a.x, e.y - a.y);
      // Coinciding end points have no direction, and the division by len below would fail.
      if (len > 0) {
        // The unit vector (ux, uy) points along the line. Each wing goes back by size and sideways
        // by half of it, and size never exceeds half the line. For a line from (0, 0) to (100, 0),
        // size is 8 and the wings start at (92, -4) and (92, 4).
        const float ux = (e.x - a.x) / len, uy = (e.y - a.y) / len, size = std::min(8.0f, len / 2);
        s += Num(e.x - size * (ux - uy * 0.5f)) + " " + Num(e.y - size * (uy + ux * 0.5f)) + " m\n" + Num(e.x) + " " +
             Num(e.y) + " l\n" + Num(e.x - size * (ux + uy * 0.5f)) + " " + Num(e.y - size * (uy - ux * 0.5f)) + " l\nS\n";
      }
    }
  } else if (subtype == "Ink") {
    s += ColorOp(c, true, kRed) + Num(std::max(bw, 0.5f)) + " w 1 J 1 j\n";
    const CPdfiumArray* strokes = annot->GetArrayFor("InkList");
    for (size_t i = 0; strokes && i < strokes->GetCount() && i < 10000; ++i) {
      std::vector<Point> points = LocalPoints(strokes->GetArrayAt(i), rect);
      // A lone point is doubled into a zero-length segment, which the round cap set by 1 J paints
      // as a dot; a bare move would paint nothing.
      if (points.size() == 1) points.push_back(points[0]);
      s += PathOf(points, false);
    }
    s += "S\n";
  } else if (subtype == "Square" || subtype == "Circle" || subtype == "Redact" || subtype == "Watermark") {
    // Without border (W 0) only an interior colour is drawn.
    if (bw <= 0 && !ic && subtype != "Watermark") return std::string();
    const float width = bw > 0 ? bw : 0.0f;
    const float in = width / 2;
    const std::string shape =
        subtype == "Circle" ? Ellipse(in, in, w - in, h - in) : Box(in, in, w - width, h - width);
    if (subtype == "Watermark") {
      s += ColorOp(ic, false, kGray) + ColorOp(c, true, kGray) + Num(width) + " w\n" + shape + "B\n";
    } else {
      if (ic) s += ColorOp(ic, false, kRed);
      // With a zero width the fill uses f instead of B, since PDF strokes a width of 0 as the
      // thinnest visible line.
      s += ColorOp(c, true, kRed) + Num(width) + " w\n" + shape + (ic ? (width > 0 ? "B\n" : "f\n") : "S\n");
    }
  } else if (subtype == "Highlight" || subtype == "Underline" || subtype == "Squiggly" || subtype == "StrikeOut") {
    const bool highlight = subtype == "Highlight";
    s += ColorOp(c, !highlight, highlight ? kYellow : kRed);
    if (highlight) {
      *multiply = true;
      // GS0 exists because CompleteNewAnnot adds it when multiply is set. Its Multiply blend keeps
      // the text under the highlight readable.
      s += "/GS0 gs\n";
    }
    for (const std::vector<Point>& q : Quads(annot, rect, w, h)) {
      const Point ul = q[0], ur = q[1], ll = q[2], lr = q[3];
      // Measuring along the left edge keeps the height right for rotated quadrilaterals. The line
      // width is a fourteenth of it, at least 1: a height of 28 gives 2.
      const float height = std::max(std::hypot(ul.x - ll.x, ul.y - ll.y), 1.0f);
      const float lw = std::max(height / 14, 1.0f);
      auto at = [&](Point from, Point to, float f) { return Point{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}; };
      if (highlight) {
        // The corners are stored row by row, so they are reordered here to follow the outline; in
        // stored order the path would cross itself.
        s += PathOf({ll, lr, ur, ul}, true) + "f\n";
      } else if (subtype == "Underline" || subtype == "StrikeOut") {
        // The fraction is measured from the lower edge to the upper one, so a height of 20 puts an
        // underline 2 above the bottom and a strikeout at 10.
        const float f = subtype == "Underline" ? 0.1f : 0.5f;
        s += Num(lw) + " w\n" + PathOf({at(ll, ul, f), at(lr, ur, f)}, false) + "S\n";
      } else {
        // A zigzag along the bottom edge.
        const float length = std::max(std::hypot(lr.x - ll.x, lr.y - ll.y), 1.0f);
        // Each step covers about two line widths: a length of 100 with a line width of 1 gives 50
        // steps. The clamp ensures at least one full tooth and bounds the content size.
        const int steps = std::clamp(static_cast<int>(length / (2 * lw)), 2, 2000);
        std::vector<Point> zig;
        for (int i = 0; i <= steps; ++i) {
          const Point base = at(ll, lr, static_cast<float>(i) / steps);
          const Point top = at(ll, ul, i % 2 ? 0.15f : 0.02f);
          // Both base and top already include the corner ll, so one copy is subtracted. Odd points
          // rise 15% of the height and even ones 2%, which for a height of 20 is 3 and 0.4.
          zig.push_back({base.x + top.x - ll.x, base.y + top.y - ll.y});
        }
        s += Num(lw * 0.6f) + " w\n" + PathOf(zig, false) + "S\n";
      }
    }
  } else if (subtype == "Caret") {
    // An upward arrowhead with a notch in its base, a third of the way up.
    s += ColorOp(c, false, kBlue) + "0 0 m\n" + Num(w / 2) + " " + Num(h) + " l\n" + Num(w) + " 0 l\n" +
         Num(w / 2) + " " + Num(h / 3) + " l\nh f\n";
  } else if (subtype == "Stamp") {
    // A framed "DRAFT", the standard stamp's name.
    *needsFont = true;
    // "DRAFT" is 3.33 ems wide in Helvetica.
    const float size = std::max(std::min(h * 0.6f, (w - 8) / 3.4f), 1.0f);
    // The colour is set twice because the frame is stroked and the letters are filled. In a box of
    // 120 x 40 the size is min(24, 32.9) = 24, the text is about 79.9 wide and starts at x 20.04,
    // y 11.6. The left margin never drops below 2.
    s += ColorOp(c, true, kRed) + ColorOp(c, false, kRed) + "2 w\n" + Box(1, 1, w - 2, h - 2) + "S\nBT\n/F0 " +
         Num(size) + " Tf\n" + Num(std::max((w - size * 3.33f) / 2, 2.0f)) + " " + Num((h - size * 0.7f) / 2) +
         " Td\n(DRAFT) Tj\nET\n";
  } else if (subtype == "FileAttachment") {
    // A sheet with a folded corner.
    s += ColorOp(c, false, kBlue) + "0 G 1 w\n0.5 0.5 m\n" + Num(w * 0.7f) + " 0.5 l\n" + Num(w - 0.5f) + " " +
         Num(h * 0.3f) + " l\n" + Num(w - 0.5f) + " " + Num(h - 0.5f) + " l\n0.5 " + Num(h - 0.5f) + " l\nh B\n";
  } else if (subtype == "FreeText") {
    // This is the frame without any text. CompleteNewAnnot uses it alone when Contents is empty
    // and otherwise puts it before the generated text.
    s += "0 G " + Num(std::max(bw, 0.5f)) + " w\n" + Box(half + 0.25f, half + 0.25f, w - bw - 0.5f, h - bw - 0.5f) + "S\n";
  } else {
    return std::string();
  }
  return s + "Q\n";
}

}  // namespace

// True means a normal appearance is in place. False covers an unusable Rect, a subtype or border
// with nothing to draw, and a failed creation; keys added by WriteRequiredKeys may remain even
// then.
bool CompleteNewAnnot(CPdfiumDocument* document, CPdfiumDictionary* annot) {
  if (!document || !annot || !annot->KeyExist("Rect")) return false;
  CPdfiumRect rect = annot->GetRectFor("Rect");
  // The corners are put in order in the local copy; the Rect stored in the annotation is not
  // rewritten.
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.bottom > rect.top) std::swap(rect.bottom, rect.top);
  const float w = rect.right - rect.left;
  const float h = rect.top - rect.bottom;
  // A NaN passes both comparisons with 0, so finiteness has to be tested separately.
  if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) return false;
  const CPdfiumByteString subtype = annot->GetNameFor("Subtype");
  // Runs before the check for an existing appearance, so an annotation that brings its own still
  // receives its missing keys.
  WriteRequiredKeys(document, annot, subtype, rect);
  CPdfiumDictionary* ap = annot->GetDictFor("AP");
  if (ap && ap->GetStreamFor("N")) return true;

  // A free text with text shows it, wrapped into its box, framed unless it
  // is a typewriter's.
  const CPdfiumWideString text = annot->GetUnicodeTextFor("Contents");
  const bool typewriter = annot->GetNameFor("IT") == "FreeTextTypewriter";
  if (subtype == "FreeText" && !text.IsEmpty()) {
    PdfiumFreeTextLook look;
    look.text = text;
    if (!CPdfiumFreeTextAppearance::Generate(document, annot, look)) return false;
    // AP is fetched again, because ap was read before the generator ran and may be null.
    CPdfiumStream* stream = annot->GetDictFor("AP")->GetStreamFor("N");
    std::vector<uint8_t> data;
    if (!typewriter && BorderWidth(annot) > 0 && stream && stream->GetDecodedData(1 << 24, &data)) {
      bool font = false, multiply = false;
      const std::string frame = Drawing(annot, subtype, rect, w, h, &font, &multiply);
      // The frame goes first so that the text is painted over it, and its own q and Q keep its
      // colour and line width from affecting the text. If decoding fails, the text stays unframed
      // and the result is still true.
      data.insert(data.begin(), frame.begin(), frame.end());
      stream->SetData(std::move(data), false);
    }
    return true;
  }
  bool needsFont = false;
  bool multiply = false;
  const std::string content = Drawing(annot, subtype, rect, w, h, &needsFont, &multiply);
  // Checked before anything is created, so a subtype without a drawing leaves no empty stream or
  // AP behind.
  if (content.empty()) return false;
  auto resources = std::make_unique<CPdfiumDictionary>();
  if (needsFont) AddHelvetica(resources.get());
  if (multiply) {
    CPdfiumDictionary* gs = resources->SetNewFor<CPdfiumDictionary>("ExtGState")->SetNewFor<CPdfiumDictionary>("GS0");
    gs->SetNewFor<CPdfiumName>("Type", "ExtGState");
    gs->SetNewFor<CPdfiumName>("BM", "Multiply");
  }
  // An existing AP without a normal stream is reused, which keeps its other entries.
  if (!ap) ap = annot->SetNewFor<CPdfiumDictionary>("AP");
  CPdfiumStream* stream = document->NewIndirect<CPdfiumStream>();
  if (!stream) return false;
  ap->SetFor("N", stream, document);
  CPdfiumDictionary* dict = stream->GetDict();
  dict->SetNewFor<CPdfiumName>("Type", "XObject");
  dict->SetNewFor<CPdfiumName>("Subtype", "Form");
  // The box has the size of the Rect and starts at the origin, matching the shift done by
  // LocalPoints. A viewer that fits it to the Rect therefore moves the drawing without scaling it.
  dict->SetRectFor("BBox", CPdfiumRect::FromLRBT(0, w, 0, h));
  dict->SetFor("Resources", std::move(resources));
  stream->SetData(reinterpret_cast<const uint8_t*>(content.data()), content.size(), false);
  return true;
}
