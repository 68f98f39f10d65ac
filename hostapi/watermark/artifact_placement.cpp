/*
 * Works out where an artefact form lands on a page and marks the object that draws it.
 * ComputePlacementMatrixForSettings ties the geometry together: it measures the form's content,
 * stores the result as the form's BBox, turns a settings record and a position into an
 * ArtifactLocation and hands these to ComputeArtifactMatrix. Matrices are multiplied in the order
 * they apply, so in `A * B` a point goes through A first. Positions 1-9 form a grid of three rows
 * by three columns, which the mark's Subtype and the margins both follow.
 */
#include "hostapi/watermark/artifact_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "api/public/pdf_form_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_page_object_main.h"
#include "api/public/pdf_page_object_ref.h"
#include "api/public/pdf_ref.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/pageobjects/page_objects.h"
#include "pdf/watermark/settings/element_settings.h"
#include "pdf/watermark/settings/header_footer_settings.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_content_marks.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// A turn by `degrees` counter-clockwise; quarter turns are exact.
CPdfiumMatrix Rotation(int32_t degrees) {
  // The remainder keeps the sign of `degrees`, so 360 is added before the second one: -90 gives
  // 270 and 450 gives 90.
  const int32_t turn = ((degrees % 360) + 360) % 360;
  switch (turn) {
    case 0: return CPdfiumMatrix();
    case 90: return CPdfiumMatrix(0, 1, -1, 0, 0, 0);
    case 180: return CPdfiumMatrix(-1, 0, 0, -1, 0, 0);
    case 270: return CPdfiumMatrix(0, -1, 1, 0, 0, 0);
    default: break;
  }
  const double radians = turn * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(radians));
  const float s = static_cast<float>(std::sin(radians));
  return CPdfiumMatrix(c, s, -s, c, 0, 0);
}

CPdfiumMatrix Translation(float x, float y) { return CPdfiumMatrix(1, 0, 0, 1, x, y); }

// The turn by `degrees` about `centre`.
CPdfiumMatrix RotationAbout(int32_t degrees, const CPdfiumPoint& centre) {
  // Moves `centre` to the origin, turns there and moves back, so `centre` itself stays where it
  // was.
  return Translation(-centre.x, -centre.y) * Rotation(degrees) * Translation(centre.x, centre.y);
}

CPdfiumRect Unite(const CPdfiumRect& a, const CPdfiumRect& b) {
  return CPdfiumRect::FromLRBT(std::min(a.left, b.left), std::max(a.right, b.right), std::min(a.bottom, b.bottom),
                               std::max(a.top, b.top));
}

// Only an extent of exactly zero counts as empty, which is what the fit below must not divide by.
bool IsEmptyBox(const PdfRect& box) { return box.right - box.left == 0.0f || box.top - box.bottom == 0.0f; }

// The box of one page object as the placement measures it.
CPdfiumRect ObjectBox(IPdfPageObjectMain* object, CPdfiumPageObject* engine) {
  if (engine->IsPath()) {
    const CPdfiumPathObject* path = engine->AsPath();
    // A path without points still yields a box, the default rectangle carried through its matrix,
    // and so still takes part in the union.
    if (!path->path.HasRef() || path->path->IsEmpty()) return path->matrix.TransformRect(CPdfiumRect());
    // Measured in the path's own space with line width and miter joins included, and only then
    // transformed, so the line's share scales with the path.
    const CPdfiumRect box = path->path->GetBoundingBoxForStrokePath(engine->graphState.GetLineWidth(),
                                                                    engine->graphState.GetMiterLimit());
    return path->matrix.TransformRect(box);
  }
  if (engine->IsText()) {
    object->RecalcBBox();
    return engine->GetBBox();
  }
  if (engine->IsImage()) {
    // An image fills the unit square of its own space, so its matrix alone gives the box: (200, 0,
    // 0, 100, 50, 60) covers 50 to 250 across and 60 to 160 up.
    return engine->AsImage()->matrix.TransformRect(CPdfiumRect::FromLRBT(0, 1, 0, 1));
  }
  if (engine->IsForm()) {
    const CPdfiumFormObject* form = engine->AsForm();
    const CPdfiumStream* stream = form->GetForm() ? form->GetForm()->GetStream() : nullptr;
    const CPdfiumDictionary* dict = stream ? stream->GetDict() : nullptr;
    // Without a stream dictionary there is no BBox entry to transform, so the engine's own box
    // serves.
    if (!dict) return engine->GetBBox();
    // formMatrix already holds the form's Matrix followed by the object's.
    return form->formMatrix.TransformRect(dict->GetRectFor("BBox"));
  }
  return engine->GetBBox();
}

}  // namespace

