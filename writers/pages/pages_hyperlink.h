#pragma once

// CPagesHyperlink: a link inside a paragraph. Its target becomes an
// sf:link around its runs when it is a web (http, https), mail or page
// target; any other target leaves the runs plain spans of the paragraph.

#include <memory>
#include <string>

#include "layout/export/text_targets.h"
#include "writers/ooxml/xml_node.h"

namespace pages {

class CPagesContentPart;
class CPagesDocumentModel;

class CPagesHyperlink : public IWriterHyperlink {
 public:
  CPagesHyperlink(CPagesContentPart* content, CPagesDocumentModel* model, CXmlNode paragraph)
      : content_(content), model_(model), paragraph_(paragraph) {}

  void SetBounds(const LayoutRect& bounds) override { bounds_ = bounds; }
  LayoutRect GetBounds() override { return bounds_; }
  int32_t GetZOrder() override { return zOrder_; }
  void SetZOrder(int32_t zOrder) override { zOrder_ = zOrder; }
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override;
  std::wstring GetTarget() override { return target_; }
  void SetTarget(const std::wstring& target, int32_t kind) override;
  void SetColor(uint8_t, uint8_t, uint8_t) override {}

 private:
  CPagesContentPart* content_;
  CPagesDocumentModel* model_;
  CXmlNode paragraph_;
  CXmlNode link_;
  std::wstring target_;
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
};

}  // namespace pages
