#pragma once

// CHwpxPluginContext: the open state of the HWPX plug-in, from Open to
// Close: the writer (write mode only) and the background picture.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/iterator/page/iterator_page.h"
#include "writers/hwpx_iterator/package/hwpx_package_paths.h"
#include "writers/hwpx_iterator/package/hwpx_plugin_writer.h"

namespace hwpx_iterator {

class CHwpxPluginContext {
 public:
  CHwpxPluginContext(HwpxPackagePaths* paths, const uint32_t* modeFlags) : paths_(paths), modeFlags_(modeFlags) {}
  // Empties the plug-in's package paths.
  ~CHwpxPluginContext();
  CHwpxPluginContext(const CHwpxPluginContext&) = delete;
  CHwpxPluginContext& operator=(const CHwpxPluginContext&) = delete;

  // -1 for an empty path or mode 3; 0 for reading; the writer's Open for
  // writing.
  int32_t Open(const std::wstring& path, uint32_t mode);
  // The page (with the background picture behind it when one is set) to
  // the writer: 1 or -1.
  int32_t WritePage(uint32_t index, const std::shared_ptr<CIteratorPage>& page);
  // Saves and removes the package; the writer's result, 0 without one.
  int32_t CloseWriter();
  CHwpxPluginWriter* Writer() { return writer_.get(); }

  void SetBackgroundSwitch(bool on) { backgroundOn_ = on; }
  void SetBackgroundPath(const std::string& path) {
    backgroundPath_ = path;
    backgroundOn_ = true;
  }

 private:
  // Adds the background picture to `page`'s innermost layer; nothing when
  // the file cannot be read.
  void AddBackground(CIteratorPage& page) const;

  HwpxPackagePaths* paths_;
  const uint32_t* modeFlags_;
  std::unique_ptr<CHwpxPluginWriter> writer_;
  bool backgroundOn_ = false;
  std::string backgroundPath_;
};

}  // namespace hwpx_iterator
