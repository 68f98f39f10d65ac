#pragma once

// CPdfAIccBasedConverter: tests an ICCBased space's profile with Little
// CMS and converts its Alternate. A profile that does not open marks the
// space for replacement by its (converted) Alternate, or, without one, by
// the device space of its component count.

#include <cstdint>
#include <memory>

#include "pdf/security/pdfa/pdfa_color_space_converter.h"

class CPdfiumArray;

class CPdfAIccBasedConverter final : public CPdfAColorSpaceConverter {
 public:
  CPdfAIccBasedConverter(CPdfAContentWalker* walker, std::shared_ptr<CPdfObjectHolder> holder, CPdfiumArray* array,
                         uint32_t depth);

  bool Process() override;

  // True when Little CMS opens `size` bytes at `data` as a profile.
  static bool IsUsableProfile(const unsigned char* data, size_t size);

 private:
  CPdfiumArray* array_;
};
