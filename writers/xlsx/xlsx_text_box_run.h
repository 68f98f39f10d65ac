#pragma once

// CXlsxTextBoxRun: a run of a sheet text box: the sheet side's run
// interface over the shared DrawingML run (CDmlTextRun), its properties
// through CXlsxTextBoxRunProperties.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/sheet_targets.h"

class CDmlTextRun;

class CXlsxTextBoxRun : public ISheetTextBoxRun {
 public:
  explicit CXlsxTextBoxRun(std::shared_ptr<CDmlTextRun> run) : run_(std::move(run)) {}

  // Slot 0: the run's "a:rPr"; null without a run.
  std::shared_ptr<ISheetRunProperties> NewRunProperties() override;
  // Slot 1: the run's "a:t" (spaces kept with `flag`).
  void AddText(const std::wstring& text, uint8_t flag) override;

 private:
  std::shared_ptr<CDmlTextRun> run_;
};
