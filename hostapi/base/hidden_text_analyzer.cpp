/*
 * Finds text that cannot be seen on a page because it lies outside the page, is clipped away, is
 * covered by opaque objects, is almost transparent or has the colour of what lies behind it.
 * AnalyzePage renders the page without its own text, then walks the objects from the last painted
 * to the first, so the occluders gathered so far are those above the current object. Hidden
 * character indices go into pageMap_, or formMap_ for text in forms, keyed by object pointers.
 * pages_ keeps the pages with findings, and lookups first drop entries whose objects are gone.
 */
#include "hostapi/base/hidden_text_analyzer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "hostapi/base/blank_page_bitmap.h"
#include "hostapi/base/pdf_index_list.h"
#include "hostapi/base/render_whole.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/text_object_ref.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/page/pdfium_clip_path.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"

namespace {

// The single-precision epsilon: boxes of at most this area count as empty.
constexpr float kTinyArea = 1.1920929e-07f;
// The deepest nesting of form objects walked.
constexpr int kMaxFormDepth = 32;

// Signed: a box with one pair of edges crossed gives a negative area, so callers put the edges in
// order first.
float Area(const CPdfiumRect& r) { return (r.right - r.left) * (r.top - r.bottom); }

CPdfiumRect Ordered(CPdfiumRect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.bottom > r.top) std::swap(r.bottom, r.top);
  return r;
}

// No matrix means the content lies directly on the page, so the box is already in page space.
CPdfiumRect MapBox(const CPdfiumRect& box, const std::optional<CPdfiumMatrix>& formMatrix) {
  return formMatrix ? formMatrix->TransformRect(box) : box;
}

CPdfiumMatrix OrIdentity(const std::optional<CPdfiumMatrix>& formMatrix) {
  return formMatrix ? *formMatrix : CPdfiumMatrix();
}

// An alpha times 255, rounded; 255 for a value that is not a number.
int Alpha255(float alpha) {
  if (!std::isfinite(alpha)) return 255;
  return static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// Fill alpha times 255, rounded; 255 without a general state.
int FillAlpha255(const CPdfiumPageObject* object) {
  return object->generalState.HasRef() ? Alpha255(object->generalState.GetFillAlpha()) : 255;
}

// Whether the object hides what lies beneath it: nearly full fill alpha,
// painted normally (a blend such as Multiply or a soft mask lets what lies
// beneath show through).
bool IsOpaque(const CPdfiumPageObject* object) {
  // 239 needs an alpha of about 0.936 or more: 0.94 gives 240 and passes, 0.93 gives 237 and does
  // not.
  if (FillAlpha255(object) < 239) return false;
  if (object->generalState.GetBlendType() != PdfiumBlendMode::kNormal || object->generalState.GetSoftMask()) {
    return false;
  }
  // A pattern may leave gaps (a tiling) or paint only part of the shape (a
  // shading that does not extend).
  const CPdfiumColor* fill = object->colorState.GetFillColor();
  if (!object->IsImage() && !object->IsShading() && fill && fill->IsPattern()) return false;
  // An image with a stencil, a colour-key mask or a soft mask of its own
  // covers only part of its box.
  if (const CPdfiumImageObject* image = object->AsImage()) {
    const CPdfiumImage* pixels = image->image.get();
    const CPdfiumDictionary* dict = pixels ? pixels->GetDict() : nullptr;
    // An image without pixels or dictionary cannot be shown to fill its box, so it counts as not
    // opaque.
    if (!pixels || pixels->IsMask() || !dict || dict->KeyExist("SMask") || dict->KeyExist("Mask")) return false;
  }
  return true;
}

// Any mode but even-odd maps to non-zero, kNone too; AddOccluder turns unfilled paths away before
// asking.
PolygonFillRule RuleOf(PdfiumFillMode mode) {
  return mode == PdfiumFillMode::kEvenOdd ? kFillEvenOdd : kFillNonZero;
}

// The pixel RGB (0xRRGGBB) at (x, y), y counted up from the bitmap's last
// row; false outside the bitmap.
bool PixelMatches(const CPdfiumBitmap* bitmap, int64_t x, int64_t y, uint32_t rgb) {
  if (x < 0 || y < 0 || x >= bitmap->GetWidth() || y >= bitmap->GetHeight()) return false;
  // Bitmap rows count down from the top: with a height of 100, y 0 reads row 99. The mask then
  // drops the alpha byte.
  const int row = bitmap->GetHeight() - 1 - static_cast<int>(y);
  return (bitmap->GetPixelARGB(static_cast<int>(x), row) & 0xFFFFFF) == rgb;
}

int64_t RoundHalfUp(float value) {
  const double v = static_cast<double>(value) + 0.5;
  // NaN and huge values would make the cast undefined. They become the largest int32, which lies
  // outside any bitmap, so PixelMatches refuses them. Truncating after adding 0.5 rounds correctly
  // for the non-negative values passed in: 2.4 gives 2 and 2.5 gives 3.
  if (!(v < 1e12)) return std::numeric_limits<int32_t>::max();
  return static_cast<int64_t>(v);
}

// Every text, form and other object of a content, forms walked into.
void CollectObjects(const CPdfiumPageObjects* holder, std::set<const CPdfiumPageObject*>* out, int depth) {
  // Reaches the same depth as AnalyzeObject, so that an object recorded there is found again here.
  // The limit also ends the recursion for very deep nesting.
  if (!holder || depth > kMaxFormDepth) return;
  for (auto pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    out->insert(object);
    if (const CPdfiumFormObject* form = object->AsForm()) CollectObjects(form->GetForm(), out, depth + 1);
  }
}

}  // namespace

