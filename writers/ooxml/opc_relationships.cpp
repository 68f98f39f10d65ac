/*
 * Builds a relationships part as an XML tree whose root gets one child for each relationship
 * added. The typed helpers convert their target to UTF-8 and pass through AddRelationship, which
 * makes it relative; hyperlinks take their own path and keep their target as given. Both paths
 * draw ids from one counter, so numbers are shared between internal and external entries.
 */
#include "writers/ooxml/opc_relationships.h"

#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/text_helpers.h"
#include "writers/ooxml/xml_text.h"

namespace {

// The non-empty components of a package path.
std::vector<std::string_view> SplitPackagePath(std::string_view path) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Ends once start passes the size, which the last step ensures by adding 1. Empty pieces are
  // dropped, so "/word/" gives just "word".
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

COpcRelationships::COpcRelationships(const std::wstring& ownerFolder, const std::wstring& ownerName)
    : COpcPart(ownerFolder + L"_rels/", ownerName + L".rels") {
  CXmlDocument* document = GetDocument();
  root_ = std::make_shared<CXmlNode>(CXmlNode::NewElementCopy(document, "Relationships"));
  root_->SetAttributeString("xmlns", ooxml::ns::kRelationships);
  document->GetNode()->append_node(root_->GetNode());
}

uint64_t COpcRelationships::AddRelationship(std::string_view type, std::string_view target) {
  if (!root_ || !root_->GetNode()) return 0;
  // The part's folder is the owner's plus "_rels/"; taking that out gives back the folder targets
  // are relative to, "/word/_rels/" becoming "/word/".
  std::string source = WideToXmlUtf8(GetFolder());
  ReplaceAllNarrow(source, "_rels/", "");
  std::vector<std::string_view> from = SplitPackagePath(source);
  std::vector<std::string_view> to = SplitPackagePath(target);
  size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  std::string relative;
  // One step up for each owner folder not shared, then the rest of the target. From "/word/",
  // "/word/theme/theme1.xml" gives "theme/theme1.xml" and "/docProps/core.xml" gives
  // "../docProps/core.xml".
  for (size_t i = common; i < from.size(); ++i) relative += "../";
  for (size_t i = common; i < to.size(); ++i) {
    if (i > common) relative += '/';
    relative.append(to[i]);
  }
  CXmlNode entry = CXmlNode::FromNode(GetDocument(), root_->AddChild("Relationship"));
  entry.SetAttributeRelId("Id", static_cast<int64_t>(nextId_));
  entry.SetAttributeString("Type", type);
  entry.SetAttributeString("Target", relative);
  // Returns the number just written and then advances; as numbering starts at 1, a result of 0 can
  // only mean failure.
  return nextId_++;
}

uint64_t COpcRelationships::WriteRelationship(const std::wstring& target) {
  if (!root_ || !root_->GetNode()) return 0;
  CXmlNode entry = CXmlNode::FromNode(GetDocument(), root_->AddChild("Relationship"));
  entry.SetAttributeRelId("Id", static_cast<int64_t>(nextId_));
  entry.SetAttributeString("Type", ooxml::rel::kHyperlink);
  entry.SetAttributeW("Target", target);
  // Marks the target as lying outside the package, so it is not resolved against the owner's
  // folder.
  entry.SetAttributeString("TargetMode", "External");
  return nextId_++;
}

uint64_t COpcRelationships::AddTyped(std::string_view type, const std::wstring& target) {
  return AddRelationship(type, WideToXmlUtf8(target));
}

void COpcRelationships::AddCoreProperties(const std::wstring& target) {
  AddTyped(ooxml::rel::kCoreProperties, target);
}

void COpcRelationships::AddExtendedProperties(const std::wstring& target) {
  AddTyped(ooxml::rel::kExtendedProperties, target);
}

void COpcRelationships::AddOfficeDocument(const std::wstring& target) {
  AddTyped(ooxml::rel::kOfficeDocument, target);
}

void COpcRelationships::AddThumbnail(const std::wstring& target) {
  AddTyped(ooxml::rel::kThumbnail, target);
}

void COpcRelationships::AddDownRev(const std::wstring& target) {
  AddTyped(ooxml::rel::kDownRev, target);
}

void COpcRelationships::AddShapeXml(const std::wstring& target) {
  AddTyped(ooxml::rel::kShapeXml, target);
}

uint64_t COpcRelationships::AddTheme(const std::wstring& target) {
  return AddTyped(ooxml::rel::kTheme, target);
}

uint64_t COpcRelationships::AddImage(const std::wstring& target) {
  return AddTyped(ooxml::rel::kImage, target);
}

uint64_t COpcRelationships::AddDrawing(const std::wstring& target) {
  return AddTyped(ooxml::rel::kDrawing, target);
}

// Numbers given out earlier are used again after this, so ids kept from before no longer identify
// the same relationship.
void COpcRelationships::Clear() {
  if (root_) root_->RemoveChildren("Relationship");
  nextId_ = 1;
}
