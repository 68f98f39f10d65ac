#pragma once

// CPdfAColorSpaceArrayConverter: converts one colour-space array by its
// family (DeviceN, Separation, Indexed base, ICCBased). An indirect array
// is converted once per conversion; later meetings take the first result.

#include <cstdint>
#include <memory>

#include "pdf/security/pdfa/pdfa_color_space_converter.h"

class CPdfiumArray;

class CPdfAColorSpaceArrayConverter final : public CPdfAColorSpaceConverter {
 public:
  CPdfAColorSpaceArrayConverter(CPdfAContentWalker* walker, bool inlineImage, std::shared_ptr<CPdfObjectHolder> holder,
                                CPdfiumArray* array, uint32_t depth);

  bool Process() override;

 private:
  CPdfiumArray* array_;
};
