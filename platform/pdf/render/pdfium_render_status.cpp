#include "platform/pdf/render/pdfium_render_status.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/base/pdfium_round.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/page_limits.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_function.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_pattern_color_space.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/page/pdfium_tiling_pattern.h"
#include "platform/pdf/page/pdfium_type3_form.h"
#include "platform/pdf/render/cairo_bitmap_surface.h"
#include "platform/pdf/render/glyph_path.h"
#include "platform/pdf/render/pdfium_cairo_driver.h"
#include "platform/pdf/render/pdfium_oc_context.h"
#include "platform/pdf/render/pdfium_page_render_cache.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "platform/pdf/render/render_limits.h"

namespace fmt = pdfium_bitmap_format;

namespace {

// The parsed form of a Type 3 glyph (the page stage's glyph form is a
// CPdfiumForm); null when it has none.
CPdfiumForm* PdfiumType3GlyphForm(CPdfiumType3Char* glyph) {
  return glyph ? static_cast<CPdfiumType3Form*>(glyph->GetForm()) : nullptr;
}

uint32_t ArgbFromBgr(uint32_t bgr, float alpha) {
  const uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
  const uint32_t r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

int AlphaByte(float alpha) { return static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)); }

CPdfiumIntRect OuterDeviceBox(const CPdfiumRect& box) {
  CPdfiumIntRect r;
  r.left = PdfiumFloor(box.left);
  r.right = PdfiumCeil(box.right);
  r.bottom = PdfiumFloor(box.bottom);
  r.top = PdfiumCeil(box.top);
  return r;
}

CPdfiumIntRect IntersectBox(const CPdfiumIntRect& a, const CPdfiumIntRect& b) {
  CPdfiumIntRect r{std::max(a.left, b.left), std::min(a.right, b.right), std::max(a.bottom, b.bottom),
                   std::min(a.top, b.top)};
  if (r.right < r.left) r.right = r.left;
  if (r.top < r.bottom) r.top = r.bottom;
  return r;
}

bool EmptyBox(const CPdfiumIntRect& r) { return r.right <= r.left || r.top <= r.bottom; }

IPdfiumColorSpaceSource* ColorSpaces(CPdfiumDocument* document) {
  return document ? CPdfiumPageDataCache::Get(document) : nullptr;
}

// The box a form clips its content to: BBox in form space.
CPdfiumPathData BBoxPath(const CPdfiumRect& box) {
  CPdfiumPathData path;
  CPdfiumRect b = box;
  b.Normalize();
  path.AppendRect(b.left, b.bottom, b.right, b.top);
  return path;
}

// Widens an upright image thinner than a device pixel along an axis to the
// whole pixels it touches, so that hairlines drawn as images stay visible.
float AtLeastOnePixel(float extent, float* origin) {
  if (extent == 0 || std::fabs(extent) >= 1) return extent;
  const float low = std::floor(std::min(*origin, *origin + extent));
  float high = std::ceil(std::max(*origin, *origin + extent));
  if (high - low < 1) high = low + 1;
  *origin = extent > 0 ? low : high;
  return extent > 0 ? high - low : low - high;
}

CPdfiumMatrix WithVisibleExtent(CPdfiumMatrix m) {
  if (m.b == 0 && m.c == 0) {
    m.a = AtLeastOnePixel(m.a, &m.e);
    m.d = AtLeastOnePixel(m.d, &m.f);
  } else if (m.a == 0 && m.d == 0) {
    m.c = AtLeastOnePixel(m.c, &m.e);
    m.b = AtLeastOnePixel(m.b, &m.f);
  }
  return m;
}

}  // namespace

CPdfiumRenderStatus::CPdfiumRenderStatus(CPdfiumRenderContext* context, CPdfiumRenderDevice* device,
                                         const CPdfiumRenderOptions* options, int level)
    : context_(context),
      device_(device),
      options_(options),
      ownChain_(level),
      chain_(&ownChain_),
      budget_(context ? context->GetBudget() : &ownBudget_) {}

CPdfiumRenderStatus::CPdfiumRenderStatus(CPdfiumRenderStatus& parent, CPdfiumRenderDevice* device)
    : context_(parent.context_),
      device_(device),
      options_(parent.options_),
      chain_(parent.chain_),
      budget_(parent.budget_) {}

bool CPdfiumRenderStatus::TakeFormDraw() {
  if (budget_->formDraws >= pdfium_render_limits::kMaxRenderFormDraws) {
    budget_->exhausted = true;
    return false;
  }
  ++budget_->formDraws;
  return true;
}

bool CPdfiumRenderStatus::TakeGlyphDraw() {
  if (budget_->glyphDraws >= pdfium_render_limits::kMaxRenderGlyphDraws) {
    budget_->exhausted = true;
    return false;
  }
  ++budget_->glyphDraws;
  return true;
}

CPdfiumRenderStatus::~CPdfiumRenderStatus() {
  if (listOpen_) EndList();
}

float CPdfiumRenderStatus::FillAlpha(const CPdfiumPageObject* object) const {
  return object->generalState.GetFillAlpha();
}

float CPdfiumRenderStatus::StrokeAlpha(const CPdfiumPageObject* object) const {
  return object->generalState.GetStrokeAlpha();
}

PdfiumBlendMode CPdfiumRenderStatus::Blend(const CPdfiumPageObject* object) const {
  return object->generalState.GetBlendType();
}

