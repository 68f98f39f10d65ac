/*
 * Saves a part's own XML first and then its relationships; a failed first step stops the second,
 * and a part without relationships counts as saved once its XML is.
 */
#include "writers/ooxml/opc_package_part.h"

#include <utility>

#include "writers/ooxml/opc_relationships.h"

COpcPackagePart::COpcPackagePart(std::wstring folder, std::wstring name,
                                 std::shared_ptr<COpcRelationships> relationships)
    : COpcPart(std::move(folder), std::move(name)), relationships_(std::move(relationships)) {}

bool COpcPackagePart::Save(const std::wstring& workingFolder) {
  if (!COpcPart::Save(workingFolder)) return false;
  return SaveRelationships(workingFolder);
}

bool COpcPackagePart::SaveRelationships(const std::wstring& workingFolder) {
  return !relationships_ || relationships_->Save(workingFolder);
}
