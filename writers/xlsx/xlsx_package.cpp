/*
 * Assembles a workbook package and keeps its parts, content types and relationships in step.
 * CreateXlsxPackage sets the order: holding mode, workbook part, styles part, folders. Pages then
 * add sheets through the workbook part and may flush them in stream mode, and SaveParts writes
 * everything. Setting a part both stores it and registers it, so each setter is meant to run once
 * per package.
 */
#include "writers/xlsx/xlsx_package.h"

#include <utility>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/xml_text.h"
#include "writers/xlsx/xlsx_content_types_part.h"
#include "writers/xlsx/xlsx_styles_part.h"
#include "writers/xlsx/xlsx_workbook_part.h"

namespace {

constexpr wchar_t kMainFolder[] = L"/xl/";

}  // namespace

CXlsxPackage::CXlsxPackage() : COpcPackage(kMainFolder, std::make_shared<CXlsxContentTypesPart>()) {}

CXlsxPackage::~CXlsxPackage() { RemoveFolder(); }

std::shared_ptr<CXlsxContentTypesPart> CXlsxPackage::GetXlsxContentTypes() const {
  return std::dynamic_pointer_cast<CXlsxContentTypesPart>(contentTypes_);
}

void CXlsxPackage::SetWorkbookPart(const std::shared_ptr<CXlsxWorkbookPart>& part) {
  workbookPart_ = part;
  if (!part) return;
  if (auto types = GetXlsxContentTypes()) types->AddWorkbookOverride(part->GetFullPath());
  if (relationships_) relationships_->AddOfficeDocument(part->GetFullPath());
}

void CXlsxPackage::SetStylesPart(const std::shared_ptr<CXlsxStylesPart>& part) {
  stylesPart_ = part;
  if (!part) return;
  if (auto types = GetXlsxContentTypes()) types->AddStylesOverride(part->GetFullPath());
  // The styles relationship belongs to the workbook part, so that part has to be set first.
  // Without it the styles part is kept and its content type registered, but no relationship is
  // made.
  if (!workbookPart_) return;
  if (auto relationships = workbookPart_->GetRelationships()) {
    relationships->AddRelationship(ooxml::rel::kStyles, WideToXmlUtf8(part->GetFullPath()));
  }
}

bool CXlsxPackage::CreateFolders(const std::wstring& folder) {
  if (!COpcPackage::CreateFolders(folder)) return false;
  // The empty name stands for the main folder itself, and parents come before the folders inside
  // them.
  static constexpr const wchar_t* kFolders[] = {L"", L"_rels", L"worksheets", L"tables", L"worksheets/_rels",
                                                L"drawings", L"drawings/_rels"};
  // A holding package holds the workbook's folders too, the empty ones
  // among them: the archive lists them all as if they were on disk, and a
  // file written there makes its folders as it goes.
  for (const wchar_t* name : kFolders) {
    if (HoldsPartsInMemory()) {
      HoldFolder(mainFolder_ + name);
      continue;
    }
    std::string path;
    const std::wstring wide = folder_ + mainFolder_ + name;
    WideToUtf8(wide.data(), wide.size(), &path);
    // For the empty name the path ends in the slash of "/xl/", which is dropped before the folder
    // is made.
    if (!path.empty() && path.back() == '/') path.pop_back();
    if (path.empty() || !CreateDirectories(path)) return false;
  }
  return true;
}

bool CXlsxPackage::SaveParts() {
  if (!coreProperties_ || !appProperties_ || !workbookPart_ || !stylesPart_ || folder_.empty()) return false;
  // A failed part does not stop the save: the rest are still written and the failure is
  // remembered. The base class's save stands first in the closing "&&", so it runs even when a
  // part has failed.
  bool saved = true;
  for (const std::shared_ptr<COpcPart>& part : parts_) {
    if (part && !part->Save(folder_)) saved = false;
  }
  if (!workbookPart_->Save(folder_)) saved = false;
  if (!stylesPart_->Save(folder_)) saved = false;
  // The content types and relationships go last, once every part has
  // registered its own.
  return COpcPackage::SaveParts() && saved;
}

void CXlsxPackage::AddThemePart(const std::shared_ptr<COpcPart>& part) {
  COpcPackage::AddThemePart(part);
  if (!part || !workbookPart_) return;
  if (auto relationships = workbookPart_->GetRelationships()) relationships->AddTheme(part->GetFullPath());
}

void CXlsxPackage::SetSheetMode(bool stream, uint32_t mode) {
  sheetMode_ = mode;
  SetStreamMode(stream);
  if (!workbookPart_) return;
  workbookPart_->SetStreamMode(stream);
  // The folder is passed as it stands at this call, so the package's folders should be made before
  // the sheet mode is set.
  workbookPart_->SetPackageFolder(GetFolder());
}

std::shared_ptr<CXlsxWorksheetPart> CXlsxPackage::AddWorksheet(const std::wstring& name) {
  return workbookPart_ ? workbookPart_->AddWorksheet(name) : nullptr;
}

bool CXlsxPackage::FlushLastSheet() {
  if (!GetStreamMode() || !workbookPart_) return false;
  return workbookPart_->FlushLastSheet(sheetMode_);
}

std::shared_ptr<CXlsxPackage> CreateXlsxPackage(const std::wstring& folder, bool holdParts) {
  auto package = std::make_shared<CXlsxPackage>();
  // Holding is switched on before CreateFolders, which asks for it to decide between recording
  // folders and making them on disk. The workbook part takes the package's shared pointer, which
  // the package's own constructor could not supply, so the parts are attached here.
  if (holdParts) package->HoldPartsInMemory();
  package->SetWorkbookPart(std::make_shared<CXlsxWorkbookPart>(package, package->GetXlsxContentTypes()));
  package->SetStylesPart(std::make_shared<CXlsxStylesPart>());
  if (!package->CreateFolders(folder)) return nullptr;
  return package;
}
