/*
 * Creates the three settings parts by one pattern: name the part, make a typed root over its
 * document, and append that root.
 */
#include "writers/pptx/pptx_property_parts.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/shape_style.h"
#include "writers/pptx/slide_xml.h"
#include "writers/pptx/pml/part_roots.h"

// The base is constructed before root_, so its document is available to the root's initializer.
CPptxPresPropsPart::CPptxPresPropsPart()
    : COpcPart(L"/ppt/", L"presProps.xml"),
      root_(std::make_shared<pml::CPresentationProperties>(GetDocument())) {
  AppendRootElement(GetDocument(), *root_);
}

CPptxViewPropsPart::CPptxViewPropsPart()
    : COpcPart(L"/ppt/", L"viewProps.xml"),
      root_(std::make_shared<pml::CViewProperties>(GetDocument())) {
  AppendRootElement(GetDocument(), *root_);
}

CPptxTableStylesPart::CPptxTableStylesPart()
    : COpcPart(L"/ppt/", L"tableStyles.xml"),
      root_(std::make_shared<dml::CTableStyleList>(GetDocument())) {
  // Declared here too, so that the part is well-formed before the writer
  // fills it.
  root_->SetAttributeString("xmlns:a", ooxml::ns::kA);
  AppendRootElement(GetDocument(), *root_);
}
