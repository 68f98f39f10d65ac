#pragma once

// Collecting a page's text objects by writing direction. Two cuts come
// first: a text object whose neighbouring characters stand far apart is
// cut between them, and one that runs across table cells is cut at the
// cell borders; the pieces become page objects of their own right after
// the object they came from, with its drawing-order number. Then every
// text object that is not blank, too small or clipped away becomes an
// entry of the direction record of its writing direction.

#include <functional>

#include "platform/pdf/base/pdfium_rect.h"
#include "textedit/layout/base/direction_geometry.h"

class CPageGrid;
class CPdfiumPageObject;

namespace textedit {

class CBaseLineDirection;
class CTextEditPage;

// Cuts text objects between characters more than three digit-zero
// widths apart.
void SplitTextAtWideGaps(CTextEditPage* model);
// Cuts text objects at the borders of the cells of the model's grids.
void SplitTextAtGridCells(CTextEditPage* model);
// The outer rectangle of a grid; zero with fewer than two edges either
// way.
CPdfiumRect GetGridRect(const CPageGrid& grid);
// Hands every accepted object (all with an empty filter) to AddTextObject
// and sets every direction record's model.
void CollectTextPieces(CTextEditPage* model, const std::function<bool(const CPdfiumPageObject*)>& filter);
// True when the object went to a direction record (found or made).
bool AddTextObject(CTextEditPage* model, CPdfiumPageObject* object);
// Appends an entry for the object unless it is blank, too small or
// clipped away.
void AddTextPiece(CBaseLineDirection* direction, CPdfiumPageObject* object);
// The object's x axis, advance and y axis on the page.
CDirectionVectors ComputeDirectionVectors(const CPdfiumPageObject* object);

}  // namespace textedit
