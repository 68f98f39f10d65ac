#include "writers/office97/doc/builder/doc_text_body.h"

#include "writers/office97/doc/builder/doc_paragraph.h"
#include "writers/office97/doc/builder/doc_text_run.h"
#include "writers/office97/doc/file/word_file.h"

namespace doc97 {

namespace {

// The paragraph record the story's next text goes into: the one holding
// the story's closing text, its last. (After a paragraph mark the story's
// current paragraph is the one the mark ended.)
std::shared_ptr<CPapxRun> ReceivingParagraph(const WordDocumentProperties& story) {
  auto last = story.LastParagraphRun();
  return last ? last : story.GetCurrentParagraphRun();
}

}  // namespace

CDocTextBody::CDocTextBody(const std::shared_ptr<CWordFile>& file, bool inTextBox, bool inTable)
    : file_(file), inTextBox_(inTextBox), inTable_(inTable) {
  if (!file) return;
  const StoryPtr& story = inTextBox ? file->textBoxStory : file->mainStory;
  if (story) paragraph_ = ReceivingParagraph(*story);
}

CDocTextBody::CDocTextBody(const std::shared_ptr<WordDocumentProperties>& story,
                           const std::shared_ptr<CWordFile>& fontFile)
    : story_(story), fontFile_(fontFile), inTable_(true) {
  if (story) paragraph_ = ReceivingParagraph(*story);
}

std::shared_ptr<IParagraphProperties> CDocTextBody::NewProperties() {
  auto paragraph = paragraph_.lock();
  if (!paragraph) return nullptr;
  // The exporter sets only what differs from a plain paragraph; what a
  // paragraph took over from the one before it goes.
  CDocParagraph::ClearLayout(*paragraph);
  properties_ = std::make_shared<CDocParagraph>(paragraph, behindHairline_);
  return properties_;
}

std::shared_ptr<IWriterRun> CDocTextBody::NewRun(int32_t enclosure) {
  if (properties_) properties_->HoldText();
  if (!faces_) faces_ = std::make_shared<CFaceAnswer>();
  if (auto file = file_.lock()) return std::make_shared<CDocTextRun>(file, inTextBox_, inTable_, enclosure, faces_);
  if (auto story = story_.lock()) return std::make_shared<CDocTextRun>(story, enclosure, fontFile_.lock(), faces_);
  return nullptr;
}

}  // namespace doc97
