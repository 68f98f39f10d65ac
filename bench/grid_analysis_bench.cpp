// Parses every page of PDF files and runs the page grid analysis over each
// (page-element mode, over the page's layer copy as capture makes it),
// next to `mutool trace` and `pdftotext -bbox-layout` over the same files.
// Two generated pages join the files: a ruled 100 x 100 grid with a number
// in each cell, and 20,000 scattered hairlines; for those the peak memory
// of a process analysing them is reported beside mutool's.
//
//   grid_analysis_bench [--runs N] FILE...
//
// Prints per file: pages, grids, cells, our milliseconds for parsing alone
// and for parsing and analysis, mutool's and pdftotext's and the ratios;
// then the peaks (parsing alone, with analysis, mutool); the totals last.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/timed_program.h"
#include "layout/table/grid/page_grid_analyzer.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_module.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"

extern char** environ;

namespace {

struct Counts {
  int pages = 0;
  size_t grids = 0;
  size_t cells = 0;
  bool ok = false;
};

// One pass over a file: every page parsed, copied and (unless
// `parseOnly`) analysed.
Counts AnalyseFile(const std::string& path, bool parseOnly = false) {
  Counts counts;
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  if (!reader) return counts;
  CPdfiumParser parser;
  parser.StartParse(reader.release(), false, true);
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (!document) return counts;
  counts.pages = document->GetPageCount();
  const CPdfiumMatrix identity;
  for (int p = 0; p < counts.pages; ++p) {
    CPdfiumPage page;
    page.Load(document, document->GetPageDictionary(p), true);
    page.ParseContent();
    if (parseOnly) continue;
    CPdfiumRenderContext layers(&page);
    layers.AppendLayer(&page, identity);
    CPageGridAnalyzer analyzer(document, &page, &identity, 0);
    analyzer.SetObjectLists(layers.ReplaceLayerHolder(0));
    analyzer.Analyze(kGridPageElementMode);
    counts.grids += analyzer.grids.size();
    for (const auto& grid : analyzer.grids) counts.cells += grid->cells.size();
  }
  counts.ok = true;
  return counts;
}

// Runs a program (no shell) with its output thrown away; its wall time in
// milliseconds and, when asked, its peak resident size in KiB. A negative
// time when it could not run or failed.
double RunProgram(const std::vector<std::string>& args, long* peakKiB = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  if (peakKiB) *peakKiB = usage.ru_maxrss;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs this program in a peak mode (`mode` with `args`) and reads the
// peak it reports; -1 on failure.
long PeakKiB(const std::string& mode, const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::vector<std::string> strings = {"/proc/self/exe", mode};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : strings) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return -1;
  }
  char text[64] = {};
  const ssize_t n = read(fds[0], text, sizeof text - 1);
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || n <= 0) return -1;
  return std::atol(text);
}

// The fastest of `runs` runs.
template <typename F>
double Fastest(int runs, F run) {
  double best = -1;
  for (int i = 0; i < runs; ++i) {
    const double ms = run();
    if (ms < 0) return -1;
    if (best < 0 || ms < best) best = ms;
  }
  return best;
}

double TimeOurs(const std::string& path, Counts* counts, bool parseOnly = false) {
  const auto start = std::chrono::steady_clock::now();
  *counts = AnalyseFile(path, parseOnly);
  if (!counts->ok) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Writes a one-page PDF drawing `content`; false on failure.
bool WritePdf(const std::string& path, float size, const std::string& content) {
  const std::string box = std::to_string(static_cast<int>(size));
  const std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + box + " " + box +
          "] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> "
          "/Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
  };
  const std::string pdf = parser_test::BuildPdf(bodies).bytes;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(pdf.data(), 1, pdf.size(), file) == pdf.size();
  return std::fclose(file) == 0 && written;
}

// A 100 x 100 table of 10 x 10 cells, each edge drawn cell by cell as
// spreadsheets export them, with a number in every cell.
std::string GridPage() {
  std::string content = "0.5 w\n";
  char line[96];
  for (int r = 0; r <= 100; ++r) {
    for (int c = 0; c < 100; ++c) {
      std::snprintf(line, sizeof line, "%d %d m %d %d l S\n", 50 + c * 10, 50 + r * 10, 60 + c * 10, 50 + r * 10);
      content += line;
      std::snprintf(line, sizeof line, "%d %d m %d %d l S\n", 50 + r * 10, 50 + c * 10, 50 + r * 10, 60 + c * 10);
      content += line;
    }
  }
  for (int r = 0; r < 100; ++r) {
    for (int c = 0; c < 100; ++c) {
      std::snprintf(line, sizeof line, "BT /F1 4 Tf %d %d Td (%d) Tj ET\n", 52 + c * 10, 53 + r * 10, (r * 100 + c) % 97);
      content += line;
    }
  }
  return content;
}

