#pragma once

// The drawing records of a workbook's pictures: the drawing group of the
// globals (MsoDrawingGroup with Continue records: the drawing-group
// container, its FDGG with one cluster a drawing and the picture store of
// JPEG blips, equal pictures stored once) and, for each sheet that has
// pictures, the drawing (MsoDrawing records: the drawing container with
// its patriarch group and one picture frame a picture, anchored to the
// cells under its corners, each shape followed by its Obj record).
//
// A sheet's drawing holds at most 1,023 pictures and the picture store
// less than 2 GiB in at most 4,095 distinct pictures; pictures beyond are
// not written.

#include <memory>
#include <vector>

namespace xls97 {

class CBiffGlobals;
class CBiffSheet;

// Fills globals.drawingGroup and each sheet's drawing from the sheets'
// pictures; all empty when no sheet has a picture.
void BuildDrawings(CBiffGlobals& globals, const std::vector<std::shared_ptr<CBiffSheet>>& sheets);

}  // namespace xls97
