/*
 * Rewrites the sprm list of a story's paragraph record, one setting at a time. Line height and
 * space before are also remembered, because behind a hairline the values written depend on whether
 * the paragraph holds text: the setters write through WriteLineSpacing and WriteSpaceBefore, and
 * HoldText runs them again once text arrives. The static helpers work on a record directly, for
 * callers such as CDocLayoutTarget.
 */
#include "writers/office97/doc/builder/doc_paragraph.h"

#include <algorithm>

#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/file/story_entries.h"
#include "writers/office97/doc/file/word_document_properties.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace doc97 {

void CDocParagraph::ClearLayout(CPapxRun& paragraph) {
  // sprmPDyaLine is not among these codes, so clearing keeps the line height; MakeHairline
  // replaces that one itself.
  static const uint16_t kCodes[] = {CSprmPJc::kCode,        CSprmPJc80::kCode,      CSprmPDyaBefore::kCode,
                                    CSprmPDyaAfter::kCode,  CSprmPDxaLeft80::kCode, CSprmPDxaLeft::kCode,
                                    CSprmPDxaRight80::kCode, CSprmPDxaRight::kCode, CSprmPFBiDi::kCode,
                                    CSprmPDxaLeft1::kCode};
  auto cleared = [](const std::shared_ptr<CSprm>& entry) {
    if (!entry || entry->GetPropertyType() != kPropertyParagraph) return false;
    for (uint16_t code : kCodes) {
      if (entry->GetClassCode() == code) return true;
    }
    return false;
  };
  // Edit() is asked for only when an entry will go, so a paragraph without these sprms keeps its
  // list untouched.
  if (std::any_of(paragraph.sprms.begin(), paragraph.sprms.end(), cleared)) {
    std::erase_if(paragraph.sprms.Edit(), cleared);
  }
}

void CDocParagraph::MakeHairline(CPapxRun& paragraph) {
  ClearLayout(paragraph);
  auto line = ReplaceOrAppendParagraphSprm<CSprmPDyaLine>(paragraph.sprms.Edit());
  line->value.dyaLine = static_cast<int16_t>(-kHairlineTwips);
  line->value.fMultLinespace = 0;
}

// Searches backwards, passing over null entries and empty runs. The record returned is the story's
// own, so changing it changes the document.
std::shared_ptr<CPapxRun> CDocParagraph::LastWithText(const WordDocumentProperties& story) {
  for (auto group = story.paragraphGroups.rbegin(); group != story.paragraphGroups.rend(); ++group) {
    if (!*group) continue;
    for (auto run = (*group)->runs.rbegin(); run != (*group)->runs.rend(); ++run) {
      if (*run && !(*run)->text.empty()) return *run;
    }
  }
  return nullptr;
}

void CDocParagraph::SetAlignment(int32_t alignment) {
  auto paragraph = paragraph_.lock();
  if (!paragraph) return;
  const auto code = static_cast<uint8_t>(alignment);
  ReplaceOrAppendParagraphSprm<CSprmPJc>(paragraph->sprms.Edit())->value = code;
  ReplaceOrAppendParagraphSprm<CSprmPJc80>(paragraph->sprms.Edit())->value = code;
}

void CDocParagraph::WriteSpaceBefore(CPapxRun& paragraph) const {
  int32_t space = spaceBefore_.value_or(0);
  // With text, 100 twips become 86 and 10 become 0; a zero or negative space is not reduced.
  if (behindHairline_ && holdsText_ && space > 0) space = std::max(space - kHairlineTwips, 0);
  ReplaceOrAppendParagraphSprm<CSprmPDyaBefore>(paragraph.sprms.Edit())->value = static_cast<uint16_t>(space);
}

void CDocParagraph::WriteLineSpacing(CPapxRun& paragraph) const {
  int32_t spacing = lineSpacing_.value_or(0);
  // A spacer of 240 twips becomes 226, one of 20 stops at 14 instead of 6, and one of 14 or less
  // stays as given.
  if (behindHairline_ && !holdsText_ && spacing > kHairlineTwips) {
    spacing = std::max(spacing - kHairlineTwips, int32_t{kHairlineTwips});
  }
  auto sprm = ReplaceOrAppendParagraphSprm<CSprmPDyaLine>(paragraph.sprms.Edit());
  // Negated in 64 bits, since the lowest int32_t has no positive counterpart; 240 is stored as
  // -240.
  sprm->value.dyaLine = static_cast<int16_t>(static_cast<uint16_t>(-static_cast<int64_t>(spacing)));
  // An exact height: readers take fMultLinespace 1 as a multiple of a
  // single line, whatever the sign.
  sprm->value.fMultLinespace = 0;
}

void CDocParagraph::SetBoxSpaceBefore(int32_t space) {
  auto paragraph = paragraph_.lock();
  if (!paragraph) return;
  spaceBefore_ = space;
  WriteSpaceBefore(*paragraph);
}

void CDocParagraph::SetBoxLineSpacing(int32_t spacing) {
  auto paragraph = paragraph_.lock();
  if (!paragraph) return;
  lineSpacing_ = spacing;
  WriteLineSpacing(*paragraph);
}

// With a line of 240 and a space before of 100 behind a hairline, the sprms go from 226 and 100 to
// 240 and 86. Only values given earlier are rewritten, so no sprm appears for one never set;
// values given later find holdsText_ already true.
void CDocParagraph::HoldText() {
  if (holdsText_) return;
  holdsText_ = true;
  auto paragraph = paragraph_.lock();
  if (!paragraph || !behindHairline_) return;
  if (lineSpacing_) WriteLineSpacing(*paragraph);
  if (spaceBefore_) WriteSpaceBefore(*paragraph);
}

void CDocParagraph::SetBoxLeftIndent(int32_t indent) {
  auto paragraph = paragraph_.lock();
  if (!paragraph) return;
  // A negative indent is kept as two's complement: -10 is stored as 0xFFF6.
  const auto value = static_cast<uint16_t>(indent);
  ReplaceOrAppendParagraphSprm<CSprmPDxaLeft80>(paragraph->sprms.Edit())->value = value;
  ReplaceOrAppendParagraphSprm<CSprmPDxaLeft>(paragraph->sprms.Edit())->value = value;
}

void CDocParagraph::SetBoxRightIndent(int32_t indent) {
  auto paragraph = paragraph_.lock();
  if (!paragraph) return;
  const auto value = static_cast<uint16_t>(indent);
  ReplaceOrAppendParagraphSprm<CSprmPDxaRight80>(paragraph->sprms.Edit())->value = value;
  ReplaceOrAppendParagraphSprm<CSprmPDxaRight>(paragraph->sprms.Edit())->value = value;
}

void CDocParagraph::SetRightToLeft(int32_t rightToLeft) {
  if (!rightToLeft) return;
  auto paragraph = paragraph_.lock();
  if (!paragraph) return;
  ReplaceOrAppendParagraphSprm<CSprmPFBiDi>(paragraph->sprms.Edit())->value = 1;
}

void CDocParagraph::SetFirstLineIndent(int32_t indent) {
  auto paragraph = paragraph_.lock();
  if (!paragraph) return;
  ReplaceOrAppendParagraphSprm<CSprmPDxaLeft1>(paragraph->sprms.Edit())->value = static_cast<uint16_t>(indent);
}

}  // namespace doc97
