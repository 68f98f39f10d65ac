#include "platform/pdf/page/pdfium_graph_state.h"

const std::vector<float>& CPdfiumGraphState::GetDashArray() const {
  static const std::vector<float> kSolid;
  return HasRef() ? GetObject()->dashArray : kSolid;
}

void CPdfiumGraphState::SetDash(std::vector<float> lengths, float phase) {
  CPdfiumGraphStateData* data = GetWritable();
  data->dashArray = std::move(lengths);
  data->dashPhase = phase;
}
