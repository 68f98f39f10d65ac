#pragma once

// The elements of a worksheet part: the "worksheet" root with its sheet
// views, format properties, columns, sheet data, merged cells, page
// margins, page setup and drawing reference. Children are placed in the
// order of the calls (a replacing add goes last); the worksheet builder
// makes them in the SpreadsheetML sequence.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace sml {

class CCol;
class CPageSetup;
class CRow;
class CSheetData;
class CSheetFormatPr;
class CSheetView;

// "worksheet". The creating constructor declares "xmlns" (SpreadsheetML)
// and then "xmlns:r" (relationships), nothing else.
class CWorksheet : public CXmlNode {
 public:
  explicit CWorksheet(CXmlDocument* document);

  // "tabSelected" on the first "sheetView" of the first "sheetViews";
  // nothing when either is missing.
  void SetTabSelected(bool value);
  // "dimension" (get-or-add) with "ref".
  void SetDimension(std::string_view reference);
  // "pageMargins" (get-or-add) with its six margins in this order.
  void SetPageMargins(double left, double right, double top, double bottom, double header, double footer);
  // "drawing" (get-or-add) with "r:id".
  void SetDrawing(uint64_t relationship);
  CXmlNode FindSheetViews() const;
  // "sheetViews" (get-or-add), then a further "sheetView".
  std::shared_ptr<CSheetView> AddSheetView(uint64_t workbookViewId);
  // "sheetFormatPr" (get-or-add); "defaultRowHeight" written every time.
  std::shared_ptr<CSheetFormatPr> GetOrAddSheetFormatPr(double defaultRowHeight);
  std::shared_ptr<CPageSetup> GetOrAddPageSetup();
  // Replacing add of an empty "cols"; RemoveCols removes every "cols".
  void AddCols();
  void RemoveCols();
  // "cols" (get-or-add), then a further "col" with min and max.
  std::shared_ptr<CCol> AddCol(uint64_t min, uint64_t max);
  // True when the first "mergeCells" holds a "mergeCell".
  bool HasMergeCell() const;
  void AddMergeCells();
  void RemoveMergeCells();
  // "mergeCells" (get-or-add), then a further "mergeCell" with "ref".
  void AddMergeCell(std::string_view reference);
  void AddSheetData();
  std::shared_ptr<CSheetData> FindSheetData() const;
  // "sheetData" (get-or-add), then a further "row".
  std::shared_ptr<CRow> AddRow();
  // "tableParts" (get-or-add), then a further "tablePart" with "r:id".
  void AddTablePart(uint64_t relationship);
};

// "sheetView": both constructors write "workbookViewId".
class CSheetView : public CXmlNode {
 public:
  CSheetView(CXmlDocument* document, XmlNodeRecord* node, uint64_t workbookViewId);
  CSheetView(CXmlDocument* document, uint64_t workbookViewId);
};

// "sheetFormatPr": both constructors write "defaultRowHeight".
class CSheetFormatPr : public CXmlNode {
 public:
  CSheetFormatPr(CXmlDocument* document, XmlNodeRecord* node, double defaultRowHeight);
  CSheetFormatPr(CXmlDocument* document, double defaultRowHeight);
};

// "col": both constructors write "min" and "max".
class CCol : public CXmlNode {
 public:
  CCol(CXmlDocument* document, XmlNodeRecord* node, uint64_t min, uint64_t max);
  CCol(CXmlDocument* document, uint64_t min, uint64_t max);

  void SetBestFit(bool value);
  void SetCustomWidth(bool value);
  void SetWidth(double value);
};

class CPageSetup : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CPageSetup(CXmlDocument* document);

  void SetCopies(uint64_t value);
  void SetHorizontalDpi(uint64_t value);
  // An Orientation code.
  void SetOrientation(uint32_t value);
  void SetPaperSize(uint64_t value);
  void SetVerticalDpi(uint64_t value);
};

// "sheetData"; the creating constructor makes the free-standing element
// through which streamed rows pass.
class CSheetData : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CSheetData(CXmlDocument* document);

  std::shared_ptr<CRow> AddRow();
};

}  // namespace sml
