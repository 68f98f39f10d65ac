#pragma once

// CPagesRun: one run of text, written as an sf:span into its paragraph
// (or link) with the style of the model's current character record.

#include <memory>
#include <string>

#include "layout/export/text_targets.h"
#include "writers/ooxml/xml_node.h"

namespace pages {

class CPagesContentPart;
class CPagesDocumentModel;

class CPagesRun : public IWriterRun {
 public:
  CPagesRun(CPagesContentPart* content, CPagesDocumentModel* model, CXmlNode parent)
      : content_(content), model_(model), parent_(parent) {}

  // Resets the model's character record and hands out its setters.
  std::shared_ptr<IRunProperties> NewProperties() override;
  void SetText(const std::wstring& text, int32_t flag) override;

 private:
  CPagesContentPart* content_;
  CPagesDocumentModel* model_;
  CXmlNode parent_;
};

}  // namespace pages
