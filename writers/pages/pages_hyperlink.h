#pragma once

// CPagesHyperlink: a link inside a paragraph. Its target becomes an
// sf:link around its runs when it is a web (http, https), mail or page
// target; any other target leaves the runs plain spans of the paragraph.

#include <memory>
#include <string>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"
#include "writers/ooxml/xml_node.h"

namespace pages {

class CPagesContentPart;
class CPagesDocumentModel;

class CPagesHyperlink : public CStoredPlacement<IWriterHyperlink> {
 public:
  CPagesHyperlink(CPagesContentPart* content, CPagesDocumentModel* model, CXmlNode paragraph)
      : content_(content), model_(model), paragraph_(paragraph) {}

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
};

}  // namespace pages