const CPdfiumObject* CPdfiumRenderStatus::SoftMask(const CPdfiumPageObject* object) const {
  // An image with an SMask stream of its own is masked by that alone: it
  // takes the place of the graphics state's soft mask.
  if (const CPdfiumImageObject* imageObject = object->AsImage()) {
    const CPdfiumImage* image = imageObject->GetImage();
    const CPdfiumDictionary* dict = image && !image->IsMask() ? image->GetDict() : nullptr;
    if (dict && dict->GetStreamFor("SMask")) return nullptr;
  }
  return object->generalState.GetSoftMask();
}

void CPdfiumRenderStatus::SetForcedColor(uint32_t rgb) {
  forced_ = true;
  forcedRgb_ = rgb & 0xFFFFFF;
}

void CPdfiumRenderStatus::RenderObjectList(const CPdfiumPageObjects* holder, const CPdfiumMatrix& holderToDevice) {
  if (!holder) return;
  BeginList(holder, holderToDevice);
  for (auto pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    RenderObject(CPdfiumPageObjects::GetObjectAt(pos));
  }
  EndList();
}

void CPdfiumRenderStatus::BeginList(const CPdfiumPageObjects* holder, const CPdfiumMatrix& holderToDevice) {
  if (listOpen_) EndList();
  holder_ = holder;
  holderToDevice_ = holderToDevice;
  lastClip_ = CPdfiumClipPath();
  device_->SaveState();
  listOpen_ = true;
}

void CPdfiumRenderStatus::EndList() {
  if (!listOpen_) return;
  device_->RestoreState(false);
  listOpen_ = false;
  lastClip_ = CPdfiumClipPath();
}

void CPdfiumRenderStatus::RenderObject(const CPdfiumPageObject* object) {
  if (!object || !listOpen_) return;
  if (options_ && options_->ocContext) {
    CPdfiumOcContext* oc = options_->ocContext.get();
    if (!oc->CheckObjectVisible(object)) return;
    if (const CPdfiumImageObject* image = object->AsImage(); image && image->GetImage()) {
      if (const CPdfiumDictionary* ocg = image->GetImage()->GetOC(); ocg && !oc->CheckOCGVisible(ocg)) return;
    }
  }
  // The object's own clip first: the device still holds the clip of the
  // object drawn last, which says nothing about this one.
  ApplyClip(object->clipPath);
  const CPdfiumIntRect& clip = device_->GetClipBox();
  if (EmptyBox(clip)) return;
  // Objects wholly outside the clip are skipped; text boxes come from
  // metrics, so they get a margin of their own height.
  CPdfiumRect box = object->GetTransformedBBox(holderToDevice_);
  if (object->IsText()) {
    const float margin = std::max(box.Height(), box.Width() * 0.1f) + 2.0f;
    box = CPdfiumRect::FromLRBT(box.left - margin, box.right + margin, box.bottom - margin, box.top + margin);
  }
  if (!object->IsShading() && (box.right < clip.left || box.left > clip.right || box.top < clip.bottom ||
                               box.bottom > clip.top)) {
    return;
  }
  if (NeedsLayer(object)) {
    DrawInLayer(object);
    return;
  }
  DrawObject(object, holderToDevice_);
}

void CPdfiumRenderStatus::ApplyClip(const CPdfiumClipPath& clip) {
  if (clip == lastClip_) return;
  device_->RestoreState(true);
  lastClip_ = clip;
  if (!clip.HasRef()) return;
  for (size_t i = 0; i < clip.GetPathCount(); ++i) {
    const CPdfiumPath path = clip.GetPath(i);
    const int rule = clip.GetClipType(i) == PdfiumFillMode::kEvenOdd ? 1 : 2;
    CPdfiumPathData empty;
    device_->SetClipPathFill(path.HasRef() ? path.GetObject() : &empty, &holderToDevice_, rule);
  }
  // Text clips: each group (texts up to a null separator) lets through the
  // union of its glyphs.
  CPdfiumPathData group;
  bool groupOpen = false;
  for (size_t i = 0; i < clip.GetTextCount(); ++i) {
    const CPdfiumTextObject* text = clip.GetText(i);
    if (text) {
      AppendTextOutlines(text, holderToDevice_, &group);
      groupOpen = true;
      continue;
    }
    if (groupOpen) device_->SetClipPathFill(&group, nullptr, 2);
    group.Clear();
    groupOpen = false;
  }
  if (groupOpen) device_->SetClipPathFill(&group, nullptr, 2);
}

bool CPdfiumRenderStatus::NeedsLayer(const CPdfiumPageObject* object) const {
  if (!device_->HasCaps(pdfium_device_caps::kCompositing)) return false;
  if (SoftMask(object)) return true;
  const CPdfiumFormObject* form = object->AsForm();
  if (!form || !form->GetForm()) return false;
  if (!(form->GetForm()->GetTransparency() & CPdfiumPageObjects::kTransparencyGroup)) return false;
  return FillAlpha(object) < 1.0f || Blend(object) != PdfiumBlendMode::kNormal;
}

