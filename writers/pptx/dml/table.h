#pragma once

// DrawingML tables ("a:tbl" inside a graphic frame's "a:graphicData"): the
// table properties, column grid, rows, cells and cell properties. Children
// are placed in call order; callers keep the schema order (a:tblPr,
// a:tblGrid, rows; in a cell the text body, then its properties; in the
// properties the borders left, right, top, bottom, then the fill).
// Widths, heights and margins are in EMU.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"
#include "writers/pptx/dml/enums.h"

namespace dml {

class CColorChoice;
class CLineProperties;
class COfficeArtExtensionList;
class CTableCell;
class CTableCellProperties;
class CTableCol;
class CTableProperties;
class CTableRow;
class CTextBody;

// "a:tbl".
class CTable : public CXmlNode {
 public:
  CTable(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CTable(CXmlDocument* document);

  // A further "a:gridCol" in "a:tblGrid" (get-or-add) with "w".
  std::shared_ptr<CTableCol> AddGridCol(int64_t width);
  std::shared_ptr<CTableProperties> AddTblPr();
  // A further row; the second form writes "h".
  std::shared_ptr<CTableRow> AddTr();
  std::shared_ptr<CTableRow> AddTr(int64_t height);
};

// "a:tblPr".
class CTableProperties : public CXmlNode {
 public:
  CTableProperties(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CTableProperties(CXmlDocument* document);

  // "a:tableStyleId" (unique) holding the style's GUID text.
  void SetTableStyleId(std::string_view value);
};

// "a:gridCol": a column width, written only inside the coordinate range.
class CTableCol : public CXmlNode {
 public:
  CTableCol(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CTableCol(CXmlDocument* document, XmlNodeRecord* node, int64_t width);
  CTableCol(CXmlDocument* document, int64_t width);

  void SetW(int64_t value);
  std::shared_ptr<COfficeArtExtensionList> AddExtLst();
};

// "a:tr".
class CTableRow : public CXmlNode {
 public:
  CTableRow(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  CTableRow(CXmlDocument* document, XmlNodeRecord* node, int64_t height);
  explicit CTableRow(CXmlDocument* document);
  CTableRow(CXmlDocument* document, int64_t height);

  // The signed height is written only inside the coordinate range, the
  // unsigned one without a limit.
  void SetH(int64_t value);
  void SetH(uint64_t value);
  // A further cell.
  std::shared_ptr<CTableCell> AddTc();
};

// "a:tc".
class CTableCell : public CXmlNode {
 public:
  CTableCell(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {}
  explicit CTableCell(CXmlDocument* document);

  void SetGridSpan(int32_t value);
  void SetHMerge(bool value);
  void SetRowSpan(int32_t value);
  void SetVMerge(bool value);
  std::shared_ptr<CTableCellProperties> AddTcPr();
  std::shared_ptr<CTableCellProperties> FindTcPr() const;
  std::shared_ptr<CTextBody> AddTxBody();
  std::shared_ptr<CTextBody> FindTxBody() const;
};

// "a:tcPr": margins, anchoring, text direction, borders and fill.
class CTableCellProperties : public CXmlNode {
 public:
  CTableCellProperties(CXmlDocument* document, XmlNodeRecord* node)
      : CXmlNode(document, node) {}
  explicit CTableCellProperties(CXmlDocument* document);

  void SetAnchor(TextAnchoringType value);
  void SetAnchorCtr(bool value);
  void SetHorzOverflow(TextHorzOverflowType value);
  void SetMarB(int32_t value);
  void SetMarL(int32_t value);
  void SetMarR(int32_t value);
  void SetMarT(int32_t value);
  void SetVert(TextVerticalType value);
  std::shared_ptr<CLineProperties> AddLnB();
  std::shared_ptr<CLineProperties> AddLnL();
  std::shared_ptr<CLineProperties> AddLnR();
  std::shared_ptr<CLineProperties> AddLnT();
  std::shared_ptr<CColorChoice> AddSolidFill();
};

}  // namespace dml
