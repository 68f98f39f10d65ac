/*
 * Builds the root elements of a presentation's XML parts and the small children that sit directly
 * below them. The one-argument constructors make a new element and hand its node to the
 * two-argument ones, which write the namespace declarations. Setters that target a nested element
 * first fetch or make it, then write one attribute on it, while the adders return a handle through
 * which the caller fills the new child. The classes keep their results in the XML tree alone, so
 * the order in which children are first made is the order in which they are written.
 */
#include "writers/pptx/pml/part_roots.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>

#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/text_body.h"
#include "writers/pptx/dml/text_properties.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pml/view_properties.h"

namespace pml {

using namespace dml::access;

namespace {

// The slide-size bounds: one inch and 56 inches.
constexpr uint32_t kMinSlideExtent = 914400;
constexpr uint32_t kMaxSlideExtent = 51206400;

// Shared by the master and slide lists. Duplicates are not looked for, so a repeated call gives a
// second entry. With relationship 7 and id 256 the entry reads id="256" r:id="rId7".
void AddIdEntry(CXmlNode& root, std::string_view list, std::string_view entry, uint64_t relationship,
                uint64_t id) {
  CXmlNode ids = GetOrAddHandle(root, list);
  // Without a list node there is nothing to hold the entry, so the call ends with no entry and no
  // error.
  if (!ids.GetNode()) return;
  // The false asks for a further child beside the existing entries; true, as used for
  // "p:normalViewPr" below, would replace them.
  CXmlNode element(ids.GetDocument(), ids.AddChild(entry, false));
  element.SetAttributeULong("id", id);
  element.SetAttributeRelId("r:id", static_cast<int64_t>(relationship));
}

void SetSlideExtent(CXmlNode& root, std::string_view name, int32_t value) {
  // The cast has to come before the clamp: -1 becomes 4294967295 and ends at 51206400, while 0
  // ends at 914400 and 12192000 passes unchanged. Both bounds fit in int32_t, so the cast back
  // loses nothing.
  uint32_t extent = std::clamp(static_cast<uint32_t>(value), kMinSlideExtent, kMaxSlideExtent);
  GetOrAddHandle(root, "p:sldSz").SetAttributeNonNegative(name, static_cast<int32_t>(extent));
}

}  // namespace

// The element names and "r:id" attributes written below a root carry these prefixes, which resolve
// only through the declarations made here.
void DeclarePresentationNamespaces(CXmlNode& node) {
  node.SetAttributeString("xmlns:a", ooxml::ns::kA);
  node.SetAttributeString("xmlns:r", ooxml::ns::kR);
  node.SetAttributeString("xmlns:p", ooxml::ns::kP);
}

// --- CPresentation

CPresentation::CPresentation(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {
  DeclarePresentationNamespaces(*this);
}

CPresentation::CPresentation(CXmlDocument* document)
    : CPresentation(document, NewElement(document, "p:presentation").GetNode()) {}

void CPresentation::SetSaveSubsetFonts(bool value) { SetAttributeDigit("saveSubsetFonts", value); }

// Call this before AddSldMasterId: the new list is empty, so entries added earlier are lost with
// the old one. The same holds for AddSldIdLst and AddSldId.
std::shared_ptr<CXmlNode> CPresentation::AddSldMasterIdLst() { return Add(*this, "p:sldMasterIdLst"); }

std::shared_ptr<CXmlNode> CPresentation::AddSldIdLst() { return Add(*this, "p:sldIdLst"); }

void CPresentation::AddSldMasterId(uint64_t relationship, uint64_t id) {
  AddIdEntry(*this, "p:sldMasterIdLst", "p:sldMasterId", relationship, id);
}

// The entries' order is the order of the slides in the presentation, so call this once per slide,
// in sequence.
void CPresentation::AddSldId(uint64_t relationship, uint64_t id) {
  AddIdEntry(*this, "p:sldIdLst", "p:sldId", relationship, id);
}

void CPresentation::SetSldSzCx(int32_t value) { SetSlideExtent(*this, "cx", value); }

void CPresentation::SetSldSzCy(int32_t value) { SetSlideExtent(*this, "cy", value); }

// The element is fetched or made before the value is tested, so a rejected value can still leave a
// "p:notesSz" without this attribute.
void CPresentation::SetNotesSzCx(int64_t value) {
  GetOrAddHandle(*this, "p:notesSz").SetAttributeCoordinate("cx", value);
}

void CPresentation::SetNotesSzCy(int64_t value) {
  GetOrAddHandle(*this, "p:notesSz").SetAttributeCoordinate("cy", value);
}

std::shared_ptr<dml::CDefaultParagraphProperties> CPresentation::AddDefaultTextStyleDefPPr() {
  CXmlNode style = GetOrAddHandle(*this, "p:defaultTextStyle");
  return Add<dml::CDefaultParagraphProperties>(style, "a:defPPr");
}

// Unlike the default properties above, a level is appended without looking for an earlier one:
// asking twice for the same level gives two elements. Ask once per level and keep the handle.
std::shared_ptr<dml::CTextLevelParagraphProperties> CPresentation::AddDefaultTextStyleLvlPPr(
    uint64_t level) {
  CXmlNode style = GetOrAddHandle(*this, "p:defaultTextStyle");
  return Append<dml::CTextLevelParagraphProperties>(
      style, dml::CTextLevelParagraphProperties::LevelName(level));
}

std::shared_ptr<CExtensionList> CPresentation::AddExtLst() { return Add<CExtensionList>(*this, "p:extLst"); }

// --- CSlide

CSlide::CSlide(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {
  // This runs for a wrapped slide as well, so just opening a handle on an existing "p:sld" writes
  // to it.
  DeclarePresentationNamespaces(*this);
}

CSlide::CSlide(CXmlDocument* document) : CSlide(document, NewElement(document, "p:sld").GetNode()) {}

std::shared_ptr<CCommonSlideData> CSlide::AddCSld() { return Add<CCommonSlideData>(*this, "p:cSld"); }

// Use this one to extend a slide already begun; AddCSld would drop its background and shapes.
std::shared_ptr<CCommonSlideData> CSlide::GetOrAddCSld() {
  return GetOrAdd<CCommonSlideData>(*this, "p:cSld");
}

std::shared_ptr<CColorMappingOverride> CSlide::AddClrMapOvr() {
  return Add<CColorMappingOverride>(*this, "p:clrMapOvr");
}

// --- CSlideMaster, CSlideLayout

CSlideMaster::CSlideMaster(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {
  DeclarePresentationNamespaces(*this);
}

CSlideMaster::CSlideMaster(CXmlDocument* document)
    : CSlideMaster(document, NewElement(document, "p:sldMaster").GetNode()) {}

CSlideLayout::CSlideLayout(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {
  DeclarePresentationNamespaces(*this);
}

CSlideLayout::CSlideLayout(CXmlDocument* document)
    : CSlideLayout(document, NewElement(document, "p:sldLayout").GetNode()) {}

// --- CPresentationProperties

CPresentationProperties::CPresentationProperties(CXmlDocument* document, XmlNodeRecord* node)
    : CXmlNode(document, node) {
  DeclarePresentationNamespaces(*this);
}

CPresentationProperties::CPresentationProperties(CXmlDocument* document)
    : CPresentationProperties(document, NewElement(document, "p:presentationPr").GetNode()) {}

std::shared_ptr<CExtensionList> CPresentationProperties::AddExtLst() {
  return Add<CExtensionList>(*this, "p:extLst");
}

// --- CViewProperties

CViewProperties::CViewProperties(CXmlDocument* document, XmlNodeRecord* node) : CXmlNode(document, node) {
  DeclarePresentationNamespaces(*this);
}

CViewProperties::CViewProperties(CXmlDocument* document)
    : CViewProperties(document, NewElement(document, "p:viewPr").GetNode()) {}

std::shared_ptr<CNormalViewProperties> CViewProperties::AddNormalViewPr() {
  // Replaced in its place, so that it stays first however often it is made.
  XmlNodeRecord* old = FindChild("p:normalViewPr");
  // The following sibling has to be read while the old element is still linked in. With normal
  // view, slide view as the children, next is the slide view, and the new element goes in before
  // it. It is null when there is no old element or when the old one is the last child.
  XmlNodeRecord* next = old ? old->next_sibling() : nullptr;
  return Wrap<CNormalViewProperties>(GetDocument(), AddChildBefore(next, "p:normalViewPr", true));
}

// Only the inner element is replaced; the outer "p:slideViewPr" is kept, and with it its place
// among the views.
std::shared_ptr<CCommonSlideViewProperties> CViewProperties::AddCSldViewPr() {
  CXmlNode view = GetOrAddHandle(*this, "p:slideViewPr");
  return Add<CCommonSlideViewProperties>(view, "p:cSldViewPr");
}

std::shared_ptr<CCommonViewProperties> CViewProperties::AddNotesTextCViewPr() {
  CXmlNode view = GetOrAddHandle(*this, "p:notesTextViewPr");
  return Add<CCommonViewProperties>(view, "p:cViewPr");
}

// Both setters share one "p:gridSpacing", made by whichever runs first, so that first call fixes
// its place after the views.
void CViewProperties::SetGridSpacingCx(int64_t value) {
  GetOrAddHandle(*this, "p:gridSpacing").SetAttributePositiveCoordinate("cx", value);
}

void CViewProperties::SetGridSpacingCy(int64_t value) {
  GetOrAddHandle(*this, "p:gridSpacing").SetAttributePositiveCoordinate("cy", value);
}

}  // namespace pml
