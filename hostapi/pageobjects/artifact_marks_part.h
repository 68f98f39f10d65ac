/*
 * Answers yes-or-no questions about the content marks of one page object and edits those marks.
 * The kind tests all go through one helper and differ only in the subtype name they pass.
 */
#pragma once

// CArtifactMarksPart: a page object's IPdfArtifactMarks over the object's
// content marks. It lives inside the page object and forwards the object
// convention to it.

#include <string_view>

#include "api/public/pdf_artifact_marks.h"

class CPageObjectCore;

class CArtifactMarksPart final : public IPdfArtifactMarks {
 public:
  // Both pointers are borrowed. The part sits inside the page object, so holding a counted
  // reference to its owner would keep that object alive forever.
  CArtifactMarksPart(IPdfUnknown* owner, CPageObjectCore* core) : owner_(owner), core_(core) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override { return owner_->QueryInterface(id, out); }
  int64_t AddRef() override { return owner_->AddRef(); }
  // The count is the owner's, so the last release through this interface ends the whole page
  // object.
  int64_t Release() override { return owner_->Release(); }

  uint32_t GetMarkCount() override;
  IPdfDictionary* GetMarkProperties(IPdfByteString* tag) override;
  bool AddMark(IPdfByteString* tag, IPdfDictionary* properties) override;
  bool RemoveLastMark() override;
  bool IsWatermark() override { return HasSubtype("Watermark"); }
  bool IsBackground() override { return HasSubtype("Background"); }
  bool IsBatesN() override { return HasSubtype("BatesN"); }
  bool IsHeader() override { return HasSubtype("Header"); }
  bool IsFooter() override { return HasSubtype("Footer"); }
  bool IsWaister() override { return HasSubtype("Waister"); }
  bool HasPrivateTag() override;

 private:
  bool HasSubtype(std::string_view subtype);

  IPdfUnknown* owner_;
  CPageObjectCore* core_;
};
