#pragma once

// CPageExporter: the export of one laid-out page to a page-based writer
// (docx, Word 97, pptx, PowerPoint 97, Pages, HWPX). A writer makes one
// through a shared pointer for every page, with its layout target, its
// media folder and the running number of its next picture, and calls
// ExportPage: the exporter starts the writer's page, collects and sorts
// the page's export boxes, sets the page size and margins from the
// content, then exports pictures, shapes, groups and word runs in stacking
// order, then tables, then text.
//
// The exporter owns the export context (export_context.h) that its
// handlers pass down to every element export step: the target, the page
// builder, the page, the media folder and the picture number.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "layout/export/export_context.h"
#include "layout/export/export_item_collector.h"
#include "layout/export/layout_target.h"
#include "layout/export/running_line_removal.h"

class CLayoutPage;
class CTableGrid;
class ILayoutGroup;

class CPageExporter {
 public:
  // `firstPicture` is the number the page's first picture file takes;
  // writers pass the number the previous page's exporter left, so that
  // picture files are numbered through the document.
  CPageExporter(std::shared_ptr<ILayoutTarget> target, std::wstring mediaFolder, uint64_t firstPicture = 0);
  ~CPageExporter();
  CPageExporter(const CPageExporter&) = delete;
  CPageExporter& operator=(const CPageExporter&) = delete;

  // Exports `page`; true unless a picture file was created but could not
  // be written (a full disk), which leaves the page without that picture,
  // or the media folder made at the first picture could not be made.
  // A missing target or a writer that starts no page ends the export
  // quietly, with true.
  bool ExportPage(CLayoutPage* page);

  // Fills the box list and sets the page up; part of ExportPage.
  void CollectItems();
  // Page size, default margins, then the margins fitted to the content.
  void SetupPage();
  void FitMarginsHorizontal(const CPdfiumRect& bounds);
  void FitMarginsVertical(const CPdfiumRect& bounds);
  // The header distance at the page's running head, with the top margin
  // widened to hold it.
  void PlaceRunningLines();

  // The element handlers; `container` is a group or null for the page.
  void ExportPicture(const CExportBox& box, ILayoutGroup* container);
  void ExportShape(const CExportBox& box, bool first, ILayoutGroup* container);
  void ExportTextLine(const CExportBox& line, int32_t rotation, uint8_t vertical, ILayoutGroup* container);
  void ExportTextFrame(const CFrameBox& frame);
  void ExportTable(CTableGrid* grid);
  void ExportWordRun(const CExportBox& box);
  void ExportGroup(CExportBox& group);

  ILayoutTarget* GetTarget() const { return target_.get(); }
  ILayoutPage* GetPageBuilder() const { return builder_.get(); }
  CLayoutPage* GetPage() const { return context_.page; }
  const std::wstring& GetMediaFolder() const { return context_.mediaFolder; }
  // For a writer that keeps a scratch folder per page: `makeFolder` is
  // called once, when the first picture file is about to be written, and
  // its path (empty when it could not be made, which fails the export)
  // becomes the media folder.
  void MakeMediaFolderAtFirstPicture(std::function<std::wstring()> makeFolder) {
    makeMediaFolder_ = std::move(makeFolder);
  }
  // For a writer whose package holds small files in memory: each picture
  // is encoded into memory and handed over as a CHeldBytesStream, and no
  // picture file or media folder is made.
  void KeepPicturesInMemory() { context_.picturesInMemory = true; }
  // The number the next picture file takes.
  uint64_t GetPictureNumber() const { return context_.pictureNumber; }
  const ExportBoxList& GetBoxes() const { return boxes_; }
  // The running lines taken out of the page for the writer.
  const std::vector<CTakenRunningLine>& GetRunningLines() const { return runningLines_; }
  // What the element export steps read; valid while the exporter lives.
  const CExportContext& GetContext() const { return context_; }

 private:
  std::shared_ptr<ILayoutTarget> target_;
  std::shared_ptr<ILayoutPage> builder_;
  CExportContext context_;
  ExportBoxList boxes_;
  std::vector<CTakenRunningLine> runningLines_;
  // Set when a picture file of the page could not be written.
  bool pictureWriteFailed_ = false;
  // Makes the media folder at the first picture; empty once called.
  std::function<std::wstring()> makeMediaFolder_;
};

// The margin used when the content leaves no room: base less base / 2,
// base / 4, ..., base / 32 while it stays above each (300 gives 11).
int32_t SmallMargin(int32_t base);
