#pragma once

// CFcLcbPassEntry: the entry whose pair is no pointer (the modification
// time of index 87 of the 97 set): it keeps the pair and gives it back
// unchanged, reading and writing nothing.

#include <memory>

#include "writers/office97/doc/tables/fc_lcb_entry.h"

namespace doc97 {

class CFcLcbPassEntry final : public CFcLcbEntry {
 public:
  void Read(const Stream& table, FcLcb pair) override;
  FcLcb Write(const Stream& table) override;
  bool IsLoaded() const override { return loaded; }

  bool loaded = false;
  std::shared_ptr<FcLcb> data;
};

}  // namespace doc97
