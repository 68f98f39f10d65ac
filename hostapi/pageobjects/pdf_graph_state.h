#pragma once

// CPdfGraphState: the library's IPdfGraphState over a shared engine graph
// state (a page object's, or one of its own).

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_graph_state.h"
#include "platform/pdf/page/pdfium_graph_state.h"

class CPdfGraphState final : public CPdfRefCounted<IPdfGraphState> {
 public:
  explicit CPdfGraphState(CPdfiumGraphState state) : state_(std::move(state)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  int32_t GetDashCount() override;
  const float* GetDashArray() override;
  float GetDashPhase() override;
  int32_t GetLineCap() override;
  int32_t GetLineJoin() override;
  float GetLineWidth() override;
  float GetMiterLimit() override;

 private:
  ~CPdfGraphState() override = default;

  CPdfiumGraphState state_;
};

// A graph-state object sharing `state`; null with 0x8007000e when memory
// runs out.
IPdfGraphState* CreateGraphStateObject(const CPdfiumGraphState& state);
// The engine graph state of any IPdfGraphState: a library object's own
// (shared), or a new one from a host's slots. Empty for null, and for a
// host whose dash count is negative, too large, or comes with no array.
CPdfiumGraphState GetEngineGraphState(IPdfGraphState* state);
