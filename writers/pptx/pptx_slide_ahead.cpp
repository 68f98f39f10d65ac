/*
 * Exports a page into a slide outside the package and keeps the result as a record. Build creates
 * the record first and gives the slide a pointer to it, so requests made during the export come
 * back through HoldImage, AddLink and the inline methods of the class. Printing comes last, once
 * the exporter has gone.
 */
#include "writers/pptx/pptx_slide_ahead.h"

#include "layout/export/page_exporter.h"
#include "layout/model/layout_page.h"
#include "writers/ooxml/xml_printer.h"
#include "writers/pptx/pptx_layout_target.h"
#include "writers/pptx/pptx_slide_part.h"

std::unique_ptr<CPptxSlideAhead> CPptxSlideAhead::Build(CLayoutPage& page, const std::wstring& layoutPath) {
  if (layoutPath.empty()) return nullptr;
  auto record = std::make_unique<CPptxSlideAhead>();
  record->layoutPath_ = layoutPath;
  record->deviceBox_ = page.PageToDeviceRect(page.GetPageSize());
  // The slide holds a bare pointer to the record; being declared later, it is also destroyed
  // first.
  auto slide = std::make_shared<CPptxSlidePart>(record.get());
  {
    CPageExporter exporter(CPptxLayoutTarget::OverSlide(slide), std::wstring());
    exporter.KeepPicturesInMemory();
    if (!exporter.ExportPage(&page)) return nullptr;
  }
  std::vector<char> text;
  AppendXmlNode(text, slide->GetDocument()->GetNode());
  record->printed_.SetText(std::move(text));
  return record;
}

uint64_t CPptxSlideAhead::HoldImage(std::vector<uint8_t> bytes) {
  auto picture = std::make_shared<minizpp::HeldFile>();
  picture->bytes = std::move(bytes);
  const uint64_t number = AddLink(LinkKind::kImage, {}, 0);
  // AddLink has just pushed the entry, so back() is this picture's link.
  links_.back().picture = std::move(picture);
  return number;
}

uint64_t CPptxSlideAhead::AddLink(LinkKind kind, const std::wstring& target, uint64_t slide) {
  links_.push_back({kind, target, slide, nullptr});
  // rId1 is the layout's.
  return static_cast<uint64_t>(links_.size()) + 1;
}

