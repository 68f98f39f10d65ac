/*
 * Builds a picture inside its anchor in two stages. The constructor writes the empty skeleton, and
 * the setters look their elements up in it. StoreImage then writes the media file, links it and
 * renames the elements, or removes the whole anchor when that fails.
 */
#include "writers/xlsx/xlsx_picture.h"

#include "api/binary_stream.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/xdr_drawing.h"
#include "writers/xlsx/package_file.h"
#include "writers/xlsx/xlsx_drawing_part.h"

CXlsxPicture::CXlsxPicture(std::shared_ptr<dml::CXdrAnchor> anchor, std::shared_ptr<CXlsxDrawingPart> drawing)
    : CXlsxAnchoredObject(std::move(anchor), std::move(drawing)) {
  // Without an anchor node picture_ stays null; the setters that touch the picture then skip it,
  // and StoreImage returns false.
  if (!anchor_ || !anchor_->GetNode()) return;
  anchor_->AddFrom();
  anchor_->AddExt();
  picture_ = anchor_->AddPic();
  if (picture_) {
    picture_->AddCNvPr();
    picture_->AddCNvPicPr();
    if (auto fill = picture_->AddBlipFill()) {
      fill->AddBlip();
      fill->AddStretchFillRect();
    }
    picture_->AddSpPr();
  }
  EndAnchor();
}

void CXlsxPicture::SetName(const std::wstring& name) {
  if (!picture_) return;
  if (auto properties = picture_->FindCNvPr()) properties->SetName(name);
  auto pictureProperties = picture_->FindCNvPicPr();
  if (auto locks = pictureProperties ? pictureProperties->AddPicLocks() : nullptr) locks->SetNoChangeAspect(true);
}

void CXlsxPicture::SetId(uint64_t id) {
  if (auto properties = picture_ ? picture_->FindCNvPr() : nullptr) properties->SetId(id);
}

void CXlsxPicture::SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) {
  WriteFrom(row, column, offsetX, offsetY);
}

void CXlsxPicture::SetBounds(const LayoutRect& bounds) {
  WriteExtent(bounds);
  auto properties = picture_ ? picture_->FindSpPr() : nullptr;
  if (!properties) return;
  WriteTransform(*properties, bounds);
  properties->SetPrstGeom(dml::ShapeType::kRect);
  properties->AddPrstGeomAvLst();
}

// The two sizes are ignored and the result is dropped, so a caller learns of a failure through
// HasImage.
void CXlsxPicture::SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t, uint32_t) { StoreImage(stream.get()); }

bool CXlsxPicture::StoreImage(IBinaryStream* stream) {
  // A picture takes one image: once stored_ is set, a further call returns false and leaves the
  // stored one in place.
  if (!anchor_ || !anchor_->GetNode() || !picture_ || stored_) return false;
  std::wstring partName, folder;
  // The relationship is made before the file is written, because this call also supplies the
  // folder and part name. Zero covers a null stream and a null drawing too.
  const uint64_t relationship = stream && drawing_ ? drawing_->AddMediaImage(&partName, &folder) : 0;
  auto fill = picture_->FindBlipFill();
  auto blip = fill ? fill->FindBlip() : nullptr;
  // The order of the tests counts: a zero relationship ends the condition before drawing_ or the
  // stream is dereferenced, as either may be null.
  if (relationship == 0 || !blip || !drawing_->StoreMediaImage(*stream, folder, partName)) {
    // Only a relationship that was really made has to be undone, together with whatever was
    // written of its file.
    if (relationship != 0) {
      drawing_->RemoveMediaImage(relationship);
      RemovePackageFile(folder, partName);
    }
    RemoveAnchor();
    return false;
  }
  blip->SetEmbed(static_cast<int64_t>(relationship));
  RenameIntoSheetDrawing();
  stored_ = true;
  return true;
}

void CXlsxPicture::RenameIntoSheetDrawing() {
  // The whole subtree is moved to "xdr" first, then the DrawingML levels are set back to "a". So
  // "pic:blipFill" with "a:blip" inside ends as "xdr:blipFill" with "a:blip". Under "xdr:nvPicPr"
  // only the children of "xdr:cNvPicPr" go back.
  picture_->SetPrefixDeep("xdr");
  CXmlDocument* document = picture_->GetDocument();
  CXmlNode group(document, picture_->FindChild("xdr:nvPicPr"));
  CXmlNode(document, group.FindChild("xdr:cNvPicPr")).SetChildrenPrefixDeep("a");
  CXmlNode(document, picture_->FindChild("xdr:blipFill")).SetChildrenPrefixDeep("a");
  CXmlNode(document, picture_->FindChild("xdr:spPr")).SetChildrenPrefixDeep("a");
}
