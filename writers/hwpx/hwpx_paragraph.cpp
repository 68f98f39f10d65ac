/*
 * Turns the collected paragraph record into a header entry when the builder is destroyed. The
 * layout target decides whether an equal record exists; only a new one is written to the header.
 */
#include "writers/hwpx/hwpx_paragraph.h"

#include "layout/export/unit_rounding.h"
#include "writers/hwpx/hwpx_layout_target.h"
#include "writers/hwpx/hwpx_package.h"

namespace hwpx {

// Widened to 64 bits so that a large value clamps instead of overflowing; 250 gives 2500.
int32_t CHwpxParagraph::Scaled(int32_t value) { return ClampToInt32(static_cast<int64_t>(value) * 10); }

CHwpxParagraph::~CHwpxParagraph() {
  try {
    // An exception leaving a destructor would end the program, so a failed commit is swallowed.
    Commit();
  } catch (...) {
  }
}

void CHwpxParagraph::Commit() {
  if (!target_ || !target_->GetPackage()) return;
  HwpxRegistryResult result = target_->FindOrAddParaProps(record_);
  int32_t id = static_cast<int32_t>(result.position);
  if (result.found) {
    paragraph_.SetParaPrIDRef(id);
    return;
  }
  paragraph_.SetId(id - 1);
  paragraph_.SetParaPrIDRef(id);
  owpml::ParaPrValues values;
  values.id = id;
  values.alignment = record_.alignment;
  values.firstLineIndent = record_.firstLineIndent;
  values.leftIndent = record_.leftIndent;
  values.rightIndent = record_.rightIndent;
  values.spaceBefore = record_.spaceBefore;
  values.spaceAfter = record_.spaceAfter;
  values.lineSpacing = record_.lineSpacing;
  // The insets are not part of the record; they are read when the entry is first made.
  const LayoutRect& insets = target_->GetInsets();
  values.offsetLeft = insets.x1;
  values.offsetTop = insets.y1;
  values.offsetRight = insets.x2;
  values.offsetBottom = insets.y2;
  target_->GetPackage()->GetHeaderPart()->AddParaPr(values);
}

}  // namespace hwpx
