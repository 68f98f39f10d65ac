/*
 * Gives each kind of link between the presentation's parts its own call, all of which go through
 * one helper that pairs a relationship type with a target. The classes differ in the types they
 * offer and in the owning part they name to the base.
 */
#include "writers/pptx/pptx_relationships.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/xml_text.h"

namespace {

// Converts the target to UTF-8 for the XML and passes the base's number back unchanged, so callers
// can test it for 0.
uint64_t AddTo(COpcRelationships& relationships, const char* type, const std::wstring& target) {
  return relationships.AddRelationship(type, WideToXmlUtf8(target));
}

}  // namespace

// Folder and name are the same as those CPptxPresentationPart gives its own base; the two have to
// change together.
CPptxPresentationRelationships::CPptxPresentationRelationships()
    : COpcRelationships(L"/ppt/", L"presentation.xml") {}

uint64_t CPptxPresentationRelationships::AddViewProps(const std::wstring& target) {
  return AddTo(*this, ooxml::rel::kViewProps, target);
}

uint64_t CPptxPresentationRelationships::AddPresProps(const std::wstring& target) {
  return AddTo(*this, ooxml::rel::kPresProps, target);
}

uint64_t CPptxPresentationRelationships::AddTableStyles(const std::wstring& target) {
  return AddTo(*this, ooxml::rel::kTableStyles, target);
}

uint64_t CPptxPresentationRelationships::AddSlideMaster(const std::wstring& target) {
  return AddTo(*this, ooxml::rel::kSlideMaster, target);
}

uint64_t CPptxPresentationRelationships::AddSlide(const std::wstring& target) {
  return AddTo(*this, ooxml::rel::kSlide, target);
}

CPptxSlideRelationships::CPptxSlideRelationships(const std::wstring& folder, const std::wstring& name)
    : COpcRelationships(folder, name) {}

uint64_t CPptxSlideRelationships::AddSlideLayout(const std::wstring& target) {
  return AddTo(*this, ooxml::rel::kSlideLayout, target);
}

// Links one slide to another, as a click that jumps between slides needs; the presentation's own
// list of slides uses the method of the same name above.
uint64_t CPptxSlideRelationships::AddSlide(const std::wstring& target) {
  return AddTo(*this, ooxml::rel::kSlide, target);
}

CPptxSlideMasterRelationships::CPptxSlideMasterRelationships(const std::wstring& folder,
                                                             const std::wstring& name)
    : COpcRelationships(folder, name) {}

// Master and layout refer to each other, so a new layout needs this call and also AddSlideMaster
// on the layout's relationships.
uint64_t CPptxSlideMasterRelationships::AddSlideLayout(const std::wstring& target) {
  return AddTo(*this, ooxml::rel::kSlideLayout, target);
}

CPptxSlideLayoutRelationships::CPptxSlideLayoutRelationships(const std::wstring& folder,
                                                             const std::wstring& name)
    : COpcRelationships(folder, name) {}

uint64_t CPptxSlideLayoutRelationships::AddSlideMaster(const std::wstring& target) {
  return AddTo(*this, ooxml::rel::kSlideMaster, target);
}
