// The state writers of CRewriteContext: general state, colours, line
// state and text state in the rewriter's form (one operator a line, short
// numbers, short operators for device colours).

#include <cmath>
#include <cstdio>

#include "pdf/model/content/content_limits.h"
#include "pdf/model/content/content_resources.h"
#include "pdf/model/content/content_syntax.h"
#include "pdf/model/content/rewrite_context.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_pattern.h"
#include "platform/pdf/page/pdfium_pattern_color_space.h"

namespace {

constexpr float kTolerance = 1.1920929e-7f;

const CPdfiumColor& DefaultColor() {
  // Built on the first call and kept for the rest of the program, so the references WriteColors
  // holds to it stay valid.
  static const CPdfiumColor color(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceGray));
  return color;
}

const char* IntentName(PdfiumRenderingIntent intent) {
  switch (intent) {
    case PdfiumRenderingIntent::kAbsoluteColorimetric: return "/AbsoluteColorimetric";
    case PdfiumRenderingIntent::kSaturation: return "/Saturation";
    case PdfiumRenderingIntent::kPerceptual: return "/Perceptual";
    // Relative colorimetric also serves for any value without a case of its own.
    default: return "/RelativeColorimetric";
  }
}

}  // namespace

bool CRewriteContext::WriteGeneralState(std::string* out, const CPdfiumPageObject& object, bool inTextBlock,
                                        bool* restarted) {
  CPdfiumGeneralState& inForce = InForce().generalState;
  const CPdfiumGeneralState& state = object.generalState;
  if (state == inForce) return true;
  if (state.GetRenderingIntent() != inForce.GetRenderingIntent()) {
    *out += IntentName(state.GetRenderingIntent());
    *out += " ri\n";
  }
  if (state.GetFlatness() != inForce.GetFlatness()) {
    WriteShortNumber(out, state.GetFlatness());
    *out += " i\n";
  }
  const CPdfiumByteString name = RealizeExtGState(inForce, state);
  if (!name.IsEmpty()) {
    // A soft mask set by "gs" is fixed in the space in force at that operator, so the state's
    // matrix has to be established just before it.
    const CPdfiumMatrix matrix = Place(state.GetMatrix());
    const bool moved = MatricesDiffer(matrix, CPdfiumMatrix());
    // "cm" cannot stand inside a text block.
    if (moved && inTextBlock) {
      *out += "ET\n";
      // "BT" resets the text matrix and line matrix, so the caller has to know that positions set
      // earlier in the block are gone.
      if (restarted) *restarted = true;
    }
    if (moved) {
      *out += ' ';
      WriteMatrix(out, matrix);
      *out += " cm\n";
    }
    *out += '/';
    WriteEscapedName(out, name.AsView());
    *out += " gs\n";
    if (moved) {
      *out += ' ';
      // The inverse cancels the first "cm", so that what follows sees the transformation it had
      // before: a shift by (50, 20) is followed by one by (-50, -20).
      WriteMatrix(out, matrix.GetInverse());
      *out += " cm\n";
    }
    if (moved && inTextBlock) *out += "BT\n";
  }
  // This replaces the matrix in force as well, although the "cm" pair has left the written
  // transformation unchanged. A caller that relies on GetTransformation has to read it before this
  // call and put it back with SetTransformation.
  inForce = state;
  return true;
}

CPdfiumByteString CRewriteContext::RealizeExtGState(const CPdfiumGeneralState& inForce,
                                                    const CPdfiumGeneralState& state) {
  if (!GetDocument()) return {};
  const ExtGStateParams wanted = ExtGStateParams::Of(state);
  // Without a state in force, the defaults decide whether a "gs" is needed at all.
  const unsigned changes = inForce.HasRef() ? wanted.Differences(ExtGStateParams::Of(inForce), true)
                                            : wanted.Differences(ExtGStateParams(), true);
  if (changes == 0) return {};
  CPdfiumDictionary* resources = PrepareResources();
  if (!resources) return {};
  CPdfiumDictionary* extGStates = resources->GetDictFor("ExtGState");
  if (!extGStates) extGStates = resources->SetNewFor<CPdfiumDictionary>("ExtGState");
  // With a state in force the entry needs only the parameters that differ. Without one it covers
  // the full set, even if a single value, such as the fill alpha, departs from the defaults.
  const unsigned keys = inForce.HasRef() ? changes : kAllExtGStateParams;
  // Entries added earlier in this rewrite are found here too, so objects with the same change
  // share one name. Above the limit each change gets an entry of its own, which spares the search.
  if (holder_->GetCount() < content_limits::kMaxObjectsForExtGStateSearch + 1) {
    for (size_t i = 0; i < extGStates->GetCount(); ++i) {
      CPdfiumObject* value = extGStates->GetValueAt(i);
      const CPdfiumDictionary* dict = value ? value->GetDict() : nullptr;
      if (dict && ExtGStateEntryFits(*dict, wanted, keys, true)) return extGStates->GetKeyAt(i);
    }
  }
  const CPdfiumByteString name = MakeFreeResourceKey(extGStates, "GS", &gsCounter_);
  std::unique_ptr<CPdfiumDictionary> fresh = MakeExtGStateDict(wanted, keys, true);
  // The raw pointer outlives the move because the document takes over ownership; it is needed for
  // the reference and for the nested objects below.
  CPdfiumDictionary* stored = fresh.get();
  if (!GetDocument()->AddIndirectObject(std::move(fresh))) return {};
  extGStates->SetFor(name.AsView(), stored, GetDocument());
  MakeNestedObjectsIndirect(GetDocument(), stored, false);
  return name;
}

