#pragma once

// CDocExport: the export job of the Word 97 writer. Its layout target
// holds the Word file object made from the blank template; every page
// goes through layout/export's page exporter into it, with the pictures'
// files in the job's private folder, and Save writes "tmp.doc" there.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/office97/office97_export.h"

namespace doc97 {
class CDocLayoutTarget;
}

namespace office97 {

class CDocExport final : public COffice97Export {
 public:
  CDocExport();
  ~CDocExport() override;

  bool Initialize() override { return true; }
  // False without a target or when the page exporter fails.
  bool RunPage(CLayoutPage* page) override;
  // 0 without a target, when no file can be made or the Word file's save
  // fails.
  int32_t Save() override;

  const std::shared_ptr<doc97::CDocLayoutTarget>& GetTarget() const { return target_; }

 private:
  std::shared_ptr<doc97::CDocLayoutTarget> target_;
  std::wstring mediaFolder_;
  uint64_t pictureNumber_ = 0;
};

}  // namespace office97