// One opaque area painted above the object being examined: polygons as
// the clipper gives them (outer outlines counter-clockwise, holes
// clockwise), so that any number of them taken together under the
// non-zero rule covers exactly their union; and their bounds, so that a
// text object is tested only against the areas that can reach it.
struct Occluder {
  IntPathList polygons;
  // Bounds in the clipper's scaled integer coordinates, both ends included.
  int64_t left = 0, right = 0, bottom = 0, top = 0;
};

// The working state of one AnalyzePage call, handed down through AnalyzeObject. It is local to
// that call, so nothing in it carries over to the next page.
struct CHiddenTextAnalyzer::PageScan {
  int32_t pageIndex = 0;
  CPdfiumRect pageBox;
  // Grows during the top-down walk. Text is tested against what is in it at that moment, which is
  // why the walking order matters.
  std::vector<Occluder> occluders;
  // Null when the page could not be rendered; colours are then not compared, and the other checks
  // still run.
  std::unique_ptr<CPdfiumBitmap> bitmap;
  // Every text object of the page in painting order with its box on the
  // page (forms walked into), and each one's place in that order.
  std::vector<std::pair<const CPdfiumTextObject*, CPdfiumRect>> texts;
  // Gives the index into `texts`; the texts at smaller indices are painted earlier and lie
  // beneath.
  std::map<const CPdfiumTextObject*, size_t> textOrder;
  // The forms being walked, innermost last: the area their content can
  // paint (the form's box and the clip of its form object, on the page),
  // and whether the form object is painted opaquely.
  struct FormScope {
    IntPathList clip;
    // Already combined with the forms around this one, so looking at the innermost scope is
    // enough.
    bool opaque = true;
  };
  std::vector<FormScope> forms;
  bool found = false;
};

namespace {

void CollectTexts(const CPdfiumPageObjects* holder, const std::optional<CPdfiumMatrix>& formMatrix,
                  std::vector<std::pair<const CPdfiumTextObject*, CPdfiumRect>>* out, int depth) {
  if (!holder || depth > kMaxFormDepth) return;
  for (auto pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object) continue;
    if (const CPdfiumTextObject* text = object->AsText()) {
      out->push_back({text, Ordered(MapBox(text->GetBBox(), formMatrix))});
    } else if (const CPdfiumFormObject* form = object->AsForm()) {
      // The form's own matrix stands on the left and that of the surrounding forms on the right.
      // AnalyzeObject builds the same product, so the boxes from both walks can be compared.
      const CPdfiumMatrix matrix = formMatrix ? form->formMatrix * *formMatrix : form->formMatrix;
      CollectTexts(form->GetForm(), matrix, out, depth + 1);
    }
  }
}

// True when `box` meets the box of a text object painted before `text`:
// the text-free picture does not show what lies beneath it there.
bool OverTextBelow(const std::vector<std::pair<const CPdfiumTextObject*, CPdfiumRect>>& texts, size_t order,
                   const CPdfiumRect& box) {
  for (size_t i = 0; i < order && i < texts.size(); ++i) {
    const CPdfiumRect& other = texts[i].second;
    // Strict comparisons: boxes that merely share an edge do not count as meeting.
    if (std::max(other.left, box.left) < std::min(other.right, box.right) &&
        std::max(other.bottom, box.bottom) < std::min(other.top, box.top)) {
      return true;
    }
  }
  return false;
}

}  // namespace

CHiddenTextAnalyzer::CHiddenTextAnalyzer() = default;
CHiddenTextAnalyzer::~CHiddenTextAnalyzer() = default;

void CHiddenTextAnalyzer::Init(CEngineDocument* document) {
  document_ = document;
  // Earlier results belong to the previous document and point at its objects.
  Clear();
}