bool CRewriteContext::WriteColors(std::string* out, const CPdfiumPageObject& object) {
  CPdfiumColorState& inForce = InForce().colorState;
  const CPdfiumColorState& state = object.colorState;
  if (state == inForce) return true;
  // A missing colour state reads as the DeviceGray default, so going from no state to an explicit
  // state with that same colour writes nothing.
  const CPdfiumColor& stroke = state.HasRef() ? *state.GetStrokeColor() : DefaultColor();
  const CPdfiumColor& fill = state.HasRef() ? *state.GetFillColor() : DefaultColor();
  const CPdfiumColor& strokeInForce = inForce.HasRef() ? *inForce.GetStrokeColor() : DefaultColor();
  const CPdfiumColor& fillInForce = inForce.HasRef() ? *inForce.GetFillColor() : DefaultColor();
  // Stroke and fill are independent, so only the one that differs is written. If the fill fails
  // after the stroke was written, *out already holds the stroke operator while the state in force
  // keeps both old colours; the text is then no match for the state.
  if (!(stroke == strokeInForce) && !WriteColor(out, stroke, true)) return false;
  if (!(fill == fillInForce) && !WriteColor(out, fill, false)) return false;
  inForce = state;
  return true;
}

bool CRewriteContext::WriteColor(std::string* out, const CPdfiumColor& color, bool stroke) {
  const CPdfiumColorSpace* space = color.GetColorSpace();
  if (!space || !color.HasBuffer()) return false;
  const char* deviceOp = nullptr;
  switch (space->GetFamily()) {
    case PdfiumColorSpaceFamily::kDeviceGray: deviceOp = stroke ? "G" : "g"; break;
    case PdfiumColorSpaceFamily::kDeviceRGB: deviceOp = stroke ? "RG" : "rg"; break;
    case PdfiumColorSpaceFamily::kDeviceCMYK: deviceOp = stroke ? "K" : "k"; break;
    default: break;
  }
  // The short operators set space and components at once, as in "1 0 0 rg". A space defined by an
  // array is excluded, since they would select the plain device space instead of the one the array
  // defines.
  if (deviceOp && !space->GetArray()) {
    for (float value : color.GetBuffer()) {
      WritePlatformNumber(out, value);
      *out += ' ';
    }
    *out += deviceOp;
    *out += '\n';
    return true;
  }
  CPdfiumByteString spaceName;
  if (const CPdfiumArray* array = space->GetArray()) {
    spaceName = RealizeResource(const_cast<CPdfiumArray*>(array), "ColorSpace");
  } else if (space->GetFamily() == PdfiumColorSpaceFamily::kPattern) {
    spaceName = "Pattern";
  } else if (deviceOp) {
    spaceName = space->GetFamily() == PdfiumColorSpaceFamily::kDeviceGray  ? "DeviceGray"
                : space->GetFamily() == PdfiumColorSpaceFamily::kDeviceRGB ? "DeviceRGB"
                                                                           : "DeviceCMYK";
  }
  // A space with neither an array nor a name of its own ends here, before anything has been added
  // to *out.
  if (spaceName.IsEmpty()) return false;
  *out += '/';
  WriteEscapedName(out, spaceName.AsView());
  *out += stroke ? " CS " : " cs ";
  if (color.IsPattern()) {
    CPdfiumPattern* pattern = color.GetPattern();
    if (!pattern) return true;
    const CPdfiumPatternColorSpace* patternSpace = space->AsPattern();
    // A pattern space with a base space is for uncoloured patterns, which take their colour from
    // the operands: the components come first and the name last, as in "0.2 0.4 0 /RQP0 scn".
    if (patternSpace && patternSpace->GetBaseCS()) {
      for (float value : color.GetBuffer()) {
        WritePlatformNumber(out, value);
        *out += ' ';
      }
    }
    const CPdfiumByteString name =
        pattern->GetPatternObject() ? RealizeResource(pattern->GetPatternObject(), "Pattern") : CPdfiumByteString();
    if (name.IsEmpty()) return false;
    *out += '/';
    WriteEscapedName(out, name.AsView());
    *out += ' ';
  } else {
    for (float value : color.GetBuffer()) {
      WritePlatformNumber(out, value);
      *out += ' ';
    }
  }
  *out += stroke ? "SCN\n" : "scn\n";
  return true;
}

