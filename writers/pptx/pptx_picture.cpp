/*
 * Builds a slide's picture in two stages. The constructor lays out the element tree with an image
 * reference that has no target yet, and SetImage later stores the bytes and points that reference
 * at them. Bytes held in memory are offered to the slide first; failing that, the slide reserves a
 * part name and a file path, CopyImage fills the file, and the relationship is committed only
 * after that.
 */
#include "writers/pptx/pptx_picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "api/binary_stream.h"
#include "api/held_bytes_stream.h"
#include "api/std_file_stream.h"
#include "api/utf8_conversion.h"
#include "writers/ooxml/file_copy.h"
#include "writers/pptx/dml/graphic_object.h"
#include "writers/pptx/dml/non_visual.h"
#include "writers/pptx/dml/picture.h"
#include "writers/pptx/dml/shape_properties.h"
#include "writers/pptx/limits.h"
#include "writers/pptx/pml/non_visual.h"
#include "writers/pptx/pml/slide_content.h"
#include "writers/pptx/pptx_slide_part.h"
#include "writers/pptx/pptx_text_box.h"
#include "writers/pptx/slide_geometry.h"
#include "writers/pptx/slide_xml.h"

CPptxPicture::CPptxPicture(std::shared_ptr<pml::CPicture> picture, std::shared_ptr<CPptxSlidePart> slide,
                           uint64_t id)
    : picture_(std::move(picture)), slide_(std::move(slide)) {
  if (!picture_ || !picture_->GetNode()) return;
  if (auto nonVisual = picture_->AddNvPicPr()) {
    if (auto properties = nonVisual->AddCNvPr()) {
      properties->SetId(id);
      properties->SetName(ItemName(L"Image", id));
    }
    if (auto properties = nonVisual->AddCNvPicPr()) {
      if (auto locks = properties->AddPicLocks()) locks->SetNoChangeAspect(true);
    }
    nonVisual->AddNvPr();
  }
  if (auto fill = picture_->AddBlipFill()) {
    // No target yet: SetImage finds this element again and writes the relationship number into it.
    fill->AddBlip();
    fill->AddStretchFillRect();
  }
  if (auto properties = picture_->AddSpPr()) {
    // SetBounds only looks for the transform and does not create one, so without this element the
    // picture's position would be dropped.
    properties->AddXfrm();
    properties->SetPrstGeom(dml::ShapeType::kRect);
    properties->AddPrstGeomAvLst();
    properties->AddNoFill();
  }
}

void CPptxPicture::SetBounds(const LayoutRect& bounds) {
  bounds_ = bounds;
  auto properties = picture_ ? picture_->GetOrAddSpPr() : nullptr;
  if (auto transform = properties ? properties->FindXfrm() : nullptr) {
    SetTransformFromRect(transform.get(), bounds, 0);
  }
}

bool CPptxPicture::CopyImage(IBinaryStream* input, const std::wstring& path) {
  if (!input) return false;
  input->Seek(0, kBinarySeekStart);
  int64_t size = input->GetSize();
  if (size <= 0) return false;
  // The exporter's own picture file moves into place; a file the move
  // refuses (a link, another file system, a name taken) is copied.
  if (const auto* file = dynamic_cast<const CStdFileStream*>(input)) {
    std::string target;
    WideToUtf8(path.data(), path.size(), &target);
    // The path is taken relative to the working directory (AT_FDCWD), as the stream opened below
    // takes it.
    if (MoveRegularFile(file->Path(), size, AT_FDCWD, target)) return true;
  }
  CStdFileStream output(path, std::ios::out | std::ios::binary | std::ios::trunc);
  int64_t start = output.Tell();
  if (start != 0) return false;
  std::vector<char> block(static_cast<size_t>(kImageCopyBlock));
  int64_t copied = 0;
  // Bounded by the size the stream reported, so a stream that never ends
  // cannot keep the copy going.
  while (copied < size) {
    // The last block is cut to the bytes still due, so nothing beyond the reported size reaches
    // the file.
    int64_t wanted = std::min(kImageCopyBlock, size - copied);
    int64_t read = input->Read(block.data(), wanted);
    // An end or error before the reported size counts as failure, so a truncated image is not
    // embedded.
    if (read <= 0 || read > wanted) return false;
    if (output.Write(block.data(), read) != read) return false;
    copied += read;
  }
  // Flushing first brings out a failed buffered write before the length is compared.
  return output.Flush() && output.Tell() - start == size;
}

void CPptxPicture::SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t, uint32_t) {
  // The first embedded image is final: a later call returns before it touches the stream.
  if (!picture_ || !picture_->GetNode() || embedded_) return;
  std::wstring partName;
  std::wstring filePath;
  // Bytes in memory stay there until the save; beyond the package's
  // budget they are written as a file's are.
  auto* held = dynamic_cast<CHeldBytesStream*>(stream.get());
  // Zero covers a stream of another kind, a missing slide and bytes the slide did not take; each
  // falls through to the file path below.
  uint64_t relationship = held && slide_ ? slide_->HoldImage(*held) : 0;
  if (relationship == 0) {
    bool copied = slide_ && slide_->ReserveImage(&partName, &filePath) && CopyImage(stream.get(), filePath);
    relationship = copied ? slide_->CommitImage(partName) : 0;
  }
  if (!relationship) {
    // The path is empty when no file was reserved; otherwise a partly written file may be there
    // and has to go.
    if (!filePath.empty()) {
      std::string narrow;
      WideToUtf8(filePath.data(), filePath.size(), &narrow);
      if (!narrow.empty()) unlink(narrow.c_str());
    }
    DetachElement(*picture_);
    return;
  }
  auto fill = picture_->GetOrAddBlipFill();
  if (auto blip = fill ? fill->FindBlip() : nullptr) blip->SetEmbed(static_cast<int64_t>(relationship));
  embedded_ = true;
}
