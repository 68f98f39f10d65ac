/*
 * Finds or makes the spot in a paragraph where VML goes and names the shapes put there.
 * AddShapePair either opens a new w:pict through AnchorRun and AddPict or looks up an existing
 * group through CurrentGroup, and NameShapePair then numbers the result. The lookup goes by the
 * last w:pict of the current run, so a group's members have to be added before another w:pict
 * follows it in that run.
 */
#include "writers/docx/docx_shape_anchor.h"

#include <rapidxml/rapidxml.hpp>

#include <string_view>

#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_page_deferrals.h"
#include "writers/docx/vml/group.h"
#include "writers/docx/vml/shape.h"
#include "writers/docx/vml/stroke.h"
#include "writers/docx/vml/picture.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/ooxml/number_text.h"

std::shared_ptr<wml::CRun> AnchorRun(wml::CParagraph* paragraph) {
  if (!paragraph) return nullptr;
  if (auto run = paragraph->GetCurrentRun()) return run;
  return paragraph->AddRun();
}

void MarkDrawingRun(wml::CRun& run) {
  if (auto properties = run.GetRPr()) {
    XmlNodeRecord* only = properties->GetNode()->first_node();
    // The w:noProof must be the sole child and bare, since a w:val attribute could switch it off.
    if (only && !only->next_sibling() && !only->first_attribute() &&
        std::string_view(only->name(), only->name_size()) == "w:noProof") {
      return;
    }
  }
  if (auto properties = run.AddRPr()) properties->AddNoProof(true);
}

std::shared_ptr<wml::CPicture> AddPict(wml::CRun& run) {
  XmlNodeRecord* node = run.AddChildInOrder("w:pict", false);
  if (!node) return nullptr;
  return std::make_shared<wml::CPicture>(run.GetDocument(), node);
}

std::shared_ptr<vml::CGroup> CurrentGroup(wml::CParagraph* paragraph) {
  if (!paragraph) return nullptr;
  auto run = paragraph->GetCurrentRun();
  if (!run) return nullptr;
  XmlNodeRecord* pict = run->FindLastChild("w:pict");
  if (!pict) return nullptr;
  return wml::CPicture(run->GetDocument(), pict).GetGroup();
}

VmlShapePair AddShapePair(wml::CParagraph* anchor, bool inGroup) {
  VmlShapePair pair;
  if (inGroup) {
    auto group = CurrentGroup(anchor);
    // A member without its group is dropped, not put on the page, where its group coordinates
    // would mean another place.
    if (!group) return pair;
    pair.type = group->AddShapetype();
    // The shape is made only after its type, so a pair can hold a type alone but never a shape
    // alone.
    if (pair.type) pair.shape = group->AddShape();
    return pair;
  }
  auto run = AnchorRun(anchor);
  auto pict = run ? AddPict(*run) : nullptr;
  if (!pict) return pair;
  pair.type = pict->AddShapetype();
  if (pair.type) pair.shape = pict->AddShape();
  return pair;
}

std::string NameShapePair(CDocxLayoutTarget& target, const VmlShapePair& pair) {
  // The freeform shape type of VML.
  constexpr float kFreeformShapeType = 12.0f;
  constexpr uint32_t kJoinMiter = 1;
  if (!pair.type) return {};
  const uint32_t number = target.NextShapeNumber();
  const std::string name = "polygon" + UIntToString(number);
  const std::wstring wideName(name.begin(), name.end());
  pair.type->SetId(wideName);
  pair.type->SetSpt(kFreeformShapeType);
  if (auto stroke = pair.type->AddStroke()) stroke->SetJoinstyle(kJoinMiter);
  if (pair.shape) pair.shape->SetId(L"ZT_" + wideName);
  if (CDocxPageDeferrals* deferrals = target.GetDeferrals()) {
    // With number 7 the ids are "polygon7" and "ZT_polygon7". The prefixes and the number passed
    // here have to match the ids set above.
    deferrals->AddShapeNumberUse(pair.type->GetNode(), "id", "polygon", number);
    if (pair.shape) deferrals->AddShapeNumberUse(pair.shape->GetNode(), "id", "ZT_polygon", number);
  }
  return name;
}
