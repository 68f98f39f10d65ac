// XFDF export and import speed and peak memory: mu-annots with its
// attachment grown to 50 MiB, and a long manual with mu-annots' set on
// every page. Each measured step runs in a fresh process of this program,
// so its peak resident size is its own.
//
//   xfdf_bench MU-ANNOTS.pdf SCRATCH.xfdf [LONG.pdf]
//
// No Debian tool exchanges XFDF annotations, so the figures stand alone;
// the last line is the figure: import time over export time and peak
// memory over XFDF size.

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_helpers.h"
#include "bench/peak_memory.h"
#include "lib/library_wiring.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/annot/xfdf/xfdf_document.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/io/pdfium_buffer_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

using Clock = std::chrono::steady_clock;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Load(CEngineDocument* document, const std::string& bytes) {
  auto* copy = new std::string(bytes);  // lives as long as the process
  return document->Load(new CPdfiumBufferFileRead(reinterpret_cast<const uint8_t*>(copy->data()), copy->size()), "",
                        0, true) == kEngineLoadSuccess;
}

XfdfDocumentData Collect(CEngineDocument* document) {
  XfdfDocumentData data;
  data.sourcePath = L"bench.pdf";
  for (int page = 0; page < document->GetPageCount(); ++page) {
    std::shared_ptr<CEnginePage> engine = document->GetPage(page);
    CPageAnnotList* list = engine ? engine->GetAnnotList() : nullptr;
    if (list == nullptr) continue;
    for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
      CAnnotHandle* annot = list->GetAnnotAt(i);
      uint32_t code = GetAnnotSubtypeCodeOfHandle(annot);
      if (code == kAnnotWidget || code == kAnnotPopup) continue;
      if (auto handler = MakeXfdfWriteHandler(annot, list, static_cast<uint32_t>(page))) data.annots.push_back(handler);
    }
  }
  return data;
}

// Grows mu-annots' embedded file to 50 MiB of random bytes.
void GrowAttachment(CEngineDocument* document) {
  CPageAnnotList* list = document->GetPage(0)->GetAnnotList();
  std::vector<uint8_t> bytes(50u << 20);
  std::mt19937 random(7);
  for (auto& b : bytes) b = static_cast<uint8_t>(random());
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
    CPdfiumDictionary* spec = GetFileSpec(list->GetAnnotAt(i));
    CPdfiumDictionary* ef = spec ? spec->GetDictFor("EF") : nullptr;
    if (CPdfiumStream* file = ef ? ef->GetStreamFor("F") : nullptr) file->SetData(bytes.data(), bytes.size(), false);
  }
}

std::string FirstRevision(const std::string& bytes) { return bytes.substr(0, bytes.find("%%EOF") + 6); }

