#pragma once

// Text line export: stand-alone lines (the loose lines of every frame,
// and every line of frames not written as a whole) become text line
// objects of the page or a group. CTextLineExportJob places the object,
// gives it the line's rule and fill, and hands each word block to a
// paragraph exporter, whose owner it is.

#include <cstdint>
#include <memory>

#include "layout/export/layout_target.h"
#include "layout/export/paragraph_owner.h"

class CExportBox;
class CLineBox;
class ITextLineTarget;
class IWriterParagraph;
struct CExportContext;

class CTextLineExportJob final : public IParagraphOwner {
 public:
  CTextLineExportJob(const CExportContext& context, std::shared_ptr<ITextLineTarget> target)
      : context_(context), target_(std::move(target)) {}
  CTextLineExportJob(const CTextLineExportJob&) = delete;
  CTextLineExportJob& operator=(const CTextLineExportJob&) = delete;

  // Places the line and writes its words; false without line target or
  // without the context's layout target.
  bool Run(const CExportBox& line);
  // A new paragraph of the line target; nothing without one.
  std::shared_ptr<IWriterParagraph> NewParagraph() override;
  int32_t GetRotation() const override { return rotation; }

  // The rotation and vertical flag of the line's frame box (not reduced).
  int32_t rotation = 0;
  uint8_t vertical = 0;

 private:
  void PlaceLine(const CExportBox& line);
  void ApplyDecoration(const CLineBox& line);
  void ExportWords(const CExportBox& line);

  const CExportContext& context_;
  std::shared_ptr<ITextLineTarget> target_;
};
