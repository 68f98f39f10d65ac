#pragma once

// CXlsxPackage: the Open Packaging Conventions package of one workbook
// while it is written, laid out as files in a working folder of its own
// (see COpcPackage) and zipped when the writer saves.
//
// Parts: [Content_Types].xml, _rels/.rels, docProps/core.xml and app.xml,
// xl/workbook.xml with its relationships, xl/styles.xml, one
// xl/worksheets/sheet<n>.xml with its relationships per sheet, one
// xl/drawings/drawing<n>.xml with its relationships per sheet with drawing
// objects (numbered after the sheet) and the pictures
// xl/media/image<m>.jpg (numbered through the workbook). No shared
// strings, theme, table parts or calculation chain. The package
// relationships are rId1 core, rId2 app, rId3 the workbook; the
// workbook's are rId1 styles, then one per sheet.
//
// In stream mode the sheets leave memory at the end of every page (see
// CXlsxWorksheetPart). Always owned by a shared pointer
// (CreateXlsxPackage).

#include <cstdint>
#include <memory>
#include <string>

#include "writers/ooxml/opc_package.h"

class CXlsxContentTypesPart;
class CXlsxStylesPart;
class CXlsxWorkbookPart;
class CXlsxWorksheetPart;

class CXlsxPackage : public COpcPackage, public std::enable_shared_from_this<CXlsxPackage> {
 public:
  // Main folder "/xl/" and the workbook's content types; no parts, no
  // folder yet.
  CXlsxPackage();
  // Removes the working folder; never throws.
  ~CXlsxPackage() override;

  // The base folders, then below "xl": "_rels", "worksheets", "tables",
  // "worksheets/_rels", "drawings", "drawings/_rels"; false when any
  // cannot be made.
  bool CreateFolders(const std::wstring& folder) override;
  // Writes the workbook with its sheets and drawings, the styles, and then
  // the content types, properties and package relationships. False when a
  // part is missing or any part, now or when a page ended, could not be
  // written completely.
  bool SaveParts() override;
  // The theme's content type, and its relationship from the workbook.
  void AddThemePart(const std::shared_ptr<COpcPart>& part) override;

  // Keep the part and register its override and relationship.
  void SetWorkbookPart(const std::shared_ptr<CXlsxWorkbookPart>& part);
  void SetStylesPart(const std::shared_ptr<CXlsxStylesPart>& part);
  std::shared_ptr<CXlsxWorkbookPart> GetWorkbookPart() const { return workbookPart_; }
  std::shared_ptr<CXlsxStylesPart> GetStylesPart() const { return stylesPart_; }
  std::shared_ptr<CXlsxContentTypesPart> GetXlsxContentTypes() const;

  // Stream mode with `stream`, the sheet mode (0 a sheet per page, 1 one
  // sheet for all pages), and the workbook part's stream and release
  // flags and working folder.
  void SetSheetMode(bool stream, uint32_t mode);
  uint32_t GetSheetMode() const { return sheetMode_; }

  // A new worksheet through the workbook part; null without one.
  std::shared_ptr<CXlsxWorksheetPart> AddWorksheet(const std::wstring& name);
  // The end of a page: in stream mode, the sheet written last leaves
  // memory. False when nothing was flushed.
  bool FlushLastSheet();

 private:
  std::shared_ptr<CXlsxWorkbookPart> workbookPart_;
  std::shared_ptr<CXlsxStylesPart> stylesPart_;
  uint32_t sheetMode_ = 0;
};

// A package with its workbook and styles parts whose working folder is
// made inside `folder` (under the temporary folder when `folder` names no
// folder); null when the folders cannot be made.
// With `holdParts` its XML parts are held in memory (see
// COpcPackage::HoldPartsInMemory); its folders are all made, as folders a
// workbook leaves empty are entries of its archive.
std::shared_ptr<CXlsxPackage> CreateXlsxPackage(const std::wstring& folder, bool holdParts = false);
