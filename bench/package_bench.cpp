// A large sheet-like part built through the XML node handle, printed into
// the package's working folder, and the package zipped into a memory sink.
//
//   package_bench [OUTPUT-DIR] [ROWS]
//
// Builds a worksheet of ROWS rows (default 200,000; six cells each: a cell
// reference, numbers, a flag and an inline string) as an element tree,
// prints it as a package part, saves the package into a memory sink, and
// writes the printed part and the archive to OUTPUT-DIR (default /tmp) as
// package_bench_sheet.xml and package_bench.xlsx, for bench/run_all.sh to
// time xmllint --format and zip -r on the same data. Prints one figure per
// line, peak RSS and the total last.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "bench/bench_memory_sink.h"
#include "writers/ooxml/namespace_uris.h"
#include "writers/ooxml/opc_package.h"
#include "writers/ooxml/opc_package_part.h"
#include "writers/ooxml/opc_path_converter.h"
#include "writers/ooxml/opc_sink_io.h"
#include "writers/ooxml/writer_output_sink.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_directory.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A package whose SaveParts also prints its sheet part.
class CSheetPackage : public COpcPackage {
 public:
  CSheetPackage() : COpcPackage(L"/xl/", std::make_shared<COpcContentTypesPart>()) {}
  bool SaveParts() override {
    return COpcPackage::SaveParts() && (!sheet || sheet->Save(GetFolder()));
  }
  std::shared_ptr<COpcPackagePart> sheet;
};

std::string ColumnRef(int column, int row) {
  return std::string(1, static_cast<char>('A' + column)) + Int64ToString(row);
}

void BuildSheet(COpcPackagePart& part, int rows) {
  CXmlDocument* doc = part.GetDocument();
  CXmlNode root = CXmlNode::NewElement(doc, "worksheet");
  root.SetAttributeString("xmlns", ooxml::ns::kX);
  root.SetAttributeString("xmlns:r", ooxml::ns::kR);
  CXmlNode(doc, doc->GetNode()).AppendChild(root.GetNode());
  CXmlNode data(doc, root.AddChild("sheetData"));
  for (int r = 1; r <= rows; ++r) {
    CXmlNode row(doc, data.AddChild("row"));
    row.SetAttributeUInt("r", static_cast<uint32_t>(r));
    row.SetAttributeString("spans", "1:6");
    for (int c = 0; c < 5; ++c) {
      CXmlNode cell(doc, row.AddChild("c"));
      cell.SetAttributeString("r", ColumnRef(c, r));
      if (c == 3) cell.SetAttributeString("t", "b");
      std::string value;
      switch (c) {
        case 0:
          value = Int64ToString(r);
          break;
        case 1:
          value = DoubleToString(r * 0.25);
          break;
        case 2:
          value = Int64ToString(r % 977 - 400);
          break;
        case 3:
          value = r % 2 ? "1" : "0";
          break;
        default:
          value = Int64ToString(r * 31 % 100003);
          break;
      }
      cell.AddChildWithValue("v", value);
    }
    CXmlNode text(doc, row.AddChild("c"));
    text.SetAttributeString("r", ColumnRef(5, r));
    text.SetAttributeString("t", "inlineStr");
    CXmlNode is(doc, text.AddChild("is"));
    is.AddChildWithValue("t", "Item " + Int64ToString(r) + " & more");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string outDir = argc > 1 ? argv[1] : "/tmp";
  const int rows = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200000;
  Clock::time_point total = Clock::now();

  CSheetPackage package;
  if (!package.CreateFolders(L"")) {
    std::fprintf(stderr, "cannot make the working folder\n");
    return 1;
  }
  auto rels = std::make_shared<COpcRelationships>(L"/xl/worksheets/", L"sheet1.xml");
  package.sheet = std::make_shared<COpcPackagePart>(L"/xl/worksheets/", L"sheet1.xml", rels);

  Clock::time_point start = Clock::now();
  BuildSheet(*package.sheet, rows);
  const double buildMs = MillisecondsSince(start);

  start = Clock::now();
  if (!package.sheet->Save(package.GetFolder())) {
    std::fprintf(stderr, "cannot print the sheet part\n");
    return 1;
  }
  const double printMs = MillisecondsSince(start);

  // The zip alone: the working folder into a memory sink, as the save does.
  PdfRef<bench::CBenchMemorySink> zipStream(new bench::CBenchMemorySink);
  {
    CWriterOutputSink zipSink;
    zipSink.SetStream(zipStream.Get());
    start = Clock::now();
    minizpp::CZipArchive zip;
    COpcPathConverter converter;
    const std::wstring folder = package.GetFolder();
    const bool zipped = zip.Open(new COpcSinkIo(), &zipSink, minizpp::kZipCreate) &&
                        minizpp::ZipDirectory(zip, folder.c_str(), converter, -1);
    if (!zip.CloseWithComment(nullptr) || !zipped) {
      std::fprintf(stderr, "zip failed\n");
      return 1;
    }
  }
  const double zipMs = MillisecondsSince(start);

  // The whole save: the parts printed again and the folder zipped.
  PdfRef<bench::CBenchMemorySink> stream(new bench::CBenchMemorySink);
  CWriterOutputSink sink;
  sink.SetStream(stream.Get());
  start = Clock::now();
  if (!package.SaveToStream(&sink)) {
    std::fprintf(stderr, "save failed\n");
    return 1;
  }
  const double saveMs = MillisecondsSince(start);

  const std::string sheetCopy = outDir + "/package_bench_sheet.xml";
  if (!package.sheet->COpcXmlPart::Save(std::wstring(sheetCopy.begin(), sheetCopy.end()))) {
    std::fprintf(stderr, "cannot write %s\n", sheetCopy.c_str());
    return 1;
  }
  const std::string archive = outDir + "/package_bench.xlsx";
  if (FILE* f = std::fopen(archive.c_str(), "wb")) {
    std::fwrite(stream->Bytes().data(), 1, stream->Bytes().size(), f);
    std::fclose(f);
  }

  std::printf("rows\t%d\n", rows);
  std::printf("build_ms\t%.1f\n", buildMs);
  std::printf("print_ms\t%.1f\n", printMs);
  std::printf("build_and_print_ms\t%.1f\n", buildMs + printMs);
  std::printf("save_to_sink_ms\t%.1f\n", saveMs);
  std::printf("zip_ms\t%.1f\n", zipMs);
  std::printf("archive_bytes\t%zu\n", stream->Bytes().size());
  std::printf("peak_rss_kib\t%ld\n", PeakRssKiB());
  std::printf("total_ms\t%.1f\n", MillisecondsSince(total));
  return 0;
}
