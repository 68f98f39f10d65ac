/*
 * Turns each path drawn on the device into a path object of the laid-out page. DrawPath copies the
 * points, matrix and graphics state into the new object, measures it and hands it to the page's
 * holder, so the caller's path need not outlive the call.
 */
#include "layout/extract/capture_device.h"

#include <array>
#include <memory>

#include "layout/model/layout_page.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_color_space.h"
#include "platform/pdf/page/pdfium_graph_state.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// The top byte, alpha, is dropped: 0x80FF0000 gives 1, 0, 0.
CPdfiumColor DeviceRgb(uint32_t argb) {
  CPdfiumColor colour(CPdfiumColorSpace::GetStockCS(PdfiumColorSpaceFamily::kDeviceRGB));
  const std::array<float, 3> values = {static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                                       static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                                       static_cast<float>(argb & 0xFF) / 255.0f};
  colour.SetValue(values);
  return colour;
}

}  // namespace

CCaptureDevice::~CCaptureDevice() = default;

bool CCaptureDevice::DrawPath(const CPdfiumPathData* path, const CPdfiumMatrix* objectToDevice,
                              const CPdfiumGraphState* graphState, uint32_t fillArgb, uint32_t strokeArgb,
                              int fillMode, int, const void*, PdfiumBlendMode blendType) {
  if (!layout_ || !path || path->IsEmpty()) return false;
  auto object = std::make_unique<CPdfiumPathObject>();
  object->DefaultStates();
  *object->path.GetWritable() = *path;
  if (objectToDevice) object->matrix = *objectToDevice;
  if (graphState) object->graphState = *graphState;
  // Only the low two bits select the fill mode; higher flag bits are masked off before the cast.
  object->fillMode = static_cast<PdfiumFillMode>(fillMode & 3);
  object->stroke = true;
  object->colorState.SetFillColor(DeviceRgb(fillArgb));
  object->colorState.SetStrokeColor(DeviceRgb(strokeArgb));
  object->generalState.GetWritable()->blendType = blendType;
  // The box depends on the points, matrix and line state, so it is computed after they are set.
  object->CalcBoundingBox();
  // The holder takes over the raw pointer. Adding at the head puts later drawings before earlier
  // ones.
  layout_->EnsureObjectHolder()->AddHead(object.release());
  return true;
}
