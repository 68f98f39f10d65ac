#pragma once

// CPagesParagraphProperties: fills the model's current paragraph record;
// lengths arrive in hundredths of a point.

#include "layout/export/paragraph_properties_base.h"
#include "writers/pages/pages_records.h"

namespace pages {

class CPagesParagraphProperties : public CParagraphPropertiesBase {
 public:
  explicit CPagesParagraphProperties(PagesParagraphProperties* record) : record_(record) {}

  // 0 to 3; larger codes give 3, negative ones 0.
  void SetAlignment(int32_t alignment) override;
  void SetFrameLineSpacing(int32_t spacing) override;
  void SetFrameSpaceBefore(int32_t space) override;
  void SetFrameLeftIndent(int32_t indent) override;
  void SetFrameRightIndent(int32_t indent) override;
  void SetFirstLineIndent(int32_t indent) override;
  bool SetNumbering(std::shared_ptr<CNumberingLabel>) override { return true; }
  bool SetBullet(std::shared_ptr<CBulletLabel>) override { return true; }

 private:
  PagesParagraphProperties* record_;
};

}  // namespace pages
