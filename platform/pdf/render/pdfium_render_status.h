#pragma once

// CPdfiumRenderStatus: draws page objects onto a render device. One status
// draws one object list (a layer, a form's content, a Type 3 glyph, a
// pattern cell) through the list's matrix: it applies each object's clip,
// skips objects hidden by optional content, and draws paths, text (glyph
// outlines, Type 3 glyphs as forms), images, shadings and forms, with
// pattern fills, blend modes, soft masks and transparency groups (the
// latter two offscreen, on devices that can composite). Forms, Type 3
// glyphs, pattern cells and soft-mask groups enter one nesting chain, which
// refuses content nested too deep or inside itself, and are counted in one
// budget per render (the context's, or the status's own without one).

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/object/pdfium_nesting_chain.h"
#include "platform/pdf/page/pdfium_clip_path.h"
#include "platform/pdf/page/pdfium_general_state.h"
#include "platform/pdf/render/pdfium_render_budget.h"

class CPdfiumBitmap;
class CPdfiumColor;
class CPdfiumGeneralState;
class CPdfiumObject;
class CPdfiumForm;
class CPdfiumFormObject;
class CPdfiumImageObject;
class CPdfiumPageObject;
class CPdfiumPageObjects;
class CPdfiumPathData;
class CPdfiumPathObject;
class CPdfiumPattern;
class CPdfiumRenderContext;
class CPdfiumRenderDevice;
class CPdfiumShadingObject;
class CPdfiumTextObject;
class CPdfiumTilingPattern;
class CPdfiumShadingPattern;
struct CPdfiumRenderOptions;

class CPdfiumRenderStatus {
 public:
  // A status drawing onto `device` with `options` (may be null) for
  // `context` (may be null: no render cache, no page resources), `level`
  // nesting levels deep.
  CPdfiumRenderStatus(CPdfiumRenderContext* context, CPdfiumRenderDevice* device, const CPdfiumRenderOptions* options,
                      int level = 0);
  ~CPdfiumRenderStatus();
  CPdfiumRenderStatus(const CPdfiumRenderStatus&) = delete;
  CPdfiumRenderStatus& operator=(const CPdfiumRenderStatus&) = delete;

  // Paints every object in one colour (0x00RRGGBB): Type 3 glyphs without
  // their own colours and uncoloured tiling patterns.
  void SetForcedColor(uint32_t rgb);

  // Draws a whole list.
  void RenderObjectList(const CPdfiumPageObjects* holder, const CPdfiumMatrix& holderToDevice);
  // The same in steps: BeginList saves the device state, RenderObject
  // draws one object of the list, EndList restores the state.
  void BeginList(const CPdfiumPageObjects* holder, const CPdfiumMatrix& holderToDevice);
  void RenderObject(const CPdfiumPageObject* object);
  void EndList();

 private:
  // A status for nested content of this one, drawing onto `device` and
  // sharing its nesting chain and budget.
  CPdfiumRenderStatus(CPdfiumRenderStatus& parent, CPdfiumRenderDevice* device);

  // Counts one drawing of nested content (a form, a pattern cell copy, a
  // soft-mask group) or of a Type 3 glyph; false, with nothing counted,
  // once the render's budget for it is spent.
  bool TakeFormDraw();
  bool TakeGlyphDraw();

  // What a fill or stroke is painted with.
  struct Paint {
    bool solid = false;               // argb applies
    uint32_t argb = 0;
    const CPdfiumPattern* pattern = nullptr;  // a pattern fill instead
    uint32_t patternRgb = 0;          // an uncoloured pattern's colour
  };

  // The general-state values an object is drawn with.
  float FillAlpha(const CPdfiumPageObject* object) const;
  float StrokeAlpha(const CPdfiumPageObject* object) const;
  PdfiumBlendMode Blend(const CPdfiumPageObject* object) const;
  // The graphics state's soft mask, or null where the object's own image
  // mask replaces it.
  const CPdfiumObject* SoftMask(const CPdfiumPageObject* object) const;

  void ApplyClip(const CPdfiumClipPath& clip);
  bool NeedsLayer(const CPdfiumPageObject* object) const;
  void DrawInLayer(const CPdfiumPageObject* object);
  void DrawObject(const CPdfiumPageObject* object, const CPdfiumMatrix& toDevice);
  void DrawPathObject(const CPdfiumPathObject* path, const CPdfiumMatrix& toDevice);
  void DrawTextObject(const CPdfiumTextObject* text, const CPdfiumMatrix& toDevice);
  void DrawType3Text(const CPdfiumTextObject* text, const CPdfiumMatrix& toDevice);
  void DrawImageObject(const CPdfiumImageObject* image, const CPdfiumMatrix& toDevice);
  void DrawShadingObject(const CPdfiumShadingObject* shading, const CPdfiumMatrix& toDevice);
  void DrawFormObject(const CPdfiumFormObject* form, const CPdfiumMatrix& toDevice);

  Paint FillPaint(const CPdfiumPageObject* object) const;
  Paint StrokePaint(const CPdfiumPageObject* object) const;
  Paint MakePaint(const CPdfiumColor* color, uint32_t rgb, float alpha) const;
  // Paints a pattern through the current clip (which the caller has
  // narrowed to the area to fill).
  void DrawPattern(const Paint& paint, int alpha, PdfiumBlendMode blend);
  void DrawShadingPattern(const CPdfiumShadingPattern* shading, const CPdfiumMatrix& shadingToDevice, int alpha,
                          PdfiumBlendMode blend, bool withBackground);
  void DrawTilingPattern(CPdfiumTilingPattern* tiling, uint32_t rgb, int alpha, PdfiumBlendMode blend);
  // Draws the tiles of `tiling` in view straight onto the device, for
  // steps too wide for a cell bitmap; false, with nothing drawn, when too
  // many tiles are in view.
  bool DrawTilesDirectly(const CPdfiumTilingPattern* tiling, const CPdfiumForm* form,
                         const CPdfiumMatrix& patternToDevice, uint32_t rgb);
  // The outlines of a text object's glyphs in device space (for clips and
  // pattern fills).
  void AppendTextOutlines(const CPdfiumTextObject* text, const CPdfiumMatrix& toDevice, CPdfiumPathData* out) const;
  // Renders the object's soft mask over `area` (device pixels) into an
  // 8-bit mask; null when it cannot be made (the content is then drawn
  // unmasked).
  std::unique_ptr<CPdfiumBitmap> MakeSoftMask(const CPdfiumPageObject* object, const CPdfiumIntRect& area);

  CPdfiumRenderContext* context_;
  CPdfiumRenderDevice* device_;
  const CPdfiumRenderOptions* options_;
  CPdfiumNestingChain ownChain_;
  CPdfiumNestingChain* chain_;
  CPdfiumRenderBudget ownBudget_;
  CPdfiumRenderBudget* budget_;
  bool forced_ = false;
  uint32_t forcedRgb_ = 0;
  // The list being drawn.
  const CPdfiumPageObjects* holder_ = nullptr;
  CPdfiumMatrix holderToDevice_;
  CPdfiumClipPath lastClip_;
  bool listOpen_ = false;
};
