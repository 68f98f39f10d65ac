#pragma once

// The runs of a sheet text box: the sheet side's run interfaces over the
// shared DrawingML run (CDmlTextRun and its properties), so a sheet text
// box's runs carry what a slide's carry.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/sheet_targets.h"

class CDmlTextRun;
class IRunProperties;

class CXlsxTextBoxRunProperties : public ISheetRunProperties {
 public:
  explicit CXlsxTextBoxRunProperties(std::shared_ptr<IRunProperties> properties)
      : properties_(std::move(properties)) {}

  void SetBold(uint8_t bold) override;
  void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetItalic(uint8_t italic) override;
  void SetFontName(const std::wstring& name) override;
  // Hundredths of a point.
  void SetFontSize(int32_t hundredths) override;
  void SetUnderline(int32_t kind) override;

 private:
  std::shared_ptr<IRunProperties> properties_;
};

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
