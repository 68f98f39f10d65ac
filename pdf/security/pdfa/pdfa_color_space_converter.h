#pragma once

// CPdfAColorSpaceConverter: the base of the converters that make one
// colour-space value conforming in place (DeviceCMYK to the ICCBased CMYK
// space, unusable ICC profiles replaced, Separation and DeviceN alternates
// made consistent). An inline image's abbreviation CMYK counts as
// DeviceCMYK. A converter works for the walk of one page or form and
// leaves its result in a holder that nested converters may share.

#include <cstdint>
#include <memory>

class CPdfAContentWalker;
class CPdfAConverter;
class CPdfObjectHolder;
class CPdfiumDocument;

class CPdfAColorSpaceConverter {
 public:
  // `depth` counts the converters above this one; a chain deeper than the
  // limit fails.
  CPdfAColorSpaceConverter(CPdfAContentWalker* walker, bool inlineImage, std::shared_ptr<CPdfObjectHolder> holder,
                           uint32_t depth);
  virtual ~CPdfAColorSpaceConverter();
  CPdfAColorSpaceConverter(const CPdfAColorSpaceConverter&) = delete;
  CPdfAColorSpaceConverter& operator=(const CPdfAColorSpaceConverter&) = delete;

  // Converts the value; false when a needed object is missing or a nested
  // conversion failed.
  virtual bool Process() = 0;

  const std::shared_ptr<CPdfObjectHolder>& GetHolder() const { return holder_; }

 protected:
  // True when walker, converter, platform document and holder are there
  // and the nesting limit is not passed.
  bool CanWork() const;
  CPdfAConverter* Converter() const;
  CPdfiumDocument* Document() const;
  CPdfAContentWalker* walker_;
  bool inline_;
  std::shared_ptr<CPdfObjectHolder> holder_;
  uint32_t depth_;
};
