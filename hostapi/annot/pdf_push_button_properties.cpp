#include "hostapi/annot/pdf_push_button_properties.h"

#include <cmath>
#include <cstring>
#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/annot/pdf_appearance_entries.h"
#include "hostapi/annot/property_slots.h"
#include "pdf/annot/engine/annot_mk_dict.h"
#include "pdf/annot/engine/form_control_record.h"
#include "pdf/annot/engine/icon_fit_dict.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "hostapi/pageobjects/pdf_image_xobject.h"
#include "hostapi/base/render_whole.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/bitmap/pdfium_image_setter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"

namespace {

// Icon bitmaps larger than this on a side are not drawn; the bitmap's
// own byte cap bounds the area.
constexpr double kMaxIconSide = 20000;

bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

// Draws the form's content into a 32-bit bitmap the size of its BBox,
// its lower left corner at the bitmap's top left and upright; null for an
// empty or oversized box or when the bitmap cannot be made.
std::unique_ptr<CPdfiumBitmap> RenderIconForm(CPdfiumDocument* document, CPdfiumStream* stream) {
  CPdfiumRect box = stream->GetDict()->GetRectFor("BBox");
  box.Normalize();
  const double width = static_cast<double>(box.right) - box.left;
  const double height = static_cast<double>(box.top) - box.bottom;
  if (!(width > 0) || !(height > 0) || width > kMaxIconSide || height > kMaxIconSide) return nullptr;
  const int pixelsWide = static_cast<int>(std::lround(width));
  const int pixelsHigh = static_cast<int>(std::lround(height));
  if (pixelsWide < 1 || pixelsHigh < 1) return nullptr;
  std::unique_ptr<CPdfiumBitmap> bitmap = CPdfiumBitmap::Create(pixelsWide, pixelsHigh, pdfium_bitmap_format::kArgb);
  if (!bitmap) return nullptr;
  bitmap->Clear(0);
  CPdfiumForm form(document, nullptr, stream);
  form.ParseContent();
  CPdfiumRenderDevice device;
  if (!device.AttachBitmap(bitmap.get())) return nullptr;
  // Move the box's corner to the origin, then flip the y axis.
  CPdfiumMatrix matrix(1, 0, 0, 1, -box.left, -box.bottom);
  matrix.Concat(CPdfiumMatrix(1, 0, 0, -1, 0, static_cast<float>(height)));
  CPdfiumRenderContext context(document);
  context.AppendLayer(&form, matrix);
  if (!RenderWhole(&context, &device)) return nullptr;
  return bitmap;
}

}  // namespace

std::shared_ptr<CFormControlRecord> CPdfPushButtonWidgetProperties::EnterControl() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto control = Handle() ? Control() : nullptr;
  if (!control) SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return control;
}

CPdfiumStream* CPdfPushButtonWidgetProperties::IconStream(const char* key) const {
  const CAnnotMKDict mk = WrapAnnotMK(Handle(), nullptr);
  return mk.GetDict() ? mk.GetDict()->GetStreamFor(key) : nullptr;
}

int32_t CPdfPushButtonWidgetProperties::GetHighlightMode() { return property_slots::GetHighlightMode(Handle()); }

bool CPdfPushButtonWidgetProperties::SetHighlightMode(int32_t mode) {
  return property_slots::SetHighlightMode(Handle(), mode);
}

IPdfWideString* CPdfPushButtonWidgetProperties::GetCaptionOf(const char* key) {
  if (!EnterControl()) return nullptr;
  IPdfWideString* text = NewWideStringFromCString(WrapAnnotMK(Handle(), nullptr).GetMKCaption(key).AsView());
  if (!text) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return text;
}

bool CPdfPushButtonWidgetProperties::SetCaptionOf(const char* key, IPdfWideString* caption) {
  if (!EnterControl()) return false;
  if (!caption) return Fail(PdfErrorCode::kInvalidArgument);
  CPdfiumObjectList* objects = Document() ? Document()->GetPdfDocument() : nullptr;
  CAnnotMKDict mk = WrapAnnotMK(Handle(), objects);
  if (!mk.GetDict()) return Fail(PdfErrorCode::kInvalidOperation);
  mk.SetMKCaption(key, CPdfiumWideString(ReadWideArgument(caption)));
  SetMKEntry(Handle(), mk, objects);
  return true;
}

IPdfImageXObject* CPdfPushButtonWidgetProperties::GetIconImage(const char* key) {
  CPdfiumDocument* pdf = Document() ? Document()->GetPdfDocument() : nullptr;
  if (!EnterControl()) return nullptr;
  if (!pdf) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  CPdfiumStream* stream = IconStream(key);
  if (!stream || !stream->GetDict()) return nullptr;
  const CPdfiumByteString subtype = stream->GetDict()->GetNameFor("Subtype");
  std::shared_ptr<CPdfiumImage> image;
  if (subtype == "Image") {
    CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(pdf);
    image = cache ? cache->GetImage(stream) : std::make_shared<CPdfiumImage>(pdf, stream);
    if (!image) {
      SetPdfLastError(PdfErrorCode::kInvalidOperation);
      return nullptr;
    }
  } else if (subtype == "Form") {
    std::unique_ptr<CPdfiumBitmap> bitmap = RenderIconForm(pdf, stream);
    if (!bitmap) return nullptr;
    // The drawn icon is an image of its own, not added to the document:
    // the stream is filled through a view, then handed to the image.
    auto stream = std::make_unique<CPdfiumStream>(std::make_unique<CPdfiumDictionary>());
    CPdfiumImage filler(pdf, stream.get());
    if (!PdfiumSetImage(&filler, *bitmap)) {
      SetPdfLastError(PdfErrorCode::kInvalidOperation);
      return nullptr;
    }
    image = std::make_shared<CPdfiumImage>(pdf, std::move(stream));
  } else {
    return nullptr;
  }
  return CreateImageXObjectRef(std::move(image), nullptr, nullptr);
}

