/*
 * Holds a paragraph's node back until its formatting is known. The constructor resets the model's
 * shared paragraph record, the setters from NewProperties fill it, and the first run, link or
 * Finish writes the node through the content part. Properties set after that no longer take part
 * in writing this paragraph.
 */
#include "writers/pages/pages_paragraph.h"

#include "writers/pages/pages_content_part.h"
#include "writers/pages/pages_document_model.h"
#include "writers/pages/pages_hyperlink.h"
#include "writers/pages/pages_paragraph_properties.h"
#include "writers/pages/pages_run.h"

namespace pages {

CPagesParagraph::CPagesParagraph(CPagesContentPart* content, CPagesDocumentModel* model, CXmlNode container)
    : content_(content), model_(model), container_(container) {
  if (model_) model_->paragraph = PagesParagraphProperties();
}

std::shared_ptr<IParagraphProperties> CPagesParagraph::NewProperties() {
  return std::make_shared<CPagesParagraphProperties>(model_ ? &model_->paragraph : nullptr);
}

CXmlNode CPagesParagraph::EnsureParagraph() {
  if (!paragraph_.GetNode() && model_ && content_ && container_.GetNode()) {
    // The left indent is added to the first-line indent, so left 36 and first line -18 become 18.
    // Once the node exists, the test above keeps the sum from being added again.
    model_->paragraph.firstLineIndent += model_->paragraph.leftIndent;
    paragraph_ = content_->WriteParagraph(model_, container_);
  }
  return paragraph_;
}

std::shared_ptr<IWriterRun> CPagesParagraph::NewRun(int32_t) {
  CXmlNode paragraph = EnsureParagraph();
  // A null model, content part or container leaves no node to put a run into.
  if (!paragraph.GetNode()) return nullptr;
  return std::make_shared<CPagesRun>(content_, model_, paragraph);
}

std::shared_ptr<IWriterHyperlink> CPagesParagraph::NewHyperlink() {
  CXmlNode paragraph = EnsureParagraph();
  if (!paragraph.GetNode()) return nullptr;
  return std::make_shared<CPagesHyperlink>(content_, model_, paragraph);
}

std::shared_ptr<void> CPagesParagraph::Finish() {
  EnsureParagraph();
  return nullptr;
}

}  // namespace pages
