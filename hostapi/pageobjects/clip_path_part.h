#pragma once

// CClipPathPart: a page object's IPdfClipPath over the object's own clip.
// It lives inside the page object and forwards the object convention to
// it.

#include "api/public/pdf_clip_path.h"

class CPageObjectCore;

class CClipPathPart final : public IPdfClipPath {
 public:
  CClipPathPart(IPdfUnknown* owner, CPageObjectCore* core) : owner_(owner), core_(core) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override { return owner_->QueryInterface(id, out); }
  int64_t AddRef() override { return owner_->AddRef(); }
  int64_t Release() override { return owner_->Release(); }

  int64_t GetPathCount() override;
  IPdfPath* GetPath(int64_t index) override;
  bool IsPathEvenOdd(int64_t index) override;
  int64_t GetTextCount() override;
  IPdfTextObject* GetText(int64_t index) override;
  bool SetPath(int64_t index, IPdfPath* path) override;
  bool SetPathEvenOdd(int64_t index, bool evenOdd) override;
  int32_t Reserved12() override { return 0; }

 private:
  // True when `index` names a clip path; else 0x80131508.
  bool CheckPathIndex(int64_t index);

  IPdfUnknown* owner_;
  CPageObjectCore* core_;
};
