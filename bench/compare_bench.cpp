// Compares a document with an edited copy of itself through the public
// comparison object: the copy has one text object reversed on each of ten
// pages spread over the document and one page deleted, made with the
// library's own objects and saved through the public Save. Runs the
// comparison of all pages without an output, then with a side-by-side
// output (saved when the comparison is released), each with every modify
// record opened down to the finest level; comparepdf compares the same
// two files in its text and its appearance modes in the same run.
//
//   compare_bench [--runs N] FILE
//
// Prints the records, the times and the peak resident memory of each run
// and of comparepdf's, our ratio to comparepdf's appearance mode, and last
// the fastest time of the run without output in milliseconds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_document_compare.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_enumerator.h"
#include "bench/bench_bytes_stream.h"
#include "bench/peak_memory.h"
#include "bench/timed_program.h"
#include "hostapi/document/pdf_page.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "hostapi/compare/save_buffer_stream.h"

extern "C" IPdfFactory* CreateFactory();

namespace {

constexpr int kChangedPages = 10;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

PdfRef<IPdfDocument> Load(IPdfFactory* factory, const std::string& bytes) {
  PdfRef<IPdfDocument> document(factory->CreateDocument());
  PdfRef<bench::CBenchBytesStream> stream(new bench::CBenchBytesStream(bytes));
  if (!document || document->Load(stream.Get(), "", 0) != kPdfLoadSuccess) return PdfRef<IPdfDocument>();
  return document;
}

// Reverses the character codes of the first text object of `page` that has
// at least four; false when the page has none.
bool ReverseFirstText(IPdfPage* page) {
  if (!page->ParseContent()) return false;
  CEnginePage* engine = GetEnginePage(page);
  CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
  if (!platform) return false;
  for (auto p = platform->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p)) {
    CPdfiumTextObject* text = p->object ? p->object->AsText() : nullptr;
    if (!text || text->CountChars() < 4) continue;
    std::vector<uint32_t> codes = text->GetCharCodes();
    std::vector<size_t> chars;
    for (size_t i = 0; i < codes.size(); ++i)
      if (codes[i] != CPdfiumTextObject::kCharKerning) chars.push_back(i);
    bool changed = false;
    for (size_t i = 0, j = chars.size(); i + 1 < j; ++i, --j) {
      changed = changed || codes[chars[i]] != codes[chars[j - 1]];
      std::swap(codes[chars[i]], codes[chars[j - 1]]);
    }
    if (!changed) continue;
    text->SetCharData(codes, text->GetCharPositions());
    text->RecalcPositions();
    return page->GenerateContent();
  }
  return false;
}

// The edited copy: ten pages changed and, with `remove`, one deleted. Empty
// when it cannot be made.
std::string MakeEditedCopy(IPdfFactory* factory, const std::string& bytes, bool remove, std::string* changes) {
  PdfRef<IPdfDocument> document = Load(factory, bytes);
  if (!document) return {};
  PdfRef<IPdfPages> pages(document->GetPages());
  const int32_t count = pages ? pages->GetCount() : 0;
  if (count < 2 * kChangedPages + 2) return {};
  const int32_t step = count / (kChangedPages + 1);
  int changed = 0;
  for (int32_t index = step / 2; index < count && changed < kChangedPages; index += step) {
    for (int32_t k = index; k < count && k < index + step; ++k) {
      PdfRef<IPdfPage> page(pages->GetPage(k));
      if (page && ReverseFirstText(page.Get())) {
        *changes += (changed ? ", " : "changed pages ") + std::to_string(k + 1);
        ++changed;
        break;
      }
    }
  }
  if (changed < kChangedPages) return {};
  const int32_t removed = count - step / 3 - 1;
  if (remove) {
    PdfRef<IPdfPage> gone(pages->GetPage(removed));
    if (!gone || !pages->RemovePage(gone.Get())) return {};
    *changes += "; deleted page " + std::to_string(removed + 1);
  }
  PdfRef<textedit::compare::CSaveBufferStream> out(new textedit::compare::CSaveBufferStream());
  if (!document->Save(out.Get(), nullptr)) return {};
  return std::string(out->Bytes().begin(), out->Bytes().end());
}

std::vector<uint32_t> AllPages(IPdfDocument* document) {
  PdfRef<IPdfPages> pages(document->GetPages());
  std::vector<uint32_t> list;
  for (int32_t i = 0; pages && i < pages->GetCount(); ++i) list.push_back(static_cast<uint32_t>(i));
  return list;
}

struct Tally {
  long pages = 0;
  long inner = 0;
};

// Opens every modify record down to the finest level.
void Unfold(IPdfCompareResults* results, int depth, Tally* tally) {
  PdfRef<IPdfTextEnumerator> walk(results->GetForwardEnumerator());
  while (walk && walk->MoveNext()) {
    IPdfCompareResult* made = nullptr;
    if (!walk->GetCurrent(&made) || !made) continue;
    PdfRef<IPdfCompareResult> record(made);
    ++(depth == 0 ? tally->pages : tally->inner);
    if (record->GetKind() != kPdfCompareModify) continue;
    PdfRef<IPdfCompareResults> inner(record->CompareDetails(nullptr));
    if (inner) Unfold(inner.Get(), depth + 1, tally);
  }
}

struct RunResult {
  double ms = -1;
  Tally tally;
  size_t outputBytes = 0;
};

