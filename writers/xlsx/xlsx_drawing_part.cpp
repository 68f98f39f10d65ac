/*
 * Builds the part for a sheet's drawing and stores its pictures. A picture takes two steps:
 * AddMediaImage names and relates it, then StoreMediaImage holds, moves or copies its bytes;
 * RemoveMediaImage takes the relationship back when the second step fails. A drawing from
 * MakeApart keeps its pictures in its own list, FinishApart prints it and deflates them, and
 * TakeOver brings the result into the sheet's drawing. The relationship numbers of the two have to
 * agree, because the print already contains them.
 */
#include "writers/xlsx/xlsx_drawing_part.h"

#include <fcntl.h>

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <string_view>
#include <utility>

#include "api/held_bytes_stream.h"
#include "api/std_file_stream.h"
#include "writers/ooxml/opc_relationships.h"
#include "writers/ooxml/xml_printer.h"
#include "writers/pptx/dml/xdr_drawing.h"
#include "writers/xlsx/limits.h"
#include "writers/xlsx/package_file.h"
#include "writers/xlsx/xlsx_package.h"
#include "writers/xlsx/xlsx_workbook_part.h"

namespace {

std::wstring DrawingName(uint64_t number) { return L"drawing" + std::to_wstring(number) + L".xml"; }

// True when `node` or an element inside it has the attribute `name` with
// the value `value`.
bool HoldsAttribute(const XmlNodeRecord* node, std::string_view name, std::string_view value) {
  for (const auto* attribute = node->first_attribute(); attribute; attribute = attribute->next_attribute()) {
    if (std::string_view(attribute->name(), attribute->name_size()) == name &&
        std::string_view(attribute->value(), attribute->value_size()) == value) {
      return true;
    }
  }
  for (const XmlNodeRecord* child = node->first_node(); child; child = child->next_sibling()) {
    if (HoldsAttribute(child, name, value)) return true;
  }
  return false;
}

// Copies the stream whole into the new package file `partName`, bounded by
// the size the stream reported, so that a stream that never ends cannot
// keep the copy going.
bool CopyIntoFile(IBinaryStream& input, int64_t size, const std::wstring& folder, const std::wstring& partName) {
  std::unique_ptr<CPackageFile> output = CPackageFile::Open(folder, partName, O_WRONLY | O_CREAT | O_TRUNC);
  if (!output) return false;
  std::vector<char> block(static_cast<size_t>(kImageCopyBlock));
  int64_t copied = 0;
  while (copied < size && !input.IsEnd()) {
    const int64_t wanted = std::min(kImageCopyBlock, size - copied);
    const int64_t read = input.Read(block.data(), wanted);
    // A negative count is a failed read, and one above `wanted` would not fit what was asked for,
    // so neither may reach the write below.
    if (read < 0 || read > wanted) return false;
    if (read > 0 && !output->WriteAll(block.data(), static_cast<size_t>(read))) return false;
    copied += read;
    // A short read, including one of 0 bytes, ends the loop; unless it completed the size, the
    // final comparison then reports failure.
    if (read < wanted) break;
  }
  // Close stands first so that it runs even after a short copy, and a failure to close counts as a
  // failed copy.
  return output->Close() && copied == size;
}

}  // namespace

CXlsxDrawingPart::CXlsxDrawingPart(uint64_t number, std::weak_ptr<CXlsxWorkbookPart> workbookPart)
    : COpcPackagePart(L"/xl/drawings/", DrawingName(number),
                      std::make_shared<COpcRelationships>(L"/xl/drawings/", DrawingName(number))),
      drawing_(std::make_shared<dml::CXdrWorksheetDrawing>(GetDocument())),
      workbookPart_(std::move(workbookPart)),
      number_(number) {
  GetDocument()->GetNode()->append_node(drawing_->GetNode());
}

std::shared_ptr<CXlsxDrawingPart> CXlsxDrawingPart::MakeApart() {
  auto drawing = std::make_shared<CXlsxDrawingPart>(0, std::weak_ptr<CXlsxWorkbookPart>());
  drawing->apart_ = true;
  return drawing;
}

