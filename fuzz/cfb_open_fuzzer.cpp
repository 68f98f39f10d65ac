// Fuzzes the compound-file reader: every input is opened read-only; one
// that opens has every stream read, is written again as a new file and
// must read back with the same streams. Nothing may crash, hang or
// allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS cfb_open_fuzzer)

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"

namespace {

std::vector<uint8_t> ReadAll(cfb::CompoundStream& stream) {
  std::vector<uint8_t> bytes(static_cast<size_t>(stream.Size()));
  if (!bytes.empty()) stream.Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

// The copy's file in the scratch folder.
const std::string& ScratchFile() {
  static const std::string path = [] {
    const std::string& folder = fuzz::ScratchFolder("cfb_open_fuzzer");
    if (folder.empty()) abort();
    return folder + "/copy.cfb";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("cfb", 0);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
    close(fd);
    return 0;
  }
  auto file = cfb::CompoundFile::Open("/proc/self/fd/" + std::to_string(fd), false, false);
  close(fd);
  if (!file) return 0;
  auto copy = cfb::CompoundFile::Open(ScratchFile(), true, true);
  if (!copy) return 0;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> streams;
  for (const std::string& path : file->AllStreams("/")) {
    auto stream = file->OpenStream(path, false);
    if (!stream) __builtin_trap();
    streams.emplace_back(path, ReadAll(*stream));
    auto target = copy->OpenStream(path, true);
    // Names read from a file may be refused for new entries.
    if (target && !streams.back().second.empty()) {
      target->Write(streams.back().second.data(), static_cast<int64_t>(streams.back().second.size()));
    }
  }
  if (!copy->Flush()) return 0;
  auto back = cfb::CompoundFile::Open(ScratchFile(), false, false);
  if (!back) __builtin_trap();
  for (const auto& [path, bytes] : streams) {
    auto stream = back->OpenStream(path, false);
    if (stream && ReadAll(*stream) != bytes) __builtin_trap();
  }
  return 0;
}