void CPdfiumRenderStatus::DrawInLayer(const CPdfiumPageObject* object) {
  CPdfiumIntRect area = IntersectBox(OuterDeviceBox(object->GetTransformedBBox(holderToDevice_)),
                                     device_->GetClipBox());
  if (EmptyBox(area)) return;
  std::unique_ptr<CPdfiumBitmap> mask;
  if (SoftMask(object)) {
    mask = MakeSoftMask(object, area);
  }
  // A group is composited with its own alpha and blend mode; other objects
  // carry their alpha in their colours.
  const bool group = object->IsForm();
  const int alpha = group ? AlphaByte(FillAlpha(object)) : 255;
  const PdfiumBlendMode blend = Blend(object);
  device_->DrawOffscreen(area, alpha, mask.get(), blend,
                         [&](CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen) {
                           CPdfiumRenderStatus inner(*this, offscreen);
                           if (forced_) inner.SetForcedColor(forcedRgb_);
                           inner.holder_ = holder_;
                           inner.holderToDevice_ = holderToDevice_ * toOffscreen;
                           inner.listOpen_ = true;
                           offscreen->SaveState();
                           if (group) {
                             // The group's alpha, blend mode and soft mask
                             // apply to it as a whole; its content was
                             // parsed without them.
                             inner.DrawFormObject(object->AsForm(), inner.holderToDevice_);
                           } else {
                             inner.DrawObject(object, inner.holderToDevice_);
                           }
                           inner.EndList();
                         });
}

std::unique_ptr<CPdfiumBitmap> CPdfiumRenderStatus::MakeSoftMask(const CPdfiumPageObject* object,
                                                                 const CPdfiumIntRect& area) {
  const CPdfiumObject* smaskObject = SoftMask(object);
  const CPdfiumDictionary* smask = smaskObject ? smaskObject->AsDictionary() : nullptr;
  CPdfiumStream* groupStream = smask ? smask->GetStreamFor("G") : nullptr;
  if (!groupStream) return nullptr;
  CPdfiumNestingChain::Scope scope(*chain_, groupStream);
  if (!scope || !TakeFormDraw()) return nullptr;
  CPdfiumDocument* document = context_ ? context_->GetDocument() : nullptr;
  CPdfiumDictionary* pageResources = holder_ ? holder_->GetPageResources() : nullptr;
  CPdfiumDictionary* parentResources = holder_ ? holder_->GetResources() : nullptr;
  CPdfiumForm form(document, pageResources, groupStream, parentResources);
  // Every group the render parses shares one budget, so that many objects
  // masked by one fan-out group do not parse it without end.
  CPdfiumContentParser::Context parse{&budget_->parse, chain_};
  form.ParseContent(nullptr, &parse);
  const bool luminosity = smask->GetNameFor("S") != "Alpha";
  auto layer = CPdfiumBitmap::Create(static_cast<int>(area.Width()), static_cast<int>(area.Height()), fmt::kArgb);
  if (!layer) return nullptr;
  // The backdrop of a luminosity mask: BC in the group's colour space,
  // black when absent.
  uint32_t backdrop = 0xFF000000;
  if (luminosity) {
    const CPdfiumArray* bc = smask->GetArrayFor("BC");
    const CPdfiumDictionary* groupDict = groupStream->GetDict()->GetDictFor("Group");
    const CPdfiumObject* csObject = groupDict ? groupDict->GetDirectObjectFor("CS") : nullptr;
    std::shared_ptr<CPdfiumColorSpace> cs;
    if (csObject && csObject->IsName()) cs = CPdfiumColorSpace::GetStockCSByName(csObject->GetString().AsView());
    if (!cs && csObject) cs = CPdfiumColorSpace::Load(csObject, ColorSpaces(document));
    if (bc && cs && bc->GetCount() >= cs->CountComponents()) {
      std::vector<float> values;
      for (size_t i = 0; i < cs->CountComponents(); ++i) values.push_back(bc->GetNumberAt(i));
      float r, g, b;
      if (cs->GetRGB(values, &r, &g, &b)) backdrop = 0xFF000000u |
                                                       (static_cast<uint32_t>(std::lround(r * 255)) << 16) |
                                                       (static_cast<uint32_t>(std::lround(g * 255)) << 8) |
                                                       static_cast<uint32_t>(std::lround(b * 255));
    }
    layer->Clear(backdrop);
  }
  {
    CPdfiumRenderDevice maskDevice;
    if (!maskDevice.AttachBitmap(layer.get())) return nullptr;
    CPdfiumMatrix toLayer;
    toLayer.Translate(static_cast<float>(-area.left), static_cast<float>(-area.bottom));
    // The group is drawn in the space that was current when the soft mask
    // was set.
    const CPdfiumMatrix maskSpace = object->generalState.HasRef() ? object->generalState.GetObject()->softMaskMatrix
                                                                  : CPdfiumMatrix();
    const CPdfiumMatrix groupToLayer = form.GetFormMatrix() * maskSpace * holderToDevice_ * toLayer;
    CPdfiumRenderStatus inner(*this, &maskDevice);
    maskDevice.SaveState();
    const CPdfiumPathData bbox = BBoxPath(groupStream->GetDict()->GetRectFor("BBox"));
    if (groupStream->GetDict()->GetArrayFor("BBox")) maskDevice.SetClipPathFill(&bbox, &groupToLayer, 2);
    inner.RenderObjectList(&form, groupToLayer);
    maskDevice.RestoreState(false);
    maskDevice.EndRendering();
  }
  // A transfer function maps each mask value.
  std::unique_ptr<CPdfiumFunction> transfer;
  if (const CPdfiumObject* tr = smask->GetDirectObjectFor("TR"); tr && !tr->IsName()) transfer = CPdfiumFunction::Load(tr);
  std::array<uint8_t, 256> table;
  for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>(i);
  if (transfer && transfer->CountInputs() == 1) {
    // Call writes CountOutputs() values, which the function loader bounds.
    std::array<float, pdfium_page_limits::kMaxFunctionOutputs> out{};
    for (size_t i = 0; i < table.size(); ++i) {
      const float in = static_cast<float>(i) / 255.0f;
      if (transfer->Call(std::span<const float>(&in, 1), out))
        table[i] = static_cast<uint8_t>(std::lround(std::clamp(out[0], 0.0f, 1.0f) * 255.0f));
    }
  }
  auto mask = CPdfiumBitmap::Create(layer->GetWidth(), layer->GetHeight(), fmt::k8bppMask);
  if (!mask) return nullptr;
  for (int y = 0; y < layer->GetHeight(); ++y) {
    const uint8_t* src = layer->GetScanline(y);
    uint8_t* dst = mask->GetScanline(y);
    for (int x = 0; x < layer->GetWidth(); ++x) {
      const uint8_t* p = src + x * 4;
      uint32_t value;
      if (luminosity) {
        // The group composited over its backdrop.
        const uint32_t a = p[3];
        const uint32_t br = (backdrop >> 16) & 0xFF, bg = (backdrop >> 8) & 0xFF, bb = backdrop & 0xFF;
        const uint32_t r = (p[2] * a + br * (255 - a)) / 255;
        const uint32_t g = (p[1] * a + bg * (255 - a)) / 255;
        const uint32_t b = (p[0] * a + bb * (255 - a)) / 255;
        value = (30 * r + 59 * g + 11 * b) / 100;
      } else {
        value = p[3];
      }
      dst[x] = table[std::min<uint32_t>(value, 255)];
    }
  }
  return mask;
}