// The maps are emptied together, because the keys of pageMap_ and formMap_ point at objects of the
// pages held in pages_.
void CHiddenTextAnalyzer::Clear() {
  pageMap_.clear();
  formMap_.clear();
  pages_.clear();
  formUses_.clear();
}

size_t CHiddenTextAnalyzer::CountFormUses(const CPdfiumStream* stream) const {
  auto it = formUses_.find(stream);
  // Looks the stream up without inserting it; one that was not met gives 0.
  return it == formUses_.end() ? 0 : it->second;
}

IPdfIntegerList* CHiddenTextAnalyzer::AnalyzeDocument() {
  Clear();
  std::vector<int32_t> found;
  // Without a document the loop does not run and the list comes back empty.
  const int count = document_ ? document_->GetPageCount() : 0;
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<CEnginePage> page = document_->GetPage(i);
    if (!page || !page->ParseContent()) continue;
    if (AnalyzePage(page.get(), i)) {
      found.push_back(i);
      // Holding the page keeps the objects behind the recorded pointers alive after this loop. The
      // form use counts are kept for pages without findings too.
      pages_[i] = page;
    } else {
      pageMap_.erase(i);
      formMap_.erase(i);
    }
  }
  return NewIndexListObject(std::move(found));
}

bool CHiddenTextAnalyzer::AnalyzePage(CEnginePage* page, int32_t pageIndex) {
  CPdfiumPage* platform = page ? page->GetPlatformPage() : nullptr;
  // Unparsed content is not analysed, so callers parse the page first, as AnalyzeDocument does.
  if (!platform || !platform->IsParsed()) return false;
  PageScan scan;
  scan.pageIndex = pageIndex;
  scan.pageBox = Ordered(platform->GetPageRect());
  scan.bitmap = RenderWithoutText(platform);
  // The text order serves the colour comparison alone, so it is built only when there is a picture
  // to compare with.
  if (scan.bitmap) {
    CollectTexts(platform, std::nullopt, &scan.texts, 0);
    // emplace keeps the first place if the same object turns up twice.
    for (size_t i = 0; i < scan.texts.size(); ++i) scan.textOrder.emplace(scan.texts[i].first, i);
  }
  // Top-down: the occluders always hold what is painted above the object.
  for (auto pos = platform->GetTailPosition(); pos; pos = CPdfiumPageObjects::GetPrevPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    // Objects directly on the page start without a form or matrix at depth 0. The call comes
    // before the flag is set, so the walk goes on after a first finding.
    if (object && AnalyzeObject(&scan, object, nullptr, std::nullopt, 0)) scan.found = true;
  }
  return scan.found;
}

std::unique_ptr<CPdfiumBitmap> CHiddenTextAnalyzer::RenderWithoutText(CPdfiumPage* page) {
  if (!page || !page->GetDocument()) return nullptr;
  if (!page->IsParsed()) page->ParseContent();
  const CPdfiumRect box = Ordered(page->GetPageRect());
  std::unique_ptr<CPdfiumBitmap> bitmap = CreateBlankPageBitmap(box);
  if (!bitmap) return nullptr;
  const int w = bitmap->GetWidth();
  const int h = bitmap->GetHeight();
  // A view of the page's objects without its text; forms are drawn whole.
  std::unique_ptr<CPdfiumPageObjects> layer = page->MakeNonOwningCopy();
  if (!layer) return nullptr;
  for (auto pos = layer->GetHeadPosition(); pos;) {
    // Read before the current position may be removed, since a removed one can no longer be
    // stepped on from.
    auto next = CPdfiumPageObjects::GetNextPosition(pos);
    const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object || object->IsText()) layer->Remove(pos);
    pos = next;
  }
  CPdfiumRenderDevice device;
  if (!device.AttachBitmap(bitmap.get())) return nullptr;
  // The negated rotation cancels the page's own, so the picture stays upright in page space.
  // CheckTextColour relies on this when it gets from page units to pixels by subtracting the
  // page's lower left corner alone.
  const CPdfiumMatrix matrix = page->GetDisplayMatrix(0, 0, w, h, -page->GetRotation());
  CPdfiumRenderContext context(page);
  context.AppendLayer(layer.get(), matrix);
  RenderWhole(&context, &device);
  return bitmap;
}

