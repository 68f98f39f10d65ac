/*
 * Writes small PDF files from object bodies, converts and saves them for the tests, and keeps the
 * library started while the tests run. A test composes bodies, whose place in the vector fixes
 * their object number, turns them into a file image and writes it to the scratch directory, from
 * where the engine loads it by path. The library is started by a test environment that registers
 * itself when the program starts, so tests do not do it themselves.
 */
#include "tests/pdf/security/pdfa/pdfa_fixture.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "api/public/pdf_factory.h"
#include "lib/library_wiring.h"
#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "tests/support/test_paths.h"

namespace pdfa_test {

std::string BuildPdf(const std::vector<std::string>& bodies, const std::string& trailerExtra) {
  std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  }
  const size_t xref = out.size();
  out += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    // An entry is exactly 20 bytes, because readers find entry n by multiplication. The file
    // header above takes 15 bytes, so the first object gives 0000000015 00000 n.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R " + trailerExtra +
         " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::vector<std::string> PageBodies(int pages, const std::string& catalogExtra) {
  std::vector<std::string> bodies;
  bodies.push_back("<< /Type /Catalog /Pages 2 0 R " + catalogExtra + " >>");
  std::string kids;
  // Page i is object i + 3, so two pages give 3 0 R 4 0 R, and the first body a caller appends
  // gets the number pages + 3.
  for (int i = 0; i < pages; ++i) kids += std::to_string(i + 3) + " 0 R ";
  bodies.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  for (int i = 0; i < pages; ++i) bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  return bodies;
}

std::string Stream(const std::string& dict, const std::string& data) {
  return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

CPdfiumDocument* ConvertOnePage(CEngineDocument& document, const std::string& page, const std::string& content,
                                const std::vector<std::string>& more, const std::string& name, bool& converted) {
  // Cleared first, so that a file that does not load also reads as not converted.
  converted = false;
  std::vector<std::string> bodies = PageBodies(1);
  bodies[2] = page;
  bodies.push_back(Stream("", content));
  bodies.insert(bodies.end(), more.begin(), more.end());
  const std::string path = WriteScratch(name, BuildPdf(bodies));
  if (document.LoadFromPath(path.c_str(), nullptr, 0) != 0) return nullptr;
  CPdfiumDocument* pdf = document.GetPdfDocument();
  CPdfAConverter converter(&document);
  converter.SetIdentification(2, 'B');
  converted = converter.Convert(nullptr);
  return pdf;
}

std::string WriteScratch(const std::string& name, const std::string& pdf) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, pdf.data(), pdf.size());
  return path;
}

std::string SaveFull(CEngineDocument& document, const std::string& name) {
  CPdfiumMemoryFileWrite writer;
  // Save reports failure with 0, the reverse of LoadFromPath, where 0 is success.
  if (document.Save(&writer, nullptr, nullptr, false, false, false, nullptr) == 0) return "";
  const std::vector<uint8_t> bytes = writer.TakeBytes();
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  if (!vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size())) return "";
  return path;
}

}  // namespace pdfa_test

extern "C" IPdfFactory* CreateFactory();

namespace {

// Every test of this program runs with the library started as a host
// starts it (the font mapper and the system fonts the substitution uses
// included).
class WiredLibrary : public ::testing::Environment {
 public:
  void SetUp() override {
    factory_ = CreateFactory();
    PdfiumInstallStreamDecoder();
  }
  void TearDown() override {
    if (factory_) factory_->Release();
    factory_ = nullptr;
  }

 private:
  IPdfFactory* factory_ = nullptr;
};

// The initializer registers the environment during static initialization, before the tests are
// run; GoogleTest takes ownership and deletes it.
const ::testing::Environment* const kWiredLibrary = ::testing::AddGlobalTestEnvironment(new WiredLibrary);

}  // namespace
