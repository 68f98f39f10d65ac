#pragma once

// CHwpxRun: collects a run's character properties and, when it goes,
// finds or adds their header entry and points its hp:run at it. A face
// met for the first time becomes a font of every language group.

#include <memory>
#include <string>

#include "layout/export/text_targets.h"
#include "writers/hwpx/hwpx_char_props.h"
#include "writers/hwpx/owpml/run.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxRun : public IRunProperties {
 public:
  CHwpxRun(std::shared_ptr<CHwpxLayoutTarget> target, const owpml::CRun& run)
      : target_(std::move(target)), run_(run) {}
  ~CHwpxRun() override;

  void SetBold(int32_t on) override { record_.bold = static_cast<uint8_t>(on); }
  void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetBackgroundColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) override;
  void SetItalic(int32_t on) override { record_.italic = static_cast<uint8_t>(on); }
  void SetStrike(int32_t on) override { record_.strikeout = static_cast<uint8_t>(on); }
  void SetFontName(const std::wstring& name) override;
  // + 10, saturating.
  void SetSpacing(int32_t spacing) override;
  void SetFontSize(int32_t size) override { record_.fontSize = size; }
  void SetUnderline(int32_t kind) override { record_.underline = static_cast<uint8_t>(kind); }
  void SetShadow(int32_t) override {}
  void SetScale(int32_t) override {}

  const CHwpxCharProps& GetRecord() const { return record_; }

 private:
  void Commit();

  std::shared_ptr<CHwpxLayoutTarget> target_;
  owpml::CRun run_;
  CHwpxCharProps record_;
};

}  // namespace hwpx
