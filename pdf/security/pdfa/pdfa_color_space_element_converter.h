#pragma once

// CPdfAColorSpaceElementConverter: converts the colour space held at one
// index of an array (an Indexed base, a Separation or DeviceN alternate)
// and stores the result at that index.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pdf/security/pdfa/pdfa_color_space_converter.h"

class CPdfiumArray;

class CPdfAColorSpaceElementConverter final : public CPdfAColorSpaceConverter {
 public:
  CPdfAColorSpaceElementConverter(CPdfAContentWalker* walker, bool inlineImage,
                                  std::shared_ptr<CPdfObjectHolder> holder, CPdfiumArray* array, size_t index,
                                  uint32_t depth);

  bool Process() override;

 private:
  CPdfiumArray* array_;
  size_t index_;
};