// All header/footer positions share the one name "Header"; their row shows only in the Subtype
// from ArtifactMarkSubtype.
const char* ArtifactNameOfContentType(uint32_t contentType) {
  switch (contentType) {
    case kArtifactContentWatermark: return "Watermark";
    case kArtifactContentBackground: return "Background";
    case kArtifactContentHeaderFooter: return "Header";
    case kArtifactContentBates: return "BatesN";
    default: return nullptr;
  }
}

const char* ArtifactMarkSubtype(uint32_t contentType, uint32_t position) {
  switch (contentType) {
    case kArtifactContentWatermark: return "Watermark";
    case kArtifactContentBackground: return "Background";
    case kArtifactContentBates: return "BatesN";
    // Only this type looks at `position`. The ranges match the rows of ArtifactLocationOf: 2 is
    // top, 5 middle, 8 bottom.
    case kArtifactContentHeaderFooter:
      if (position >= 1 && position <= 3) return "Header";
      if (position >= 4 && position <= 6) return "Waister";
      if (position >= 7 && position <= 9) return "Footer";
      return nullptr;
    default: return nullptr;
  }
}

bool AddArtifactMark(IPdfPageObjectMain* object, uint32_t contentType, uint32_t position) {
  CPdfiumContentMarks* marks = GetEngineContentMarks(object);
  const char* subtype = ArtifactMarkSubtype(contentType, position);
  // Settled before anything is added, so a refusal leaves the marks as they were. A mark already
  // present is not looked for, so call this once per object.
  if (!marks || !subtype) return false;
  CPdfiumDictionary properties;
  properties.SetNewFor<CPdfiumName>("Type", "Pagination");
  properties.SetNewFor<CPdfiumName>("Subtype", subtype);
  CPdfiumContentMarkItem item{CPdfiumByteString("Artifact")};
  item.SetDirectDictionary(properties);
  marks->AddItem(std::move(item));
  return true;
}

PdfRect ComputeContentBounds(IPdfPageObjectList* list) {
  if (!list) return PdfRect{};
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  bool found = false;
  CPdfiumRect bounds;
  // The start position stands before the first object, so MoveNext has to come before the first
  // read.
  while (position && position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    CPdfiumPageObject* engine = object ? GetEnginePageObject(object.Get()) : nullptr;
    if (!engine) continue;
    const CPdfiumRect box = ObjectBox(object.Get(), engine);
    // The first box is taken as it is; uniting it with the default `bounds` would pull an
    // unrelated rectangle into the result.
    bounds = found ? Unite(bounds, box) : box;
    found = true;
  }
  return found ? CastToPublicRect(bounds) : PdfRect{};
}

PdfMatrix ComputeArtifactMatrix(const PdfRect& b, int32_t rotation, const PdfRect& pageBox, int32_t pageRotation,
                                const ArtifactLocation& location, float scale, bool fitAllowed, bool uniformFit) {
  const CPdfiumRect content = CastToEngineRect(b);
  // Page rotation runs clockwise and Rotation counter-clockwise, hence the minus. At 90, a page
  // box of 612 by 792 at the origin is shown as 0 to 792 across and -612 to 0 up.
  const CPdfiumMatrix r = Rotation(-pageRotation);
  const CPdfiumRect shown = r.TransformRect(CastToEngineRect(pageBox));
  const CPdfiumRect turned = r.TransformRect(content);
  const CPdfiumPoint c{(turned.left + turned.right) / 2, (turned.bottom + turned.top) / 2};

  // The second turn cancels the first, which leaves a mere shift: the content stands upright as
  // displayed, centred on `c`. The fit can therefore compare the untouched `content` with `shown`.
  CPdfiumMatrix m = r * RotationAbout(pageRotation, c);
  float sx = std::fabs(scale);
  float sy = sx;
  // Bounds without width or height cannot be fitted: they keep |scale|.
  if (scale < 0 && fitAllowed && !IsEmptyBox(b)) {
    // Content of 100 by 50 on a shown page of 600 by 800 gives ratios 6 and 16. A scale of -0.5
    // then makes the factors 3 and 8, or 3 and 3 when uniform. The artefact's own rotation plays
    // no part in the fit.
    float rx = shown.Width() / content.Width();
    float ry = shown.Height() / content.Height();
    if (uniformFit) rx = ry = std::min(rx, ry);
    sx *= rx;
    sy *= ry;
  }
  // Scaling comes before the turn so that the two factors act along the content's own axes; both
  // keep `c` fixed.
  m = m * Translation(-c.x, -c.y) * CPdfiumMatrix(sx, 0, 0, sy, 0, 0) * Translation(c.x, c.y);
  if (rotation != 0) m = m * RotationAbout(rotation, c);
  // The upright box around the turned content: edge alignment goes by this box, not by the
  // content's own edges.
  const CPdfiumRect placed = m.TransformRect(content);

  float dx = 0;
  switch (location.horizAlign) {
    case 0: dx = shown.left - placed.left + location.horizValue; break;
    // `c` has stayed in place through scaling and turning, so it still is the centre of the placed
    // content.
    case 1: dx = (shown.left + shown.right) / 2 - c.x + location.horizValue; break;
    case 2: dx = shown.right - placed.right + location.horizValue; break;
    // An unknown code leaves the shift at 0 and drops the offset with it.
    default: break;
  }
  float dy = 0;
  switch (location.vertAlign) {
    case 0: dy = shown.top - placed.top + location.vertValue; break;
    case 1: dy = (shown.bottom + shown.top) / 2 - c.y + location.vertValue; break;
    case 2: dy = shown.bottom - placed.bottom + location.vertValue; break;
    default: break;
  }
  // The shift is measured as displayed, so it must come before the last turn, which undoes `r` and
  // returns to the page's own space.
  m = m * Translation(dx, dy) * Rotation(pageRotation);
  return CastToPublicMatrix(m);
}

