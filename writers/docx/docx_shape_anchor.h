#pragma once

// Where the page's floating objects go: every VML shape of a page sits in
// a w:pict of the anchor paragraph's current run (a page-level object in a
// w:pict of its own, a group member inside the v:group of the run's last
// w:pict).

#include <memory>
#include <string>

class CDocxLayoutTarget;
namespace vml {
class CGroup;
class CShape;
}  // namespace vml
namespace wml {
class CParagraph;
class CPicture;
class CRun;
}  // namespace wml

// The paragraph's current run, or a new run (which becomes current) when
// it has none; empty without a paragraph or when no run can be made.
std::shared_ptr<wml::CRun> AnchorRun(wml::CParagraph* paragraph);
// Gives the run the properties of a drawing-object run: a w:rPr holding
// only w:noProof (an earlier w:rPr is replaced, unless it is that already).
void MarkDrawingRun(wml::CRun& run);
// A new w:pict at the end of the run; empty when none can be made.
std::shared_ptr<wml::CPicture> AddPict(wml::CRun& run);
// The v:group in the last w:pict of the paragraph's current run; empty when
// any of them is missing (no run is made).
std::shared_ptr<vml::CGroup> CurrentGroup(wml::CParagraph* paragraph);

// The two VML elements of a freeform drawing object: its v:shapetype and
// its v:shape.
struct VmlShapePair {
  std::shared_ptr<vml::CShape> type;
  std::shared_ptr<vml::CShape> shape;
};

// A shape type and a shape: on the page in a new w:pict of the anchor
// paragraph's current run (made when missing), in a group as new members
// of the current group. Empty where they cannot be placed.
VmlShapePair AddShapePair(wml::CParagraph* anchor, bool inGroup);

// Names the pair after the target's next drawing-object number n: the type
// "polygon<n>" (o:spt 12, a v:stroke with mitred joins), the shape
// "ZT_polygon<n>". The type's name; empty (and no number taken) without a
// shape type.
std::string NameShapePair(CDocxLayoutTarget& target, const VmlShapePair& pair);
