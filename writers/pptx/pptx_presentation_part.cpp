/*
 * Sets up the presentation's main part, with its root element attached to the document from
 * construction.
 */
#include "writers/pptx/pptx_presentation_part.h"

#include "writers/pptx/slide_xml.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pptx_relationships.h"

CPptxPresentationPart::CPptxPresentationPart()
    : CPptxPresentationPart(std::make_shared<CPptxPresentationRelationships>()) {}

// The base is initialized first and copies the pointer; only afterwards is it moved into the
// member.
CPptxPresentationPart::CPptxPresentationPart(
    std::shared_ptr<CPptxPresentationRelationships> relationships)
    : COpcPackagePart(L"/ppt/", L"presentation.xml", relationships),
      relationships_(std::move(relationships)),
      root_(std::make_shared<pml::CPresentation>(GetDocument())) {
  AppendRootElement(GetDocument(), *root_);
}
