#include "writers/office97/doc/builder/doc_layout_page.h"

#include <algorithm>

#include "writers/office97/doc/builder/doc_layout_target.h"
#include "writers/office97/doc/builder/doc_picture.h"
#include "writers/office97/doc/builder/doc_running_story.h"
#include "writers/office97/doc/builder/doc_shape.h"
#include "writers/office97/doc/builder/doc_table.h"
#include "writers/office97/doc/builder/doc_text_frame.h"
#include "writers/office97/doc/builder/doc_text_line_box.h"
#include "writers/office97/doc/builder/doc_word_run.h"
#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

namespace {

// The room a framed footer's own flow (its hairline) needs below the
// footer distance.
constexpr int32_t kFooterRoom = 20;

}  // namespace

CDocLayoutPage::CDocLayoutPage(const std::shared_ptr<CDocLayoutTarget>& target, bool sectionStarted,
                               int32_t leadingTwips)
    : target_(target), sectionStarted_(sectionStarted), leadingTwips_(std::max(leadingTwips, 0)) {}

std::shared_ptr<CWordFile> CDocLayoutPage::GetFile() const {
  auto target = target_.lock();
  return target ? target->GetFile() : nullptr;
}

std::shared_ptr<CTextSection> CDocLayoutPage::SectionFor(uint16_t code, uint16_t value) {
  auto file = GetFile();
  if (!file) return nullptr;
  auto section = file->mainStory->GetCurrentSection();
  if (!section) return nullptr;
  if (!sectionStarted_) {
    auto present = FindSprm(section->sprms, code);
    if (present) {
      const auto operand = present->GetOperand().operand;
      const uint16_t old = operand.size() >= 2   ? static_cast<uint16_t>(operand[0] | operand[1] << 8)
                           : operand.size() == 1 ? operand[0]
                                                 : 0;
      if (old != value && file->AppendBreak(true)) {
        section = file->mainStory->GetCurrentSection();
        sectionStarted_ = true;
        if (!section) return nullptr;
      }
    }
  }
  return section;
}

template <typename SprmClass>
void CDocLayoutPage::SetSectionValue(uint16_t value) {
  auto section = SectionFor(SprmClass::kCode, value);
  if (section) ReplaceOrAppendSprm<SprmClass>(section->sprms)->value = value;
}

void CDocLayoutPage::SetPageSize(const LayoutPageSize& size) {
  size_ = size;
  SetSectionValue<CSprmSXaPage>(static_cast<uint16_t>(size.width));
  SetSectionValue<CSprmSYaPage>(static_cast<uint16_t>(size.height));
  // The template's section snaps every line to a 15.6 pt grid (sprmSClm
  // 2), which readers apply over exact line heights; the page's lines
  // keep the heights the exporter gives them.
  auto file = GetFile();
  auto section = file ? file->mainStory->GetCurrentSection() : nullptr;
  if (section) ReplaceOrAppendSprm<CSprmSClm>(section->sprms)->value = 0;
}

void CDocLayoutPage::SetLeftMargin(int32_t value) {
  left_ = value;
  SetSectionValue<CSprmSDxaLeft>(static_cast<uint16_t>(value));
}

void CDocLayoutPage::SetTopMargin(int32_t value) {
  top_ = value;
  WriteTopMargin();
}

int32_t CDocLayoutPage::AbsorbedLeading() const {
  if (vertical_ || leadingTwips_ <= 0 || top_ <= 0) return 0;
  return std::min(leadingTwips_, top_);
}

void CDocLayoutPage::WriteTopMargin() {
  const int32_t top = top_ - AbsorbedLeading();
  const int32_t raise = vertical_ || top <= 0 ? 0 : std::min(tableRaise_, top);
  SetSectionValue<CSprmSDyaTop>(static_cast<uint16_t>(top - raise));
}

void CDocLayoutPage::GiveUpTopMargin(int32_t twips) {
  // A page without a section of its own shares the one before it: a new
  // value would open a section behind the page's content.
  if (!sectionStarted_) return;
  tableRaise_ = std::max(twips, 0);
  WriteTopMargin();
}

