#pragma once

// Pictures: the DrawingML picture ("pic:pic", also the spreadsheet
// drawing's "xdr:pic"), its picture fill with the image reference, crop,
// tile and stretch, the image reference itself and the picture's
// non-visual properties.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CBlip;
class CBlipFillProperties;
class CLocking;
class CNonVisualDrawingProps;
class CNonVisualPictureProperties;
class COfficeArtExtensionList;
class CRelativeRect;
class CShapeProperties;

// "pic:pic" or "xdr:pic". Every constructor declares "xmlns:pic" on the
// element (again when it is wrapped again). The non-visual children live in
// "pic:nvPicPr", made on first use.
class CPicture : public CXmlNode {
 public:
  CPicture(CXmlDocument* document, XmlNodeRecord* node);
  explicit CPicture(CXmlDocument* document);

  void SetXmlnsPic();
  void SetCNvPr(const std::shared_ptr<CNonVisualDrawingProps>& properties);
  std::shared_ptr<CNonVisualDrawingProps> FindCNvPr() const;
  std::shared_ptr<CNonVisualDrawingProps> AddCNvPr();
  void SetCNvPicPr(const std::shared_ptr<CNonVisualPictureProperties>& properties);
  std::shared_ptr<CNonVisualPictureProperties> FindCNvPicPr() const;
  std::shared_ptr<CNonVisualPictureProperties> AddCNvPicPr();
  void SetSpPr(const std::shared_ptr<CShapeProperties>& properties);
  std::shared_ptr<CShapeProperties> FindSpPr() const;
  std::shared_ptr<CShapeProperties> AddSpPr();
  void SetBlipFill(const std::shared_ptr<CBlipFillProperties>& fill);
  std::shared_ptr<CBlipFillProperties> FindBlipFill() const;
  std::shared_ptr<CBlipFillProperties> AddBlipFill();
};

// "pic:blipFill", "p:blipFill", "a:blipFill": the picture fill. Children are
// appended in call order (blip, source rectangle, then tile or stretch).
class CBlipFillProperties : public CXmlNode {
 public:
  CBlipFillProperties(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CBlipFillProperties(CXmlDocument* document);

  void SetDpi(uint64_t value);
  // "1" or "0".
  void SetRotWithShape(bool value);
  void SetBlip(const std::shared_ptr<CBlip>& blip);
  std::shared_ptr<CBlip> FindBlip() const;
  std::shared_ptr<CBlip> AddBlip();
  // The crop insets of "a:srcRect" (get-or-add), in thousandths of a percent.
  void SetSrcRectB(int32_t value);
  void SetSrcRectL(int32_t value);
  void SetSrcRectR(int32_t value);
  void SetSrcRectT(int32_t value);
  // The attributes of "a:tile" (get-or-add); the offsets in EMU are written
  // only inside the coordinate range.
  void SetTileAlgn(RectAlignment value);
  void SetTileFlip(TileFlipMode value);
  void SetTileSx(int32_t value);
  void SetTileSy(int32_t value);
  void SetTileTx(int64_t value);
  void SetTileTy(int64_t value);
  // The "a:fillRect" inside "a:stretch" (get-or-add).
  void SetStretchFillRect(const std::shared_ptr<CRelativeRect>& rect);
  std::shared_ptr<CRelativeRect> FindStretchFillRect() const;
  std::shared_ptr<CRelativeRect> AddStretchFillRect();
};

// "a:blip": the image, referenced by relationship.
class CBlip : public CXmlNode {
 public:
  CBlip(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CBlip(CXmlDocument* document);

  void SetCstate(BlipCompression value);
  // "r:embed" = "rId" followed by the number.
  void SetEmbed(int64_t relationshipId);
  void SetExtLst(const std::shared_ptr<COfficeArtExtensionList>& extensions);
  std::shared_ptr<COfficeArtExtensionList> FindExtLst() const;
  std::shared_ptr<COfficeArtExtensionList> AddExtLst();
};

// "pic:cNvPicPr", "p:cNvPicPr", "xdr:cNvPicPr".
class CNonVisualPictureProperties : public CXmlNode {
 public:
  CNonVisualPictureProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CNonVisualPictureProperties(CXmlDocument* document);

  // "a:picLocks".
  std::shared_ptr<CLocking> AddPicLocks();
};

}  // namespace dml
