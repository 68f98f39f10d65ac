// Builds the text page of every page of PDF files: load, content parse and
// text page, as a text extractor does.
//
//   textpage_bench [--password TEXT] [--runs N] [--compare] FILE... [OUTPUT_FOLDER]
//
// With an output folder (the last argument, an existing folder) each
// file's text is written there as NAME.txt in UTF-8, every page followed
// by a form feed as pdftotext writes it. With --compare, pdftotext and
// "mutool draw -F txt" extract the same files in the same run and their
// times and our ratios to them are printed. Prints one line per file
// (path, status, pages, characters), then the time of the fastest run in
// milliseconds, last.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/platform_parse.h"
#include "bench/run_option.h"
#include "bench/timed_program.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_module.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/text/pdfium_text_page.h"


namespace {

struct Result {
  int status = -1;
  int pages = 0;
  size_t chars = 0;
  std::string text;  // UTF-8, pages ended by form feeds
};

Result Extract(const std::string& path, const std::string& password, bool keepText) {
  Result result;
  CPdfiumParser parser;
  if (!bench::StartParseFile(&parser, path, password, &result.status)) return result;
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (!document) return result;
  result.pages = document->GetPageCount();
  for (int i = 0; i < result.pages; ++i) {
    CPdfiumPage page;
    page.Load(document, document->GetPageDictionary(i), true);
    page.ParseContent();
    CPdfiumTextPage text(&page, PdfiumTextDirection::kLeftToRight);
    result.chars += static_cast<size_t>(text.CountChars());
    if (keepText) {
      result.text += CPdfiumWideString(text.GetText()).ToUTF8().c_str();
      result.text += '\f';
    }
  }
  return result;
}

bool IsFolder(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0) name.resize(name.size() - 4);
  return name;
}

// The fastest of `runs` runs of the program over every file.
double TimeTool(const std::vector<std::string>& prefix, const std::vector<std::string>& suffix,
                const std::vector<std::string>& files, int runs) {
  double best = -1;
  for (int run = 0; run < runs; ++run) {
    double total = 0;
    for (const std::string& file : files) {
      std::vector<std::string> args = prefix;
      args.push_back(file);
      args.insert(args.end(), suffix.begin(), suffix.end());
      double ms = TimeProgram(args);
      if (ms < 0) return -1;
      total += ms;
    }
    if (best < 0 || total < best) best = total;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::string password;
  int runs = 1;
  bool compare = false;
  std::vector<std::string> files;
  for (const std::string& argument : bench::TakePasswordAndRunsOptions(argc, argv, &password, &runs)) {
    if (argument == "--compare") {
      compare = true;
    } else {
      files.push_back(argument);
    }
  }
  std::string outputFolder;
  if (files.size() > 1 && IsFolder(files.back().c_str())) {
    outputFolder = files.back();
    files.pop_back();
  }
  if (files.empty()) {
    fprintf(stderr, "usage: textpage_bench [--password TEXT] [--runs N] [--compare] FILE... [OUTPUT_FOLDER]\n");
    return 2;
  }

  CPdfiumCodecModule::RegisterModule();
  CPdfiumGraphicsModule::RegisterModule();
  CPdfiumPageModule::RegisterModule();
  CPdfiumCMapModule::RegisterModules();
  CPdfiumModuleManager modules{PdfiumStartOptions()};
  modules.Start();

  std::vector<Result> results(files.size());
  double best = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < files.size(); ++i) results[i] = Extract(files[i], password, !outputFolder.empty());
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (run == 0 || ms < best) best = ms;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    printf("%s\t%d\t%d\t%zu\n", files[i].c_str(), results[i].status, results[i].pages, results[i].chars);
    if (outputFolder.empty()) continue;
    std::string out = outputFolder + "/" + BaseName(files[i]) + ".txt";
    if (FILE* f = fopen(out.c_str(), "wb")) {
      fwrite(results[i].text.data(), 1, results[i].text.size(), f);
      fclose(f);
    } else {
      fprintf(stderr, "cannot write %s\n", out.c_str());
    }
  }
  if (compare) {
    std::vector<std::string> pdftotext = {"pdftotext", "-q"};
    if (!password.empty()) pdftotext.insert(pdftotext.end(), {"-upw", password});
    std::vector<std::string> mutool = {"mutool", "draw", "-q", "-F", "txt", "-o", "/dev/null"};
    if (!password.empty()) mutool.insert(mutool.end(), {"-p", password});
    double popplerMs = TimeTool(pdftotext, {"/dev/null"}, files, runs);
    double mutoolMs = TimeTool(mutool, {}, files, runs);
    if (popplerMs > 0) printf("pdftotext_ms\t%.2f\tratio\t%.2f\n", popplerMs, best / popplerMs);
    if (mutoolMs > 0) printf("mutool_ms\t%.2f\tratio\t%.2f\n", mutoolMs, best / mutoolMs);
  }
  printf("time_ms\t%.2f\n", best);
  return 0;
}
