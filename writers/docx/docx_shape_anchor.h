#pragma once

// Where the page's floating objects go: every VML shape of a page sits in
// a w:pict of the anchor paragraph's current run (a page-level object in a
// w:pict of its own, a group member inside the v:group of the run's last
// w:pict).

#include <memory>

namespace vml {
class CGroup;
}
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
