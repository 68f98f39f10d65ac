#pragma once

// CPageObjectPart: a page object's IPdfPageObject (graph state, clip,
// colours, alphas and general-state matrix). It lives inside the page
// object and forwards the object convention to it.

#include "api/public/pdf_page_object.h"

class CPageObjectCore;

class CPageObjectPart final : public IPdfPageObject {
 public:
  // `owner` is the page object's main interface; `clip` its clip part.
  CPageObjectPart(IPdfUnknown* owner, CPageObjectCore* core, IPdfClipPath* clip)
      : owner_(owner), core_(core), clip_(clip) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override { return owner_->QueryInterface(id, out); }
  int64_t AddRef() override { return owner_->AddRef(); }
  int64_t Release() override { return owner_->Release(); }

  IPdfGraphState* GetGraphState() override;
  bool SetGraphState(IPdfGraphState* state) override;
  IPdfClipPath* GetClipPath() override;
  bool SetClipPath(IPdfClipPath* clip) override;
  IPdfColor* GetFillColor() override;
  bool SetFillColor(IPdfColor* color) override;
  float GetFillAlpha() override;
  bool SetFillAlpha(float alpha) override;
  IPdfColor* GetStrokeColor() override;
  bool SetStrokeColor(IPdfColor* color) override;
  float GetStrokeAlpha() override;
  bool SetStrokeAlpha(float alpha) override;
  PdfMatrix GetMatrix() override;
  bool SetMatrix(const PdfMatrix& matrix) override;

 private:
  IPdfUnknown* owner_;
  CPageObjectCore* core_;
  IPdfClipPath* clip_;
};
