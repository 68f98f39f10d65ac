#pragma once

// CDocExport: the export job of the Word 97 writer. Its layout target
// holds the Word file object made from the blank template; every page
// goes through layout/export's page exporter into it, with the pictures'
// files in the job's private folder, and Save writes "tmp.doc" there.

#include <cstdint>

#include "writers/office97/office97_target_export.h"

namespace doc97 {
class CDocLayoutTarget;
}

namespace office97 {

class CDocExport final : public COffice97TargetExport<doc97::CDocLayoutTarget> {
 public:
  CDocExport();
  ~CDocExport() override;

  // False without a target or when the page exporter fails.
  bool RunPage(CLayoutPage* page) override;

  // 0 without a target, when no file can be made or the Word file's save
  // fails.
  int32_t Save() override;
};

}  // namespace office97
