#pragma once

// CParagraphPropertiesBase: paragraph properties that ignore every setter
// a writer does not override (a word-processing writer takes the box
// forms, a presentation writer the frame forms) and draw no list labels,
// so that the exporter writes a label as text unless the writer overrides
// SetNumbering or SetBullet.

#include <cstdint>
#include <memory>

#include "layout/export/text_targets.h"

class CParagraphPropertiesBase : public IParagraphProperties {
 public:
  void SetAlignment(int32_t) override {}
  void SetFrameLineSpacing(int32_t) override {}
  void SetFrameSpaceBefore(int32_t) override {}
  void SetBoxSpaceBefore(int32_t) override {}
  void SetBoxLineSpacing(int32_t) override {}
  void SetFrameLeftIndent(int32_t) override {}
  void SetBoxLeftIndent(int32_t) override {}
  void SetFrameRightIndent(int32_t) override {}
  void SetBoxRightIndent(int32_t) override {}
  void SetRightToLeft(int32_t) override {}
  void SetFirstLineIndent(int32_t) override {}
  bool SetNumbering(std::shared_ptr<CNumberingLabel>) override { return false; }
  bool SetBullet(std::shared_ptr<CBulletLabel>) override { return false; }
};
