/*
 * Opens the sections of a text frame one after another on the file's main story, reaching the file
 * through the page.
 */
#include "writers/office97/doc/builder/doc_text_frame.h"

#include "writers/office97/doc/builder/doc_layout_page.h"
#include "writers/office97/doc/builder/doc_layout_target.h"
#include "writers/office97/doc/builder/doc_section.h"
#include "writers/office97/doc/builder/doc_table.h"
#include "writers/office97/doc/file/word_file.h"

namespace doc97 {

std::shared_ptr<CWordFile> CDocTextFrame::GetFile() const {
  auto page = page_.lock();
  return page ? page->GetFile() : nullptr;
}

std::shared_ptr<IFrameParagraphTarget> CDocTextFrame::NewParagraph() {
  auto file = GetFile();
  if (!file) return nullptr;
  auto self = shared_from_this();
  if (sectionCount_ > 0) {
    // Has to be read before the break is appended, because the test looks at the story's last
    // paragraphs and the break changes them.
    const bool afterTable = CDocTable::EndsWithTable(*file->mainStory);
    CDocLayoutTarget::AppendSectionBreak(*file);
    if (auto page = page_.lock()) page->SetTableBeforeSection(afterTable);
  }
  ++sectionCount_;
  return std::make_shared<CDocSection>(self);
}

}  // namespace doc97