PdfRect ArtifactPageBox(IPdfPage* page) {
  PdfRect box = page->GetCropBox();
  const PdfRect media = page->GetMediaBox();
  if (IsEmptyBox(box)) box = media;
  // The order is left, right, bottom, top.
  if (IsEmptyBox(box)) box = PdfRect{0, 612, 0, 795};
  // A media box without width cuts nothing. Otherwise a crop box reaching to 700 in a media box
  // ending at 612 stops at 612.
  if (media.right - media.left != 0.0f) {
    box.left = std::max(box.left, media.left);
    box.bottom = std::max(box.bottom, media.bottom);
    box.right = std::min(box.right, media.right);
    box.top = std::min(box.top, media.top);
  }
  return box;
}

bool ArtifactLocationOf(const CElementSettings& settings, uint32_t position, ArtifactLocation* location) {
  if (position > 9) return false;
  if (position == 0) {
    location->unit = static_cast<uint32_t>(settings.unit);
    location->horizValue = settings.horizValue;
    location->vertValue = settings.vertValue;
    location->horizAlign = static_cast<uint32_t>(settings.horizAlign);
    location->vertAlign = static_cast<uint32_t>(settings.vertAlign);
    return true;
  }
  *location = ArtifactLocation{};
  // The cast below relies on this check. Records of other kinds keep the default location, centred
  // both ways without offset.
  if (settings.kind != 1) return true;
  const auto& margins = static_cast<const CHeaderFooterSettings&>(settings);
  const uint32_t column = (position - 1) % 3;
  const uint32_t row = (position - 1) / 3;
  location->horizAlign = column;
  // Positive offsets move right and up, so the right and top margins are negated to point inwards.
  // Position 3 is column 2, row 0: right and top aligned, shifted by -marginRight and -marginTop.
  location->horizValue = column == 0 ? margins.marginLeft : column == 2 ? -margins.marginRight : 0.0f;
  location->vertAlign = row;
  location->vertValue = row == 0 ? -margins.marginTop : row == 2 ? margins.marginBottom : 0.0f;
  return true;
}

PdfMatrix ComputePlacementMatrixForSettings(const CElementSettings& settings, bool tiled, IPdfFormXObject* form,
                                            uint32_t position, IPdfPage* page, bool fitAllowed, bool uniformFit) {
  if (!form || !page) return PdfMatrix{};
  PdfRef<IPdfPageObjectList> objects(form->GetPageObjects());
  if (!objects) return PdfMatrix{};
  const PdfRect bounds = ComputeContentBounds(objects.Get());
  // Happens before the position is checked, so the form has its new BBox even when the position is
  // refused.
  form->SetBBox(bounds);
  ArtifactLocation location;
  if (!ArtifactLocationOf(settings, position, &location)) return PdfMatrix{};
  const int32_t rotation = tiled ? 0 : settings.rotation;
  const float scale = tiled ? 1.0f : settings.scale;
  return ComputeArtifactMatrix(bounds, rotation, ArtifactPageBox(page), page->GetRotate(), location, scale,
                               fitAllowed, uniformFit);
}
