/*
 * Assembles a picture element: its non-visual properties, its picture fill and its shape
 * properties. The image is referenced by relationship id in the blip, which sits in the fill
 * beside the crop rectangle and the tile or stretch settings. For most children, Set attaches an
 * element built elsewhere, Add starts an empty one in place of an earlier one, and Find only
 * looks. The picture schema expects the non-visual group, then the fill, then the shape
 * properties, so callers create them in that order.
 */
#include "writers/pptx/dml/picture.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/extension_list.h"
#include "writers/pptx/dml/geometry.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/shape_properties.h"

namespace dml {

using namespace access;

// --- CPicture

CPicture::CPicture(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {
  // Runs on every wrap, so obtaining a handle to an existing picture also writes the namespace
  // declaration.
  SetXmlnsPic();
}

CPicture::CPicture(CXmlDocument* document) : CXmlNode(NewElement(document, "pic")) {
  SetXmlnsPic();
}

void CPicture::SetXmlnsPic() { SetAttributeString("xmlns:pic", ooxml::ns::kPic); }

void CPicture::SetCNvPr(const std::shared_ptr<CNonVisualDrawingProps>& properties) {
  // The group element appears with the first non-visual property set, which also fixes its place
  // in the picture.
  CXmlNode group = GetOrAddHandle(*this, "pic:nvPicPr");
  Attach(group, properties, true);
}

// Searches the group with a handle that does not create it, so looking leaves the picture
// unchanged. SetCNvPr and AddCNvPr do create the group.
std::shared_ptr<CNonVisualDrawingProps> CPicture::FindCNvPr() const {
  return Find<CNonVisualDrawingProps>(FindHandle(*this, "pic:nvPicPr"), "pic:cNvPr");
}

std::shared_ptr<CNonVisualDrawingProps> CPicture::AddCNvPr() {
  CXmlNode group = GetOrAddHandle(*this, "pic:nvPicPr");
  return Add<CNonVisualDrawingProps>(group, "pic:cNvPr");
}

void CPicture::SetCNvPicPr(const std::shared_ptr<CNonVisualPictureProperties>& properties) {
  CXmlNode group = GetOrAddHandle(*this, "pic:nvPicPr");
  Attach(group, properties, true);
}

std::shared_ptr<CNonVisualPictureProperties> CPicture::FindCNvPicPr() const {
  return Find<CNonVisualPictureProperties>(FindHandle(*this, "pic:nvPicPr"), "pic:cNvPicPr");
}

// Shares the "pic:nvPicPr" group with AddCNvPr. The schema puts "pic:cNvPr" first, so call that
// one before this.
std::shared_ptr<CNonVisualPictureProperties> CPicture::AddCNvPicPr() {
  CXmlNode group = GetOrAddHandle(*this, "pic:nvPicPr");
  return Add<CNonVisualPictureProperties>(group, "pic:cNvPicPr");
}

// The replaced child is found by the name the given element carries, while FindSpPr looks for
// "pic:spPr" only.
void CPicture::SetSpPr(const std::shared_ptr<CShapeProperties>& properties) {
  Attach(*this, properties, true);
}

std::shared_ptr<CShapeProperties> CPicture::FindSpPr() const {
  return Find<CShapeProperties>(*this, "pic:spPr");
}

std::shared_ptr<CShapeProperties> CPicture::AddSpPr() {
  return Add<CShapeProperties>(*this, "pic:spPr");
}

void CPicture::SetBlipFill(const std::shared_ptr<CBlipFillProperties>& fill) {
  Attach(*this, fill, true);
}

std::shared_ptr<CBlipFillProperties> CPicture::FindBlipFill() const {
  return Find<CBlipFillProperties>(*this, "pic:blipFill");
}

// Replacing the fill also discards its blip, crop and stretch, so fill in the returned object
// afterwards.
std::shared_ptr<CBlipFillProperties> CPicture::AddBlipFill() {
  return Add<CBlipFillProperties>(*this, "pic:blipFill");
}

// --- CBlipFillProperties

CBlipFillProperties::CBlipFillProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "blipFill")) {}

void CBlipFillProperties::SetDpi(uint64_t value) { SetAttributeULong("dpi", value); }

void CBlipFillProperties::SetRotWithShape(bool value) { SetAttributeDigit("rotWithShape", value); }

// The blip has to come first among the fill's children, so set it before any crop, tile or stretch
// setter creates its own element.
void CBlipFillProperties::SetBlip(const std::shared_ptr<CBlip>& blip) { Attach(*this, blip, true); }

std::shared_ptr<CBlip> CBlipFillProperties::FindBlip() const { return Find<CBlip>(*this, "a:blip"); }

std::shared_ptr<CBlip> CBlipFillProperties::AddBlip() { return Add<CBlip>(*this, "a:blip"); }

