#pragma once

// CHwpxParagraph: collects a paragraph's properties and, when it goes,
// finds or adds their header entry and points its hp:p at it. A new entry
// n also gives the hp:p the id n - 1.

#include <memory>

#include "layout/export/text_targets.h"
#include "writers/hwpx/hwpx_para_props.h"
#include "writers/hwpx/owpml/p.h"

namespace hwpx {

class CHwpxLayoutTarget;

class CHwpxParagraph : public IParagraphProperties {
 public:
  CHwpxParagraph(std::shared_ptr<CHwpxLayoutTarget> target, const owpml::CP& paragraph)
      : target_(std::move(target)), paragraph_(paragraph) {}
  ~CHwpxParagraph() override;

  void SetAlignment(int32_t alignment) override { record_.alignment = alignment; }
  void SetFrameLineSpacing(int32_t) override {}
  void SetFrameSpaceBefore(int32_t) override {}
  void SetBoxSpaceBefore(int32_t space) override { record_.spaceBefore = Scaled(space); }
  void SetBoxLineSpacing(int32_t spacing) override { record_.lineSpacing = Scaled(spacing); }
  void SetFrameLeftIndent(int32_t) override {}
  void SetBoxLeftIndent(int32_t indent) override { record_.leftIndent = indent; }
  void SetFrameRightIndent(int32_t) override {}
  void SetBoxRightIndent(int32_t indent) override { record_.rightIndent = indent; }
  void SetRightToLeft(int32_t) override {}
  void SetFirstLineIndent(int32_t indent) override { record_.firstLineIndent = Scaled(indent); }
  bool SetNumbering(std::shared_ptr<CNumberingLabel>) override { return false; }
  bool SetBullet(std::shared_ptr<CBulletLabel>) override { return false; }

  const CHwpxParaProps& GetRecord() const { return record_; }
  // x 10, saturating.
  static int32_t Scaled(int32_t value);

 private:
  void Commit();

  std::shared_ptr<CHwpxLayoutTarget> target_;
  owpml::CP paragraph_;
  CHwpxParaProps record_;
};

}  // namespace hwpx
