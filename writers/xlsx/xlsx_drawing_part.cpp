#include "writers/xlsx/xlsx_drawing_part.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>

#include "api/held_bytes_stream.h"
#include "writers/ooxml/opc_relationships.h"
#include "writers/pptx/dml/xdr_drawing.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_workbook_part.h"

namespace {

std::wstring DrawingName(uint64_t number) { return L"drawing" + std::to_wstring(number) + L".xml"; }

}  // namespace

CXlsxDrawingPart::CXlsxDrawingPart(uint64_t number, std::weak_ptr<CXlsxWorkbookPart> workbookPart)
    : COpcPackagePart(L"/xl/drawings/", DrawingName(number),
                      std::make_shared<COpcRelationships>(L"/xl/drawings/", DrawingName(number))),
      drawing_(std::make_shared<dml::CXdrWorksheetDrawing>(GetDocument())),
      workbookPart_(std::move(workbookPart)),
      number_(number) {
  GetDocument()->GetNode()->append_node(drawing_->GetNode());
}

uint64_t CXlsxDrawingPart::AddMediaImage(std::wstring* partName, std::wstring* workingFolder) {
  std::shared_ptr<CXlsxWorkbookPart> workbook = GetWorkbookPart();
  std::shared_ptr<CXlsxPackage> package = workbook ? workbook->GetPackage() : nullptr;
  if (!package) return 0;
  std::wstring name = package->GetPath() + L"media/image" + std::to_wstring(workbook->NextImageNumber()) + L".jpg";
  if (partName) *partName = name;
  if (workingFolder) *workingFolder = package->GetFolder();
  std::shared_ptr<COpcRelationships> relationships = GetRelationships();
  if (!relationships) return 0;
  uint64_t relationship = relationships->AddImage(name);
  workbook->CountImage();
  return relationship;
}

bool CXlsxDrawingPart::HoldMediaImage(const std::wstring& partName, CHeldBytesStream& stream) {
  std::shared_ptr<CXlsxWorkbookPart> workbook = GetWorkbookPart();
  std::shared_ptr<CXlsxPackage> package = workbook ? workbook->GetPackage() : nullptr;
  const auto size = static_cast<uint64_t>(std::max<int64_t>(stream.GetSize(), 0));
  if (!package || size == 0 || !package->HasRoomFor(size)) return false;
  auto file = std::make_shared<minizpp::HeldFile>();
  file->bytes = stream.TakeBytes();
  package->HoldFile(partName, std::move(file));
  return true;
}

void CXlsxDrawingPart::RemoveMediaImage(uint64_t relationship) {
  std::shared_ptr<COpcRelationships> relationships = GetRelationships();
  std::shared_ptr<CXmlNode> root = relationships ? relationships->GetRoot() : nullptr;
  if (!root || relationship == 0) return;
  const std::string id = "rId" + std::to_string(relationship);
  for (XmlNodeRecord* entry : root->GetChildren("Relationship")) {
    if (CXmlNode(root->GetDocument(), entry).GetAttribute("Id") == id) root->GetNode()->remove_node(entry);
  }
}