// 20,000 hairlines at scattered places, half horizontal, half vertical.
std::string HairlinePage() {
  std::string content = "0 w BT /F1 8 Tf 20 20 Td (hairlines) Tj ET\n";
  char line[96];
  uint32_t state = 25;
  auto next = [&state](uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % range);
  };
  for (int i = 0; i < 20000; ++i) {
    const int x = 40 + next(1000), y = 40 + next(1000), length = 20 + next(60);
    if (i % 2) {
      std::snprintf(line, sizeof line, "%d %d m %d %d l S\n", x, y, x + length, y);
    } else {
      std::snprintf(line, sizeof line, "%d %d m %d %d l S\n", x, y, x, y + length);
    }
    content += line;
  }
  return content;
}

void StartPlatform(std::unique_ptr<CPdfiumModuleManager>* manager) {
  CPdfiumCodecModule::RegisterModule();
  CPdfiumGraphicsModule::RegisterModule();
  CPdfiumCMapModule::RegisterModules();
  CPdfiumPageModule::RegisterModule();
  CPdfiumRenderModule::RegisterModule();
  *manager = std::make_unique<CPdfiumModuleManager>(PdfiumStartOptions());
  (*manager)->Start();
}

std::string Ratio(double ours, double theirs) {
  if (ours < 0 || theirs <= 0) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", ours / theirs);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<CPdfiumModuleManager> platform;
  // The peak-memory run: one file analysed in a process of its own.
  // A tool's peak, measured from a process that is small when it starts
  // the tool (a spawned program's peak counts what its parent held).
  if (argc >= 3 && std::strcmp(argv[1], "--tool-peak") == 0) {
    long kib = -1;
    if (RunProgram(std::vector<std::string>(argv + 2, argv + argc), &kib) < 0) return 1;
    std::printf("%ld\n", kib);
    return 0;
  }
  if (argc == 3 && (std::strcmp(argv[1], "--peak") == 0 || std::strcmp(argv[1], "--parse-peak") == 0)) {
    StartPlatform(&platform);
    if (!AnalyseFile(argv[2], std::strcmp(argv[1], "--parse-peak") == 0).ok) return 1;
    std::printf("%ld\n", ResidentPeakKiB());
    return 0;
  }
  int runs = 3;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      files.push_back(argv[i]);
    }
  }
  char folder[] = "/tmp/grid_bench_XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string gridFile = std::string(folder) + "/grid-100x100.pdf";
  const std::string hairlineFile = std::string(folder) + "/hairlines-20000.pdf";
  const bool generated = WritePdf(gridFile, 1100, GridPage()) && WritePdf(hairlineFile, 1100, HairlinePage());
  if (!generated) {
    std::fprintf(stderr, "cannot write the generated pages\n");
    return 1;
  }
  files.push_back(gridFile);
  files.push_back(hairlineFile);
  struct Peaks {
    long parse, ours, mutool;
  };
  std::vector<Peaks> peaks;
  for (const std::string& file : {gridFile, hairlineFile}) {
    peaks.push_back({PeakKiB("--parse-peak", {file}), PeakKiB("--peak", {file}),
                     PeakKiB("--tool-peak", {"mutool", "trace", file})});
  }
  StartPlatform(&platform);

  std::printf("file\tpages\tgrids\tcells\tparse ms\tours ms\tmutool trace ms\tratio\tpdftotext -bbox-layout ms\tratio\n");
  double oursTotal = 0, mutoolTotal = 0, popplerTotal = 0;
  for (const std::string& file : files) {
    Counts counts, parsed;
    const double parse = Fastest(runs, [&] { return TimeOurs(file, &parsed, true); });
    const double ours = Fastest(runs, [&] { return TimeOurs(file, &counts); });
    const double mutool = Fastest(runs, [&] { return RunProgram({"mutool", "trace", file}); });
    const double poppler = Fastest(runs, [&] { return RunProgram({"pdftotext", "-bbox-layout", file, "-"}); });
    std::printf("%s\t%d\t%zu\t%zu\t%.1f\t%.1f\t%.1f\t%s\t%.1f\t%s\n", file.c_str(), counts.pages, counts.grids,
                counts.cells, parse, ours, mutool, Ratio(ours, mutool).c_str(), poppler, Ratio(ours, poppler).c_str());
    if (ours >= 0 && mutool >= 0 && poppler >= 0) {
      oursTotal += ours;
      mutoolTotal += mutool;
      popplerTotal += poppler;
    }
  }
  std::printf("peak memory (KiB)\tparse only\tparse and analysis\tmutool trace\n");
  const std::string generatedFiles[] = {gridFile, hairlineFile};
  for (size_t i = 0; i < 2; ++i) {
    std::printf("%s\t%ld\t%ld\t%ld\n", generatedFiles[i].c_str(), peaks[i].parse, peaks[i].ours, peaks[i].mutool);
  }
  std::remove(gridFile.c_str());
  std::remove(hairlineFile.c_str());
  rmdir(folder);
  std::printf("total: grid analysis %.1f ms, mutool trace %.1f ms (ratio %s), pdftotext -bbox-layout %.1f ms (ratio %s)\n",
              oursTotal, mutoolTotal, Ratio(oursTotal, mutoolTotal).c_str(), popplerTotal,
              Ratio(oursTotal, popplerTotal).c_str());
  return 0;
}
