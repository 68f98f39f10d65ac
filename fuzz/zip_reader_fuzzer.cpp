// Fuzzes the zip reader: the input is opened as an archive, and every entry
// (up to a few hundred) is listed and extracted with its check, as the
// archive objects read a package. Nothing may crash, hang or allocate
// without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS zip_reader_fuzzer)

#include <minizip/unzip.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "writers/ooxml/byte_vector_zip_io.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_entry.h"

namespace {

constexpr int kMaxEntries = 256;
// An entry's extracted bytes are counted, not kept, and refused past this.
constexpr size_t kMaxExtracted = 64u << 20;

class CCountingZipIo final : public minizpp::IZipIo {
 public:
  void Destroy() override { delete this; }
  bool Open(const void*, uint32_t) override { return true; }
  size_t Read(void*, size_t) override { return 0; }
  size_t Write(const void*, size_t size) override {
    if (size > kMaxExtracted - written_) return 0;
    written_ += size;
    return size;
  }
  int64_t Tell() override { return static_cast<int64_t>(written_); }
  bool Seek(int64_t, int) override { return false; }
  bool Close() override { return true; }
  int GetError() override { return 0; }
  void* GetFileFuncs() override { return nullptr; }

 private:
  size_t written_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  minizpp::CZipArchive archive;
  if (!archive.OpenForRead(new minizpp::CByteVectorZipIo(bytes), "input.zip")) return 0;
  unzFile handle = archive.Handle();
  if (unzGoToFirstFile(handle) != UNZ_OK) return 0;
  for (int entry = 0; entry < kMaxEntries; ++entry) {
    char name[512];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(handle, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    CCountingZipIo sink;
    minizpp::ExtractCurrent(archive, sink, nullptr);
    if (unzGoToNextFile(handle) != UNZ_OK) break;
  }
  CCountingZipIo sink;
  minizpp::ExtractFile(archive, sink, "[Content_Types].xml");
  return 0;
}