// Returns true when hidden text was recorded for the object or inside it. `object` must not be
// null, and `form` and `formMatrix` describe the innermost form around it.
bool CHiddenTextAnalyzer::AnalyzeObject(PageScan* scan, CPdfiumPageObject* object, CPdfiumFormObject* form,
                                        const std::optional<CPdfiumMatrix>& formMatrix, int depth) {
  switch (object->GetKind()) {
    case PdfiumPageObjectKind::kPath:
    case PdfiumPageObjectKind::kImage:
    case PdfiumPageObjectKind::kShading:
      // An opaque object inside a see-through form hides nothing, so the form has to be opaque as
      // well.
      if (IsOpaque(object) && (scan->forms.empty() || scan->forms.back().opaque)) {
        AddOccluder(scan, object, formMatrix);
      }
      return false;
    case PdfiumPageObjectKind::kForm: {
      CPdfiumFormObject* inner = object->AsForm();
      CPdfiumForm* content = inner->GetForm();
      if (!content || depth >= kMaxFormDepth) return false;
      // Counts each time the walk enters the content, so a form drawn twice counts 2. The counts
      // add up over pages until Clear.
      ++formUses_[content->GetStream()];
      // Objects of a nested form reach the page through every form around
      // them.
      const CPdfiumMatrix matrix = formMatrix ? inner->formMatrix * *formMatrix : inner->formMatrix;
      // The form's content paints only inside its box and the clip of the
      // form object.
      PageScan::FormScope scope;
      scope.opaque = IsOpaque(inner) && (scan->forms.empty() || scan->forms.back().opaque);
      const CPdfiumRect box = content->GetBBox();
      IntPath corners;
      // The corners are mapped one by one because a rotated box becomes a slanted shape; its
      // bounding box would let through more than the form paints.
      for (const CPdfiumPoint& corner : {CPdfiumPoint{box.left, box.bottom}, CPdfiumPoint{box.right, box.bottom},
                                         CPdfiumPoint{box.right, box.top}, CPdfiumPoint{box.left, box.top}}) {
        const CPdfiumPoint mapped = matrix.Transform(corner);
        corners.push_back({ScaleToInt(mapped.x), ScaleToInt(mapped.y)});
      }
      // The union with nothing puts the outline into the clipper's own orientation, which a
      // mirroring matrix may have reversed.
      ClipPolygons(&clipper_, IntPathList{corners}, IntPathList{}, &scope.clip, kClipUnion, kFillNonZero,
                   kFillNonZero);
      // Uses the outer matrix, not `matrix`: the form object's clip is held in the space of the
      // content around the form.
      AddObjectClip(&scope.clip, inner->clipPath, formMatrix);
      // Cutting with the surrounding scope makes the last entry stand for the clips of all the
      // forms around it.
      if (!scan->forms.empty()) {
        IntPathList both;
        ClipPolygons(&clipper_, scope.clip, scan->forms.back().clip, &both, kClipIntersection, kFillNonZero,
                     kFillNonZero);
        scope.clip = std::move(both);
      }
      scan->forms.push_back(std::move(scope));
      bool found = false;
      // A form's content is also walked from last to first, which keeps the occluders above the
      // current object across form borders.
      for (auto pos = content->GetTailPosition(); pos; pos = CPdfiumPageObjects::GetPrevPosition(pos)) {
        CPdfiumPageObject* child = CPdfiumPageObjects::GetObjectAt(pos);
        if (child && AnalyzeObject(scan, child, inner, matrix, depth + 1)) found = true;
      }
      // Paired with the push above; a return between the two would leave later objects clipped by
      // this form.
      scan->forms.pop_back();
      return found;
    }
    case PdfiumPageObjectKind::kText: {
      CPdfiumTextObject* text = object->AsText();
      // The three checks run before their answers are combined, because each records its own
      // characters and `||` would skip the later ones.
      const bool placed = CheckTextPlacement(scan, text, form, formMatrix);
      const bool covered = CheckTextCovered(scan, text, form, formMatrix);
      const bool coloured = CheckTextColour(scan, text, form, formMatrix);
      return placed || covered || coloured;
    }
  }
  return false;
}

std::vector<CPdfiumRect> CHiddenTextAnalyzer::CharBoxes(CPdfiumTextObject* text,
                                                        const std::optional<CPdfiumMatrix>& formMatrix) {
  std::vector<CPdfiumRect> boxes;
  // The position of a box in this list is what the checks record as the character's index, so
  // boxes must not be dropped or reordered.
  CTextObjectRef(text).GetCharBoxes(text->GetTextMatrix(), &boxes);
  for (CPdfiumRect& box : boxes) box = Ordered(MapBox(box, formMatrix));
  return boxes;
}

bool CHiddenTextAnalyzer::CheckTextPlacement(PageScan* scan, CPdfiumTextObject* text, CPdfiumFormObject* form,
                                             const std::optional<CPdfiumMatrix>& formMatrix) {
  const CPdfiumRect box = Ordered(MapBox(text->GetBBox(), formMatrix));
  // Both run, whatever the first one finds, since each may record different characters.
  const bool outside = CheckTextOutsidePage(scan, text, form, box, formMatrix);
  const bool clipped = CheckTextClipped(scan, text, form, box, formMatrix);
  return outside || clipped;
}

