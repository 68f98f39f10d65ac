#pragma once

// CExportContext: what every element export step of one export reads,
// handed down the calls by reference. The page exporter fills the page,
// the layout target, the page builder, the media folder and the picture
// number; the sheet exporter the page, the workbook and the media folder.
// The context is owned by its exporter and outlives every step it makes;
// the writer objects the steps fill live on in the writer's model.

#include <cstdint>
#include <string>

class CLayoutPage;
class ILayoutPage;
class ILayoutTarget;
class IWorkbookTarget;

struct CExportContext {
  // The exported page, not owned; null until the exporter has a page.
  CLayoutPage* page = nullptr;
  // The page writer's units, kind and family; null for the sheet side.
  ILayoutTarget* target = nullptr;
  // The writer's started page; null until the writer starts one.
  ILayoutPage* pageBuilder = nullptr;
  // The spreadsheet writer's workbook; null for the page side.
  IWorkbookTarget* workbook = nullptr;
  // The folder picture files are written into; empty writes none, unless
  // pictures are kept in memory.
  std::wstring mediaFolder;
  // Pictures are handed over as bytes in memory (CHeldBytesStream), not
  // as files of the media folder.
  bool picturesInMemory = false;
  // A sheet picture that shows a JPEG of the source as it is takes that
  // JPEG's bytes (CPageElement::GetSourceJpeg) in place of an encoding.
  bool sourceJpegs = false;
  // The number the page's next picture file takes; only the page
  // exporter's picture handler increases it.
  uint64_t pictureNumber = 0;
};
