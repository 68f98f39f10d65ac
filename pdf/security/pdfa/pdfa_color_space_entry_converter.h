#pragma once

// CPdfAColorSpaceEntryConverter: converts the colour space stored under one
// key of a dictionary (a resource entry, an image's or shading's
// ColorSpace, a group's CS, an ICC stream's Alternate, a Colorants entry)
// and stores the result back under that key.

#include <cstdint>
#include <memory>
#include <string>

#include "pdf/security/pdfa/pdfa_color_space_converter.h"

class CPdfiumDictionary;

class CPdfAColorSpaceEntryConverter final : public CPdfAColorSpaceConverter {
 public:
  // `owner` is the object number of the object that holds the entry: the
  // ICCBased CMYK space does not replace its own profile's alternate.
  CPdfAColorSpaceEntryConverter(CPdfAContentWalker* walker, CPdfiumDictionary* container, std::string key,
                                bool inlineImage, uint32_t owner, uint32_t depth = 0);

  bool Process() override;

 private:
  CPdfiumDictionary* container_;
  std::string key_;
  uint32_t owner_;
};
