// CParagraphExporter: handing a paragraph record to the writer's
// paragraph properties, with the spacer paragraphs of large spaces.

#include "layout/export/paragraph_exporter.h"

#include <memory>
#include <utility>

#include "layout/export/paragraph_record.h"
#include "layout/export/text_targets.h"
#include "layout/model/text_paragraph.h"

void CParagraphExporter::ApplySpaceBefore(ILayoutTarget& target, const ParagraphRecord& record) {
  const int32_t twelve = target.PointsToTextUnits(12.0f);
  const int32_t alignment = block_ && block_->GetAlignment() == TextAlignment::kJustified ? 3 : 0;
  // Makes the owner's next paragraph the current one; false without one.
  auto moveToNewParagraph = [&]() {
    std::shared_ptr<IWriterParagraph> next = NewOwnerParagraph();
    if (!next) return false;
    ReplaceParagraph(std::move(next));
    IParagraphProperties* properties = properties_.get();
    properties->SetAlignment(alignment);
    if (record.frameLineSpacing > 0) properties->SetFrameLineSpacing(record.frameLineSpacing);
    if (record.boxLineSpacing > 0) properties->SetBoxLineSpacing(record.boxLineSpacing);
    return true;
  };
  if (record.frameSpaceBefore != 0) {
    IParagraphProperties* properties = properties_.get();
    if (target.GetKind() == kLayoutTargetPages && record.boxSpaceBefore > twelve) {
      properties->SetFrameLineSpacing(record.frameSpaceBefore);
      properties->SetAlignment(0);
      if (paragraph_) paragraph_->NewRun(0);
      if (!moveToNewParagraph()) {
        if (record.frameLineSpacing > 0) properties->SetFrameLineSpacing(record.frameLineSpacing);
        if (record.boxLineSpacing > 0) properties->SetBoxLineSpacing(record.boxLineSpacing);
        properties->SetFrameSpaceBefore(record.frameSpaceBefore);
      }
    } else {
      properties->SetFrameSpaceBefore(record.frameSpaceBefore);
    }
  }
  // Presentation paragraphs (pptx, PowerPoint 97) implement the frame
  // spacing only: a box spacer there would keep the frame space before and
  // a line of the block's height, and the gap would be counted twice (a
  // table cell's text would outgrow its row, and Impress grows the table).
  if (record.boxSpaceBefore != 0) {
    IParagraphProperties* properties = properties_.get();
    if (record.boxSpaceBefore > twelve && target.GetKind() != kLayoutTargetPowerPoint97 &&
        target.GetKind() != kLayoutTargetPptx) {
      properties->SetBoxLineSpacing(record.boxSpaceBefore);
      properties->SetAlignment(0);
      if (!moveToNewParagraph()) {
        properties->SetBoxLineSpacing(twelve);
        properties->SetBoxSpaceBefore(record.boxSpaceBefore);
      }
    } else {
      properties->SetBoxSpaceBefore(record.boxSpaceBefore);
    }
  }
}

void CParagraphExporter::ApplyParagraphRecord(ILayoutTarget& target, const ParagraphRecord& record) {
  if (!properties_.get()) return;
  const bool justified = block_ && block_->GetAlignment() == TextAlignment::kJustified;
  properties_->SetAlignment(justified ? 3 : 0);
  if (record.frameLineSpacing > 0) properties_->SetFrameLineSpacing(record.frameLineSpacing);
  if (record.boxLineSpacing > 0) properties_->SetBoxLineSpacing(record.boxLineSpacing);
  ApplySpaceBefore(target, record);
  IParagraphProperties& properties = *properties_.get();
  if (record.rightToLeft) properties.SetRightToLeft(1);
  if (record.frameLeftIndent != 0) properties.SetFrameLeftIndent(record.frameLeftIndent);
  if (record.boxLeftIndent != 0) properties.SetBoxLeftIndent(record.boxLeftIndent);
  if (record.frameRightIndent != 0) properties.SetFrameRightIndent(record.frameRightIndent);
  if (record.boxRightIndent != 0) properties.SetBoxRightIndent(record.boxRightIndent);
  if (record.firstLineIndent != 0) properties.SetFirstLineIndent(record.firstLineIndent);
  if (record.numbering) {
    if (properties.SetNumbering(record.numbering)) {
      labelLength =
          record.numbering->prefix.size() + record.numbering->numberText.size() + record.numbering->suffix.size();
    }
  } else if (record.bullet) {
    if (properties.SetBullet(record.bullet)) labelLength = record.bullet->bulletText.size();
  }
}