void CDocLayoutPage::SetRightMargin(int32_t value) {
  right_ = value;
  SetSectionValue<CSprmSDxaRight>(static_cast<uint16_t>(value));
}

void CDocLayoutPage::SetBottomMargin(int32_t value) {
  bottom_ = value;
  SetSectionValue<CSprmSDyaBottom>(static_cast<uint16_t>(value));
}

void CDocLayoutPage::SetHeaderDistance(int32_t value) {
  header_ = value;
  SetSectionValue<CSprmSDyaHdrTop>(static_cast<uint16_t>(value));
}

void CDocLayoutPage::SetFooterDistance(int32_t value) {
  footer_ = value;
  SetSectionValue<CSprmSDyaHdrBottom>(static_cast<uint16_t>(value));
}

void CDocLayoutPage::SetVertical(uint8_t vertical) {
  const bool changed = vertical_ != (vertical != 0);
  vertical_ = vertical != 0;
  // The written top margin gives up the leading height on a horizontal
  // page only.
  if (changed && (leadingTwips_ > 0 || tableRaise_ > 0) && top_ > 0) WriteTopMargin();
  if (vertical_) {
    SetSectionValue<CSprmSTextFlow>(1);
    return;
  }
  auto file = GetFile();
  auto section = file ? file->mainStory->GetCurrentSection() : nullptr;
  if (section) RemoveSprm(section->sprms, CSprmSTextFlow::kCode);
}

std::shared_ptr<ITextLineTarget> CDocLayoutPage::AddTextLine() {
  auto file = GetFile();
  if (!file) return nullptr;
  lastWasTable_ = false;
  auto entry = file->AddTextBox();
  if (!entry) return nullptr;
  return std::make_shared<CDocTextLineBox>(file, entry);
}

std::shared_ptr<IPictureTarget> CDocLayoutPage::AddPicture() {
  auto file = GetFile();
  if (!file) return nullptr;
  lastWasTable_ = false;
  *graphicDrawn_ = true;
  return std::make_shared<CDocPicture>(file, false, true);
}

std::shared_ptr<IShapeTarget> CDocLayoutPage::AddShape() {
  auto file = GetFile();
  if (!file) return nullptr;
  lastWasTable_ = false;
  auto entry = file->AddFloatingShape(false);
  if (!entry) return nullptr;
  auto target = target_.lock();
  return std::make_shared<CDocShape>(file, entry, true, target ? target->GetPageCount() : 0, GetPageSize(),
                                     graphicDrawn_);
}

std::shared_ptr<IWordRunTarget> CDocLayoutPage::AddWordRun() {
  auto file = GetFile();
  if (!file) return nullptr;
  lastWasTable_ = false;
  return std::make_shared<CDocWordRun>(file);
}

std::shared_ptr<ITextFrameTarget> CDocLayoutPage::AddTextFrame() {
  return std::make_shared<CDocTextFrame>(shared_from_this());
}

std::shared_ptr<ITableTarget> CDocLayoutPage::AddTable() {
  auto file = GetFile();
  if (!file) return nullptr;
  // A page-level table stands in a text box of its own, as the page's
  // text lines do.
  lastWasTable_ = false;
  return std::make_shared<CDocTable>(file);
}

void CDocLayoutPage::AddRunningLines(const std::vector<CTakenRunningLine>& lines) {
  auto target = GetTarget();
  auto file = GetFile();
  if (!target || !file) return;
  for (int kind = 0; kind < 2; ++kind) {
    const bool footer = kind == 1;
    const auto ofPlace = RunningLinesAt(lines, footer ? RunningLinePlace::kFooter : RunningLinePlace::kHeader);
    if (ofPlace.empty()) continue;
    const RunningParagraph paragraph = BuildRunningParagraph(*target, size_.width, left_, ofPlace, footer);
    target->SetRunningStory(footer, MakeDocRunningStory(file, &paragraph));
    // The framed footer's own flow, a hairline, stays inside the bottom
    // margin.
    if (footer && footer_ > bottom_ - kFooterRoom) {
      footer_ = std::max(bottom_ - kFooterRoom, 0);
      SetSectionValue<CSprmSDyaHdrBottom>(static_cast<uint16_t>(footer_));
    }
  }
}

}  // namespace doc97
