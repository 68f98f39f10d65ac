/*
 * Builds a slide layout part: its root element goes into the part's document, and its
 * relationships point to the master, which is held weakly because the master owns its layouts.
 */
#include "writers/pptx/pptx_slide_layout_part.h"

#include "writers/pptx/slide_xml.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pptx_relationships.h"
#include "writers/pptx/pptx_slide_master_part.h"

// The relationships are made here and passed on, so that the base class and AddSlideMaster work on
// one object.
CPptxSlideLayoutPart::CPptxSlideLayoutPart(const std::wstring& folder, const std::wstring& name,
                                           const std::shared_ptr<CPptxSlideMasterPart>& master)
    : CPptxSlideLayoutPart(folder, name,
                           std::make_shared<CPptxSlideLayoutRelationships>(folder, name), master) {}

CPptxSlideLayoutPart::CPptxSlideLayoutPart(
    const std::wstring& folder, const std::wstring& name,
    std::shared_ptr<CPptxSlideLayoutRelationships> relationships,
    const std::shared_ptr<CPptxSlideMasterPart>& master)
    : COpcPackagePart(folder, name, relationships),
      root_(std::make_shared<pml::CSlideLayout>(GetDocument())),
      master_(master) {
  if (relationships && master) relationships->AddSlideMaster(master->GetFullPath());
  AppendRootElement(GetDocument(), *root_);
}
