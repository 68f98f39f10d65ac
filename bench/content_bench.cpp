// Parses the content of every page of PDF files into page objects, and
// runs `mutool trace` over the same files for comparison.
//
//   content_bench FILE...
//
// Prints per file: pages, page objects, our parse time and pages per
// second, mutool's time and the ratio of the two (one run each).

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/parser/pdfium_parser.h"

extern char** environ;

namespace {

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `mutool trace FILE` with its output thrown away; the seconds it
// took, or a negative number when it could not run. The file name goes to
// the program as one argument, never through a shell.
double TimeMutoolTrace(const std::string& path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "mutool", command = "trace", file = path;
  char* argv[] = {program.data(), command.data(), file.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int spawned = posix_spawnp(&pid, "mutool", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: content_bench FILE...\n");
    return 2;
  }
  CPdfiumCodecModule::RegisterModule();
  CPdfiumGraphicsModule::RegisterModule();
  CPdfiumPageModule::RegisterModule();
  CPdfiumCMapModule::RegisterModules();
  auto platform = std::make_unique<CPdfiumModuleManager>(PdfiumStartOptions());
  platform->Start();

  std::printf("file\tpages\tobjects\tseconds\tpages/s\tmutool s\tratio\n");
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
    if (!reader) {
      std::printf("%s\tcannot open\n", path.c_str());
      continue;
    }
    CPdfiumParser parser;
    parser.StartParse(reader.release(), false, true);
    CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
    if (!document) {
      std::printf("%s\tno document\n", path.c_str());
      continue;
    }
    const int pages = document->GetPageCount();
    size_t objects = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int p = 0; p < pages; ++p) {
      CPdfiumPage page;
      page.Load(document, document->GetPageDictionary(p), true);
      page.ParseContent();
      objects += page.GetCount();
    }
    const double ours = Seconds(start);
    const double mutool = TimeMutoolTrace(path);
    std::printf("%s\t%d\t%zu\t%.3f\t%.0f\t", path.c_str(), pages, objects, ours, pages / ours);
    if (mutool >= 0) {
      std::printf("%.3f\t%.1f\n", mutool, mutool / ours);
    } else {
      std::printf("n/a\tn/a\n");
    }
  }
  return 0;
}
