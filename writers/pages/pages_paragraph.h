#pragma once

// CPagesParagraph: one paragraph of a text box. Making it clears the
// model's current paragraph record; its sf:p is written, with the style of
// that record, when its first run or link comes (or when it finishes
// without any).

#include <memory>

#include "layout/export/stored_placement.h"
#include "layout/export/text_targets.h"
#include "writers/ooxml/xml_node.h"

namespace pages {

class CPagesContentPart;
class CPagesDocumentModel;

class CPagesParagraph : public CStoredPlacement<IWriterParagraph>,
                        public std::enable_shared_from_this<CPagesParagraph> {
 public:
  CPagesParagraph(CPagesContentPart* content, CPagesDocumentModel* model, CXmlNode container);

  std::shared_ptr<IParagraphProperties> NewProperties() override;
  std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) override;
  std::shared_ptr<IWriterHyperlink> NewHyperlink() override;
  std::shared_ptr<void> Finish() override;

  // The sf:p, written at the first call.
  CXmlNode EnsureParagraph();

 private:
  CPagesContentPart* content_;
  CPagesDocumentModel* model_;
  CXmlNode container_;
  CXmlNode paragraph_;
};

}  // namespace pages
