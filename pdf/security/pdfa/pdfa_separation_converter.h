#pragma once

// CPdfASeparationConverter: converts a Separation space's alternate and
// makes every Separation space of one colorant name use the alternate and
// tint transform of the first one met in the conversion.

#include <cstdint>
#include <memory>

#include "pdf/security/pdfa/pdfa_color_space_converter.h"

class CPdfiumArray;

class CPdfASeparationConverter final : public CPdfAColorSpaceConverter {
 public:
  CPdfASeparationConverter(CPdfAContentWalker* walker, std::shared_ptr<CPdfObjectHolder> holder, CPdfiumArray* array,
                           uint32_t depth);

  bool Process() override;

 private:
  CPdfiumArray* array_;
};