void CPdfiumRenderStatus::DrawObject(const CPdfiumPageObject* object, const CPdfiumMatrix& toDevice) {
  switch (object->GetKind()) {
    case PdfiumPageObjectKind::kPath:
      DrawPathObject(object->AsPath(), toDevice);
      break;
    case PdfiumPageObjectKind::kText:
      DrawTextObject(object->AsText(), toDevice);
      break;
    case PdfiumPageObjectKind::kImage:
      DrawImageObject(object->AsImage(), toDevice);
      break;
    case PdfiumPageObjectKind::kShading:
      DrawShadingObject(object->AsShading(), toDevice);
      break;
    case PdfiumPageObjectKind::kForm:
      DrawFormObject(object->AsForm(), toDevice);
      break;
  }
}

CPdfiumRenderStatus::Paint CPdfiumRenderStatus::MakePaint(const CPdfiumColor* color, uint32_t rgb,
                                                          float alpha) const {
  Paint paint;
  if (forced_) {
    paint.solid = true;
    paint.argb = (static_cast<uint32_t>(AlphaByte(alpha)) << 24) | forcedRgb_;
    return paint;
  }
  if (color && color->IsPattern()) {
    paint.pattern = color->GetPattern();
    // An uncoloured pattern takes its colour from the base space.
    const CPdfiumColorSpace* space = color->GetColorSpace();
    const CPdfiumPatternColorSpace* patternSpace = space ? space->AsPattern() : nullptr;
    float r = 0, g = 0, b = 0;
    if (patternSpace && patternSpace->GetBaseCS() && patternSpace->GetBaseCS()->GetRGB(color->GetBuffer(), &r, &g, &b)) {
      paint.patternRgb = (static_cast<uint32_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255)) << 16) |
                         (static_cast<uint32_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255)) << 8) |
                         static_cast<uint32_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255));
    }
    return paint;
  }
  if (rgb == CPdfiumColor::kNoRGB) return paint;
  paint.solid = true;
  paint.argb = ArgbFromBgr(rgb, alpha);
  return paint;
}

CPdfiumRenderStatus::Paint CPdfiumRenderStatus::FillPaint(const CPdfiumPageObject* object) const {
  return MakePaint(object->colorState.GetFillColor(), object->colorState.GetFillRGB(), FillAlpha(object));
}

CPdfiumRenderStatus::Paint CPdfiumRenderStatus::StrokePaint(const CPdfiumPageObject* object) const {
  return MakePaint(object->colorState.GetStrokeColor(), object->colorState.GetStrokeRGB(), StrokeAlpha(object));
}

void CPdfiumRenderStatus::DrawPathObject(const CPdfiumPathObject* path, const CPdfiumMatrix& toDevice) {
  if (!path || !path->path.HasRef()) return;
  const CPdfiumPathData* data = path->path.GetObject();
  if (!data || data->IsEmpty()) return;
  const CPdfiumMatrix m = path->matrix * toDevice;
  const PdfiumBlendMode blend = Blend(path);
  const int fillMode = static_cast<int>(path->fillMode);
  Paint fill = fillMode ? FillPaint(path) : Paint();
  Paint stroke = path->stroke ? StrokePaint(path) : Paint();
  int flags = 0;
  if (path->generalState.HasRef() && path->generalState.GetObject()->strokeAdjust) flags |= pdfium_path_flags::kStrokeAdjust;
  if (fill.pattern) {
    device_->SaveState();
    if (device_->SetClipPathFill(data, &m, fillMode)) DrawPattern(fill, AlphaByte(FillAlpha(path)), blend);
    device_->RestoreState(false);
    fill = Paint();
  }
  const bool solidFill = fillMode && fill.solid;
  const bool solidStroke = path->stroke && stroke.solid;
  if (solidFill || solidStroke) {
    device_->DrawPath(data, &m, solidStroke ? &path->graphState : nullptr, solidFill ? fill.argb : 0,
                      solidStroke ? stroke.argb : 0, solidFill ? fillMode : 0, flags, blend);
  }
  if (stroke.pattern) {
    device_->SaveState();
    if (device_->SetClipPathStroke(data, &m, &path->graphState)) {
      DrawPattern(stroke, AlphaByte(StrokeAlpha(path)), blend);
    }
    device_->RestoreState(false);
  }
}

