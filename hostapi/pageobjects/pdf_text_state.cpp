/*
 * Carries text state both ways between the engine and the public interface. CreateTextStateObject
 * wraps a shared engine state for callers, and GetEngineTextState turns a public object back into
 * an engine state, sharing it when the object answers the private id and otherwise building one
 * from the getters. Getters on a state without data answer zeros, or null for the font.
 */
#include "hostapi/pageobjects/pdf_text_state.h"

#include <new>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/geometry_casts.h"
#include "pdf/model/text_object_font.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/pdf_font_object.h"

// Modes 4 to 6 fold onto 0 to 2, so a round trip does not keep the engine's number: 5 reads as
// stroke, which EngineTextMode writes back as 1.
int32_t PublicTextMode(int32_t engineMode) {
  switch (engineMode) {
    case 0:
    case 4: return kPdfTextModeFill;
    case 1:
    case 5: return kPdfTextModeStroke;
    case 2:
    case 6: return kPdfTextModeFillStroke;
    default: return kPdfTextModeInvisible;
  }
}

int32_t EngineTextMode(int32_t publicMode) {
  switch (publicMode) {
    case kPdfTextModeInvisible: return 3;
    case kPdfTextModeStroke: return 1;
    case kPdfTextModeFillStroke: return 2;
    default: return 0;
  }
}

IPdfTextState* CreateTextStateObject(CEngineDocument* document, const CPdfiumTextState& state) {
  auto* made = new (std::nothrow) CPdfTextState(document, state);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

CPdfiumTextState GetEngineTextState(IPdfTextState* state) {
  CPdfiumTextState engine;
  if (!state) return engine;
  void* out = nullptr;
  if (state->QueryInterface(kTextStateObjectId, &out) && out) return *static_cast<CPdfiumTextState*>(out);
  CPdfiumTextStateData* data = engine.GetWritable();
  data->charSpace = state->GetCharSpacing();
  // The font is the engine font of a library font object; the state holds
  // a cache reference on it as every engine text state does. A host's own
  // font object gives no font.
  if (IPdfFontObject* font = state->GetFont()) {
    data->font = AcquireFont(GetEngineFont(font));
    font->Release();
  }
  data->fontSize = state->GetFontSize();
  data->renderMode = static_cast<PdfiumTextRenderMode>(EngineTextMode(state->GetTextMode()));
  data->wordSpace = state->GetWordSpacing();
  const PdfMatrix m = state->GetTextMatrix();
  // Only the linear part of the matrix is stored; the translation is passed as 0, whatever the
  // host's matrix holds there.
  data->SetMatrix(CPdfiumMatrix(m.a, m.b, m.c, m.d, 0, 0));
  return engine;
}

bool CPdfTextState::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kTextStateObjectId)) return false;
  // The address is lent without adding a reference, so it is valid only while this object lives;
  // GetEngineTextState copies the state at once.
  if (out) *out = &state_;
  return true;
}

float CPdfTextState::GetCharSpacing() { return state_.HasRef() ? state_->charSpace : 0.0f; }

IPdfFontObject* CPdfTextState::GetFont() {
  return state_.HasRef() ? CreateFontObject(document_, state_->font, false) : nullptr;
}

float CPdfTextState::GetFontSize() { return state_.HasRef() ? state_->fontSize : 0.0f; }

int32_t CPdfTextState::GetTextMode() {
  return state_.HasRef() ? PublicTextMode(static_cast<int32_t>(state_->renderMode)) : 0;
}

PdfMatrix CPdfTextState::GetTextMatrix() {
  return state_.HasRef() ? CastToPublicMatrix(state_->GetMatrix()) : PdfMatrix{};
}

float CPdfTextState::GetWordSpacing() { return state_.HasRef() ? state_->wordSpace : 0.0f; }