bool CHiddenTextAnalyzer::CheckTextOutsidePage(PageScan* scan, CPdfiumTextObject* text, CPdfiumFormObject* form,
                                               const CPdfiumRect& box,
                                               const std::optional<CPdfiumMatrix>& formMatrix) {
  // Written as a negation so that a NaN area is turned away along with empty boxes.
  if (!(Area(box) > kTinyArea)) return false;
  const CPdfiumRect& page = scan->pageBox;
  // The gap must be real: a box that merely touches the page edge goes on to the character test.
  if (std::max(box.left, page.left) > std::min(box.right, page.right) ||
      std::max(box.bottom, page.bottom) > std::min(box.top, page.top)) {
    MarkAllChars(scan->pageIndex, form, text);
    return true;
  }
  // Text wholly on the page needs no look at its characters.
  if (box.left >= page.left && box.right <= page.right && box.bottom >= page.bottom && box.top <= page.top) {
    return false;
  }
  bool recorded = false;
  const std::vector<CPdfiumRect> boxes = CharBoxes(text, formMatrix);
  for (size_t k = 0; k < boxes.size(); ++k) {
    const CPdfiumRect& c = boxes[k];
    const float area = Area(c);
    if (!(area > kTinyArea)) continue;
    const CPdfiumRect in = CPdfiumRect::FromLRBT(std::max(c.left, page.left), std::min(c.right, page.right),
                                                 std::max(c.bottom, page.bottom), std::min(c.top, page.top));
    // The edges are compared before the area, because two crossed pairs would multiply to a
    // positive number. A character 10 wide with 2 on the page counts as visible at 0.2; with 0.5
    // it gives 0.05 and is recorded.
    const bool visible = in.left < in.right && in.bottom < in.top && Area(in) / area >= 0.1f;
    if (!visible) {
      Record(scan->pageIndex, form, text).push_back(static_cast<int32_t>(k));
      recorded = true;
    }
  }
  return recorded;
}

bool CHiddenTextAnalyzer::CheckTextClipped(PageScan* scan, CPdfiumTextObject* text, CPdfiumFormObject* form,
                                           const CPdfiumRect& box, const std::optional<CPdfiumMatrix>& formMatrix) {
  // A clip without paths (text clips only) cuts nothing away here.
  if (!(Area(box) > kTinyArea) || text->clipPath.GetPathCount() == 0) return false;
  IntPathList boxPolygon;
  RectToIntPath(&boxPolygon, box);
  // Clip paths that enclose no area give an empty list; the intersection is then empty too and the
  // whole text is marked.
  const IntPathList clip = ClipPathToPolygons(text->clipPath, OrIdentity(formMatrix));
  IntPathList result;
  ClipPolygons(&clipper_, boxPolygon, clip, &result, kClipIntersection, kFillNonZero, kFillNonZero);
  if (result.empty()) {
    MarkAllChars(scan->pageIndex, form, text);
    return true;
  }
  bool recorded = false;
  const std::vector<CPdfiumRect> boxes = CharBoxes(text, formMatrix);
  for (size_t k = 0; k < boxes.size(); ++k) {
    if (!(Area(boxes[k]) > kTinyArea)) continue;
    IntPathList charPolygon;
    RectToIntPath(&charPolygon, boxes[k]);
    ClipPolygons(&clipper_, charPolygon, clip, &result, kClipIntersection, kFillNonZero, kFillNonZero);
    // The sign of a polygon's area depends on its direction, so the size alone is used for the
    // comparison.
    const double charArea = std::fabs(PolygonsArea(charPolygon));
    // The area is tested before the division. Below a tenth left by the clip, the character counts
    // as hidden, the same share as at the page edge.
    if (result.empty() || !(charArea > 0) || PolygonsArea(result) / charArea < 0.1) {
      Record(scan->pageIndex, form, text).push_back(static_cast<int32_t>(k));
      recorded = true;
    }
  }
  return recorded;
}

