#pragma once

// CHwpxLayoutTarget: the HWPX document's side of page export. It gives the
// exporter the writer's units (twentieths of a point for lengths,
// hundredths of a point for font sizes, 0..65535 for colour components),
// starts pages, and keeps the document-wide registries and counters that
// number the header entries, so equal formatting shares one entry across
// all pages. When the last owner lets it go it writes the item counts of
// the header lists.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "layout/export/uniform_units_layout_target.h"
#include "writers/hwpx/hwpx_char_props.h"
#include "writers/hwpx/hwpx_para_props.h"

namespace hwpx {

class CHwpxPackage;

// What a registry lookup answers: the 1-based position of the record and
// whether it was there already.
struct HwpxRegistryResult {
  uint32_t position = 0;
  bool found = false;
};

class CHwpxLayoutTarget : public CUniformUnitsLayoutTarget,
                          public std::enable_shared_from_this<CHwpxLayoutTarget> {
 public:
  explicit CHwpxLayoutTarget(std::shared_ptr<CHwpxPackage> package);
  ~CHwpxLayoutTarget() override;

  // A new page builder; null without a package.
  std::shared_ptr<ILayoutPage> StartPage() override;
  // Points x 20, rounded half away from zero, saturating; NaN gives 0.
  int32_t PointsToUnits(float points) override;
  // Points x 100, rounded the same way.
  int32_t FontSizeToUnits(float points) override;
  // component / 255 x 65535, truncated, low 16 bits.
  uint32_t ColorComponent(int32_t component) override;
  float UnitsPerPoint() override { return 20.0f; }
  uint32_t GetLayoutFamily() override { return kLayoutFamilyHwpx; }
  uint32_t GetKind() override { return kLayoutTargetHwpx; }
  int32_t GetMaxPageSize() override { return 31680; }
  int32_t GetMinPageSize() override { return 144; }

  // True when the face is known; else it is added and the font counter
  // grows.
  bool FindOrAddFontName(const std::wstring& name);
  // The font id of a face: 2 + its position, 0 for an unknown face.
  int32_t FontId(const std::wstring& name) const;
  HwpxRegistryResult FindOrAddCharProps(const CHwpxCharProps& record);
  HwpxRegistryResult FindOrAddParaProps(const CHwpxParaProps& record);

  // The next table id, border fill id and tab definition id (each counter
  // advanced by one).
  int32_t NextTableId() { return static_cast<int32_t>(++tableCounter_); }
  int32_t NextBorderFillId() { return static_cast<int32_t>(++borderFillCounter_); }
  int32_t NextTabPropertyId() { return static_cast<int32_t>(++tabPropertyCounter_); }

  const std::shared_ptr<CHwpxPackage>& GetPackage() const { return package_; }
  uint32_t GetFontCounter() const { return fontCounter_; }
  // The font count the font face groups were last given (0: none yet).
  uint32_t GetWrittenFontCount() const { return writtenFontCount_; }
  void SetWrittenFontCount(uint32_t count) { writtenFontCount_ = count; }
  uint32_t GetCharPropertyCounter() const { return charPropertyCounter_; }
  uint32_t GetParaPropertyCounter() const { return paraPropertyCounter_; }
  uint32_t GetBorderFillCounter() const { return borderFillCounter_; }
  uint32_t GetTabPropertyCounter() const { return tabPropertyCounter_; }
  // The bounds given last to any text body (the paragraph border offsets).
  void SetInsets(const LayoutRect& insets) { insets_ = insets; }
  const LayoutRect& GetInsets() const { return insets_; }

 private:
  std::shared_ptr<CHwpxPackage> package_;
  std::vector<std::wstring> faceNames_;
  std::unordered_map<std::wstring, uint32_t> faceIndex_;
  std::vector<CHwpxCharProps> charRecords_;
  std::vector<CHwpxParaProps> paraRecords_;
  // Record hash to position, so that finding a record does not scan them
  // all; the records are unique, so at most one of a hash's positions
  // holds an equal record.
  std::unordered_multimap<size_t, uint32_t> charIndex_;
  std::unordered_multimap<size_t, uint32_t> paraIndex_;
  uint32_t tableCounter_ = 0;
  uint32_t fontCounter_ = 2;
  uint32_t writtenFontCount_ = 0;
  uint32_t charPropertyCounter_ = 3;
  uint32_t borderFillCounter_ = 2;
  uint32_t tabPropertyCounter_ = 1;
  uint32_t numberingCounter_ = 1;
  uint32_t paraPropertyCounter_ = 0;
  LayoutRect insets_;
};

}  // namespace hwpx
