#pragma once

// CHwpxIteratorPlugin: the HWPX plug-in behind the iterator document. It
// reads nothing (every read page is empty) and, opened for writing, writes
// every page into one HWPX package. Its package paths, mode flags and the
// password of option 109 are its own.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/hwpx_iterator/iterator/hwpx_plugin_context.h"
#include "writers/hwpx_iterator/iterator/iterator_plugin.h"
#include "writers/hwpx_iterator/package/hwpx_package_paths.h"

namespace hwpx_iterator {

inline constexpr uint32_t kHwpxPluginVersion = 0x110801;

class CHwpxIteratorPlugin final : public IIteratorPlugin {
 public:
  CHwpxIteratorPlugin() = default;
  // Wipes the stored password texts.
  ~CHwpxIteratorPlugin() override;

  IteratorInfoRecord& GetInfo(IteratorInfoRecord& record) override;
  int32_t Open(const std::wstring& path, uint32_t mode) override;
  int32_t ReadPage(uint32_t index, std::shared_ptr<CIteratorPage>& page,
                   const IteratorResultFunction& report) override;
  int32_t WritePage(uint32_t index, const std::shared_ptr<CIteratorPage>& page,
                    const IteratorResultFunction& report) override;
  void Close() override;
  int32_t SetOption(uint32_t id, uintptr_t value) override;
  void Destroy() override;

  uint32_t Mode() const { return mode_; }
  uint32_t ModeFlags() const { return modeFlags_; }
  bool Option105() const { return option105_ != 0; }
  const HwpxPackagePaths& Paths() const { return paths_; }
  CHwpxPluginContext* Context() { return context_.get(); }
  // The two texts of option 109: the one listed second, then the first.
  const std::wstring& OptionText(int which) const { return which == 0 ? text0_ : text1_; }

 private:
  void WipeTexts();

  uint32_t mode_ = 0;
  uint32_t option105_ = 0;
  std::wstring text0_;
  std::wstring text1_;
  std::shared_ptr<CHwpxPluginContext> context_;
  HwpxPackagePaths paths_;
  uint32_t modeFlags_ = 0x2;
};

// The plug-in creator: a new plug-in and version 0x110801; 0.
int32_t CreateHwpxIteratorPlugin(IIteratorPlugin** plugin, uint32_t* version);

}  // namespace hwpx_iterator
