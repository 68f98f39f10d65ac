#pragma once

// CPdfiumColorSpace: a colour space of one of the eleven PDF families, with
// conversion of its colours to RGB. Device spaces and the stock spaces of
// every family are process-wide singletons (GetStockCS); spaces read from
// a document are loaded through IPdfiumColorSpaceSource, which the page
// data cache implements so that a document's spaces are shared.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class CPdfiumArray;
class CPdfiumColorSpace;
class CPdfiumIccProfile;
class CPdfiumIndexedColorSpace;
class CPdfiumObject;
class CPdfiumPatternColorSpace;
class CPdfiumStream;

// Colour space families, with the platform's numbers.
enum class PdfiumColorSpaceFamily : int {
  kUnknown = 0,
  kDeviceGray = 1,
  kDeviceRGB = 2,
  kDeviceCMYK = 3,
  kCalGray = 4,
  kCalRGB = 5,
  kLab = 6,
  kICCBased = 7,
  kSeparation = 8,
  kDeviceN = 9,
  kIndexed = 10,
  kPattern = 11,
};

// What loading a colour space asks of the document's caches.
class IPdfiumColorSpaceSource {
 public:
  virtual ~IPdfiumColorSpaceSource() = default;
  // The space of `object` (a name or an array) nested `depth` levels deep;
  // null when it cannot be loaded.
  virtual std::shared_ptr<CPdfiumColorSpace> LoadColorSpace(const CPdfiumObject* object, int depth) = 0;
  // The ICC profile of an ICCBased stream declaring `components`
  // components; null when the profile does not open or does not match.
  virtual std::shared_ptr<CPdfiumIccProfile> LoadIccProfile(const CPdfiumStream* stream, int components) = 0;
};

class CPdfiumColorSpace {
 public:
  virtual ~CPdfiumColorSpace();
  CPdfiumColorSpace(const CPdfiumColorSpace&) = delete;
  CPdfiumColorSpace& operator=(const CPdfiumColorSpace&) = delete;

  // The stock space of a family: the device spaces, a pattern space
  // without base, and default-parameter spaces of the other families
  // (CalGray and CalRGB with a D65 white point, Lab with the range
  // [-100 100 -100 100], ICCBased over sRGB, a Separation and a one-colorant
  // DeviceN named "All" over DeviceGray, and an Indexed gray ramp). Null
  // for kUnknown.
  static std::shared_ptr<CPdfiumColorSpace> GetStockCS(PdfiumColorSpaceFamily family);
  // The device space (or the stock pattern space) of a name: DeviceGray,
  // DeviceRGB, DeviceCMYK, Pattern and, with `abbreviations`, the inline
  // image forms G, RGB, CMYK (and I, which is no space alone); null for
  // any other name.
  static std::shared_ptr<CPdfiumColorSpace> GetStockCSByName(std::string_view name, bool abbreviations = false);
  // Loads the space of a name or an array (references followed), nested
  // `depth` levels deep (at most pdfium_page_limits::kMaxColorSpaceDepth).
  // Nested spaces and ICC profiles come from `source` when given. Null for
  // anything that makes no usable space.
  static std::shared_ptr<CPdfiumColorSpace> Load(const CPdfiumObject* object, IPdfiumColorSpaceSource* source,
                                                 int depth = 0);

  PdfiumColorSpaceFamily GetFamily() const { return family_; }
  // Components of a colour in this space (for a pattern space, those of
  // its base; 0 without one).
  uint32_t CountComponents() const { return components_; }
  // The array that defined the space; null for spaces named by a name and
  // for stock spaces.
  const CPdfiumArray* GetArray() const { return array_; }
  bool IsSpecial() const;

  // Converts a colour (CountComponents() values) to RGB, each 0 to 1.
  // False when the space has no RGB for it (patterns, a Separation named
  // None, a failing tint transform).
  virtual bool GetRGB(std::span<const float> values, float* r, float* g, float* b) const = 0;
  // The default, minimum and maximum of component `index`.
  virtual void GetDefaultValue(uint32_t index, float* value, float* min, float* max) const;
  // Writes the initial colour of the space (CountComponents() values).
  virtual void GetDefaultColor(std::span<float> values) const;

  virtual const CPdfiumIndexedColorSpace* AsIndexed() const { return nullptr; }
  virtual const CPdfiumPatternColorSpace* AsPattern() const { return nullptr; }

 protected:
  CPdfiumColorSpace(PdfiumColorSpaceFamily family, uint32_t components)
      : family_(family), components_(components) {}

  // Loads a nested space through the source (or directly without one).
  static std::shared_ptr<CPdfiumColorSpace> LoadNested(const CPdfiumObject* object, IPdfiumColorSpaceSource* source,
                                                       int depth);

  PdfiumColorSpaceFamily family_;
  uint32_t components_;
  const CPdfiumArray* array_ = nullptr;
};

// The family of a colour space family name ("DeviceGray", "ICCBased" ...,
// with CalCMYK read as DeviceCMYK); kUnknown for other names.
PdfiumColorSpaceFamily PdfiumColorSpaceFamilyFromName(std::string_view name);
