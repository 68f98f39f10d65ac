#pragma once

// Text frame paragraph export: the page's main frame becomes one writer
// text frame whose paragraphs follow each other inside the page's content
// area, each starting where the previous one ended, in the direction the
// frame's rotation gives.

#include <cstdint>
#include <memory>

class CExportBox;
class ITextFrameTarget;
struct CExportContext;

struct CTextFrameExportJob {
  explicit CTextFrameExportJob(std::shared_ptr<ITextFrameTarget> target) : target(std::move(target)) {}

  std::shared_ptr<ITextFrameTarget> target;
  // Copied from the frame box.
  int32_t rotation = 0;
  uint8_t vertical = 0;
};

// Places the writer's text frame and hands it the frame box's paragraphs;
// false when the context has no target or page builder, or there is no
// text frame object.
bool ExportFrameParagraphs(const CExportContext& context, CTextFrameExportJob& job, const CExportBox& frame);
