/*
 * Keeps the extension entries of an element in call order, either made in place by AddExt or built
 * detached and attached later.
 */
#include "writers/pptx/dml/extension_list.h"

#include "writers/pptx/dml/element_access.h"

namespace dml {

using namespace access;

COfficeArtExtensionList::COfficeArtExtensionList(CXmlDocument* document)
    : CXmlNode(NewElement(document, "extLst")) {}

std::shared_ptr<COfficeArtExtension> COfficeArtExtensionList::AddExt() {
  return Append<COfficeArtExtension>(*this, "a:ext");
}

void COfficeArtExtensionList::AppendExt(const std::shared_ptr<COfficeArtExtension>& extension) {
  // Not unique: a list holds several entries of the same name, and a unique attach would remove
  // the earlier ones.
  Attach(*this, extension, false);
}

void COfficeArtExtensionList::SetExts(
    const std::vector<std::shared_ptr<COfficeArtExtension>>& extensions) {
  RemoveChildren("a:ext");
  // Entries that are null or of another document are skipped, so three with a null second leave
  // two.
  for (const auto& extension : extensions) Attach(*this, extension, false);
}

std::vector<std::shared_ptr<COfficeArtExtension>> COfficeArtExtensionList::GetExts() const {
  return List<COfficeArtExtension>(*this, "a:ext");
}

COfficeArtExtension::COfficeArtExtension(CXmlDocument* document)
    : CXmlNode(NewElement(document, "ext")) {}

void COfficeArtExtension::SetUri(std::string_view value) { SetAttributeString("uri", value); }

}  // namespace dml