namespace {

// The outlines of a text object's glyphs, text space mapped by
// `textToTarget`.
void AppendGlyphs(const CPdfiumTextObject* text, CPdfiumFont* font, const CPdfiumMatrix& textToTarget,
                  CPdfiumPathData* out) {
  const float size = text->GetFontSize();
  const std::vector<uint32_t>& codes = text->GetCharCodes();
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == CPdfiumTextObject::kCharKerning) continue;
    const CPdfiumTextObject::ItemInfo info = text->GetItemInfo(i);
    const CPdfiumGlyphOutline* outline = font->LoadGlyphOutline(info.code);
    if (!outline) continue;
    CPdfiumMatrix glyphToTarget(size, 0, 0, size, info.x, info.y);
    glyphToTarget.Concat(textToTarget);
    PdfiumAppendGlyphOutline(*outline, glyphToTarget, out);
  }
}

}  // namespace

void CPdfiumRenderStatus::AppendTextOutlines(const CPdfiumTextObject* text, const CPdfiumMatrix& toDevice,
                                             CPdfiumPathData* out) const {
  CPdfiumFont* font = text->GetFont();
  if (!font || font->IsType3Font()) return;
  AppendGlyphs(text, font, text->GetTextMatrix() * toDevice, out);
}

void CPdfiumRenderStatus::DrawTextObject(const CPdfiumTextObject* text, const CPdfiumMatrix& toDevice) {
  if (!text || text->CountChars() == 0) return;
  const PdfiumTextRenderMode mode = text->textState.GetRenderMode();
  if (mode == PdfiumTextRenderMode::kInvisible || mode == PdfiumTextRenderMode::kClip) return;
  if (text->GetFont() && text->GetFont()->IsType3Font()) {
    DrawType3Text(text, toDevice);
    return;
  }
  CPdfiumFont* font = text->GetFont();
  if (!font) return;
  const bool fill = mode == PdfiumTextRenderMode::kFill || mode == PdfiumTextRenderMode::kFillStroke ||
                    mode == PdfiumTextRenderMode::kFillClip || mode == PdfiumTextRenderMode::kFillStrokeClip;
  // A zero-width stroke over filled glyphs is left out, as other readers
  // do: drawn as a device hairline it would cover small glyphs whole.
  const bool hairline = text->graphState.GetLineWidth() == 0.0f;
  const bool stroke = mode == PdfiumTextRenderMode::kStroke || mode == PdfiumTextRenderMode::kStrokeClip ||
                      ((mode == PdfiumTextRenderMode::kFillStroke || mode == PdfiumTextRenderMode::kFillStrokeClip) &&
                       !hairline);
  const PdfiumBlendMode blend = Blend(text);
  const CPdfiumMatrix tm = text->GetTextMatrix() * toDevice;
  const float size = text->GetFontSize();
  if (fill) {
    const Paint paint = FillPaint(text);
    if (paint.solid && (paint.argb >> 24) != 0) {
      // The characters in one pass over the items, kerning items skipped.
      const std::vector<uint32_t>& codes = text->GetCharCodes();
      std::vector<PdfiumDeviceGlyph> glyphs;
      glyphs.reserve(codes.size());
      for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == CPdfiumTextObject::kCharKerning) continue;
        const CPdfiumTextObject::ItemInfo info = text->GetItemInfo(i);
        PdfiumDeviceGlyph glyph;
        glyph.charCode = info.code;
        glyph.origin = tm.Transform({info.x, info.y});
        glyphs.push_back(glyph);
      }
      const CPdfiumMatrix linear(tm.a, tm.b, tm.c, tm.d, 0, 0);
      device_->DrawText(glyphs, font, linear, size, paint.argb, blend);
    } else if (paint.pattern) {
      CPdfiumPathData outlines;
      AppendTextOutlines(text, toDevice, &outlines);
      device_->SaveState();
      if (!outlines.IsEmpty() && device_->SetClipPathFill(&outlines, nullptr, 2)) {
        DrawPattern(paint, AlphaByte(FillAlpha(text)), blend);
      }
      device_->RestoreState(false);
    }
  }
  if (stroke) {
    const Paint paint = StrokePaint(text);
    if (!paint.solid) return;
    // Glyphs go to user space (the text matrix without the CTM), so that
    // the line width applies there.
    const CPdfiumMatrix ctm = text->textState.GetCTM();
    const CPdfiumMatrix toUser = text->GetTextMatrix() * ctm.GetInverse();
    CPdfiumPathData outlines;
    AppendGlyphs(text, font, toUser, &outlines);
    const CPdfiumMatrix userToDevice = ctm * toDevice;
    device_->DrawPath(&outlines, &userToDevice, &text->graphState, 0, paint.argb, 0, 0, blend);
  }
}

