#pragma once

// CPdfiumName: a PDF name (kind 4), held as its bytes without the slash and
// with #xx escapes resolved.

#include <memory>

#include "platform/pdf/object/pdfium_object.h"

class CPdfiumName final : public CPdfiumObject {
 public:
  CPdfiumName() : CPdfiumObject(PdfiumObjectKind::kName) {}
  explicit CPdfiumName(CPdfiumByteString name) : CPdfiumObject(PdfiumObjectKind::kName), name_(std::move(name)) {}

  const CPdfiumByteString& GetName() const { return name_; }
  // Changes the name, marking the root modified.
  void SetName(CPdfiumByteString name);

  CPdfiumByteString GetString() const override { return name_; }
  CPdfiumWideString GetUnicodeText() const override;
  std::unique_ptr<CPdfiumObject> Clone() const override { return std::make_unique<CPdfiumName>(name_); }

 private:
  CPdfiumByteString name_;
};
