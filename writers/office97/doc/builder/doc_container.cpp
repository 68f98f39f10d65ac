#include "writers/office97/doc/builder/doc_container.h"

#include "layout/export/graphic_targets.h"
#include "writers/office97/doc/builder/doc_layout_page.h"
#include "writers/office97/doc/builder/doc_paragraph.h"
#include "writers/office97/doc/builder/doc_picture.h"
#include "writers/office97/doc/builder/doc_shape.h"
#include "writers/office97/doc/builder/doc_section.h"
#include "writers/office97/doc/builder/doc_table.h"
#include "writers/office97/doc/builder/doc_text_body.h"
#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/file/word_file.h"

namespace doc97 {

std::shared_ptr<CWordFile> CDocContainer::GetFile() const {
  auto section = section_.lock();
  return section ? section->GetFile() : nullptr;
}

std::shared_ptr<CDocLayoutPage> CDocContainer::GetPage() const {
  auto section = section_.lock();
  return section ? section->GetPage() : nullptr;
}

void CDocContainer::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  if (column_ == 0) return;
  auto section = section_.lock();
  auto record = section ? section->GetSectionRecord() : nullptr;
  if (!record) return;
  ReplaceOrAppendSprm<CSprmSDxaColumns>(record->sprms)->value = 0;
  ReplaceOrAppendSprm<CSprmSFEvenlySpaced>(record->sprms)->value = 0;
}

std::shared_ptr<IWriterParagraph> CDocContainer::NewParagraph() {
  auto file = GetFile();
  auto page = GetPage();
  if (!file || !page) return nullptr;
  // The first paragraph behind a table's closing hairline (also where a
  // section mark stands between) gives up the hairline's height.
  bool behindHairline = bodyCount_ == 0 && page->TableBeforeSection();
  if (page->LastWasTable()) {
    // Text after a table starts a paragraph of its own behind the
    // table's closing paragraph, which becomes a hairline.
    auto& story = *file->mainStory;
    if (CDocTable::EndsWithTable(story)) {
      auto closing = CDocParagraph::LastWithText(story);
      if (closing && file->StartParagraphRun()) {
        CDocParagraph::MakeHairline(*closing);
        behindHairline = true;
      }
    }
  } else if (bodyCount_ > 0) {
    file->AppendParagraphEnd(false, false);
  }
  page->SetLastWasTable(false);
  auto body = std::make_shared<CDocTextBody>(file, false, false);
  if (behindHairline) body->SetBehindHairline();
  ++bodyCount_;
  return body;
}

std::shared_ptr<IPictureTarget> CDocContainer::NewPicture() {
  auto file = GetFile();
  auto page = GetPage();
  if (!file || !page) return nullptr;
  page->SetLastWasTable(false);
  return std::make_shared<CDocPicture>(file, false, false);
}

std::shared_ptr<IShapeTarget> CDocContainer::NewShape() {
  auto file = GetFile();
  auto page = GetPage();
  if (!file || !page) return nullptr;
  page->SetLastWasTable(false);
  auto entry = file->AddFloatingShape(false);
  if (!entry) return nullptr;
  return std::make_shared<CDocShape>(file, entry, false);
}

std::shared_ptr<ITableTarget> CDocContainer::NewTable() {
  auto file = GetFile();
  auto page = GetPage();
  if (!file || !page) return nullptr;
  // The paragraph before the table ends: its text stays out of the
  // table's first cell.
  if (bodyCount_ > 0 && !page->LastWasTable()) file->AppendParagraphEnd(false, false);
  auto table = std::make_shared<CDocTable>(file, true, page->LastWasTable());
  if (!page->FlowStarted()) table->StartPageFlow(page);
  page->SetLastWasTable(true);
  return table;
}

void CDocContainer::SetTrailingSpace(int32_t space) {
  auto section = section_.lock();
  auto record = section ? section->GetSectionRecord() : nullptr;
  if (!record) return;
  if (!spacing_) {
    spacing_ = std::make_shared<CSprmSDxaColSpacing>();
    record->sprms.push_back(spacing_);
  }
  spacing_->value.iCol = static_cast<uint8_t>(column_);
  spacing_->value.dxa = static_cast<uint16_t>(space);
}

void CDocContainer::SetLineExtent(int32_t extent) {
  auto section = section_.lock();
  auto record = section ? section->GetSectionRecord() : nullptr;
  if (!record) return;
  if (!width_) {
    width_ = std::make_shared<CSprmSDxaColWidth>();
    record->sprms.push_back(width_);
  }
  width_->value.iCol = static_cast<uint8_t>(column_);
  width_->value.dxa = static_cast<uint16_t>(extent);
  if (!spacing_) SetTrailingSpace(0);
}

}  // namespace doc97