bool CHiddenTextAnalyzer::CheckTextCovered(PageScan* scan, CPdfiumTextObject* text, CPdfiumFormObject* form,
                                           const std::optional<CPdfiumMatrix>& formMatrix) {
  // These are the opaque areas painted after this text, as the walk comes from the top.
  if (scan->occluders.empty()) return false;
  IntPathList boxPolygon, result;
  RectToIntPath(&boxPolygon, Ordered(MapBox(text->GetBBox(), formMatrix)));
  // Points 0 and 2 are opposite corners. The code relies on RectToIntPath starting at the lower
  // left one and putting the upper right one third.
  const IntPoint& low = boxPolygon[0][0];
  const IntPoint& high = boxPolygon[0][2];
  // The areas whose bounds meet the object's box, together.
  IntPathList occluders;
  for (const Occluder& occluder : scan->occluders) {
    if (occluder.left > high.X || occluder.right < low.X || occluder.bottom > high.Y || occluder.top < low.Y) continue;
    occluders.insert(occluders.end(), occluder.polygons.begin(), occluder.polygons.end());
  }
  if (occluders.empty()) return false;
  // A quick test with the whole box spares the character loop when the shapes miss the text
  // although their bounds meet it.
  ClipPolygons(&clipper_, boxPolygon, occluders, &result, kClipIntersection, kFillNonZero, kFillNonZero);
  if (result.empty()) return false;
  bool recorded = false;
  const std::vector<CPdfiumRect> boxes = CharBoxes(text, formMatrix);
  for (size_t k = 0; k < boxes.size(); ++k) {
    IntPathList charPolygon;
    RectToIntPath(&charPolygon, boxes[k]);
    ClipPolygons(&clipper_, charPolygon, occluders, &result, kClipIntersection, kFillNonZero, kFillNonZero);
    if (result.empty()) continue;
    const double charArea = PolygonsArea(charPolygon);
    // Measured against the areas together: a character with one half under each of two images
    // reaches 1.0 and counts, though neither image alone passes 0.9.
    if (charArea > 0 && PolygonsArea(result) / charArea > 0.9) {
      Record(scan->pageIndex, form, text).push_back(static_cast<int32_t>(k));
      recorded = true;
    }
  }
  return recorded;
}

bool CHiddenTextAnalyzer::CheckTextColour(PageScan* scan, CPdfiumTextObject* text, CPdfiumFormObject* form,
                                          const std::optional<CPdfiumMatrix>& formMatrix) {
  // Outlined text shows its stroke, in the stroke colour and alpha; the
  // fill tells nothing about whether it can be seen then.
  const PdfiumTextRenderMode mode = text->textState.GetRenderMode();
  const bool strokes = mode == PdfiumTextRenderMode::kStroke || mode == PdfiumTextRenderMode::kFillStroke ||
                       mode == PdfiumTextRenderMode::kStrokeClip || mode == PdfiumTextRenderMode::kFillStrokeClip;
  // 15 of 255 is an alpha of about 0.06, while 0.07 gives 18 and stays visible. Outlined text must
  // have a faint stroke as well. The general state is tested first because the stroke alpha is
  // read from it directly.
  if (text->generalState.HasRef() && FillAlpha255(text) <= 15 &&
      (!strokes || Alpha255(text->generalState.GetStrokeAlpha()) <= 15)) {
    MarkAllChars(scan->pageIndex, form, text);
    return true;
  }
  if (strokes || !scan->bitmap || !text->colorState.HasRef()) return false;
  const uint32_t bgr = text->colorState.GetFillRGB();
  // A colour without an RGB form (a pattern) cannot be compared.
  if (bgr == CPdfiumColor::kNoRGB) return false;
  // Swaps the red and blue bytes to match the pixel format: 0x0000FF, red in the low byte, becomes
  // 0xFF0000.
  const uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  bool recorded = false;
  const std::vector<CPdfiumRect> boxes = CharBoxes(text, formMatrix);
  const CPdfiumRect& page = scan->pageBox;
  const auto order = scan->textOrder.find(text);
  // Text missing from the order gets 0, so no text counts as lying beneath it.
  const size_t below = order == scan->textOrder.end() ? 0 : order->second;
  for (size_t k = 0; k < boxes.size(); ++k) {
    CPdfiumRect box = boxes[k];
    // Moves the box from page space to the picture, whose origin is the page's lower left corner.
    box.left -= page.left;
    box.right -= page.left;
    box.bottom -= page.bottom;
    box.top -= page.bottom;
    // The picture lacks the page's own text, so a match means the text has the colour of its
    // background. The shifted box serves the picture; the texts beneath are compared in page
    // space, hence boxes[k].
    if (IsAreaUniformColour(scan->bitmap.get(), box, rgb) && !OverTextBelow(scan->texts, below, boxes[k])) {
      Record(scan->pageIndex, form, text).push_back(static_cast<int32_t>(k));
      recorded = true;
    }
  }
  return recorded;
}

