/*
 * Carries line style, meaning width, caps, joins, miter limit and dashes, between the engine and
 * the public interface. CreateGraphStateObject wraps an engine state for callers, and
 * GetEngineGraphState goes the other way, for library objects and for a host's own implementations
 * alike.
 */
#include "hostapi/pageobjects/pdf_graph_state.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/value_object_limits.h"

IPdfGraphState* CreateGraphStateObject(const CPdfiumGraphState& state) {
  auto* made = new (std::nothrow) CPdfGraphState(state);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

CPdfiumGraphState GetEngineGraphState(IPdfGraphState* state) {
  CPdfiumGraphState engine;
  if (!state) return engine;
  void* out = nullptr;
  // A library object answers to this id with a pointer into itself, so the state is copied out at
  // once. A host's object does not, and is read through its public methods instead.
  if (state->QueryInterface(kGraphStateObjectId, &out) && out) return *static_cast<CPdfiumGraphState*>(out);
  const int32_t count = state->GetDashCount();
  const float* dashes = state->GetDashArray();
  // Checked before the range is built from the pointer and count. A count of 0 may come with a
  // null array and means a solid line.
  if (count < 0 || count > value_object_limits::kMaxHostDashCount || (count > 0 && !dashes)) return engine;
  CPdfiumGraphStateData* data = engine.GetWritable();
  data->dashArray.assign(dashes, dashes + count);
  data->lineCap = static_cast<PdfiumLineCap>(state->GetLineCap());
  data->dashPhase = state->GetDashPhase();
  data->lineJoin = static_cast<PdfiumLineJoin>(state->GetLineJoin());
  data->lineWidth = state->GetLineWidth();
  data->miterLimit = state->GetMiterLimit();
  return engine;
}

bool CPdfGraphState::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kGraphStateObjectId)) return false;
  if (out) *out = &state_;
  return true;
}

int32_t CPdfGraphState::GetDashCount() {
  return state_.HasRef() ? static_cast<int32_t>(state_->dashArray.size()) : 0;
}

const float* CPdfGraphState::GetDashArray() {
  // The pointer belongs to the state and must not be freed by the caller; with no dashes it is
  // null.
  return state_.HasRef() && !state_->dashArray.empty() ? state_->dashArray.data() : nullptr;
}

// An empty state has no data to read through, so these getters test HasRef first and answer zero.
float CPdfGraphState::GetDashPhase() { return state_.HasRef() ? state_->dashPhase : 0.0f; }
int32_t CPdfGraphState::GetLineCap() { return state_.HasRef() ? static_cast<int32_t>(state_->lineCap) : 0; }
int32_t CPdfGraphState::GetLineJoin() { return state_.HasRef() ? static_cast<int32_t>(state_->lineJoin) : 0; }
float CPdfGraphState::GetLineWidth() { return state_.HasRef() ? state_->lineWidth : 0.0f; }
float CPdfGraphState::GetMiterLimit() { return state_.HasRef() ? state_->miterLimit : 0.0f; }