// One measured step; writes "milliseconds peakKiB" to `result`.
int RunPhase(const std::string& phase, const std::string& mu, const std::string& xfdf, const std::string& longPdf,
             const std::string& result) {
  WireLibrary();
  CEngineDocument document;
  double ms = 0;
  bool ok = false;
  if (phase == "export-big" || phase == "import-big") {
    std::string bytes = ReadAll(mu);
    if (!Load(&document, phase == "export-big" ? bytes : FirstRevision(bytes))) return 2;
    auto start = Clock::now();
    if (phase == "export-big") {
      GrowAttachment(&document);
      start = Clock::now();
      ok = WriteXfdfDocument(Collect(&document), Wide(xfdf + ".big"));
    } else {
      XfdfDocumentData data;
      ok = ReadXfdfDocument(&data, Wide(xfdf + ".big"), &document);
    }
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  } else {
    if (!Load(&document, ReadAll(longPdf))) return 2;
    auto start = Clock::now();
    XfdfDocumentData data;
    ok = ReadXfdfDocument(&data, Wide(xfdf + ".pages"), &document);
    if (phase == "export-long") {
      data.annots.clear();
      start = Clock::now();
      ok = ok && WriteXfdfDocument(Collect(&document), Wide(xfdf + ".long"));
    }
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  std::ofstream(result) << ms << " " << bench::ResidentPeakKiB() << " " << (ok ? 1 : 0) << "\n";
  return ok ? 0 : 1;
}

// mu-annots' annotations, one copy per page of a `pages`-page document.
bool WritePerPageXfdf(const std::string& mu, const std::string& out, int pages) {
  CEngineDocument document;
  if (!Load(&document, ReadAll(mu))) return false;
  std::string one = out + ".one";
  if (!WriteXfdfDocument(Collect(&document), Wide(one))) return false;
  std::string text = ReadAll(one);
  size_t begin = text.find("<annots>") + 8;
  size_t end = text.find("\t</annots>");
  std::string annots = text.substr(begin, end - begin);
  std::string all;
  for (int page = 0; page < pages; ++page) {
    std::string copy = annots;
    std::string to = "page=\"" + std::to_string(page) + "\"";
    for (size_t at = 0; (at = copy.find("page=\"0\"", at)) != std::string::npos; at += to.size()) copy.replace(at, 8, to);
    all += copy;
  }
  std::ofstream(out) << text.substr(0, begin) << all << text.substr(end);
  return true;
}

struct Figure {
  double ms = -1;
  long kib = -1;
};

Figure Measure(const char* self, const std::string& phase, const std::string& mu, const std::string& xfdf,
               const std::string& longPdf) {
  std::string result = xfdf + "." + phase + ".result";
  bench::ProgramPeakKiB({self, "--phase", phase, mu, xfdf, longPdf.empty() ? "-" : longPdf, result});
  Figure figure;
  int ok = 0;
  std::istringstream(ReadAll(result)) >> figure.ms >> figure.kib >> ok;
  if (!ok) figure.ms = -1;
  return figure;
}

long long FileSize(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<CPdfiumModuleManager> platform;
  bench::StartPagePlatform(&platform);
  if (argc >= 2 && std::string(argv[1]) == "--phase") {
    return argc == 7 ? RunPhase(argv[2], argv[3], argv[4], argv[5], argv[6]) : 2;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: xfdf_bench MU-ANNOTS.pdf SCRATCH.xfdf [LONG.pdf]\n");
    return 2;
  }
  std::string mu = argv[1];
  std::string xfdf = argv[2];
  std::string longPdf = argc > 3 ? argv[3] : "";
  WireLibrary();
  Figure exportBig = Measure(argv[0], "export-big", mu, xfdf, longPdf);
  Figure importBig = Measure(argv[0], "import-big", mu, xfdf, longPdf);
  long long bigSize = FileSize(xfdf + ".big");
  std::printf("mu-annots + 50 MiB attachment: XFDF %.1f MiB; export %.0f ms, %.0f MiB peak; import %.0f ms, %.0f MiB peak\n",
              bigSize / 1048576.0, exportBig.ms, exportBig.kib / 1024.0, importBig.ms, importBig.kib / 1024.0);
  double worstTime = importBig.ms / exportBig.ms;
  double worstMemory = std::max(exportBig.kib, importBig.kib) * 1024.0 / static_cast<double>(bigSize);
  if (!longPdf.empty()) {
    CEngineDocument probe;
    int pages = Load(&probe, ReadAll(longPdf)) ? probe.GetPageCount() : 0;
    if (pages > 0 && WritePerPageXfdf(mu, xfdf + ".pages", pages)) {
      Figure importLong = Measure(argv[0], "import-long", mu, xfdf, longPdf);
      Figure exportLong = Measure(argv[0], "export-long", mu, xfdf, longPdf);
      long long longSize = FileSize(xfdf + ".long");
      std::printf("%d pages x mu-annots' set: XFDF %.1f MiB; export %.0f ms, %.0f MiB peak; import %.0f ms, %.0f MiB peak\n",
                  pages, longSize / 1048576.0, exportLong.ms, exportLong.kib / 1024.0, importLong.ms,
                  importLong.kib / 1024.0);
      worstTime = std::max(worstTime, importLong.ms / exportLong.ms);
    }
  }
  std::printf("import/export time %.2fx (target <= 2); peak RSS / XFDF size %.2fx (target <= 4)\n", worstTime,
              worstMemory);
  return 0;
}
