#pragma once

// The elements of the workbook part: the "workbook" root, its file
// version, properties, book views, calculation properties and the sheet
// list. Children are placed in the order of the calls; the callers make
// them in the SpreadsheetML sequence.

#include <cstdint>
#include <memory>
#include <string_view>

#include "writers/ooxml/xml_node.h"

namespace sml {

class CBookView;
class CCalcPr;
class CFileVersion;
class CSheet;
class CWorkbookPr;

// "workbook". The creating constructor declares "xmlns" (SpreadsheetML)
// and then "xmlns:r" (relationships), nothing else.
class CWorkbook : public CXmlNode {
 public:
  explicit CWorkbook(CXmlDocument* document);

  // Replacing adds.
  std::shared_ptr<CFileVersion> AddFileVersion();
  std::shared_ptr<CWorkbookPr> AddWorkbookPr();
  std::shared_ptr<CCalcPr> AddCalcPr();
  void AddSheets();
  // "bookViews" (get-or-add), then a further "workbookView" in it.
  std::shared_ptr<CBookView> AddWorkbookView();
  // "sheets" (get-or-add), then a further "sheet" with name, sheetId and
  // r:id.
  std::shared_ptr<CSheet> AddSheet(std::wstring_view name, uint64_t sheetId, uint64_t relationship);
};

class CFileVersion : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CFileVersion(CXmlDocument* document);

  void SetAppName(std::string_view value);
  void SetCodeName(std::string_view value);
  void SetLastEdited(std::string_view value);
  void SetLowestEdited(std::string_view value);
  void SetRupBuild(std::string_view value);
};

class CWorkbookPr : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CWorkbookPr(CXmlDocument* document);

  void SetDefaultThemeVersion(uint64_t value);
  void SetFilterPrivacy(bool value);
};

// "workbookView".
class CBookView : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CBookView(CXmlDocument* document);

  void SetActiveTab(uint64_t value);
  void SetAutoFilterDateGrouping(bool value);
  void SetFirstSheet(uint64_t value);
  void SetMinimized(bool value);
  void SetShowHorizontalScroll(bool value);
  void SetShowSheetTabs(bool value);
  void SetShowVerticalScroll(bool value);
  void SetTabRatio(uint64_t value);
  void SetWindowHeight(uint64_t value);
  void SetWindowWidth(uint64_t value);
  void SetXWindow(int32_t value);
  void SetYWindow(int32_t value);
};

class CCalcPr : public CXmlNode {
 public:
  using CXmlNode::CXmlNode;
  explicit CCalcPr(CXmlDocument* document);

  void SetCalcCompleted(bool value);
  void SetCalcId(uint64_t value);
};

// "sheet": both constructors write "name", "sheetId" and "r:id" in this
// order.
class CSheet : public CXmlNode {
 public:
  CSheet(CXmlDocument* document, XmlNodeRecord* node, std::wstring_view name, uint64_t sheetId,
         uint64_t relationship);
  CSheet(CXmlDocument* document, std::wstring_view name, uint64_t sheetId, uint64_t relationship);

  // A SheetState code.
  void SetState(uint32_t state);

 private:
  void WriteInitial(std::wstring_view name, uint64_t sheetId, uint64_t relationship);
};

}  // namespace sml
