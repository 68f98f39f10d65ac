#pragma once

// CXlsxPicture: a raster picture of a sheet, "xdr:pic" in its own anchor.
// The skeleton is built with DrawingML's picture names ("pic:nvPicPr",
// "pic:blipFill", "pic:spPr"); once the image is stored in the media
// folder and referenced ("r:embed"), the picture's elements are renamed
// into the spreadsheet drawing's vocabulary ("xdr:nvPicPr" ...), their
// DrawingML children keeping "a:". A picture whose image cannot be stored
// leaves nothing behind: its anchor, media file and relationship go.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/sheet_targets.h"
#include "writers/xlsx/xlsx_anchored_object.h"

namespace dml {
class CPicture;
}  // namespace dml

class CXlsxPicture : public ISheetPictureTarget, protected CXlsxAnchoredObject {
 public:
  CXlsxPicture(std::shared_ptr<dml::CXdrAnchor> anchor, std::shared_ptr<CXlsxDrawingPart> drawing);

  // Slot 0: "name", and the aspect lock.
  void SetName(const std::wstring& name) override;
  // Slot 1: "id".
  void SetId(uint64_t id) override;
  // Slot 2: the anchor cell and the offsets into it (EMU).
  void SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) override;
  // Slot 3: the size in "xdr:ext" and the transform, and the rectangle
  // geometry.
  void SetBounds(const LayoutRect& bounds) override;
  // Slot 5: StoreImage.
  void SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t width, uint32_t height) override;

  // The stored rectangle: a picture keeps none, so four zeros.
  LayoutRect GetRect() const { return rect_; }
  // Stores the stream, from its start, as the workbook's next media file
  // (CXlsxDrawingPart::StoreMediaImage) and references it. False (and the
  // picture removed) without anchor or stream, when the file cannot be
  // written completely or the sizes disagree afterwards.
  bool StoreImage(IBinaryStream* stream);
  // True once an image is stored.
  bool HasImage() const { return stored_; }

 private:
  void RenameIntoSheetDrawing();

  LayoutRect rect_;
  std::shared_ptr<dml::CPicture> picture_;
  bool stored_ = false;
};
