/*
 * Reads a whole image stream into memory, adds it to the file's picture store and describes it in
 * the shape's anchor and property list. Bounds and name are only stored by their setters and reach
 * the shape in WriteImage, so both must be set before the image.
 */
#include "writers/office97/ppt/builder/ppt_picture.h"

#include <vector>

#include "api/binary_stream.h"
#include "writers/office97/officeart/fopt_complex_part.h"
#include "writers/office97/ppt/ppt_file.h"

namespace ppt97 {

namespace {

// Larger JPEG files are not taken into the store.
constexpr int64_t kMaxPictureBytes = int64_t{1} << 30;

// Keeps entries and complexParts the same length: a property without complex data gets a null
// part, so the same index in both lists belongs to one property.
void AppendProperty(officeart::CFoptPropertyList& list, uint16_t id, uint32_t fBid, uint32_t value,
                    std::shared_ptr<officeart::CFoptComplexPart> complex = nullptr) {
  auto property = officeart::CreateFoptProperty(id);
  officeart::CFoptProperty::SetId(property->opid, id, fBid, complex ? 1 : 0);
  property->SetValue(value);
  list.entries.push_back(std::move(property));
  list.complexParts.push_back(std::move(complex));
}

}  // namespace

CPptPicture::CPptPicture(const std::shared_ptr<CPptFile>& file,
                         const std::shared_ptr<officeart::CSpContainerData>& shape)
    : file_(file), shape_(shape) {}

void CPptPicture::SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t, uint32_t) { WriteImage(stream); }

// Each successful call appends a new set of properties, so it should run once per shape.
bool CPptPicture::WriteImage(const std::shared_ptr<IBinaryStream>& stream) {
  try {
    if (!stream) return false;
    const int64_t size = stream->GetSize();
    // The upper limit also keeps the later cast of size to uint32_t lossless.
    if (size <= 0 || size > kMaxPictureBytes) return false;
    auto shape = shape_.lock();
    if (!shape) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    stream->Seek(0, kBinarySeekStart);
    if (stream->Read(bytes.data(), size) != size) return false;

    InitClientAnchorHeader(shape->clientAnchor);
    SetClientAnchorSmall(shape->clientAnchor, bounds_.y1, bounds_.x1, bounds_.x2, bounds_.y2);
    auto& list = shape->shapePrimaryOptions.properties;
    AppendProperty(list, 0x007F, 0, 0x00800080);
    if (auto file = file_.lock()) {
      const uint32_t index = file->AddPicture(bytes.data(), static_cast<uint32_t>(size));
      // A store index of 0 means no picture was stored; the reference is then left out while the
      // name and flags are still written.
      if (index != 0) AppendProperty(list, 0x0104, 1, index);
    }
    auto name = std::make_shared<officeart::CFoptUnicodeStringPart>();
    name->text = name_;
    // For a complex property the value is the byte size of its data, so the text has to be in
    // place before the size is taken.
    const auto nameSize = static_cast<uint32_t>(name->GetComplexSize());
    AppendProperty(list, 0x0105, 1, nameSize, name);
    AppendProperty(list, 0x0106, 0, 1);
    // Must follow the last append, since the header's instance carries the property count.
    officeart::SetFoptInstanceToCount(shape->shapePrimaryOptions);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace ppt97