void CPdfiumRenderStatus::DrawType3Text(const CPdfiumTextObject* text, const CPdfiumMatrix& toDevice) {
  CPdfiumFont* font = text->GetFont();
  CPdfiumType3Font* type3 = font ? font->AsType3Font() : nullptr;
  if (!type3 || !chain_->CanEnter(nullptr)) return;
  const Paint paint = FillPaint(text);
  const CPdfiumMatrix tm = text->GetTextMatrix() * toDevice;
  const float size = text->GetFontSize();
  const std::vector<uint32_t>& codes = text->GetCharCodes();
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == CPdfiumTextObject::kCharKerning) continue;
    const CPdfiumTextObject::ItemInfo info = text->GetItemInfo(i);
    CPdfiumType3Char* glyph = type3->LoadChar(info.code, chain_->GetDepth() + 1);
    CPdfiumForm* form = glyph ? PdfiumType3GlyphForm(glyph) : nullptr;
    if (!form) continue;
    CPdfiumNestingChain::Scope scope(*chain_, glyph->GetCharProc());
    if (!scope) continue;
    if (!TakeGlyphDraw()) return;
    CPdfiumMatrix glyphToText = type3->GetFontMatrix();
    glyphToText.Scale(size, size);
    glyphToText.Translate(info.x, info.y);
    const CPdfiumMatrix glyphToDevice = glyphToText * tm;
    CPdfiumRenderStatus inner(*this, device_);
    // Glyphs without colours of their own (d1) are shapes in the text's
    // colour.
    if (!glyph->IsColored()) {
      if (!paint.solid) continue;
      inner.SetForcedColor(paint.argb & 0xFFFFFF);
    } else if (forced_) {
      inner.SetForcedColor(forcedRgb_);
    }
    inner.RenderObjectList(form, glyphToDevice);
  }
}

void CPdfiumRenderStatus::DrawImageObject(const CPdfiumImageObject* imageObject, const CPdfiumMatrix& toDevice) {
  if (!imageObject || !imageObject->GetImage()) return;
  const CPdfiumImage* image = imageObject->GetImage();
  CPdfiumDocument* document = image->GetDocument();
  std::shared_ptr<const CPdfiumBitmap> bitmap;
  // Where the decoded image is kept, so that the driver may keep its
  // scaled forms beside it.
  PdfiumImageSource source;
  if (context_ && context_->GetRenderCache()) {
    source.cache = context_->GetRenderCache();
    bitmap = source.cache->GetImage(image, ColorSpaces(document), &source.key);
  } else {
    bitmap = PdfiumLoadDrawableImage(image, ColorSpaces(document));
  }
  if (!bitmap) return;
  const PdfiumImageSource* kept = source.cache && !source.key.empty() ? &source : nullptr;
  const CPdfiumMatrix m = WithVisibleExtent(imageObject->matrix * toDevice);
  const PdfiumBlendMode blend = Blend(imageObject);
  const float alpha = FillAlpha(imageObject);
  const uint32_t flags = image->IsInterpolate() ? pdfium_image_flags::kInterpolate : 0;
  if (bitmap->IsMask()) {
    const Paint paint = FillPaint(imageObject);
    if (paint.solid) {
      device_->DrawBitmap(bitmap.get(), 255, paint.argb, m, flags, blend, kept);
    } else if (paint.pattern) {
      // A stencil filled with a pattern: the pattern through the stencil.
      CPdfiumIntRect area = IntersectBox(OuterDeviceBox(m.TransformRect(CPdfiumRect::FromLRBT(0, 1, 0, 1))),
                                         device_->GetClipBox());
      if (EmptyBox(area)) return;
      auto coverage = CPdfiumBitmap::Create(static_cast<int>(area.Width()), static_cast<int>(area.Height()),
                                            fmt::k8bppMask);
      CPdfiumRenderDevice maskDevice;
      if (!coverage || !maskDevice.AttachBitmap(coverage.get())) return;
      CPdfiumMatrix toMask = m;
      toMask.Translate(static_cast<float>(-area.left), static_cast<float>(-area.bottom));
      maskDevice.DrawBitmap(bitmap.get(), 255, 0xFFFFFFFF, toMask, flags);
      maskDevice.EndRendering();
      device_->DrawOffscreen(area, 255, coverage.get(), blend,
                             [&](CPdfiumRenderDevice* offscreen, const CPdfiumMatrix& toOffscreen) {
                               CPdfiumRenderStatus inner(*this, offscreen);
                               inner.holder_ = holder_;
                               inner.holderToDevice_ = holderToDevice_ * toOffscreen;
                               inner.device_->SaveState();
                               inner.listOpen_ = true;
                               inner.DrawPattern(paint, AlphaByte(alpha), PdfiumBlendMode::kNormal);
                               inner.EndList();
                             });
    }
    return;
  }
  device_->DrawBitmap(bitmap.get(), AlphaByte(alpha), 0, m, flags, blend, kept);
}

void CPdfiumRenderStatus::DrawShadingObject(const CPdfiumShadingObject* shading, const CPdfiumMatrix& toDevice) {
  if (!shading || !shading->GetShading()) return;
  const CPdfiumMatrix m = shading->matrix * toDevice;
  device_->SaveState();
  DrawShadingPattern(shading->GetShading(), m, AlphaByte(FillAlpha(shading)), Blend(shading), false);
  device_->RestoreState(false);
}

