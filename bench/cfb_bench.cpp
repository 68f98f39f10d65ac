// The compound-file kit: a 100 MB file of six streams saved the way the
// Office 97 writers save (4 KiB writes, a 4-byte patch written back after
// every 64 writes, a flush after each stream, each flush writing the whole
// file), then opened and read back. The same data goes through
// `gsf createole` and is read by python3-olefile in the same run.
//
//   cfb_bench [--runs N]
//
// Prints the save and read times with MB/s, the tools' times beside them,
// and last the peak resident memory of a save and read in a process of
// its own, with its ratio to the data.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/peak_memory.h"
#include "bench/run_option.h"
#include "bench/timed_program.h"
#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"

namespace {

using Clock = std::chrono::steady_clock;

struct StreamPlan {
  const char* name;
  size_t bytes;
};

const StreamPlan kStreams[] = {{"WordDocument", 40'000'000}, {"1Table", 25'000'000}, {"Data", 15'000'000},
                               {"Workbook", 10'000'000},     {"Pictures", 6'000'000}, {"PowerPoint Document", 4'000'000}};
constexpr size_t kStep = 4096;

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The data: 4 KiB blocks taken in turn from 61 different ones, so that
// making it costs next to nothing beside the save.
const std::vector<uint8_t>& Blocks() {
  static const std::vector<uint8_t> blocks = [] {
    std::vector<uint8_t> bytes(61 * kStep);
    for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<uint8_t>(k * 7 + (k >> 12) * 13);
    return bytes;
  }();
  return blocks;
}
const uint8_t* BlockAt(size_t stream, size_t at) { return Blocks().data() + ((at / kStep + stream) % 61) * kStep; }
uint8_t ByteAt(size_t stream, size_t at) { return BlockAt(stream, at)[at % kStep]; }

bool Save(const std::string& path) {
  auto file = cfb::CompoundFile::Open(path, true, true);
  if (!file) return false;
  for (size_t s = 0; s < std::size(kStreams); ++s) {
    auto stream = file->OpenStream(std::string("/") + kStreams[s].name, true);
    if (!stream) return false;
    size_t writes = 0;
    for (size_t at = 0; at < kStreams[s].bytes; at += kStep) {
      const size_t n = std::min(kStep, kStreams[s].bytes - at);
      if (stream->Write(BlockAt(s, at), static_cast<int64_t>(n)) != static_cast<int64_t>(n)) return false;
      if (++writes % 64 == 0) {
        const int64_t end = stream->Tell();
        const int64_t back = end - 63 * static_cast<int64_t>(kStep);
        uint8_t patch[4];
        for (int k = 0; k < 4; ++k) patch[k] = ByteAt(s, static_cast<size_t>(back) + k);
        stream->Seek(back);
        stream->Write(patch, 4);
        stream->Seek(end);
      }
    }
    if (!stream->Flush()) return false;
  }
  return true;
}

// Reads every stream back in 4 KiB steps; the number of bytes read.
int64_t ReadBack(const std::string& path) {
  auto file = cfb::CompoundFile::Open(path, false, false);
  if (!file) return -1;
  int64_t total = 0;
  std::vector<uint8_t> block(kStep);
  for (const std::string& name : file->AllStreams("/")) {
    auto stream = file->OpenStream(name, false);
    for (int64_t n; (n = stream->Read(block.data(), kStep)) > 0;) total += n;
  }
  return total;
}

size_t TotalBytes() {
  size_t total = 0;
  for (const StreamPlan& s : kStreams) total += s.bytes;
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int code = bench::RunToolPeakMode(argc, argv); code >= 0) return code;
  if (argc == 3 && std::strcmp(argv[1], "--save-and-read") == 0) {
    if (!Save(argv[2]) || ReadBack(argv[2]) != static_cast<int64_t>(TotalBytes())) return 1;
    std::printf("%ld\n", bench::ResidentPeakKiB());
    return 0;
  }
  int runs = 3;
  bench::TakeRunsOption(argc, argv, &runs);
  char folder[] = "/tmp/cfb_bench_XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string dir = folder;
  const std::string ours = dir + "/ours.cfb";
  const double mb = static_cast<double>(TotalBytes()) / 1e6;

  // The streams as plain files, for gsf.
  std::vector<std::string> gsf = {"gsf", "createole", dir + "/gsf.cfb"};
  for (size_t s = 0; s < std::size(kStreams); ++s) {
    const std::string name = dir + "/" + kStreams[s].name;
    FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) return 1;
    std::vector<uint8_t> bytes(kStreams[s].bytes);
    for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = ByteAt(s, k);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    gsf.push_back(name);
  }
  const std::string olefile =
      "import olefile,sys\no=olefile.OleFileIO(sys.argv[1])\nn=0\nfor e in o.listdir():\n s=o.openstream(e)\n"
      " while True:\n  b=s.read(4096)\n  if not b: break\n  n+=len(b)\nprint(n)\n";

  double save = 1e300, read = 1e300, gsfSave = 1e300, oleRead = 1e300;
  for (int run = 0; run < runs; ++run) {
    unlink(ours.c_str());
    auto start = Clock::now();
    if (!Save(ours)) {
      std::fprintf(stderr, "save failed\n");
      return 1;
    }
    save = std::min(save, MillisSince(start));
    start = Clock::now();
    if (ReadBack(ours) != static_cast<int64_t>(TotalBytes())) {
      std::fprintf(stderr, "read back failed\n");
      return 1;
    }
    read = std::min(read, MillisSince(start));
    unlink((dir + "/gsf.cfb").c_str());
    const double g = TimeProgram(gsf);
    if (g >= 0) gsfSave = std::min(gsfSave, g);
    const double o = TimeProgram({"/usr/bin/python3", "-c", olefile, ours});
    if (o >= 0) oleRead = std::min(oleRead, o);
  }
  std::printf("save   %.0f ms (%.0f MB/s), gsf createole %.0f ms: %.2fx gsf's time (target at most 2x)\n", save,
              mb / (save / 1000), gsfSave, save / gsfSave);
  std::printf("read   %.0f ms (%.0f MB/s), python3-olefile %.0f ms: %.1fx olefile's speed (target at least 2x)\n",
              read, mb / (read / 1000), oleRead, oleRead / read);
  unlink(ours.c_str());
  const long peak = bench::SelfPeakKiB("--save-and-read", {ours});
  std::printf("peak RSS of a save and read %.0f MB: %.2fx the data (target under 2.5x)\n", peak * 1024.0 / 1e6,
              peak * 1024.0 / static_cast<double>(TotalBytes()));
  for (const StreamPlan& s : kStreams) unlink((dir + "/" + s.name).c_str());
  unlink((dir + "/gsf.cfb").c_str());
  unlink(ours.c_str());
  rmdir(dir.c_str());
  return 0;
}
