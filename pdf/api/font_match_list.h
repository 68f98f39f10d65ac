#pragma once

// CFontMatchList: the runs a font match found, shown to hosts as an
// IPdfList of IPdfFontMatch objects. Its cursors (CFontMatchEnumerator)
// and the objects they hand out hold a reference to the list, so the runs
// stay while any of them lives.

#include <cstdint>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_list.h"
#include "fonts/font_substitution.h"

class CFontMatchList final : public CPdfRefCounted<IPdfList> {
 public:
  explicit CFontMatchList(std::vector<FontMatchRun> runs) : runs_(std::move(runs)) {}

  bool IsEmpty() override { return runs_.empty(); }
  // A cursor before the first run; null with 0x8007000e when out of memory.
  IPdfListIterator* GetEnumerator() override;
  // A cursor after the last run.
  IPdfListIterator* GetReverseEnumerator() override;
  uint64_t GetCount() override { return runs_.size(); }

  const std::vector<FontMatchRun>& GetRuns() const { return runs_; }

 private:
  ~CFontMatchList() override = default;

  std::vector<FontMatchRun> runs_;
};
