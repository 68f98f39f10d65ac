#include "writers/ooxml/zip_extra_field.h"

#include "writers/ooxml/zip_le_bytes.h"

namespace minizpp {
namespace {

std::vector<uint8_t> TimestampHeader(uint16_t dataSize) {
  std::vector<uint8_t> out{'U', 'T'};
  PutLe16(out, dataSize);
  out.push_back(7);  // modification, access and creation/change times present locally
  return out;
}

}  // namespace

CZipExtraField MakeLocalTimestampField(int64_t modified, int64_t accessed, int64_t changed) {
  std::vector<uint8_t> out = TimestampHeader(13);
  PutLe32(out, static_cast<uint32_t>(modified));
  PutLe32(out, static_cast<uint32_t>(accessed));
  PutLe32(out, static_cast<uint32_t>(changed));
  return CZipExtraField(std::move(out));
}

CZipExtraField MakeCentralTimestampField(int64_t modified) {
  std::vector<uint8_t> out = TimestampHeader(5);
  PutLe32(out, static_cast<uint32_t>(modified));
  return CZipExtraField(std::move(out));
}

CZipExtraField ConcatExtraFields(std::initializer_list<const CZipExtraField*> fields) {
  std::vector<uint8_t> out;
  for (const CZipExtraField* field : fields) {
    if (field && field->Size()) out.insert(out.end(), field->Data(), field->Data() + field->Size());
  }
  return CZipExtraField(std::move(out));
}

}  // namespace minizpp
