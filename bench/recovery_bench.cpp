// Opens the recovery mutation set of PDF files (seeded damaged copies: bytes
// changed outside stream data, the last tenth cut off, cross-reference
// regions zeroed, bytes changed anywhere) in this library and in qpdf,
// poppler (pdfinfo) and mutool (mutool info), and counts for each how many
// mutants open with pages.
//
//   recovery_bench [--per-kind N] [--seed S] [--verbose] [--keep FOLDER] FILE...
//
// Encrypted files ("enc-" names without "owneronly") are opened with the
// password "user" everywhere. Prints, per kind of damage and in total: the
// mutants, the count each reader opens with pages > 0, how many of the
// mutants on whose page count mutool and qpdf agree this library gives
// the same count, how many that all three reject it opens, and how many it
// opens with invented pages (more pages than the undamaged file has, or a
// page object that is none of its pages). With --verbose every mutant where this library opens
// fewer pages than mutool, disagrees with mutool and qpdf, or invents
// pages is listed; with --keep those mutants are also written into FOLDER
// (an existing folder) as NAME-INDEX.pdf.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/run_program.h"
#include "tests/platform/pdf/parser/recovery_mutants.h"

namespace {

struct Tally {
  int mutants = 0;
  int ours = 0, qpdf = 0, poppler = 0, mutool = 0;
  int agreed = 0, agreedSame = 0;
  int allReject = 0, openedAllReject = 0;
  int invented = 0;
  int belowMutool = 0;
};

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

// True when every page opened is one of the undamaged file's own.
bool Genuine(const std::vector<uint32_t>& pages, const std::vector<uint32_t>& originalPages) {
  if (pages.size() > originalPages.size()) return false;
  for (uint32_t page : pages) {
    if (page != 0 && std::find(originalPages.begin(), originalPages.end(), page) == originalPages.end()) return false;
  }
  return true;
}

// The number after `label` in a tool's report; 0 when absent.
int NumberAfter(const std::string& text, const char* label) {
  const size_t at = text.find(label);
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + std::strlen(label));
}

int QpdfPages(const std::string& path, const std::string& password) {
  std::vector<std::string> args = {"qpdf", "--show-npages"};
  if (!password.empty()) args.push_back("--password=" + password);
  args.push_back(path);
  int code = -1;
  const std::string out = bench::CaptureProgram(args, &code);
  return code == 0 || code == 3 ? std::atoi(out.c_str()) : 0;
}

int PopplerPages(const std::string& path, const std::string& password) {
  std::vector<std::string> args = {"pdfinfo"};
  if (!password.empty()) args.insert(args.end(), {"-upw", password});
  args.push_back(path);
  int code = -1;
  const std::string out = bench::CaptureProgram(args, &code);
  return code == 0 ? NumberAfter(out, "\nPages:") : 0;
}

int MutoolPages(const std::string& path, const std::string& password) {
  std::vector<std::string> args = {"mutool", "info"};
  if (!password.empty()) args.insert(args.end(), {"-p", password});
  args.push_back(path);
  return NumberAfter("\n" + bench::CaptureProgram(args), "\nPages:");
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PrintTally(const char* label, const Tally& t) {
  std::printf("%-28s %7d %6d %6d %7d %6d %6d/%-6d %7d/%-7d %8d %6d\n", label, t.mutants, t.ours, t.qpdf, t.poppler,
              t.mutool, t.agreedSame, t.agreed, t.openedAllReject, t.allReject, t.invented, t.belowMutool);
}

}  // namespace

int main(int argc, char** argv) {
  int perKind = 10;
  uint32_t seed = 18;
  bool verbose = false;
  std::string keep;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--per-kind") && i + 1 < argc) {
      perKind = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (!std::strcmp(argv[i], "--verbose")) {
      verbose = true;
    } else if (!std::strcmp(argv[i], "--keep") && i + 1 < argc) {
      keep = argv[++i];
      verbose = true;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: recovery_bench [--per-kind N] [--seed S] [--verbose] FILE...\n");
    return 2;
  }
  char folder[] = "/tmp/recovery_bench.XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string mutantPath = std::string(folder) + "/mutant.pdf";

  std::map<recoverytest::MutationKind, Tally> byKind;
  Tally total;
  uint32_t fileSeed = seed;
  for (const std::string& file : files) {
    const std::vector<uint8_t> original = ReadFile(file);
    const std::string name = BaseName(file);
    const std::string password =
        name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos ? "user" : "";
    const std::vector<uint32_t> originalPages = recoverytest::OpenedPageNumbers(original, password);
    int index = 0;
    for (const recoverytest::RecoveryMutant& m : recoverytest::MakeRecoveryMutants(original, fileSeed++, perKind)) {
      ++index;
      if (FILE* f = std::fopen(mutantPath.c_str(), "wb")) {
        std::fwrite(m.bytes.data(), 1, m.bytes.size(), f);
        std::fclose(f);
      }
      const std::vector<uint32_t> ourPages = recoverytest::OpenedPageNumbers(m.bytes, password);
      const int ours = static_cast<int>(ourPages.size());
      const bool invented = ours > 0 && !Genuine(ourPages, originalPages);
      const int qpdf = QpdfPages(mutantPath, password);
      const int poppler = PopplerPages(mutantPath, password);
      const int mutool = MutoolPages(mutantPath, password);
      for (Tally* t : {&byKind[m.kind], &total}) {
        ++t->mutants;
        t->ours += ours > 0;
        t->qpdf += qpdf > 0;
        t->poppler += poppler > 0;
        t->mutool += mutool > 0;
        if (mutool > 0 && mutool == qpdf) {
          ++t->agreed;
          t->agreedSame += ours == mutool;
        }
        if (mutool <= 0 && qpdf <= 0 && poppler <= 0) {
          ++t->allReject;
          t->openedAllReject += ours > 0;
        }
        t->invented += invented;
        t->belowMutool += mutool > 0 && ours <= 0;
      }
      const bool odd = (mutool > 0 && ours <= 0) || (mutool > 0 && mutool == qpdf && ours != mutool) || invented;
      if (verbose && odd) {
        std::printf("%s #%d: %s: ours %d%s qpdf %d poppler %d mutool %d\n", name.c_str(), index, m.description.c_str(),
                    ours, invented ? " (invented)" : "", qpdf, poppler, mutool);
        if (!keep.empty()) {
          const std::string kept = keep + "/" + name.substr(0, name.size() - 4) + "-" + std::to_string(index) + ".pdf";
          if (FILE* f = std::fopen(kept.c_str(), "wb")) {
            std::fwrite(m.bytes.data(), 1, m.bytes.size(), f);
            std::fclose(f);
          }
        }
      }
    }
  }
  unlink(mutantPath.c_str());
  rmdir(folder);

  // same/agreed: mutants on whose page count mutool and qpdf agree, and of
  // them those where this library gives it too; opened/rejected: mutants
  // all three reject, and of them those this library opens with pages of
  // the file's own; invented: mutants opened with pages the undamaged file
  // does not have; lost: mutants mutool opens and this library does not.
  std::printf("%-28s %7s %6s %6s %7s %6s %13s %15s %8s %6s\n", "kind", "mutants", "ours", "qpdf", "poppler", "mutool",
              "same/agreed", "opened/rejected", "invented", "lost");
  for (const auto& [kind, tally] : byKind) PrintTally(recoverytest::MutationKindName(kind), tally);
  PrintTally("all", total);
  return 0;
}
