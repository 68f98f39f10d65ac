/*
 * Declares the content types of a presentation's parts. Each override method turns the wide part
 * name into UTF-8 for XML and pairs it with the one content type of its part kind, leaving storage
 * to the base class.
 */
#include "writers/pptx/pptx_content_types_part.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/xml_text.h"

namespace ct = ooxml::content_type;

CPptxContentTypesPart::CPptxContentTypesPart() { AddDefault("jpg", ct::kJpeg); }

void CPptxContentTypesPart::AddPresentationOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ct::kPresentation);
}

void CPptxContentTypesPart::AddViewPropsOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ct::kViewProps);
}

void CPptxContentTypesPart::AddPresPropsOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ct::kPresProps);
}

void CPptxContentTypesPart::AddTableStylesOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ct::kTableStyles);
}

void CPptxContentTypesPart::AddSlideMasterOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ct::kSlideMaster);
}

void CPptxContentTypesPart::AddSlideLayoutOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ct::kSlideLayout);
}

// Needed once per slide: without its override a slide would fall under the general "xml" default
// and not be recognised as a slide.
void CPptxContentTypesPart::AddSlideOverride(const std::wstring& partName) {
  AddOverride(WideToXmlUtf8(partName), ct::kSlide);
}
