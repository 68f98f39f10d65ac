/*
 * Translates between the public colour interface and engine colours, in both directions. Engine
 * colours are wrapped with a flag that says whether the wrapper deletes them. The way back first
 * asks for the wrapped engine colour through a private interface id, and builds a temporary one
 * from the colour space and components when that fails.
 */
#include "hostapi/pageobjects/pdf_page_object_color.h"

#include <algorithm>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/pdf_color_space.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/page/pdfium_color.h"

CPdfPageObjectColor::~CPdfPageObjectColor() {
  if (owned_) delete color_;
}

IPdfColor* CreatePageObjectColor(const CPdfiumColor* color, bool owned) {
  if (!color) return nullptr;
  auto* made = new (std::nothrow) CPdfPageObjectColor(color, owned);
  // An owned colour is taken over even on failure, which is why Clone and CreateRgbColor can pass
  // theirs on without cleaning up.
  if (!made) {
    if (owned) delete color;
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return made;
}

EngineColor GetEngineColor(IPdfColor* color) {
  EngineColor engine;
  if (!color) return engine;
  void* out = nullptr;
  // Answers for library colours only; the pointer is borrowed, so `color` has to stay alive while
  // the result is used.
  if (color->QueryInterface(kPageObjectColorId, &out)) {
    engine.color = static_cast<const CPdfiumColor*>(out);
    return engine;
  }
  PdfRef<IPdfColorSpace> space(color->GetColorSpace());
  std::shared_ptr<CPdfiumColorSpace> stock;
  if (space) {
    const uint32_t family = space->GetFamily();
    // The range check comes before the cast, so a family number outside 1 to 11 leaves `stock`
    // empty and the result empty.
    if (family >= 1 && family <= 11) stock = CPdfiumColorSpace::GetStockCS(static_cast<PdfiumColorSpaceFamily>(family));
  }
  if (!stock) return engine;
  // The host writes as many components as it says it has: a count beyond
  // the space's is refused rather than written past the buffer.
  const int32_t count = color->GetComponentCount();
  if (count < 0 || static_cast<uint32_t>(count) > stock->CountComponents()) return engine;
  // Zero filled, so a colour giving fewer components than its space has still yields defined
  // values: one value of 0.5 in a three-component space becomes 0.5, 0, 0.
  std::vector<float> values(pdfium_limits::kMaxColorComponents, 0.0f);
  if (!color->GetComponents(values.data())) return engine;
  auto made = std::make_unique<CPdfiumColor>(stock);
  made->SetValue(std::span<const float>(values.data(), stock->CountComponents()));
  // Taken before the move; the colour itself stays where it is, so the pointer remains valid for
  // as long as `owned` lives.
  engine.color = made.get();
  engine.owned = std::move(made);
  return engine;
}

bool CPdfPageObjectColor::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPageObjectColorId)) return false;
  // Hands out the bare engine colour without counting a reference, unlike an ordinary interface
  // query.
  if (out) *out = const_cast<CPdfiumColor*>(color_);
  return true;
}

IPdfColorSpace* CPdfPageObjectColor::GetColorSpace() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CreateColorSpaceObject(color_->GetColorSpaceRef());
}

IPdfColor* CPdfPageObjectColor::Clone() {
  auto* copy = new (std::nothrow) CPdfiumColor(*color_);
  if (!copy) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  return CreatePageObjectColor(copy, true);
}

int32_t CPdfPageObjectColor::GetComponentCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumColorSpace* space = color_->GetColorSpace();
  return space ? static_cast<int32_t>(space->CountComponents()) : 0;
}

bool CPdfPageObjectColor::GetComponents(float* components) {
  if (!components) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumColorSpace* space = color_->GetColorSpace();
  // The smaller of the two counts keeps the copy inside the engine's buffer. The caller's array
  // has no length here and needs room for GetComponentCount() floats.
  const size_t count = std::min<size_t>(space ? space->CountComponents() : 0, color_->GetBuffer().size());
  std::copy_n(color_->GetBuffer().begin(), count, components);
  return true;
}

IPdfColor* CreateRgbColor(const float rgb[3]) {
  auto color = std::make_unique<CPdfiumColor>(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  color->SetValue(std::span<const float>(rgb, 3));
  return CreatePageObjectColor(color.release(), true);
}

bool ReadRgbColor(IPdfColor* color, float rgb[3]) {
  // Held in a local so that a colour built for a host object survives until GetRGB has run.
  const EngineColor engine = GetEngineColor(color);
  return engine.color && engine.color->GetRGB(&rgb[0], &rgb[1], &rgb[2]);
}