// The four crop setters share one "a:srcRect", made by whichever runs first. A value of 10000 cuts
// 10% off the bottom of the image, and the edges not set keep no attribute.
void CBlipFillProperties::SetSrcRectB(int32_t value) {
  GetOrAddHandle(*this, "a:srcRect").SetAttributeInt("b", value);
}

void CBlipFillProperties::SetSrcRectL(int32_t value) {
  GetOrAddHandle(*this, "a:srcRect").SetAttributeInt("l", value);
}

void CBlipFillProperties::SetSrcRectR(int32_t value) {
  GetOrAddHandle(*this, "a:srcRect").SetAttributeInt("r", value);
}

void CBlipFillProperties::SetSrcRectT(int32_t value) {
  GetOrAddHandle(*this, "a:srcRect").SetAttributeInt("t", value);
}

// The six tile setters likewise fill one shared "a:tile". Tile and stretch are alternatives in the
// schema and neither removes the other here, so use only one family per fill.
void CBlipFillProperties::SetTileAlgn(RectAlignment value) {
  CXmlNode tile = GetOrAddHandle(*this, "a:tile");
  SetEnum(tile, "algn", value);
}

void CBlipFillProperties::SetTileFlip(TileFlipMode value) {
  CXmlNode tile = GetOrAddHandle(*this, "a:tile");
  SetEnum(tile, "flip", value);
}

// The scale is in thousandths of a percent: 100000 keeps the image width, 50000 halves it.
void CBlipFillProperties::SetTileSx(int32_t value) {
  GetOrAddHandle(*this, "a:tile").SetAttributeInt("sx", value);
}

void CBlipFillProperties::SetTileSy(int32_t value) {
  GetOrAddHandle(*this, "a:tile").SetAttributeInt("sy", value);
}

// The offset is a length in EMU, 914400 to the inch, unlike the scales above. A value outside the
// coordinate range is not written, though "a:tile" itself is created all the same.
void CBlipFillProperties::SetTileTx(int64_t value) {
  GetOrAddHandle(*this, "a:tile").SetAttributeCoordinate("tx", value);
}

void CBlipFillProperties::SetTileTy(int64_t value) {
  GetOrAddHandle(*this, "a:tile").SetAttributeCoordinate("ty", value);
}

// The rectangle goes inside "a:stretch", not directly into the fill, and the wrapper is created
// when absent.
void CBlipFillProperties::SetStretchFillRect(const std::shared_ptr<CRelativeRect>& rect) {
  CXmlNode stretch = GetOrAddHandle(*this, "a:stretch");
  Attach(stretch, rect, true);
}

// Neither "a:stretch" nor the rectangle is created by looking, in contrast to AddStretchFillRect.
std::shared_ptr<CRelativeRect> CBlipFillProperties::FindStretchFillRect() const {
  return Find<CRelativeRect>(FindHandle(*this, "a:stretch"), "a:fillRect");
}

std::shared_ptr<CRelativeRect> CBlipFillProperties::AddStretchFillRect() {
  CXmlNode stretch = GetOrAddHandle(*this, "a:stretch");
  return Add<CRelativeRect>(stretch, "a:fillRect");
}

// --- CBlip

CBlip::CBlip(CXmlDocument* document) : CXmlNode(NewElement(document, "blip")) {}

void CBlip::SetCstate(BlipCompression value) { SetEnum(*this, "cstate", value); }

// Takes only the number: SetEmbed(7) writes r:embed="rId7". The relationship itself is not made
// here and must exist in the part that holds the picture.
void CBlip::SetEmbed(int64_t relationshipId) { SetAttributeRelId("r:embed", relationshipId); }

void CBlip::SetExtLst(const std::shared_ptr<COfficeArtExtensionList>& extensions) {
  Attach(*this, extensions, true);
}

std::shared_ptr<COfficeArtExtensionList> CBlip::FindExtLst() const {
  return Find<COfficeArtExtensionList>(*this, "a:extLst");
}

// Replaces an earlier list; use FindExtLst to extend the one already there.
std::shared_ptr<COfficeArtExtensionList> CBlip::AddExtLst() {
  return Add<COfficeArtExtensionList>(*this, "a:extLst");
}

// --- CNonVisualPictureProperties

CNonVisualPictureProperties::CNonVisualPictureProperties(CXmlDocument* document)
    : CXmlNode(NewElement(document, "cNvPicPr")) {}

// Returns the lock element with no flags set, replacing an earlier one. A call such as
// SetNoChangeAspect on the result then adds the actual restriction.
std::shared_ptr<CLocking> CNonVisualPictureProperties::AddPicLocks() {
  return Add<CLocking>(*this, "a:picLocks");
}

}  // namespace dml
