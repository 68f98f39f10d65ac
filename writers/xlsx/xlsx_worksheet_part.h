#pragma once

// CXlsxWorksheetPart: xl/worksheets/sheet<n>.xml with its relationships
// and, from its first drawing object on, its drawing part
// xl/drawings/drawing<n>.xml.
//
// Streamed sheets. Once OpenStream ran (the workbook part does it for
// every sheet in stream mode) the sheet leaves memory at each page end
// (FlushStream):
// - sheet mode 0: the sheet is complete, so it is saved with its drawing
//   at once and its document cleared; nothing of it is written again;
// - sheet mode 1: the page's rows, kept in a free-standing "sheetData" of
//   their own, are appended to the stream file sheet<n>_temp.xml beside
//   the sheet and dropped. When the package is saved the sheet is written
//   as three pieces (the printed document up to its root's end tag with
//   an opening "sheetData", the stream file copied in blocks of 1 MiB, and
//   the tail: the end of "sheetData", merged cells, page margins, page
//   setup, drawing and the root's end tag), and the stream file goes.
// Every write is checked; a flush or save that could not write everything
// reports false, and a failed splice leaves the package unsaved.
//
// Prepared rows (sheet mode 0): rows printed elsewhere (a page's rows
// built on the thread that laid it out) stand in for the sheet's own,
// which then stay empty; the save writes them in the place of the empty
// "sheetData" with every cell's style index renumbered through the map.
// A prepared drawing (a drawing apart, CXlsxDrawingPart::MakeApart) is
// taken over by the sheet's own drawing at the page's end, on the
// writer's thread (PlacePreparedDrawing).
//
// A sheet part apart (MakeApart) belongs to no workbook: a page's sheet
// exported on the thread that laid the page out. Its drawing is a drawing
// apart, which the sheet does not reference.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "writers/ooxml/opc_package_part.h"
#include "writers/ooxml/xml_node.h"

namespace sml {
class CRow;
class CSheetData;
class CWorksheet;
}  // namespace sml

class COpcXmlPart;
class CPackageFile;
class CXlsxContentTypesPart;
class CXlsxDrawingPart;
class CXlsxWorkbookPart;

class CXlsxWorksheetPart : public COpcPackagePart, public std::enable_shared_from_this<CXlsxWorksheetPart> {
 public:
  CXlsxWorksheetPart(uint64_t number, std::weak_ptr<CXlsxContentTypesPart> contentTypes,
                     std::weak_ptr<CXlsxWorkbookPart> workbookPart);
  ~CXlsxWorksheetPart() override;
  // A sheet part apart (see the class comment), numbered 0.
  static std::shared_ptr<CXlsxWorksheetPart> MakeApart();

  // The sheet (spliced with its stream file in sheet mode 1, the stream
  // file removed afterwards) with its relationships, then its drawing. An
  // empty "cols" is left out. False without the worksheet element or when
  // any file cannot be written completely.
  bool Save(const std::wstring& workingFolder) override;

  // The root; null once the document was cleared.
  std::shared_ptr<sml::CWorksheet> GetWorksheet() const { return worksheet_; }
  uint64_t GetNumber() const { return number_; }
  std::shared_ptr<CXlsxContentTypesPart> GetContentTypes() const { return contentTypes_.lock(); }
  std::shared_ptr<CXlsxWorkbookPart> GetWorkbookPart() const { return workbookPart_.lock(); }
  std::shared_ptr<CXlsxDrawingPart> GetDrawing() const { return drawing_; }
  // The package paths of the parts the sheet's save writes: the sheet,
  // its relationships, and its drawing with the drawing's relationships
  // when it has one.
  std::vector<std::wstring> GetPartPaths() const;

  // Rows printed elsewhere and the style index map of their cells (see
  // the class comment).
  void SetPreparedRows(std::vector<char> rows, std::vector<uint32_t> styles);
  bool HasPreparedRows() const { return !preparedRows_.empty(); }
  // A drawing apart for this sheet (see the class comment).
  void SetPreparedDrawing(std::shared_ptr<CXlsxDrawingPart> drawing) { preparedDrawing_ = std::move(drawing); }
  // The sheet's drawing, made now, takes over the prepared drawing, once;
  // nothing without one. The drawing apart, emptied of what was taken
  // over, is handed back (null without one): it goes where the caller
  // lets go of it.
  std::shared_ptr<CXlsxDrawingPart> PlacePreparedDrawing();

  // A new row: in stream mode with sheet mode 1 in the stream's
  // "sheetData", else in the sheet's own; null without the element.
  std::shared_ptr<sml::CRow> AddRow();
  // The drawing part, made with its override, its relationship and the
  // sheet's "drawing" element on first use (a drawing apart, and none of
  // these, for a sheet part apart).
  std::shared_ptr<CXlsxDrawingPart> GetOrCreateDrawing();

  // Stream mode with the working folder and the sheet mode.
  void OpenStream(const std::wstring& workingFolder, uint32_t mode);
  bool IsStreamOpen() const { return streamOpen_; }
  uint32_t GetMode() const { return mode_; }
  // The stream file's package path, /xl/worksheets/sheet<n>_temp.xml;
  // empty outside sheet mode 1.
  const std::wstring& GetStreamName() const { return streamName_; }
  // The page end (see the class comment). False without an open stream,
  // or when the sheet, its rows or its file could not be written.
  bool FlushStream(uint32_t mode);
  // The sheet-mode-1 save (see the class comment); false when a piece
  // cannot be written or the stream file cannot be read.
  bool SaveSpliced(const std::wstring& workingFolder);
  // The first child of the root named `name` (null handle when none),
  // after every child of that name was removed from the root.
  CXmlNode DetachChild(std::string_view name);
  // The whole stream file into `output` in blocks of 1 MiB; true without
  // a stream file (no rows), false when it cannot be read completely.
  bool CopyStreamFile(CPackageFile& output);

 private:
  // Makes the free-standing "sheetData" of the stream part.
  void ResetStreamData();
  bool AppendStreamRows();
  // The sheet with its prepared rows and its relationships.
  bool SavePrepared(const std::wstring& workingFolder);

  std::shared_ptr<sml::CWorksheet> worksheet_;
  uint64_t number_;
  std::weak_ptr<CXlsxContentTypesPart> contentTypes_;
  std::weak_ptr<CXlsxWorkbookPart> workbookPart_;
  std::shared_ptr<CXlsxDrawingPart> drawing_;
  std::shared_ptr<CXlsxDrawingPart> preparedDrawing_;
  bool apart_ = false;

  bool streamOpen_ = false;
  std::wstring streamFolder_;
  std::wstring streamName_;
  std::unique_ptr<COpcXmlPart> streamPart_;
  std::shared_ptr<sml::CSheetData> streamData_;
  std::unique_ptr<CPackageFile> streamFile_;
  uint32_t mode_ = 0;
  std::vector<char> preparedRows_;
  std::vector<uint32_t> preparedStyles_;
};
