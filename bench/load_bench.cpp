// Loads PDF files, walks their page trees and resolves every object.
//
//   load_bench [--password TEXT] [--runs N] FILE...
//
// Prints one line per file (path, load status, rebuilt flag, page count,
// tab-separated), then one line with the time of the fastest run over all
// files, in milliseconds.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/platform_parse.h"
#include "bench/run_option.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

struct Result {
  int status = -1;
  bool rebuilt = false;
  int pages = 0;
};

Result LoadAndWalk(const std::string& path, const std::string& password) {
  Result result;
  CPdfiumParser parser;
  if (!bench::StartParseFile(&parser, path, password, &result.status)) return result;
  result.rebuilt = parser.IsRebuilt();
  CPdfiumDocument* doc = CPdfiumDocument::FromParser(&parser);
  if (!doc) return result;
  result.pages = doc->GetPageCount();
  for (int i = 0; i < result.pages; ++i) doc->GetPageDictionary(i);
  for (uint32_t number = 1; number < parser.GetXRefSize(); ++number) doc->GetOrParseIndirectObject(number);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::string password;
  int runs = 1;
  const std::vector<std::string> files = bench::TakePasswordAndRunsOptions(argc, argv, &password, &runs);
  if (files.empty()) {
    fprintf(stderr, "usage: load_bench [--password TEXT] [--runs N] FILE...\n");
    return 2;
  }
  std::vector<Result> results(files.size());
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < files.size(); ++i) results[i] = LoadAndWalk(files[i], password);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (run == 0 || ms < best) best = ms;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    printf("%s\t%d\t%d\t%d\n", files[i].c_str(), results[i].status, results[i].rebuilt ? 1 : 0, results[i].pages);
  }
  printf("time_ms\t%.2f\n", best);
  return 0;
}