bool CHiddenTextAnalyzer::IsAreaUniformColour(const CPdfiumBitmap* bitmap, const CPdfiumRect& box, uint32_t rgb) {
  if (!bitmap) return false;
  // The negated tests turn away NaN as well as negative edges, which RoundHalfUp could not round
  // properly.
  if (!(box.left >= 0) || !(box.right >= 0) || !(box.bottom >= 0) || !(box.top >= 0)) return false;
  const int64_t x0 = RoundHalfUp(box.left), x1 = RoundHalfUp(box.right);
  const int64_t y0 = RoundHalfUp(box.bottom), y1 = RoundHalfUp(box.top);
  // Corners and centre come first as a cheap way out. They also bound the loops below, since a
  // corner outside the bitmap fails here.
  if (!PixelMatches(bitmap, x0, y0, rgb) || !PixelMatches(bitmap, x1, y0, rgb) ||
      !PixelMatches(bitmap, x1, y1, rgb) || !PixelMatches(bitmap, x0, y1, rgb) ||
      !PixelMatches(bitmap, (x0 + x1) / 2, (y0 + y1) / 2, rgb)) {
    return false;
  }
  // Looks at every second pixel in both directions. From 10 to 13 it visits 10 and 12, so column
  // 13 is seen at its corners only.
  for (int64_t y = y0; y <= y1; y += 2) {
    for (int64_t x = x0; x <= x1; x += 2) {
      if (!PixelMatches(bitmap, x, y, rgb)) return false;
    }
  }
  return true;
}

void CHiddenTextAnalyzer::AddOccluder(PageScan* scan, CPdfiumPageObject* object,
                                      const std::optional<CPdfiumMatrix>& formMatrix) {
  IntPathList polygons;
  PolygonFillRule rule = kFillNonZero;
  if (object->IsShading()) {
    // A shading's area is taken from its clip; without clip paths there is no shape to record.
    if (object->clipPath.GetPathCount() == 0) return;
    polygons = ClipPathToPolygons(object->clipPath, OrIdentity(formMatrix));
  } else if (object->IsImage()) {
    // An image counts with the bounding box of its mapped area, cut by its clip.
    RectToIntPath(&polygons, Ordered(MapBox(object->GetBBox(), formMatrix)));
    AddObjectClip(&polygons, object->clipPath, formMatrix);
    rule = kFillEvenOdd;
  } else if (CPdfiumPathObject* path = object->AsPath()) {
    // Stroked-only paths never hide text.
    if (path->fillMode == PdfiumFillMode::kNone || !path->path.HasRef()) return;
    const CPdfiumMatrix matrix = formMatrix ? path->matrix * *formMatrix : path->matrix;
    IntPathList raw;
    if (!PathToIntPaths(&raw, *path->path.GetObject(), matrix)) return;
    // The path's own fill rule is settled here, before the clip is applied under the non-zero
    // rule; an even-odd hole would otherwise be filled.
    ClipPolygons(&clipper_, raw, IntPathList{}, &polygons, kClipUnion, RuleOf(path->fillMode), kFillNonZero);
    AddObjectClip(&polygons, object->clipPath, formMatrix);
  } else {
    return;
  }
  // Normalised by the clipper (the image's rectangle too), so that the
  // occluders can be taken together under the non-zero rule; inside a form
  // only what its box and clip let through.
  IntPathList area;
  if (scan->forms.empty()) {
    ClipPolygons(&clipper_, polygons, IntPathList{}, &area, kClipUnion, rule, rule);
  } else {
    // The innermost scope already holds the clips of the outer forms, so one intersection is
    // enough.
    ClipPolygons(&clipper_, polygons, scan->forms.back().clip, &area, kClipIntersection, rule, kFillNonZero);
  }
  if (area.empty()) return;
  Occluder occluder;
  // The bounds start reversed, so the first point replaces them; `area` is known not to be empty.
  occluder.left = occluder.bottom = std::numeric_limits<int64_t>::max();
  occluder.right = occluder.top = std::numeric_limits<int64_t>::min();
  for (const IntPath& path : area) {
    for (const IntPoint& point : path) {
      occluder.left = std::min(occluder.left, point.X);
      occluder.right = std::max(occluder.right, point.X);
      occluder.bottom = std::min(occluder.bottom, point.Y);
      occluder.top = std::max(occluder.top, point.Y);
    }
  }
  // Moved only after the bounds have been read from it.
  occluder.polygons = std::move(area);
  scan->occluders.push_back(std::move(occluder));
}

void CHiddenTextAnalyzer::AddObjectClip(IntPathList* polygons, const CPdfiumClipPath& clip,
                                        const std::optional<CPdfiumMatrix>& formMatrix) {
  // No clip paths means unclipped, not clipped to nothing, so the polygons stay as they are.
  if (clip.GetPathCount() == 0) return;
  const IntPathList clipPolygons = ClipPathToPolygons(clip, OrIdentity(formMatrix));
  IntPathList result;
  ClipPolygons(&clipper_, *polygons, clipPolygons, &result, kClipIntersection, kFillNonZero, kFillNonZero);
  *polygons = std::move(result);
}

