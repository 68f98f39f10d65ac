#include "writers/xlsx/xlsx_picture.h"

#include <fcntl.h>

#include <algorithm>
#include <vector>

#include "api/binary_stream.h"
#include "api/held_bytes_stream.h"
#include "api/std_file_stream.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/dml/xdr_drawing.h"
#include "writers/xlsx/limits.h"
#include "writers/xlsx/package_file.h"
#include "writers/xlsx/xlsx_drawing_part.h"

CXlsxPicture::CXlsxPicture(std::shared_ptr<dml::CXdrAnchor> anchor, std::shared_ptr<CXlsxDrawingPart> drawing)
    : CXlsxAnchoredObject(std::move(anchor), std::move(drawing)) {
  if (!anchor_ || !anchor_->GetNode()) return;
  anchor_->AddFrom();
  anchor_->AddExt();
  picture_ = anchor_->AddPic();
  if (picture_) {
    picture_->AddCNvPr();
    picture_->AddCNvPicPr();
    if (auto fill = picture_->AddBlipFill()) {
      fill->AddBlip();
      fill->AddStretchFillRect();
    }
    picture_->AddSpPr();
  }
  EndAnchor();
}

void CXlsxPicture::SetName(const std::wstring& name) {
  if (!picture_) return;
  if (auto properties = picture_->FindCNvPr()) properties->SetName(name);
  auto pictureProperties = picture_->FindCNvPicPr();
  if (auto locks = pictureProperties ? pictureProperties->AddPicLocks() : nullptr) locks->SetNoChangeAspect(true);
}

void CXlsxPicture::SetId(uint64_t id) {
  if (auto properties = picture_ ? picture_->FindCNvPr() : nullptr) properties->SetId(id);
}

void CXlsxPicture::SetAnchor(uint64_t row, uint64_t column, int32_t offsetX, int32_t offsetY) {
  WriteFrom(row, column, offsetX, offsetY);
}

void CXlsxPicture::SetBounds(const LayoutRect& bounds) {
  WriteExtent(bounds);
  auto properties = picture_ ? picture_->FindSpPr() : nullptr;
  if (!properties) return;
  WriteTransform(*properties, bounds);
  properties->SetPrstGeom(dml::ShapeType::kRect);
  properties->AddPrstGeomAvLst();
}

void CXlsxPicture::SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t, uint32_t) { StoreImage(stream.get()); }

bool CXlsxPicture::StoreImage(IBinaryStream* stream) {
  if (!anchor_ || !anchor_->GetNode() || !picture_ || stored_) return false;
  std::wstring partName, folder;
  const uint64_t relationship = stream && drawing_ ? drawing_->AddMediaImage(&partName, &folder) : 0;
  auto fill = picture_->FindBlipFill();
  auto blip = fill ? fill->FindBlip() : nullptr;
  if (relationship == 0 || !blip || !CopyImage(*stream, folder, partName)) {
    if (relationship != 0) {
      drawing_->RemoveMediaImage(relationship);
      RemovePackageFile(folder, partName);
    }
    RemoveAnchor();
    return false;
  }
  blip->SetEmbed(static_cast<int64_t>(relationship));
  RenameIntoSheetDrawing();
  stored_ = true;
  return true;
}

bool CXlsxPicture::CopyImage(IBinaryStream& input, const std::wstring& folder, const std::wstring& partName) {
  input.Seek(0, kBinarySeekStart);
  const int64_t size = input.GetSize();
  if (size < 0) return false;
  // Picture bytes in memory stay there until the save, within the
  // package's budget.
  if (auto* held = dynamic_cast<CHeldBytesStream*>(&input); held && drawing_ && drawing_->HoldMediaImage(partName, *held))
    return true;
  // The exporter's own picture file moves into the package; a file the
  // move refuses (another file system, the media folder not made yet) is
  // copied.
  const auto* file = dynamic_cast<const CStdFileStream*>(&input);
  if (file && size > 0 && MovePackageFile(file->Path(), size, folder, partName)) return true;
  std::unique_ptr<CPackageFile> output = CPackageFile::Open(folder, partName, O_WRONLY | O_CREAT | O_TRUNC);
  if (!output) return false;
  std::vector<char> block(static_cast<size_t>(kImageCopyBlock));
  int64_t copied = 0;
  // Bounded by the size the stream reported, so a stream that never ends
  // cannot keep the copy going.
  while (copied < size && !input.IsEnd()) {
    const int64_t wanted = std::min(kImageCopyBlock, size - copied);
    const int64_t read = input.Read(block.data(), wanted);
    if (read < 0 || read > wanted) return false;
    if (read > 0 && !output->WriteAll(block.data(), static_cast<size_t>(read))) return false;
    copied += read;
    if (read < wanted) break;
  }
  return output->Close() && copied == size;
}

void CXlsxPicture::RenameIntoSheetDrawing() {
  picture_->SetPrefixDeep("xdr");
  CXmlDocument* document = picture_->GetDocument();
  CXmlNode group(document, picture_->FindChild("xdr:nvPicPr"));
  CXmlNode(document, group.FindChild("xdr:cNvPicPr")).SetChildrenPrefixDeep("a");
  CXmlNode(document, picture_->FindChild("xdr:blipFill")).SetChildrenPrefixDeep("a");
  CXmlNode(document, picture_->FindChild("xdr:spPr")).SetChildrenPrefixDeep("a");
}
