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
  // 0: no break (the first column); 1: a break whose hairline the column's
  // text gives up; 2: one it does not.
  int breakKind = 0;
  if (columnCount_ > 0) {
    file->AppendParagraphEnd(false, false);
    file->AppendColumnBreak();
    auto record = record_.lock();
    if (record) ReplaceOrAppendSprm<CSprmSCcolumns>(record->sprms)->value = static_cast<uint16_t>(columnCount_);
    // A later column's column break stands in a hairline of its own, so
    // that the column's first paragraph keeps its space before (readers
    // set a paragraph that holds the break at the column's top). The
    // first page's top margin gives up the height of the hairline in
    // front of its first column: there the later column's text starts
    // as low as the first column's without giving up the hairline; on
    // other pages its space before gives it up.
    auto page = GetPage();
    const auto& sections = file->mainStory->sections;
    const bool firstPageColumns =
        page && page->AbsorbedLeading() > 0 && record && !sections.empty() && sections.front() == record;
    if (file->AppendParagraphEnd(false, false)) {
      if (auto mark = CDocParagraph::LastWithText(*file->mainStory)) CDocParagraph::MakeHairline(*mark);
      breakKind = firstPageColumns ? 2 : 1;
    }
  }
  ++columnCount_;
  auto container = std::make_shared<CDocContainer>(self, columnCount_ - 1);
  if (breakKind != 0) container->SetBehindBreakHairline(breakKind == 1);
  return container;
}

void CDocSection::SetColumnSpacing(int32_t spacing) {
  if (auto record = record_.lock()) {
    ReplaceOrAppendSprm<CSprmSDxaColumns>(record->sprms)->value = static_cast<uint16_t>(spacing);
  }
}

}  // namespace doc97