uint64_t CXlsxDrawingPart::AddMediaImage(std::wstring* partName, std::wstring* workingFolder) {
  if (apart_) {
    std::shared_ptr<COpcRelationships> relationships = GetRelationships();
    if (!relationships) return 0;
    ApartPicture picture;
    // HoldMediaImage finds the picture again by this name. It is only provisional: TakeOver asks
    // the sheet's own drawing for a name among the workbook's media files.
    picture.partName = L"/xl/media/apart" + std::to_wstring(apartPictures_.size() + 1) + L".jpg";
    picture.relationship = relationships->AddImage(picture.partName);
    if (picture.relationship == 0) return 0;
    if (partName) *partName = picture.partName;
    if (workingFolder) workingFolder->clear();
    apartPictures_.push_back(std::move(picture));
    return apartPictures_.back().relationship;
  }
  std::shared_ptr<CXlsxWorkbookPart> workbook = GetWorkbookPart();
  std::shared_ptr<CXlsxPackage> package = workbook ? workbook->GetPackage() : nullptr;
  if (!package) return 0;
  std::wstring name = package->GetPath() + L"media/image" + std::to_wstring(workbook->NextImageNumber()) + L".jpg";
  if (partName) *partName = name;
  if (workingFolder) *workingFolder = package->GetFolder();
  std::shared_ptr<COpcRelationships> relationships = GetRelationships();
  if (!relationships) return 0;
  uint64_t relationship = relationships->AddImage(name);
  // The image is counted only once the drawing's relationships were found, so the early returns
  // above leave the workbook's count as it was.
  workbook->CountImage();
  return relationship;
}

bool CXlsxDrawingPart::StoreMediaImage(IBinaryStream& input, const std::wstring& workingFolder,
                                       const std::wstring& partName) {
  input.Seek(0, kBinarySeekStart);
  const int64_t size = input.GetSize();
  if (size < 0) return false;
  // Picture bytes in memory stay there until the save, within the
  // package's budget.
  auto* held = dynamic_cast<CHeldBytesStream*>(&input);
  // A refusal leaves the stream's bytes in place, so the copy at the end can still write them to a
  // file.
  if (held && HoldMediaImage(partName, *held)) return true;
  if (apart_) return false;
  // The exporter's own picture file moves into the package; a file the
  // move refuses (another file system, the media folder not made yet) is
  // copied.
  const auto* file = dynamic_cast<const CStdFileStream*>(&input);
  if (file && size > 0 && MovePackageFile(file->Path(), size, workingFolder, partName)) return true;
  return CopyIntoFile(input, size, workingFolder, partName);
}

std::shared_ptr<CXlsxPackage> CXlsxDrawingPart::GetPackage() const {
  std::shared_ptr<CXlsxWorkbookPart> workbook = GetWorkbookPart();
  return workbook ? workbook->GetPackage() : nullptr;
}

bool CXlsxDrawingPart::HoldMediaImage(const std::wstring& partName, CHeldBytesStream& stream) {
  if (apart_) {
    auto picture = std::find_if(apartPictures_.begin(), apartPictures_.end(),
                                [&](const ApartPicture& held) { return held.partName == partName; });
    if (picture == apartPictures_.end() || stream.GetSize() <= 0) return false;
    picture->bytes = stream.TakeBytes();
    return true;
  }
  std::shared_ptr<CXlsxPackage> package = GetPackage();
  // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned number. The room is checked before TakeBytes, so a refusal costs the stream nothing.
  const auto size = static_cast<uint64_t>(std::max<int64_t>(stream.GetSize(), 0));
  if (!package || size == 0 || !package->HasRoomFor(size)) return false;
  auto file = std::make_shared<minizpp::HeldFile>();
  file->bytes = stream.TakeBytes();
  package->HoldFile(partName, std::move(file));
  return true;
}

