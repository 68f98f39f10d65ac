#pragma once

// CPdfTocTask: the document task that writes a table of contents. It walks
// the document's outline (depth first, bounded in depth and in items),
// lays each listed item out as ordinary editable page text through the
// pages' public text pages (title block, leader-dot block, page-number
// block) with a Link annotation over the line, flows the lines over new
// pages inserted at the insertion index, and sets the page labels. The
// printed number of an item is its destination's page number minus the
// table pages inserted so far.

#include <cstdint>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document_task.h"
#include "api/public/pdf_geometry.h"
#include "api/public/pdf_ref.h"

class IPdfDestination;
class IPdfPage;
class IPdfTextBlock;
class IPdfTextPage;
class IPdfEditStep;

class CPdfTocTask final : public CPdfRefCounted<IPdfDocumentTask> {
 public:
  CPdfTocTask() = default;

  void Configure(IPdfDocument* document, int32_t insertIndex, int32_t deepestLevel, IPdfFontObject* font,
                 IPdfWideString* heading, float pageHeight, float pageWidth, float horizontalMargin,
                 float verticalMargin, float indent, float fontSize) override;
  bool Run() override;
  bool RunWithProgress(IPdfProgress* progress) override;

  // One outline item: its level (1 at the top), title and destination (null
  // when the item has none).
  struct Entry {
    int32_t level = 1;
    std::wstring title;
    PdfRef<IPdfDestination> destination;
  };

  // The outline walk's bounds: levels deeper than kMaxWalkDepth are not
  // entered, and the walk stops after kMaxWalkItems items.
  static constexpr size_t kMaxWalkDepth = 256;
  static constexpr size_t kMaxWalkItems = 1000000;

 private:
  // A placed block and the edit step that placed it.
  struct Placed {
    PdfRef<IPdfTextBlock> block;
    PdfRef<IPdfEditStep> step;
    float left = 0, right = 0, bottom = 0, top = 0;
  };

  ~CPdfTocTask() override = default;

  bool CollectOutlineEntries();
  bool StartTocPage();
  bool FinishTocPage();
  bool Place(const std::wstring& text, float x, float top, Placed* out);
  bool WriteEntry(const Entry& entry);
  bool AddEntryLink(const Entry& entry, float x0, float y0, float x1, float y1);
  bool SetTocPageLabels();

  IPdfDocument* document_ = nullptr;
  int32_t insertIndex_ = 0;
  // The insertion index at the start of the run: pages from it on move
  // down by one for each table page.
  int64_t firstInsertIndex_ = 0;
  float pageHeight_ = 792, pageWidth_ = 612, horizontalMargin_ = 72, verticalMargin_ = 72;
  std::wstring heading_;
  PdfRef<IPdfFontObject> font_;
  float fontSize_ = 12, indent_ = 18;
  int32_t deepestLevel_ = 1;
  int32_t tocPages_ = 1;
  // The text area.
  float areaLeft_ = 72, areaTop_ = 720, areaRight_ = 540, areaBottom_ = 72;
  // The top of the next line.
  float penY_ = 720;
  PdfRef<IPdfPage> page_;
  // The table page's page-to-device matrix, which places the text blocks.
  PdfMatrix displayMatrix_;
  PdfRef<IPdfTextPage> textPage_;
  std::vector<Entry> entries_;
};

// The factory's creation slot: a new task, or null with 0x8007000e.
IPdfDocumentTask* NewTocTask();
