#pragma once

// CHwpxTextBody: one paragraph (hp:p) of the section, made when the body is
// made. Its paragraph builder and its spans write into that hp:p; when the
// body goes, the preview text gets a line end.

#include <memory>

#include "layout/export/text_targets.h"
#include "writers/hwpx/owpml/p.h"

namespace hwpx {

class CHwpxLayoutTarget;
class CHwpxPackage;

class CHwpxTextBody : public IWriterParagraph {
 public:
  explicit CHwpxTextBody(std::shared_ptr<CHwpxLayoutTarget> target);
  ~CHwpxTextBody() override;

  // The bounds become the paragraph border offsets of later commits.
  void SetBounds(const LayoutRect& bounds) override;
  LayoutRect GetBounds() override { return {}; }
  int32_t GetZOrder() override { return 0; }
  void SetZOrder(int32_t) override {}
  std::shared_ptr<IParagraphProperties> NewProperties() override;
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override;
  // No links are written; the exporter then writes the link's text as
  // plain runs.
  std::shared_ptr<IWriterHyperlink> NewHyperlink() override { return nullptr; }
  std::shared_ptr<void> Finish() override { return nullptr; }

 private:
  std::shared_ptr<CHwpxLayoutTarget> target_;
  std::shared_ptr<CHwpxPackage> package_;
  owpml::CP paragraph_;
};

}  // namespace hwpx
