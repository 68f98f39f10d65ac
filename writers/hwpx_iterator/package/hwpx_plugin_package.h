#pragma once

// CHwpxPluginPackage lays one HWPX package out as files in its work folder:
// every page goes to the section builder, which keeps the one section file
// up to date; Save writes the preview, closes the section, writes the fixed
// parts and header.xml, and zips the folder into the output file with
// mimetype first and stored.

#include <cstdint>
#include <string>

#include "api/document_properties.h"
#include "writers/hwpx_iterator/iterator/page/iterator_page.h"
#include "writers/hwpx_iterator/package/hwpx_package_parts.h"
#include "writers/hwpx_iterator/package/hwpx_package_paths.h"
#include "writers/hwpx_iterator/section/section_builder.h"

namespace hwpx_iterator {

// Bit of a plug-in's mode flags: while it is set the package is zipped at
// Close and header.xml carries the section count 1.
inline constexpr uint32_t kHwpxPackageModeBit = 0x2;

class CHwpxPluginPackage {
 public:
  // Over the plug-in's `paths` and mode flags (read at Save).
  CHwpxPluginPackage(HwpxPackagePaths* paths, const uint32_t* modeFlags);
  CHwpxPluginPackage(const CHwpxPluginPackage&) = delete;
  CHwpxPluginPackage& operator=(const CHwpxPluginPackage&) = delete;

  void SetOutputPath(const std::wstring& path) { outputPath_ = path; }
  const std::wstring& OutputPath() const { return outputPath_; }
  // Sets the part names and makes the work folder's META-INF, Contents and
  // Preview folders; false at the first that cannot be made.
  bool Prepare();
  // Builds `page` into the section and writes it to the section file;
  // false when the section file cannot be created or written.
  bool WritePage(uint32_t index, const CIteratorPage& page);
  // Writes the remaining files and zips them, once; later calls answer the
  // first call's result. False when a file could not be written or, in
  // package mode, the zip could not be made (a partial zip is removed).
  bool Save();

  CHwpxSectionBuilder& Builder() { return builder_; }
  // The document properties content.hpf carries.
  void SetProperties(const CDocumentProperties& properties) { properties_ = properties; }

 private:
  bool WritePackageFiles();
  // 0 when the output was zipped, -1 otherwise.
  int32_t Zip();
  bool PackageMode() const { return modeFlags_ && (*modeFlags_ & kHwpxPackageModeBit) != 0; }

  bool saved_ = false;
  bool saveResult_ = false;
  std::wstring outputPath_;
  CHwpxContainerPart container_;
  HwpxPackagePaths* paths_;
  const uint32_t* modeFlags_;
  CHwpxSectionBuilder builder_;
  CDocumentProperties properties_;
};

}  // namespace hwpx_iterator
