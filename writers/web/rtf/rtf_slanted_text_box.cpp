#include "writers/web/rtf/rtf_slanted_text_box.h"

#include "writers/web/rtf/rtf_escape.h"
#include "writers/web/rtf/rtf_random.h"

namespace {

// Shape rotations are degrees in 16.16 fixed point.
constexpr int64_t kRtfDegree = 65536;

}  // namespace

void CRtfSlantedTextBox::WriteProperties(const CRtfElement&) {
  AddIntProperty("shapeType", 202);
  AddPlainBoxProperties();
  // The child's box in the group's space, which is the page's twips.
  AddIntProperty("relLeft", left_);
  AddIntProperty("relTop", top_);
  AddIntProperty("relRight", right_);
  AddIntProperty("relBottom", bottom_);
}

void CRtfSlantedTextBox::Build(const CRtfElement* element) {
  if (!element || element->GetType() != kRtfTextFrameElement) return;
  const auto& frame = static_cast<const CRtfTextFrameElement&>(*element);
  SetBox(frame.x, frame.y, frame.width, frame.height);
  // The group: anchored like every shape, its space the page's twips.
  WriteShapeStart(static_cast<uint16_t>(frame.order & 0xFFFF));
  // The opener WriteShapeStart writes, "\n{\\shp", made a group's.
  text_.insert(6, "grp");
  AddIntProperty("groupLeft", left_);
  AddIntProperty("groupTop", top_);
  AddIntProperty("groupRight", right_);
  AddIntProperty("groupBottom", bottom_);
  AddIntProperty("rotation", static_cast<int64_t>(frame.rotation % 360) * kRtfDegree);
  AddIntProperty("fBehindDocument", 1);
  const int64_t lid = (static_cast<int64_t>(defaultZ_) + 5) * (random_.Next() % 4095);
  text_ += "\n{\\shp{\\*\\shpinst\\shplid" + RtfIntToString(lid);
  WriteProperties(frame);
  text_ += "{\\shptxt";
}