bool CRewriteContext::WriteLineState(std::string* out, const CPdfiumPageObject& object) {
  CPdfiumGraphState& inForce = InForce().graphState;
  const CPdfiumGraphState& state = object.graphState;
  if (state == inForce) return true;
  if (state.GetMiterLimit() != inForce.GetMiterLimit()) {
    WriteShortNumber(out, state.GetMiterLimit());
    *out += " M\n";
  }
  if (state.GetLineJoin() != inForce.GetLineJoin()) {
    WriteInteger(out, static_cast<int>(state.GetLineJoin()));
    *out += " j\n";
  }
  if (state.GetLineCap() != inForce.GetLineCap()) {
    WriteInteger(out, static_cast<int>(state.GetLineCap()));
    *out += " J\n";
  }
  // The width applies in the path's own space, which the records keep.
  if (std::abs(state.GetLineWidth() - inForce.GetLineWidth()) >= kTolerance) {
    WriteShortNumber(out, state.GetLineWidth());
    *out += " w\n";
  }
  // "d" sets array and phase together, so a change in either writes both. An empty array gives "[]
  // 0 d" at phase zero, which brings back the solid line.
  if (state.GetDashArray() != inForce.GetDashArray() || state.GetDashPhase() != inForce.GetDashPhase()) {
    *out += '[';
    for (float length : state.GetDashArray()) {
      WritePlatformNumber(out, length);
      *out += ' ';
    }
    *out += "] ";
    WriteShortNumber(out, state.GetDashPhase());
    *out += " d\n";
  }
  inForce = state;
  return true;
}

bool CRewriteContext::WriteTextState(std::string* out, const CPdfiumPageObject& object, bool clipMode) {
  CPdfiumTextState& inForce = InForce().textState;
  const CPdfiumTextState& state = object.textState;
  if (state == inForce) return true;
  CPdfiumFont* font = state.GetFont();
  // "Tf" takes font and size together, so a change in either writes both. An object without a font
  // writes no "Tf", but its spacing is still compared below.
  if (font && (!inForce.HasRef() || inForce.GetFont() != font || inForce.GetFontSize() != state.GetFontSize())) {
    const CPdfiumByteString name = RealizeResource(font->GetFontDict(), "Font");
    // The font can fail to get a name; leaving here keeps the text state in force as it was.
    if (name.IsEmpty()) return false;
    *out += '/';
    WriteEscapedName(out, name.AsView());
    *out += ' ';
    WriteShortNumber(out, state.GetFontSize());
    *out += " Tf\n";
  }
  if (state.GetCharSpace() != inForce.GetCharSpace()) {
    WriteShortNumber(out, state.GetCharSpace());
    *out += " Tc\n";
  }
  if (state.GetWordSpace() != inForce.GetWordSpace()) {
    WriteShortNumber(out, state.GetWordSpace());
    *out += " Tw\n";
  }
  if (!clipMode && state.GetRenderMode() != inForce.GetRenderMode()) {
    // The low two bits choose between fill, stroke, both and neither; the bit that adds text to
    // the clip is dropped. Mode 5, stroke and clip, is written as 1.
    WriteInteger(out, static_cast<int>(state.GetRenderMode()) & 3);
    *out += " Tr\n";
  }
  inForce = state;
  return true;
}

void CRewriteContext::WritePath(std::string* out, const CPdfiumPathData& path, float dx, float dy) const {
  const auto& points = path.GetPoints();
  auto point = [&](const CPdfiumPathPoint& p) {
    WriteShortNumber(out, p.x - dx);
    *out += ' ';
    WriteShortNumber(out, p.y - dy);
  };
  // Points 0 and 2 are opposite corners: (10, 20) and (110, 70) give "10 20 100 50 re". The offset
  // applies to the corner alone, since it cancels out in the width and height. "re" closes its own
  // subpath, so no "h" follows.
  if (path.IsRect() && points.size() >= 3) {
    point(points[0]);
    *out += ' ';
    WriteShortNumber(out, points[2].x - points[0].x);
    *out += ' ';
    WriteShortNumber(out, points[2].y - points[0].y);
    *out += " re\n";
    return;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const CPdfiumPathPoint& p = points[i];
    if (p.IsType(PdfiumPathPointType::kMoveTo)) {
      point(p);
      *out += " m\n";
    } else if (p.IsType(PdfiumPathPointType::kBezierTo) && i + 2 < points.size()) {
      // A curve takes three points in a row: two control points and the end point. The bound in
      // the condition keeps the two reads ahead inside the list.
      point(p);
      *out += ' ';
      point(points[i + 1]);
      *out += ' ';
      point(points[i + 2]);
      *out += " c\n";
      // Moves to the end point, which carries the closing flag for the whole curve; the loop's own
      // step then goes on to the next segment.
      i += 2;
      if (points[i].IsClosing()) *out += "h\n";
    } else {
      point(p);
      *out += " l\n";
      // The flag sits on the last point of a subpath, so "h" has to come after that point's own
      // operator.
      if (p.IsClosing()) *out += "h\n";
    }
  }
}
