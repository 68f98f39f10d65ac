#pragma once

// The paragraphs of the main frame: each paragraph box becomes one writer
// paragraph of the text frame, whose lines (for the presentation writers
// each piece of a line cut at wide gaps) become line boxes of that
// paragraph, each laid out by a frame box layout over the area its
// neighbours leave.

#include <cstdint>
#include <memory>

class CExportBox;
class IFrameParagraphTarget;
struct CExportContext;

// One paragraph of the text frame.
struct CParagraphExportJob {
  std::shared_ptr<IFrameParagraphTarget> target;
  // The frame's rotation in degrees (not reduced).
  int32_t rotation = 0;
  // Where the paragraph starts and the right and bottom edges of the area
  // still free, in writer units.
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t limitX = 0;
  int32_t limitY = 0;
};

// Writes one paragraph box of the main frame through the job's paragraph
// target; false when the context has no target or the job no paragraph
// target.
bool ExportTextRuns(const CExportContext& context, CParagraphExportJob& job, const CExportBox& paragraph);
// One piece of a line (or a whole line) as a line box of fixed area.
void ExportLinePiece(const CExportContext& context, CParagraphExportJob& job, const CExportBox& line);
// The presentation writers' lines: cut where a word lies more than two
// 12-point text units from the previous one; each piece is a line box.
void SplitLineAtGaps(const CExportContext& context, CParagraphExportJob& job, const CExportBox& line);
