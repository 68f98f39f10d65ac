#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "writers/ooxml/opc_part.h"
#include "writers/ooxml/xml_node.h"

// The relationships part of a part (or of the package): relationships are
// numbered rId1, rId2, ... in the order they are added, and internal targets
// are written relative to the owning part's folder.
class COpcRelationships : public COpcPart {
 public:
  // The relationships of the part `ownerName` in `ownerFolder`: stored as
  // ownerFolder + "_rels/" + ownerName + ".rels".
  COpcRelationships(const std::wstring& ownerFolder, const std::wstring& ownerName);

  // Adds a relationship of `type` to the part named `target` (a package
  // path beginning with "/", UTF-8); the number used in its id, 0 when the
  // part has no root.
  uint64_t AddRelationship(std::string_view type, std::string_view target);
  // An external hyperlink to `target`, written unchanged.
  uint64_t WriteRelationship(const std::wstring& target);

  void AddCoreProperties(const std::wstring& target);
  void AddExtendedProperties(const std::wstring& target);
  void AddOfficeDocument(const std::wstring& target);
  void AddThumbnail(const std::wstring& target);
  void AddDownRev(const std::wstring& target);
  void AddShapeXml(const std::wstring& target);
  uint64_t AddTheme(const std::wstring& target);
  uint64_t AddImage(const std::wstring& target);
  uint64_t AddDrawing(const std::wstring& target);

  // Removes every relationship; numbering starts again at rId1.
  void Clear();

  std::shared_ptr<CXmlNode> GetRoot() const { return root_; }

 private:
  uint64_t AddTyped(std::string_view type, const std::wstring& target);

  uint64_t nextId_ = 1;
  std::shared_ptr<CXmlNode> root_;
};