// Intersects the clip paths one after another, each under its own fill rule. Without paths the
// result is empty, which would cut everything away, so callers test the path count first.
IntPathList CHiddenTextAnalyzer::ClipPathToPolygons(const CPdfiumClipPath& clip, const CPdfiumMatrix& matrix) {
  // Clip paths are held in the space of their content (the page, or the
  // form), so only the form's matrix takes them to the page.
  IntPathList result;
  const size_t count = clip.GetPathCount();
  for (size_t i = 0; i < count; ++i) {
    const CPdfiumPath path = clip.GetPath(i);
    IntPathList polygons;
    // A path without data leaves its polygons empty, and so the whole clip.
    if (path.HasRef()) PathToIntPaths(&polygons, *path.GetObject(), matrix);
    const PolygonFillRule rule = RuleOf(clip.GetClipType(i));
    IntPathList next;
    if (i == 0) {
      // The first path has nothing to intersect with yet; the union with an empty subject simply
      // takes it over in the clipper's form.
      ClipPolygons(&clipper_, IntPathList{}, polygons, &next, kClipUnion, kFillEvenOdd, rule);
    } else {
      ClipPolygons(&clipper_, result, polygons, &next, kClipIntersection, kFillEvenOdd, rule);
    }
    result = std::move(next);
  }
  return result;
}

// Creates the entry if it is missing, so it is called once there is something to record;
// HasEntries would otherwise report a page without findings. `form` is the innermost form. Checks
// append to the same list, so an index can occur more than once.
HiddenChars& CHiddenTextAnalyzer::Record(int32_t pageIndex, CPdfiumFormObject* form, CPdfiumTextObject* text) {
  if (form) return formMap_[pageIndex][form][text];
  return pageMap_[pageIndex][text];
}

void CHiddenTextAnalyzer::MarkAllChars(int32_t pageIndex, CPdfiumFormObject* form, CPdfiumTextObject* text) {
  HiddenChars& chars = Record(pageIndex, form, text);
  const size_t count = text->CountChars();
  // Replaces what earlier checks recorded: a text of 3 characters ends up with exactly 0, 1, 2.
  chars.resize(count);
  for (size_t k = 0; k < count; ++k) chars[k] = static_cast<int32_t>(k);
}

TextHiddenChars* CHiddenTextAnalyzer::FindPageEntry(int32_t pageIndex) {
  // Stale entries go first, so the keys handed out still point at objects on the page. The result
  // points into pageMap_ and holds until that entry is dropped. Text inside forms is not part of
  // it.
  DropStaleEntries();
  auto it = pageMap_.find(pageIndex);
  return it == pageMap_.end() ? nullptr : &it->second;
}

bool CHiddenTextAnalyzer::HasEntries(int32_t pageIndex) {
  DropStaleEntries();
  return pageMap_.count(pageIndex) != 0 || formMap_.count(pageIndex) != 0;
}

std::shared_ptr<CEnginePage> CHiddenTextAnalyzer::GetAnalyzedPage(int32_t pageIndex) const {
  auto it = pages_.find(pageIndex);
  return it == pages_.end() ? nullptr : it->second;
}

void CHiddenTextAnalyzer::DropStaleEntries() {
  // The page numbers are copied first, because the loop below erases from the maps they come from.
  std::set<int32_t> pageIndices;
  for (const auto& [index, entry] : pageMap_) pageIndices.insert(index);
  for (const auto& [index, entry] : formMap_) pageIndices.insert(index);
  for (int32_t index : pageIndices) {
    std::shared_ptr<CEnginePage> page = GetAnalyzedPage(index);
    CPdfiumPage* platform = page ? page->GetPlatformPage() : nullptr;
    // A page that is no longer held, or no longer parsed, makes its entries stale at once.
    bool live = platform && platform->IsParsed();
    std::set<const CPdfiumPageObject*> objects;
    if (live) CollectObjects(platform, &objects, 0);
    auto pageEntry = pageMap_.find(index);
    if (live && pageEntry != pageMap_.end()) {
      for (const auto& [text, chars] : pageEntry->second) {
        // Recorded pointers are compared as addresses and not followed, since the object may be
        // gone.
        if (!objects.count(text)) live = false;
      }
    }
    auto formEntry = formMap_.find(index);
    if (live && formEntry != formMap_.end()) {
      for (const auto& [form, texts] : formEntry->second) {
        // The form is followed only once its address was found on the page; the order of the two
        // tests matters.
        if (!objects.count(form) || !form->GetForm()) live = false;
        for (const auto& [text, chars] : texts) {
          if (!objects.count(text)) live = false;
        }
      }
    }
    // One missing object drops the page's entries altogether, along with the hold on the page.
    if (!live) {
      pageMap_.erase(index);
      formMap_.erase(index);
      pages_.erase(index);
    }
  }
}
