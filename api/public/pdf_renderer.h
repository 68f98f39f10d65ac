#pragma once

// The page renderer (IPdfFactory slot 22), the bitmap objects it makes and
// the render targets it draws into. Hosts call the operations by position,
// so the slot order below is fixed. Header-only: hosts include it.

#include <cstdint>

#include "pdf_geometry.h"
#include "pdf_page.h"
#include "pdf_progress.h"
#include "pdf_unknown.h"

// Bitmap formats: alpha kind x 256 + bits per pixel. Pixels of 0x018 are
// B, G, R; of 0x020 B, G, R, unused; of 0x220 B, G, R, A (not premultiplied).
// Rows run top down, pitch bytes apart.
enum PdfBitmapFormat : uint32_t {
  kPdfBitmap1 = 0x001,
  kPdfBitmap8 = 0x008,
  kPdfBitmapRgb = 0x018,
  kPdfBitmapRgb32 = 0x020,
  kPdfBitmapMask1 = 0x101,
  kPdfBitmapMask8 = 0x108,
  kPdfBitmapRgba24 = 0x218,
  kPdfBitmapRgba = 0x220,
};

// What RenderPage draws (a bit set).
enum PdfRenderFlags : uint32_t {
  kPdfRenderContent = 1,
  kPdfRenderWidgets = 2,
  kPdfRenderAnnotations = 4,
};

// RenderPage's usage: printing draws the annotations meant for print; any
// other value renders for display.
inline constexpr uint32_t kPdfRenderUsagePrint = 2;

// Render status.
enum PdfRenderStatus : uint32_t {
  kPdfRenderReady = 0,
  kPdfRenderToBeContinued = 1,  // the progress object asked to stop
  kPdfRenderDone = 2,
  kPdfRenderFailed = 3,
};

// A bitmap: the library's own (CreateBitmap) or any host object answering
// slots 7 to 11. Every slot sets 0x80004003 and answers 0 when the object
// holds no bitmap.
class IPdfBitmapObject : public IPdfUnknown {
 public:
  // Slot 5. Fills every pixel with the colour.
  virtual bool Clear(uint32_t argb) = 0;
  // Slot 6. Converts the pixels to another format in place; 0x80131501
  // when that conversion is not possible.
  virtual bool ConvertFormat(uint32_t format) = 0;
  virtual uint32_t GetFormat() = 0;  // slot 7: PdfBitmapFormat
  virtual int32_t GetWidth() = 0;    // slot 8
  virtual int32_t GetHeight() = 0;   // slot 9
  virtual uint32_t GetPitch() = 0;   // slot 10: bytes per row
  virtual uint8_t* GetBuffer() = 0;  // slot 11: the first row
  // Slot 12. A view on the bitmap's alpha mask that keeps this object
  // alive; null (last error 0) when the bitmap has none. The library reads
  // only slots 7 to 11 of a host's bitmap.
  virtual IPdfBitmapObject* GetAlphaMask() = 0;
};

// A render target (AttachBitmap, AttachContext): only the object convention.
class IPdfBitmap : public IPdfUnknown {};

// Draws pages into bitmaps. A render may stop when the progress object's
// IsStopRequested answers true (status 1) and goes on with ContinueRender;
// the renderer holds the page and the target until the render is done or
// the next one starts. Each render operation starts afresh.
class IPdfRenderer : public IPdfUnknown {
 public:
  // Slot 5. A new bitmap (pixels zeroed) of `format` with its own
  // pixels (pitch 0: rows 4-byte aligned). 0x80070057 for a size or format
  // the library cannot hold.
  virtual IPdfBitmapObject* CreateBitmap(uint32_t format, int32_t width, int32_t height, uint32_t pitch) = 0;
  // Slot 6. The same over the caller's pixels, which the caller keeps alive.
  virtual IPdfBitmapObject* CreateBitmapOnBuffer(uint32_t format, int32_t width, int32_t height, uint8_t* buffer,
                                                 uint32_t pitch) = 0;
  // Slot 7. A target drawing into `bitmap`'s pixels (held with a reference).
  // 0x80070057 for null or a description the library cannot draw into,
  // 0x80131501 when the device does not attach; the target is still handed
  // out then, and rendering into it fails.
  virtual IPdfBitmap* AttachBitmap(IPdfBitmapObject* bitmap) = 0;
  // Slot 8. Goes on with a render of status 1.
  virtual void ContinueRender(IPdfProgress* progress) = 0;
  // Slot 9. A PdfRenderStatus.
  virtual uint32_t GetRenderStatus() = 0;
  // Slot 10. Renders `page` into `target` through `matrix` (page space to
  // pixels; IPdfPage::GetDisplayMatrix gives the usual one). 0x80004003
  // for a null page or target, 0x80070057 for a target without device or
  // an object that is no page. True once the render started.
  virtual bool RenderPage(IPdfPage* page, uint32_t flags, uint32_t usage, IPdfBitmap* target,
                          const PdfMatrix& matrix, IPdfProgress* progress) = 0;
  // Slots 11 and 12. Renders a page-object list (pdf_page_object_list.h;
  // a page's list as the page, any other as a form) or a form XObject
  // (pdf_form_xobject.h) into `target` with `matrix`, as RenderPage does;
  // false with 0x80004003 for a null object or target, 0x80070057 for an
  // object that is not the library's or a target without device.
  virtual bool RenderPageObjects(IPdfUnknown* list, uint32_t unused, IPdfBitmap* target, const PdfMatrix& matrix,
                                 IPdfProgress* progress) = 0;
  virtual bool RenderObject(IPdfUnknown* form, uint32_t unused, IPdfBitmap* target, const PdfMatrix& matrix,
                            IPdfProgress* progress) = 0;
  // Slot 13. Null with 0x80131515.
  virtual void* NotSupported13() = 0;
  // Slot 14. A target drawing into a host cairo context (a cairo_t*, kept
  // with a reference of its own) in its user space, one unit per pixel;
  // `deviceClass` is not used. Null with 0x80131501 for a null context or
  // one in error.
  virtual IPdfBitmap* AttachContext(void* cairoContext, uint32_t deviceClass) = 0;
  // Slots 15 and 16. Null with 0x80131515.
  virtual void* NotSupported15() = 0;
  virtual void* NotSupported16() = 0;
  // Slot 17. RenderPage with the layer state of one of the library's
  // optional-content objects (IPdfOptionalContent): its configuration,
  // usage and overrides decide which layers are drawn. A null or foreign
  // object draws every layer, as RenderPage does.
  virtual bool RenderWithOptionalContent(IPdfPage* page, uint32_t flags, uint32_t usage, IPdfBitmap* target,
                                         const PdfMatrix& matrix, IPdfProgress* progress,
                                         IPdfUnknown* optionalContent) = 0;
};