void CPdfiumRenderStatus::DrawShadingPattern(const CPdfiumShadingPattern* shading, const CPdfiumMatrix& shadingToDevice,
                                             int alpha, PdfiumBlendMode blend, bool withBackground) {
  if (shading->HasBBox()) {
    const CPdfiumPathData bbox = BBoxPath(shading->GetBBox());
    device_->SetClipPathFill(&bbox, &shadingToDevice, 2);
  }
  const CPdfiumIntRect clip = device_->GetClipBox();
  if (EmptyBox(clip)) return;
  if (withBackground && !shading->GetBackground().empty() && shading->GetColorSpace()) {
    const CPdfiumColorSpace* cs = shading->GetColorSpace();
    std::vector<float> values = shading->GetBackground();
    values.resize(cs->CountComponents(), 0.0f);
    float r, g, b;
    if (cs->GetRGB(values, &r, &g, &b)) {
      const uint32_t argb = (static_cast<uint32_t>(alpha) << 24) |
                            (static_cast<uint32_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255)) << 16) |
                            (static_cast<uint32_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255)) << 8) |
                            static_cast<uint32_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255));
      device_->FillRect(clip, argb, blend);
    }
  }
  device_->DrawShading(shading, shadingToDevice, clip, alpha, blend);
}

void CPdfiumRenderStatus::DrawPattern(const Paint& paint, int alpha, PdfiumBlendMode blend) {
  CPdfiumPattern* pattern = const_cast<CPdfiumPattern*>(paint.pattern);
  if (!pattern) return;
  const CPdfiumMatrix patternToDevice = pattern->GetPatternMatrix() * holderToDevice_;
  if (CPdfiumShadingPattern* shading = pattern->AsShadingPattern()) {
    DrawShadingPattern(shading, patternToDevice, alpha, blend, true);
  } else if (CPdfiumTilingPattern* tiling = pattern->AsTilingPattern()) {
    DrawTilingPattern(tiling, paint.patternRgb, alpha, blend);
  }
}

void CPdfiumRenderStatus::DrawTilingPattern(CPdfiumTilingPattern* tiling, uint32_t rgb, int alpha,
                                            PdfiumBlendMode blend) {
  CPdfiumNestingChain::Scope scope(*chain_, tiling->GetPatternObject());
  CPdfiumForm* form = scope ? tiling->LoadForm() : nullptr;
  if (!form) return;
  const CPdfiumIntRect clip = device_->GetClipBox();
  if (EmptyBox(clip)) return;
  const CPdfiumMatrix patternToDevice = tiling->GetPatternMatrix() * holderToDevice_;
  const float xStep = std::fabs(tiling->GetXStep()), yStep = std::fabs(tiling->GetYStep());
  if (!(xStep > 0) || !(yStep > 0)) return;
  CPdfiumRect bbox = tiling->GetBBox();
  bbox.Normalize();
  // One cell of xStep x yStep pattern units, at about device resolution
  // along the pattern's axes (at most kMaxTilingCellSide pixels a side).
  const double sx = std::hypot(patternToDevice.a, patternToDevice.b);
  const double sy = std::hypot(patternToDevice.c, patternToDevice.d);
  const double limit = pdfium_render_limits::kMaxTilingCellSide;
  // Steps wider than a cell can be at device resolution: the few tiles in
  // view are drawn straight onto the device.
  if ((xStep * sx > limit || yStep * sy > limit) && alpha == 255 && blend == PdfiumBlendMode::kNormal &&
      DrawTilesDirectly(tiling, form, patternToDevice, rgb)) {
    return;
  }
  const int cw = static_cast<int>(std::clamp(std::ceil(xStep * sx), 1.0, limit));
  const int ch = static_cast<int>(std::clamp(std::ceil(yStep * sy), 1.0, limit));
  auto cell = CPdfiumBitmap::Create(cw, ch, fmt::kArgb);
  if (!cell) return;
  // Pattern space to cell pixels: the cell's origin at the box's corner,
  // y flipped so that rows run down.
  const CPdfiumMatrix patternToCell(static_cast<float>(cw / xStep), 0, 0, static_cast<float>(-ch / yStep),
                                    static_cast<float>(-bbox.left * cw / xStep),
                                    static_cast<float>(ch + bbox.bottom * ch / yStep));
  {
    CPdfiumRenderDevice cellDevice;
    if (!cellDevice.AttachBitmap(cell.get())) return;
    // Content reaching past one step shows in the neighbouring cells too.
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        CPdfiumMatrix shifted;
        shifted.Translate(i * xStep, j * yStep);
        // The cell's content is in pattern space already (the stream's
        // Matrix is the pattern's, applied through patternToDevice).
        const CPdfiumMatrix toCell = shifted * patternToCell;
        if (!TakeFormDraw()) break;
        cellDevice.SaveState();
        const CPdfiumPathData box = BBoxPath(bbox);
        cellDevice.SetClipPathFill(&box, &toCell, 2);
        CPdfiumRenderStatus inner(*this, &cellDevice);
        if (!tiling->IsColored()) inner.SetForcedColor(rgb);
        inner.RenderObjectList(form, toCell);
        cellDevice.RestoreState(false);
      }
    }
    cellDevice.EndRendering();
  }
  // Cell pixels to the device.
  const CPdfiumMatrix cellToDevice = patternToCell.GetInverse() * patternToDevice;
  if (dynamic_cast<CPdfiumCairoDriver*>(device_->GetDriver())) {
    // The repeating cell goes to cairo directly, through the clip's mask
    // when the clip is one (a stroked outline).
    device_->DrawThroughClip([&](CPdfiumRenderDevice* target, const CPdfiumMatrix& toTarget) {
      auto* cairoDriver = dynamic_cast<CPdfiumCairoDriver*>(target->GetDriver());
      cairo_surface_t* surface = cairoDriver ? PdfiumCreateSurfaceFromBitmap(*cell) : nullptr;
      if (!surface) return false;
      cairo_pattern_t* repeat = cairo_pattern_create_for_surface(surface);
      cairo_surface_destroy(surface);
      cairo_pattern_set_extend(repeat, CAIRO_EXTEND_REPEAT);
      cairo_pattern_set_filter(repeat, CAIRO_FILTER_GOOD);
      const PdfiumDeviceMatrix targetToCell = PdfiumDeviceMatrix(cellToDevice * toTarget).Inverse();
      cairo_matrix_t cm;
      cairo_matrix_init(&cm, targetToCell.a, targetToCell.b, targetToCell.c, targetToCell.d, targetToCell.e,
                        targetToCell.f);
      cairo_pattern_set_matrix(repeat, &cm);
      const bool painted = cairoDriver->PaintPattern(repeat, target->GetClipBox(), alpha, blend);
      cairo_pattern_destroy(repeat);
      return painted;
    });
    return;
  }
  // Other devices get one bitmap per cell over the clip box.
  const CPdfiumMatrix deviceToPattern = patternToDevice.GetInverse();
  const CPdfiumRect area = deviceToPattern.TransformRect(CPdfiumRect::FromLRBT(
      static_cast<float>(clip.left), static_cast<float>(clip.right), static_cast<float>(clip.bottom),
      static_cast<float>(clip.top)));
  const double i0 = std::floor((area.left - bbox.left) / xStep), i1 = std::ceil((area.right - bbox.left) / xStep);
  const double j0 = std::floor((area.bottom - bbox.bottom) / yStep), j1 = std::ceil((area.top - bbox.bottom) / yStep);
  if ((i1 - i0) * (j1 - j0) > 4096) return;
  for (double i = i0; i < i1; ++i) {
    for (double j = j0; j < j1; ++j) {
      CPdfiumMatrix shift;
      shift.Translate(static_cast<float>(i * xStep), static_cast<float>(j * yStep));
      // The unit square to cell pixels, then to the device.
      const CPdfiumMatrix unitToCell(static_cast<float>(cw), 0, 0, static_cast<float>(-ch), 0, static_cast<float>(ch));
      const CPdfiumMatrix m = unitToCell * patternToCell.GetInverse() * shift * patternToDevice;
      device_->DrawBitmap(cell.get(), alpha, 0, m, 0, blend);
    }
  }
}

