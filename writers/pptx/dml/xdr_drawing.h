#pragma once

// Spreadsheet drawings: the worksheet drawing root ("xdr:wsDr"), its
// one-cell anchors with their cell marker and extent, and the drawing
// shape ("xdr:sp"). Children are appended in call order; callers keep the
// schema order (marker, extent, the drawing object, client data; in a
// shape nvSpPr, spPr, style, txBody).

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace dml {

class CNonVisualDrawingProps;
class CPicture;
class CPositiveSize2D;
class CShapeProperties;
class CShapeStyle;
class CTextBody;
class CXdrAnchor;
class CXdrMarker;
class CXdrShape;

// "xdr:wsDr". Every constructor declares, in this order, "xmlns:a",
// "xmlns:xdr", "xmlns:r" and "xmlns:a14".
class CXdrWorksheetDrawing : public CXmlNode {
 public:
  CXdrWorksheetDrawing(CXmlDocument* document, XmlNodeRecord* node);
  explicit CXdrWorksheetDrawing(CXmlDocument* document);

  // A further "xdr:oneCellAnchor".
  std::shared_ptr<CXdrAnchor> AddOneCellAnchor();
};

// "xdr:oneCellAnchor".
class CXdrAnchor : public CXmlNode {
 public:
  CXdrAnchor(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CXdrAnchor(CXmlDocument* document);

  std::shared_ptr<CXdrMarker> AddFrom();
  std::shared_ptr<CXdrMarker> GetOrAddFrom();
  std::shared_ptr<CPositiveSize2D> AddExt();
  std::shared_ptr<CPositiveSize2D> GetOrAddExt();
  std::shared_ptr<CPicture> AddPic();
  std::shared_ptr<CPicture> GetOrAddPic();
  std::shared_ptr<CXdrShape> AddSp();
  std::shared_ptr<CXdrShape> GetOrAddSp();
};

// "xdr:from": the anchor cell. Each setter replaces its child, which holds
// the number as decimal text.
class CXdrMarker : public CXmlNode {
 public:
  CXdrMarker(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CXdrMarker(CXmlDocument* document);

  void SetCol(uint64_t value);
  void SetColOff(uint64_t value);
  void SetRow(uint64_t value);
  void SetRowOff(uint64_t value);
};

// "xdr:ext" and other positive sizes, in EMU inside 0..27273042316900.
class CPositiveSize2D : public CXmlNode {
 public:
  CPositiveSize2D(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CPositiveSize2D(CXmlDocument* document);

  void SetCx(int64_t value);
  void SetCy(int64_t value);
};

// "xdr:sp": a drawing shape of a worksheet.
class CXdrShape : public CXmlNode {
 public:
  CXdrShape(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CXdrShape(CXmlDocument* document);

  void SetMacro(std::string_view value);
  void SetTextlink(std::string_view value);
  // A new "xdr:cNvPr" in "xdr:nvSpPr" (get-or-add), replacing an earlier one.
  std::shared_ptr<CNonVisualDrawingProps> GetOrAddCNvPr();
  // The "xdr:cNvPr" in "xdr:nvSpPr" (which is made when missing).
  std::shared_ptr<CNonVisualDrawingProps> FindCNvPr();
  // A new "xdr:cNvSpPr" in "xdr:nvSpPr" (get-or-add).
  void AddCNvSpPr();
  // "txBox" of "xdr:cNvSpPr" (both get-or-add).
  void SetCNvSpPrTxBox(uint64_t value);
  std::shared_ptr<CShapeProperties> GetOrAddSpPr();
  std::shared_ptr<CShapeProperties> FindSpPr() const;
  std::shared_ptr<CTextBody> GetOrAddTxBody();
  std::shared_ptr<CTextBody> FindTxBody() const;
  std::shared_ptr<CShapeStyle> GetOrAddStyle();
  std::shared_ptr<CShapeStyle> FindStyle() const;
};

}  // namespace dml
