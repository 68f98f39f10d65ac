// Parses every indirect object of an uncompressed PDF and reports objects
// per second, next to the time `qpdf --check` takes on the same file.
//
// Make the input from a real file with object streams disabled, e.g.
//   qpdf --qdf --object-streams=disable tests/corpus/real/luatex.pdf luatex-qdf.pdf
//   build/bench/object_parse_bench luatex-qdf.pdf [rounds]

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

namespace {

using Clock = std::chrono::steady_clock;

// Offsets of every "N G obj" at the start of a line.
std::map<uint32_t, int64_t> ScanObjects(const std::vector<uint8_t>& bytes) {
  std::map<uint32_t, int64_t> offsets;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Only the first byte of the data or one right after a line break can begin an object header.
    if (i > 0 && bytes[i - 1] != '\n' && bytes[i - 1] != '\r') continue;
    size_t j = i;
    uint64_t num = 0;
    while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9' && num < 0xFFFFFFFF) num = num * 10 + (bytes[j++] - '0');
    // At least one digit and then a single space are required after the line start.
    if (j == i || j >= bytes.size() || bytes[j] != ' ') continue;
    size_t k = ++j;
    while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') ++j;
    // The length is tested before the four bytes are copied, so a header cut off at the end of the
    // data is not read past. For "12 0 obj" at offset i, k is i + 3 and j is i + 4, where " obj"
    // begins.
    if (j == k || j + 4 > bytes.size() || std::string(bytes.begin() + j, bytes.begin() + j + 4) != " obj") continue;
    // Stores where the number starts, not where "obj" does. When a number occurs again the later
    // offset replaces the earlier one; the generation is not kept.
    offsets[static_cast<uint32_t>(num)] = static_cast<int64_t>(i);
  }
  return offsets;
}

// Gives the object list its objects on demand by looking the number up in the scanned offsets, in
// place of a cross-reference table. The file, the offsets and the list are borrowed and must
// outlive the loader.
class OffsetLoader : public IPdfiumObjectLoader {
 public:
  OffsetLoader(IPdfiumFileRead* file, const std::map<uint32_t, int64_t>* offsets, CPdfiumObjectList* list)
      : parser_(file), offsets_(offsets), list_(list) {}
  std::unique_ptr<CPdfiumObject> LoadIndirectObject(uint32_t objNum) override {
    auto it = offsets_->find(objNum);
    if (it == offsets_->end()) return nullptr;
    // Parsing moves the one shared parser. Its position is put back afterwards, so a load asked
    // for through list_ in the middle of another parse leaves the outer one where it was.
    CPdfiumSyntaxParser::State state = parser_.SaveState();
    PdfiumIndirectObject parsed = parser_.ParseIndirectObjectAt(it->second, list_);
    parser_.RestoreState(state);
    // The object is a member of a local, which a return does not move by itself, and a unique_ptr
    // cannot be copied.
    return std::move(parsed.object);
  }
  uint32_t GetIndirectObjectKind(uint32_t) override { return 0; }

 private:
  CPdfiumSyntaxParser parser_;
  const std::map<uint32_t, int64_t>* offsets_;
  CPdfiumObjectList* list_;
};

// Seconds `qpdf --check path` takes; negative when it cannot run.
double TimeQpdfCheck(const std::string& path) {
  std::fflush(nullptr);  // the child must not repeat our buffered output
  Clock::time_point start = Clock::now();
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execlp("qpdf", "qpdf", "--check", path.c_str(), static_cast<char*>(nullptr));
    // Reached only when qpdf could not be started; 127 tells the parent so. _exit leaves the stdio
    // buffers copied from the parent unflushed.
    _exit(127);
  }
  int status = 0;
  // Other exit codes still give a time, so a file that qpdf complains about is measured too.
  if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s uncompressed.pdf [rounds]\n", argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  // Five rounds by default and at least one: "0" or text that is not a number gives 1.
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  // The scan has to come before the bytes are moved into the file reader below, and it stays
  // outside the timing.
  const std::map<uint32_t, int64_t> offsets = ScanObjects(bytes);
  CPdfiumMemoryFileRead file(std::move(bytes));

  double best = 1e30;
  size_t parsed = 0;
  for (int round = 0; round < rounds; ++round) {
    // A new list for each round, since objects already held by the old one would be returned
    // without parsing.
    CPdfiumObjectList list;
    OffsetLoader loader(&file, &offsets, &list);
    list.SetLoader(&loader);
    parsed = 0;
    Clock::time_point start = Clock::now();
    for (const auto& entry : offsets) {
      if (list.GetOrParseIndirectObject(entry.first)) ++parsed;
    }
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::printf("objects found:  %zu\n", offsets.size());
  std::printf("objects parsed: %zu\n", parsed);
  std::printf("parse time:     %.4f s (best of %d)\n", best, rounds);
  std::printf("objects/second: %.0f\n", static_cast<double>(parsed) / best);
  // Starts above any real time, so the first measurement replaces it; -1 marks qpdf as unavailable
  // and ends the attempts.
  double qpdf = 1e30;
  for (int round = 0; round < 3; ++round) {
    double t = TimeQpdfCheck(path);
    if (t < 0) {
      qpdf = -1;
      break;
    }
    qpdf = std::min(qpdf, t);
  }
  if (qpdf > 0) {
    std::printf("qpdf --check:   %.4f s (best of 3)\n", qpdf);
    // Above 1 means the parsing here took less time: 0.9 s against 0.3 s prints 3.0x.
    std::printf("ratio:          %.1fx faster than qpdf --check\n", qpdf / best);
  } else {
    std::printf("qpdf --check:   not available\n");
  }
  // Success depends on each object found having been parsed in the last round; the qpdf result
  // plays no part.
  return parsed == offsets.size() ? 0 : 1;
}