// One comparison of every page, loads included, details unfolded; with
// `output` the side-by-side document is written and saved at release.
RunResult CompareOnce(IPdfFactory* factory, const std::string& a, const std::string& b, bool output) {
  RunResult result;
  const auto start = std::chrono::steady_clock::now();
  PdfRef<IPdfDocument> before = Load(factory, a);
  PdfRef<IPdfDocument> after = Load(factory, b);
  if (!before || !after) return result;
  const std::vector<uint32_t> first = AllPages(before.Get());
  const std::vector<uint32_t> second = AllPages(after.Get());
  PdfRef<textedit::compare::CSaveBufferStream> side(output ? new textedit::compare::CSaveBufferStream() : nullptr);
  {
    PdfRef<IPdfDocumentCompare> compare(factory->CreateDocumentCompare());
    if (!compare) return result;
    PdfRef<IPdfCompareResults> records(compare->Compare(before.Get(), first.data(), first.size(), after.Get(),
                                                        second.data(), second.size(), side.Get(), nullptr, nullptr));
    if (records) Unfold(records.Get(), 0, &result.tally);
  }
  result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (side) result.outputBytes = side->Bytes().size();
  return result;
}

// comparepdf's wall time; it answers 10 or 13 when the files differ.
double TimeComparePdf(const std::string& mode, const std::string& a, const std::string& b) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = SpawnWithoutOutput({"comparepdf", "--compare=" + mode, "--verbose=0", a, b});
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  if (code != 0 && code != 10 && code != 13 && code != 15) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (const int code = bench::RunToolPeakMode(argc, argv); code >= 0) return code;
  // "--peak A B OUTPUT": one comparison in a fresh process, its peak printed.
  if (argc == 5 && std::strcmp(argv[1], "--peak") == 0) {
    PdfRef<IPdfFactory> factory(CreateFactory());
    const RunResult result = CompareOnce(factory.Get(), ReadFile(argv[2]), ReadFile(argv[3]), argv[4][0] == '1');
    if (result.ms < 0) return 1;
    std::printf("%ld\n", bench::ResidentPeakKiB());
    return 0;
  }
  int runs = 3;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      path = argv[i];
    }
  }
  if (path.empty()) {
    std::fprintf(stderr, "usage: compare_bench [--runs N] FILE\n");
    return 2;
  }
  PdfRef<IPdfFactory> factory(CreateFactory());
  const std::string original = ReadFile(path);
  std::string changes;
  const std::string edited = MakeEditedCopy(factory.Get(), original, true, &changes);
  std::string unused;
  const std::string changedOnly = MakeEditedCopy(factory.Get(), original, false, &unused);
  if (edited.empty() || changedOnly.empty()) {
    std::fprintf(stderr, "compare_bench: no edited copy of %s\n", path.c_str());
    return 1;
  }
  char folder[] = "/tmp/compare_bench.XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string copy = std::string(folder) + "/edited.pdf";
  const std::string same = std::string(folder) + "/changed.pdf";
  for (const auto& [name, bytes] : {std::make_pair(copy, &edited), std::make_pair(same, &changedOnly)}) {
    std::ofstream out(name, std::ios::binary);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  }
  std::printf("%s: %s\n", path.c_str(), changes.c_str());

  double plain = -1;
  double withOutput = -1;
  double sameCount = -1;
  RunResult last;
  for (int run = 0; run < runs; ++run) {
    const RunResult a = CompareOnce(factory.Get(), original, edited, false);
    const RunResult b = CompareOnce(factory.Get(), original, edited, true);
    const RunResult c = CompareOnce(factory.Get(), original, original, false);
    if (a.ms < 0 || b.ms < 0 || c.ms < 0) {
      std::fprintf(stderr, "compare_bench: the comparison failed\n");
      return 1;
    }
    plain = plain < 0 ? a.ms : std::min(plain, a.ms);
    withOutput = withOutput < 0 ? b.ms : std::min(withOutput, b.ms);
    sameCount = sameCount < 0 ? c.ms : std::min(sameCount, c.ms);
    last = b;
  }
  std::printf("records: %ld page records, %ld finer records; side-by-side output %zu bytes\n", last.tally.pages,
              last.tally.inner, last.outputBytes);
  const long peakPlain = bench::SelfPeakKiB("--peak", {path, copy, "0"});
  const long peakOutput = bench::SelfPeakKiB("--peak", {path, copy, "1"});
  std::printf("compare without output %.0f ms (peak %ld KiB), with output %.0f ms (peak %ld KiB)\n", plain, peakPlain,
              withOutput, peakOutput);
  std::printf("comparepdf on the same pair (it stops at the page count): text %.0f ms, appearance %.0f ms\n",
              TimeComparePdf("text", path, copy), TimeComparePdf("appearance", path, copy));
  std::printf("comparepdf on the copy without the deletion (it stops at the first changed page): text %.0f ms, "
              "appearance %.0f ms\n",
              TimeComparePdf("text", path, same), TimeComparePdf("appearance", path, same));
  const double text = TimeComparePdf("text", path, path);
  const double appearance = TimeComparePdf("appearance", path, path);
  std::printf("every page, the file against itself: compare %.0f ms; comparepdf text %.0f ms (peak %ld KiB), "
              "appearance %.0f ms (peak %ld KiB)\n",
              sameCount, text, bench::SelfPeakKiB("--tool-peak", {"comparepdf", "--compare=text", path, path}),
              appearance, bench::SelfPeakKiB("--tool-peak", {"comparepdf", "--compare=appearance", path, path}));
  if (appearance > 0)
    std::printf("ratio to comparepdf's appearance pass over every page: %.2f on the edited copy without output, %.2f "
                "with output, %.2f against itself (target 2)\n",
                plain / appearance, withOutput / appearance, sameCount / appearance);
  std::remove(copy.c_str());
  std::remove(same.c_str());
  rmdir(folder);
  std::printf("%.0f\n", plain);
  return 0;
}
