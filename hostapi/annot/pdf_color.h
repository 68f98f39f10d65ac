#pragma once

// CPdfColor: a colour of its own (a device colour space and a copy of its
// components), as the annotation property objects hand colours out; and
// the reading of any IPdfColor a host passes in.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_color.h"

class CPdfColor final : public CPdfRefCounted<IPdfColor> {
 public:
  // Adds a reference on `space` (may be null).
  CPdfColor(IPdfColorSpace* space, std::vector<float> components);

  IPdfColorSpace* GetColorSpace() override;
  IPdfColor* Clone() override;
  int32_t GetComponentCount() override { return static_cast<int32_t>(components_.size()); }
  bool GetComponents(float* components) override;

 private:
  ~CPdfColor() override;

  IPdfColorSpace* space_;
  std::vector<float> components_;
};

// A colour of 1, 3 or 4 components in the matching device space; null for
// another count, and with 0x8007000e when it cannot be allocated.
IPdfColor* NewDeviceColor(const std::vector<float>& components);

// The components of any colour: 1, 3 or 4 of them. False for null, for a
// colour that claims another count, or one that will not give them.
bool ReadColorComponents(IPdfColor* color, std::vector<float>* components);
