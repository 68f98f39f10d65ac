#pragma once

// Text frame paragraph export: the page's main frame becomes one writer
// text frame whose paragraphs follow each other inside the page's content
// area, each starting where the previous one ended, in the direction the
// frame's rotation gives.

#include <cstdint>
#include <memory>

class CExportBox;
class CPageExporter;
class IFrameParagraphTarget;
class ITextFrameTarget;

class CTextFrameExportJob : public std::enable_shared_from_this<CTextFrameExportJob> {
 public:
  explicit CTextFrameExportJob(std::shared_ptr<ITextFrameTarget> target) : target(std::move(target)) {}

  std::weak_ptr<CPageExporter> exporter;
  std::shared_ptr<ITextFrameTarget> target;
  // Copied from the frame box.
  int32_t rotation = 0;
  uint8_t vertical = 0;
};

struct CParagraphExportJob {
  std::weak_ptr<CPageExporter> exporter;
  std::weak_ptr<CTextFrameExportJob> frameJob;
  std::shared_ptr<IFrameParagraphTarget> target;
  // Where the paragraph starts and the right and bottom edges of the area
  // still free, in writer units.
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t limitX = 0;
  int32_t limitY = 0;
};

// Places the writer's text frame and hands it the frame box's paragraphs;
// false when the page exporter is gone or there is no text frame object.
// The job must be held by a shared pointer (std::bad_weak_ptr otherwise).
bool ExportFrameParagraphs(CTextFrameExportJob& job, const CExportBox& frame);
