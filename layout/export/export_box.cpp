/*
 * Supplies the do-nothing defaults that boxes without children inherit, and derives rotations and
 * device rectangles from the page, with a fallback where the page or frame is null.
 */
#include "layout/export/export_box.h"

#include "layout/export/export_geometry.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"

CExportBox::~CExportBox() = default;

void CExportBox::ExtendBounds(int32_t, const CPdfiumRect&) {}

void CExportBox::AddChild(std::shared_ptr<CExportBox>) {}

void CExportBox::RefreshOrderCopies() {
  orderRect = deviceRect;
  orderRotation = rotation;
}

int32_t PageRotationOf(const CLayoutPage* page) { return page ? ReduceRotation(page->GetRotation()) : 0; }

int32_t TextBoxRotation(const CLayoutPage* page, const CTextFrame* frame) {
  const int32_t frameRotation = frame ? frame->GetRotation() : 0;
  // Adding 360 keeps the remainder from going negative: page 90 and frame 270 give 180.
  return (PageRotationOf(page) - frameRotation + 360) % 360;
}

// The outer remainder turns 360 back into 0 for an unrotated page.
int32_t ElementBoxRotation(const CLayoutPage* page) { return (360 - PageRotationOf(page)) % 360; }

CPdfiumRect ToDevice(const CLayoutPage* page, const CPdfiumRect& rect) {
  return page ? page->PageToDeviceRect(rect) : CPdfiumRect();
}
