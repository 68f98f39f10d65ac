#include "writers/office97/doc/builder/doc_section.h"

#include "writers/office97/doc/builder/doc_container.h"
#include "writers/office97/doc/builder/doc_layout_page.h"
#include "writers/office97/doc/builder/doc_paragraph.h"
#include "writers/office97/doc/builder/doc_text_frame.h"
#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

CDocSection::CDocSection(const std::shared_ptr<CDocTextFrame>& frame) : frame_(frame) {
  auto file = frame ? frame->GetFile() : nullptr;
  if (file) record_ = file->mainStory->GetCurrentSection();
}

std::shared_ptr<CWordFile> CDocSection::GetFile() const {
  auto frame = frame_.lock();
  return frame ? frame->GetFile() : nullptr;
}

std::shared_ptr<CDocLayoutPage> CDocSection::GetPage() const {
  auto frame = frame_.lock();
  return frame ? frame->GetPage() : nullptr;
}

std::shared_ptr<IBoxTarget> CDocSection::NewLineBox() {
  auto file = GetFile();
  if (!file) return nullptr;
  auto self = shared_from_this();
  if (columnCount_ > 0) {
    file->AppendParagraphEnd(false, false);
    file->AppendColumnBreak();
    auto record = record_.lock();
    if (record) ReplaceOrAppendSprm<CSprmSCcolumns>(record->sprms)->value = static_cast<uint16_t>(columnCount_);
    // The first page's top margin gives up the height of the hairline in
    // front of its first column; a later column of that section starts
    // with a hairline of its own (holding the column break), so that its
    // text starts as low as the first column's.
    auto page = GetPage();
    const auto& sections = file->mainStory->sections;
    if (page && page->AbsorbedLeading() > 0 && record && !sections.empty() && sections.front() == record &&
        file->AppendParagraphEnd(false, false)) {
      if (auto mark = CDocParagraph::LastWithText(*file->mainStory)) CDocParagraph::MakeHairline(*mark);
    }
  }
  ++columnCount_;
  return std::make_shared<CDocContainer>(self, columnCount_ - 1);
}

void CDocSection::SetColumnSpacing(int32_t spacing) {
  if (auto record = record_.lock()) {
    ReplaceOrAppendSprm<CSprmSDxaColumns>(record->sprms)->value = static_cast<uint16_t>(spacing);
  }
}

}  // namespace doc97
