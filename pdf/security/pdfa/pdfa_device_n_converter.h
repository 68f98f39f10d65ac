#pragma once

// CPdfADeviceNConverter: converts a DeviceN space's alternate and, for an
// NChannel space, gives its Colorants an entry for each colorant that the
// walked resources describe.

#include <cstdint>
#include <memory>

#include "pdf/security/pdfa/pdfa_color_space_converter.h"

class CPdfiumArray;

class CPdfADeviceNConverter final : public CPdfAColorSpaceConverter {
 public:
  CPdfADeviceNConverter(CPdfAContentWalker* walker, std::shared_ptr<CPdfObjectHolder> holder, CPdfiumArray* array,
                        uint32_t depth);

  bool Process() override;

 private:
  CPdfiumArray* array_;
};