void CXlsxDrawingPart::RemoveMediaImage(uint64_t relationship) {
  if (apart_) {
    // Nothing clears this mark: from here on HoldsEveryPicture is false and TakeOver ignores the
    // drawing.
    lostPicture_ = true;
    std::erase_if(apartPictures_, [&](const ApartPicture& held) { return held.relationship == relationship; });
  }
  std::shared_ptr<COpcRelationships> relationships = GetRelationships();
  std::shared_ptr<CXmlNode> root = relationships ? relationships->GetRoot() : nullptr;
  if (!root || relationship == 0) return;
  const std::string id = "rId" + std::to_string(relationship);
  // GetChildren returns a list of its own, so removing an entry does not disturb the loop.
  // Relationship 3 matches the entry whose "Id" is "rId3".
  for (XmlNodeRecord* entry : root->GetChildren("Relationship")) {
    if (CXmlNode(root->GetDocument(), entry).GetAttribute("Id") == id) root->GetNode()->remove_node(entry);
  }
}

void CXlsxDrawingPart::PrintApart() {
  apartPrint_.clear();
  AppendXmlNode(apartPrint_, GetDocument()->GetNode());
}

void CXlsxDrawingPart::FinishApart() {
  if (!apart_) return;
  PrintApart();
  for (ApartPicture& picture : apartPictures_) {
    // With no deflated bytes HoldDeflatedImage refuses the picture, and TakeOver goes on to store
    // the plain bytes.
    if (!COpcPackage::DeflateWhole(picture.bytes, &picture.deflated, &picture.crc)) picture.deflated.clear();
  }
}

bool CXlsxDrawingPart::HoldDeflatedImage(const std::wstring& partName, ApartPicture& picture) {
  std::shared_ptr<CXlsxPackage> package = GetPackage();
  const uint64_t size = picture.bytes.size() + picture.deflated.size();
  // Both forms count against the budget: 300 plain and 200 deflated bytes need room for 500. Each
  // test comes before the first move, so that TakeOver can still use the picture after a refusal.
  if (!package || picture.bytes.empty() || picture.deflated.empty() || !package->HasRoomFor(size)) return false;
  auto file = std::make_shared<minizpp::HeldFile>();
  file->bytes = std::move(picture.bytes);
  file->deflated = std::move(picture.deflated);
  file->crc = picture.crc;
  file->deflatedLevel = COpcPackage::kZipLevel;
  package->HoldFile(partName, std::move(file));
  return true;
}

void CXlsxDrawingPart::RemoveAnchorOf(uint64_t relationship) {
  XmlNodeRecord* root = drawing_ ? drawing_->GetNode() : nullptr;
  if (!root) return;
  const std::string id = "rId" + std::to_string(relationship);
  for (XmlNodeRecord* anchor = root->first_node(); anchor; anchor = anchor->next_sibling()) {
    if (HoldsAttribute(anchor, "r:embed", id)) {
      root->remove_node(anchor);
      // The search ends here because the removed anchor no longer has a place among its siblings
      // from which the loop could go on.
      return;
    }
  }
}

void CXlsxDrawingPart::TakeOver(CXlsxDrawingPart& apart) {
  if (apart_ || !apart.HoldsEveryPicture()) return;
  bool lost = false;
  for (ApartPicture& picture : apart.apartPictures_) {
    std::wstring partName;
    std::wstring folder;
    const uint64_t relationship = AddMediaImage(&partName, &folder);
    // The print refers to pictures as "rId1", "rId2" and so on, so a picture is usable only under
    // the number it had apart. It is held with its deflated bytes if possible, else as plain
    // bytes, else written to the folder.
    if (relationship == picture.relationship) {
      if (HoldDeflatedImage(partName, picture)) continue;
      CHeldBytesStream bytes(std::move(picture.bytes));
      if (StoreMediaImage(bytes, folder, partName)) continue;
    }
    if (relationship != 0) {
      // Relationship 0 means nothing was related. Otherwise the entry and whatever was written of
      // the file are taken back, and the anchor goes too, so that the drawing does not refer to a
      // missing picture.
      RemoveMediaImage(relationship);
      RemovePackageFile(folder, partName);
    }
    apart.RemoveAnchorOf(picture.relationship);
    lost = true;
  }
  apart.apartPictures_.clear();
  // The print made by FinishApart still shows the removed anchors, so a lost picture calls for a
  // new one; so does a drawing that was never finished.
  if (lost || apart.apartPrint_.empty()) apart.PrintApart();
  SetPrinted(std::exchange(apart.apartPrint_, {}));
}
