/*
 * Places a floating text box by writing into its shape entry: the anchor bytes for position and
 * wrapping, the OfficeArt properties for margins and text flow. Its text goes to the file's
 * text-box story through the bodies it hands out. The setters keep their values even when there is
 * no shape to write to.
 */
#include "writers/office97/doc/builder/doc_text_line_box.h"

#include "writers/office97/doc/builder/doc_text_body.h"
#include "writers/office97/doc/file/doc_shape_entry.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/officeart/fopt_property.h"
#include "writers/office97/officeart/sp_container.h"

namespace doc97 {

namespace {

constexpr uint16_t kDxTextLeft = 129;
constexpr uint16_t kTxflTextFlow = 136;

// Writes low byte first; going through uint32_t keeps the shifts well defined for negative
// coordinates.
void Put32(uint8_t* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) at[k] = static_cast<uint8_t>(bits >> (8 * k));
}

}  // namespace

uint32_t TextFlowFor(int32_t rotation, bool vertical) {
  switch (rotation) {
    case 0:
      return vertical ? 1 : 0;
    case 90:
      return vertical ? 4 : 3;
    case 180:
      return vertical ? 2 : 1;
    case 270:
      return vertical ? 4 : 2;
    default:
      return 0;
  }
}

CDocTextLineBox::CDocTextLineBox(const std::shared_ptr<CWordFile>& file, std::shared_ptr<CDocShapeEntry> shape)
    : file_(file), shape_(std::move(shape)) {
  if (!shape_ || !shape_->shape) return;
  auto& properties = shape_->shape->shapePrimaryOptions.properties;
  // Covers the four inner margins, 129 to 132. They are written as explicit zeros because a reader
  // applies its default margin where the property is absent.
  for (uint16_t id = kDxTextLeft; id < kDxTextLeft + 4; ++id) officeart::EnsureFoptProperty(properties, id)->value = 0;
}

void CDocTextLineBox::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  if (!shape_ || !shape_->anchor) return;
  FspaRecord& fspa = *shape_->anchor;
  Put32(fspa.data() + 4, bounds.x1);
  Put32(fspa.data() + 8, bounds.y1);
  Put32(fspa.data() + 12, bounds.x2);
  Put32(fspa.data() + 16, bounds.y2);
  // The mask 0x1FFE clears bits 1 to 12 and keeps the rest. The new bits add up to 0x6A, so 0xFFFF
  // would become 0xE06B.
  uint16_t flags = static_cast<uint16_t>(fspa[20] | fspa[21] << 8);
  // bx and by (bits 1-4) the page, wr (bits 5-8) 3, wrk (bits 9-12) 0.
  flags = static_cast<uint16_t>((flags & ~0x1FFEu) | (1u << 1) | (1u << 3) | (3u << 5));
  fspa[20] = static_cast<uint8_t>(flags);
  fspa[21] = static_cast<uint8_t>(flags >> 8);
}

void CDocTextLineBox::SetRotation(int32_t degrees) {
  rotation_ = degrees;
  WriteTextFlow();
}

void CDocTextLineBox::SetVertical(uint8_t vertical) {
  vertical_ = vertical != 0;
  WriteTextFlow();
}

// The code depends on rotation and direction together, so both setters come here and may be called
// in either order: rotation 90 first gives 3, and turning vertical afterwards makes it 4.
void CDocTextLineBox::WriteTextFlow() {
  if (!shape_ || !shape_->shape) return;
  auto& properties = shape_->shape->shapePrimaryOptions.properties;
  const uint32_t flow = TextFlowFor(rotation_, vertical_);
  const int64_t index = officeart::FindFoptProperty(properties, kTxflTextFlow);
  if (index >= 0 && properties.entries[static_cast<size_t>(index)]) {
    properties.entries[static_cast<size_t>(index)]->value = flow;
  } else {
    officeart::EnsureFoptProperty(properties, kTxflTextFlow)->value = flow;
  }
}

std::shared_ptr<IWriterParagraph> CDocTextLineBox::NewParagraph() {
  auto file = file_.lock();
  if (!file) return nullptr;
  // The mark comes before the body is made, since a body fixes on the story's last paragraph at
  // construction.
  if (bodyCount_ > 0) file->AppendParagraphEnd(true, false);
  ++bodyCount_;
  return std::make_shared<CDocTextBody>(file, true, false);
}

}  // namespace doc97
