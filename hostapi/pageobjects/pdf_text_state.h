#pragma once

// CPdfTextState: the library's IPdfTextState over a shared engine text
// state (a text object's, or one of its own), with the document its fonts
// belong to.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_state.h"
#include "platform/pdf/page/pdfium_text_state.h"

class CEngineDocument;

class CPdfTextState final : public CPdfRefCounted<IPdfTextState> {
 public:
  CPdfTextState(CEngineDocument* document, CPdfiumTextState state) : document_(document), state_(std::move(state)) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  float GetCharSpacing() override;
  IPdfFontObject* GetFont() override;
  float GetFontSize() override;
  int32_t GetTextMode() override;
  PdfMatrix GetTextMatrix() override;
  float GetWordSpacing() override;

 private:
  ~CPdfTextState() override = default;

  CEngineDocument* document_;
  CPdfiumTextState state_;
};

IPdfTextState* CreateTextStateObject(CEngineDocument* document, const CPdfiumTextState& state);
// The engine text state of any IPdfTextState: a library object's own
// (shared), or a new one from a host's slots. Empty for null.
CPdfiumTextState GetEngineTextState(IPdfTextState* state);

// The public text mode of an engine rendering mode (0 to 7, anything else
// invisible), and the engine mode a public mode is written as.
int32_t PublicTextMode(int32_t engineMode);
int32_t EngineTextMode(int32_t publicMode);
