// Adds 10,000 distinct character properties, border fills and paragraph
// properties to an HWPX header model, then adds them all again (each must
// find its first entry), and writes header.xml into the given folder.
//
//   hwpx_header_bench FOLDER
//
// Prints tab-separated figures; the milliseconds come last.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <tinyxml.h>

#include "writers/hwpx_iterator/header/hwpx_head.h"

using namespace hwpx_iterator;

// The exit status is 0 only when every id of the second pass equals that of the first; it is 1 on
// a mismatch or when the file cannot be written, and 2 without a folder argument.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hwpx_header_bench FOLDER\n");
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/header.xml";
  constexpr int kCount = 10000;
  const auto start = std::chrono::steady_clock::now();
  // Declared before the head, which is given its address, so the owner is still alive when the
  // head is destroyed.
  IHwpxCloneOwner owner;
  CHwpxHead head;
  head.EnsureLoaded(&owner);
  int64_t mismatches = 0;
  int64_t firstIds[3][kCount];
  double passMs[2] = {0, 0};
  auto since = [](std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
  };
  for (int pass = 0; pass < 2; ++pass) {
    const auto passStart = std::chrono::steady_clock::now();
    // One value changes with i in each of the three kinds, which makes the entries distinct within
    // a pass and identical between passes: at i = 7 the text colour and the fill are 7 and the
    // left indent is 70.
    for (int i = 0; i < kCount; ++i) {
      HwpxRunFormat run;
      run.font = L"Serif";
      run.size = 10.0f;
      run.textColor = static_cast<uint32_t>(i);
      HwpxCellBorders borders;
      borders.fill = static_cast<uint32_t>(i);
      HwpxParaFormat format;
      format.hasBox = true;
      format.left = i * 10;
      // A braced list is evaluated left to right, so both passes make the three calls in the same
      // order.
      const int64_t ids[3] = {head.GetCharPrId(run), head.AddBorderFill(borders), head.GetParaPrId(format)};
      for (int k = 0; k < 3; ++k) {
        // The first pass records the ids and the second compares them, one count for each
        // differing id, so at most 30,000.
        if (pass == 0)
          firstIds[k][i] = ids[k];
        else if (firstIds[k][i] != ids[k])
          ++mismatches;
      }
    }
    passMs[pass] = since(passStart);
  }
  const auto writeStart = std::chrono::steady_clock::now();
  TiXmlDocument document;
  document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", "yes"));
  // The document takes ownership of the linked nodes and frees them, so nothing is deleted here.
  document.LinkEndChild(head.BuildHeadXml(true));
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file || !document.SaveFile(file)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    if (file) std::fclose(file);
    return 1;
  }
  std::fclose(file);
  const double writeMs = since(writeStart);
  // Runs from before the model was made to after the file was closed, so it covers loading and
  // both passes as well as the writing.
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("header_xml\t%s\n", path.c_str());
  std::printf("reuse_mismatches\t%lld\n", static_cast<long long>(mismatches));
  std::printf("peak_rss_kib\t%ld\n", usage.ru_maxrss);
  std::printf("add_ms\t%.1f\n", passMs[0]);
  std::printf("add_again_ms\t%.1f\n", passMs[1]);
  std::printf("write_ms\t%.1f\n", writeMs);
  std::printf("header_ms\t%.1f\n", ms);
  return mismatches == 0 ? 0 : 1;
}