bool CPdfPushButtonWidgetProperties::SetIconStream(const char* key, CPdfiumStream* stream) {
  const auto control = EnterControl();
  if (!control) return false;
  // A foreign or null object hands no stream on: nothing changes.
  if (!stream) return true;
  if (std::strcmp(key, "I") == 0) {
    control->SetControlNormalIcon(stream, Document());
  } else if (std::strcmp(key, "RI") == 0) {
    control->SetControlRolloverIcon(stream, Document());
  } else {
    control->SetControlDownIcon(stream, Document());
  }
  return true;
}

bool CPdfPushButtonWidgetProperties::SetIconImage(const char* key, IPdfImageXObject* icon) {
  const std::shared_ptr<CPdfiumImage> image = GetEngineImageXObject(icon);
  return SetIconStream(key, image ? image->GetStream() : nullptr);
}

IPdfFormXObject* CPdfPushButtonWidgetProperties::GetIconForm(const char* key) {
  if (!EnterControl()) return nullptr;
  CPdfiumStream* stream = IconStream(key);
  if (!stream || !stream->GetDict() || stream->GetDict()->GetNameFor("Subtype") != "Form") return nullptr;
  return NewFormOverStream(stream, Document());
}

bool CPdfPushButtonWidgetProperties::SetIconForm(const char* key, IPdfFormXObject* form) {
  CPdfiumForm* engine = GetEngineFormXObject(form);
  return SetIconStream(key, engine ? engine->GetStream() : nullptr);
}

uint32_t CPdfPushButtonWidgetProperties::GetTextPosition() {
  const auto control = EnterControl();
  const int position = control ? control->GetControlTextPosition() : 0;
  return position > 0 ? static_cast<uint32_t>(position) : 0;
}

bool CPdfPushButtonWidgetProperties::SetTextPosition(uint32_t position) {
  const auto control = EnterControl();
  if (!control) return false;
  if (position > 6) return Fail(PdfErrorCode::kFormatError);
  control->SetControlTextPosition(static_cast<int>(position));
  return true;
}

uint32_t CPdfPushButtonWidgetProperties::GetScaleMethod() {
  const auto control = EnterControl();
  if (!control) return 0;
  const int method = control->GetControlIconFit(nullptr).GetScaleMethod();
  return method >= 0 && method <= 3 ? static_cast<uint32_t>(method) : 0;
}

bool CPdfPushButtonWidgetProperties::SetScaleMethod(uint32_t method) {
  const auto control = EnterControl();
  if (!control) return false;
  if (method > 3) return Fail(PdfErrorCode::kFormatError);
  CPdfiumObjectList* objects = Document() ? Document()->GetPdfDocument() : nullptr;
  CIconFitDict fit = control->GetControlIconFit(objects);
  if (!fit.GetDict()) return Fail(PdfErrorCode::kInvalidOperation);
  fit.SetScaleMethod(static_cast<int>(method));
  control->SetControlIconFit(fit, objects);
  return true;
}

bool CPdfPushButtonWidgetProperties::IsProportional() {
  const auto control = EnterControl();
  return control ? control->GetControlIconFit(nullptr).GetProportional() : true;
}

bool CPdfPushButtonWidgetProperties::SetProportional(bool proportional) {
  const auto control = EnterControl();
  if (!control) return false;
  CPdfiumObjectList* objects = Document() ? Document()->GetPdfDocument() : nullptr;
  CIconFitDict fit = control->GetControlIconFit(objects);
  if (!fit.GetDict()) return Fail(PdfErrorCode::kInvalidOperation);
  fit.SetProportional(proportional);
  control->SetControlIconFit(fit, objects);
  return true;
}

bool CPdfPushButtonWidgetProperties::GetFitBounds() {
  const auto control = EnterControl();
  return control && control->GetControlIconFit(nullptr).GetFitBounds();
}

bool CPdfPushButtonWidgetProperties::SetFitBounds(bool fitBounds) {
  const auto control = EnterControl();
  if (!control) return false;
  CPdfiumObjectList* objects = Document() ? Document()->GetPdfDocument() : nullptr;
  CIconFitDict fit = control->GetControlIconFit(objects);
  if (!fit.GetDict()) return Fail(PdfErrorCode::kInvalidOperation);
  fit.SetFitBounds(fitBounds);
  control->SetControlIconFit(fit, objects);
  return true;
}

float CPdfPushButtonWidgetProperties::GetIconPosition(bool vertical) {
  const auto control = EnterControl();
  if (!control) return 1.0f;
  const CPdfiumPoint position = control->GetControlIconFit(nullptr).GetMKIconFit();
  return vertical ? position.y : position.x;
}

bool CPdfPushButtonWidgetProperties::SetIconPosition(bool vertical, float value) {
  const auto control = EnterControl();
  if (!control) return false;
  CPdfiumObjectList* objects = Document() ? Document()->GetPdfDocument() : nullptr;
  CIconFitDict fit = control->GetControlIconFit(objects);
  if (!fit.GetDict()) return Fail(PdfErrorCode::kInvalidOperation);
  CPdfiumPoint position = fit.GetMKIconFit();
  (vertical ? position.y : position.x) = value;
  fit.SetMKIconFit(position);
  control->SetControlIconFit(fit, objects);
  return true;
}
