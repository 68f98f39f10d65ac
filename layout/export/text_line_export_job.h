#pragma once

// Text line export. Stand-alone lines (the loose lines of every frame,
// and every line of frames not written as a whole) become text line
// objects of the page or a group: CTextLineExportJob places the object,
// gives it the line's rule and fill, and hands each word block to a
// paragraph exporter. The lines of the main frame's paragraphs go through
// ExportTextRuns: each line (for the presentation writers each piece of a
// line cut at wide gaps) becomes a line box of the writer's paragraph,
// laid out by a frame box layout over the area its neighbours leave.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"

class CExportBox;
class CLineBox;
class CPageExporter;
struct CParagraphExportJob;
class ITextLineTarget;
class IWriterParagraph;

class CTextLineExportJob : public std::enable_shared_from_this<CTextLineExportJob> {
 public:
  explicit CTextLineExportJob(std::shared_ptr<ITextLineTarget> target) : target_(std::move(target)) {}

  // Places the line and writes its words; false without line target or
  // export context. Must be held by a shared pointer (the paragraph
  // exporters it makes keep a weak reference to it).
  bool Run(const CExportBox& line);
  // A new paragraph of the line target; nothing without one.
  std::shared_ptr<IWriterParagraph> GetBoxParagraph();

  std::weak_ptr<CPageExporter> exporter;
  // The rotation and vertical flag of the line's frame box (not reduced).
  int32_t rotation = 0;
  uint8_t vertical = 0;

 private:
  void PlaceLine(CPageExporter& context, const CExportBox& line);
  void ApplyDecoration(const CLineBox& line);
  void ExportWords(CPageExporter& context, const CExportBox& line);

  std::shared_ptr<ITextLineTarget> target_;
};

// Writes one paragraph box of the main frame through the job's paragraph
// target; false when the export context is gone or the job has no
// context or target.
bool ExportTextRuns(CParagraphExportJob& job, const CExportBox& paragraph);
// One piece of a line (or a whole line) as a line box of fixed area.
void ExportLinePiece(CParagraphExportJob& job, const CExportBox& line);
// The presentation writers' lines: cut where a word lies more than two
// 12-point text units from the previous one; each piece is a line box.
void SplitLineAtGaps(CParagraphExportJob& job, const CExportBox& line);