bool CPdfiumRenderStatus::DrawTilesDirectly(const CPdfiumTilingPattern* tiling, const CPdfiumForm* form,
                                            const CPdfiumMatrix& patternToDevice, uint32_t rgb) {
  const CPdfiumIntRect clip = device_->GetClipBox();
  const float xStep = std::fabs(tiling->GetXStep()), yStep = std::fabs(tiling->GetYStep());
  CPdfiumRect bbox = tiling->GetBBox();
  bbox.Normalize();
  const CPdfiumRect area = patternToDevice.GetInverse().TransformRect(CPdfiumRect::FromLRBT(
      static_cast<float>(clip.left), static_cast<float>(clip.right), static_cast<float>(clip.bottom),
      static_cast<float>(clip.top)));
  // Tiles whose box meets the area in view.
  const double i0 = std::floor((area.left - bbox.right) / xStep), i1 = std::ceil((area.right - bbox.left) / xStep);
  const double j0 = std::floor((area.bottom - bbox.top) / yStep), j1 = std::ceil((area.top - bbox.bottom) / yStep);
  if (!((i1 - i0) * (j1 - j0) <= pdfium_render_limits::kMaxDirectTiles)) return false;
  const CPdfiumPathData box = BBoxPath(bbox);
  for (double i = i0; i <= i1; ++i) {
    for (double j = j0; j <= j1; ++j) {
      CPdfiumMatrix tileToDevice;
      tileToDevice.Translate(static_cast<float>(i * xStep), static_cast<float>(j * yStep));
      tileToDevice = tileToDevice * patternToDevice;
      device_->SaveState();
      device_->SetClipPathFill(&box, &tileToDevice, 2);
      if (!EmptyBox(device_->GetClipBox()) && TakeFormDraw()) {
        CPdfiumRenderStatus inner(*this, device_);
        if (!tiling->IsColored()) inner.SetForcedColor(rgb);
        inner.RenderObjectList(form, tileToDevice);
      }
      device_->RestoreState(false);
    }
  }
  return true;
}

void CPdfiumRenderStatus::DrawFormObject(const CPdfiumFormObject* formObject, const CPdfiumMatrix& toDevice) {
  if (!formObject || !formObject->GetForm()) return;
  const CPdfiumForm* form = formObject->GetForm();
  CPdfiumNestingChain::Scope scope(*chain_, form->GetStream());
  if (!scope || !TakeFormDraw()) return;
  const CPdfiumMatrix m = formObject->formMatrix * toDevice;
  device_->SaveState();
  if (const CPdfiumStream* stream = form->GetStream(); stream && stream->GetDict()->GetArrayFor("BBox")) {
    const CPdfiumPathData bbox = BBoxPath(stream->GetDict()->GetRectFor("BBox"));
    device_->SetClipPathFill(&bbox, &m, 2);
  }
  if (!EmptyBox(device_->GetClipBox())) {
    CPdfiumRenderStatus inner(*this, device_);
    if (forced_) inner.SetForcedColor(forcedRgb_);
    inner.RenderObjectList(form, m);
  }
  device_->RestoreState(false);
}
