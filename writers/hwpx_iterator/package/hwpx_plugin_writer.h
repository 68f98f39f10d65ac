#pragma once

// CHwpxPluginWriter: the HWPX writer of a plug-in opened for writing. Open
// makes the package's own work folder (a fresh subfolder of the folder the
// plug-in was given, or a fresh folder under the system temporary folder);
// Close saves the package and removes that folder, and only that folder.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/iterator/page/iterator_page.h"
#include "writers/hwpx_iterator/package/hwpx_package_paths.h"
#include "writers/hwpx_iterator/package/hwpx_plugin_package.h"

namespace hwpx_iterator {

// Removes the folder tree at `path` without following symbolic links (a
// link is deleted, never its target): 0 done; -4 empty path; -1 a
// sub-folder could not be removed (or lies deeper than the walk limit); -2
// a file could not be deleted; -3 the folder itself could not be removed
// (or is no folder).
int32_t RemoveHwpxFolderTree(const std::string& path);

class CHwpxPluginWriter {
 public:
  CHwpxPluginWriter(HwpxPackagePaths* paths, const uint32_t* modeFlags);
  // Removes a work folder that is still there.
  ~CHwpxPluginWriter();
  CHwpxPluginWriter(const CHwpxPluginWriter&) = delete;
  CHwpxPluginWriter& operator=(const CHwpxPluginWriter&) = delete;

  // 1 when the package folder is ready for output `path`, else -1.
  int32_t Open(const std::wstring& path);
  // 1 when the page reached the section file, else -1.
  int32_t WritePage(uint32_t index, const CIteratorPage& page);
  // Saves the package and removes its work folder: -1 when the package
  // could not be saved, else the removal's code (0 when removed).
  int32_t Close();

  CHwpxPluginPackage& Package() { return *package_; }
  // The package's own work folder (UTF-8); empty before Open or after Close.
  const std::string& WorkFolder() const { return ownFolder_; }

 private:
  bool MakeWorkFolder();
  int32_t RemoveWorkFolder();

  std::unique_ptr<CHwpxPluginPackage> package_;
  HwpxPackagePaths* paths_;
  std::string ownFolder_;
};

}  // namespace hwpx_iterator
