#pragma once

// CStoredWordRun: a word run (IWordRunTarget) that keeps what the export
// job hands its setters (placement, text, rotation, font, weight, slant and
// colour) for its own Finish, which writes it in the writer's terms.

#include <cstdint>
#include <string>

#include "layout/export/graphic_targets.h"
#include "layout/export/stored_placement.h"

class CStoredWordRun : public CStoredPlacement<IWordRunTarget> {
 public:
  void SetColor(uint8_t red, uint8_t green, uint8_t blue) override {
    coloured_ = true;
    red_ = red;
    green_ = green;
    blue_ = blue;
  }
  void SetText(const std::wstring& text) override { text_ = text; }
  void SetRotation(int32_t degrees) override { rotation_ = degrees; }
  void SetFontSize(float points) override { fontSize_ = points; }
  void SetFontName(const std::wstring& name) override { fontName_ = name; }
  void SetBold(uint8_t bold) override { bold_ = bold != 0; }
  void SetItalic(uint8_t italic) override { italic_ = italic != 0; }

 protected:
  std::wstring text_;
  std::wstring fontName_;
  int32_t rotation_ = 0;
  float fontSize_ = 0.0f;
  bool bold_ = false;
  bool italic_ = false;
  // Whether SetColor was called, and the colour it gave.
  bool coloured_ = false;
  uint8_t red_ = 0, green_ = 0, blue_ = 0;
};
