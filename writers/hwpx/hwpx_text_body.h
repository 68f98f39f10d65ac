#pragma once

// CHwpxTextBody: one paragraph (hp:p) of the section or of a table cell,
// made when the body is made. Its paragraph builder and its spans write
// into that hp:p; when the body goes, the preview text gets a line end.

#include <memory>
#include <string>

#include "layout/export/text_targets.h"
#include "writers/hwpx/owpml/p.h"
#include "writers/hwpx/owpml/sub_list.h"

namespace hwpx {

class CHwpxLayoutTarget;
class CHwpxPackage;

class CHwpxTextBody : public IWriterParagraph {
 public:
  // A paragraph at the end of the section, or of `cell` when that is
  // given.
  // `cellText`, when given, gathers the preview text of a cell's paragraphs
  // until the cell is written.
  explicit CHwpxTextBody(std::shared_ptr<CHwpxLayoutTarget> target, const owpml::CSubList& cell = {},
                         std::shared_ptr<std::wstring> cellText = nullptr);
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
  std::shared_ptr<std::wstring> cellText_;
};

}  // namespace hwpx
