/*
 * Builds and reads the top of a theme tree: the root, its theme elements and the color scheme
 * inside them. Callers descend one level at a time, with Add methods to create a level or Find
 * methods to reach an existing one.
 */
#include "writers/pptx/dml/theme.h"

#include "writers/ooxml/namespace_uris.h"
#include "writers/pptx/dml/colors.h"
#include "writers/pptx/dml/element_access.h"
#include "writers/pptx/dml/extension_list.h"

namespace dml {

using namespace access;

COfficeStyleSheet::COfficeStyleSheet(CXmlDocument* document, XmlNodeRecord* node)
    : CXmlNode(document, node) {
  // The "a:" names below the root need this prefix bound. Wrapping an existing node, even just to
  // read it, also writes the attribute.
  SetAttributeString("xmlns:a", ooxml::ns::kA);
}

COfficeStyleSheet::COfficeStyleSheet(CXmlDocument* document)
    : CXmlNode(NewElement(document, "a:theme")) {
  // This constructor does not delegate to the one above, so it has to declare the namespace
  // itself.
  SetAttributeString("xmlns:a", ooxml::ns::kA);
}

void COfficeStyleSheet::SetName(std::wstring_view value) { SetAttributeW("name", value); }

void COfficeStyleSheet::SetExtLst(const std::shared_ptr<COfficeArtExtensionList>& extensions) {
  Attach(*this, extensions, true);
}

std::shared_ptr<COfficeArtExtensionList> COfficeStyleSheet::FindExtLst() const {
  return Find<COfficeArtExtensionList>(*this, "a:extLst");
}

std::shared_ptr<COfficeArtExtensionList> COfficeStyleSheet::AddExtLst() {
  return Add<COfficeArtExtensionList>(*this, "a:extLst");
}

std::shared_ptr<CBaseStyles> COfficeStyleSheet::AddThemeElements() {
  return Add<CBaseStyles>(*this, "a:themeElements");
}

std::shared_ptr<CBaseStyles> COfficeStyleSheet::FindThemeElements() const {
  return Find<CBaseStyles>(*this, "a:themeElements");
}

CBaseStyles::CBaseStyles(CXmlDocument* document)
    : CXmlNode(NewElement(document, "themeElements")) {}

std::shared_ptr<CColorScheme> CBaseStyles::AddClrScheme() {
  return Add<CColorScheme>(*this, "a:clrScheme");
}

std::shared_ptr<CColorScheme> CBaseStyles::FindClrScheme() const {
  return Find<CColorScheme>(*this, "a:clrScheme");
}

}  // namespace dml
