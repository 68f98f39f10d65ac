#include "tests/pdf/model/model_test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "pdf/model/stream_file_reader.h"
#include "platform/pdf/render/pdfium_render_module.h"
#include "tests/platform/pdf/page/platform_environment.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace model_test {

namespace {

// The platform runs for the whole test program as the library starts it:
// stream decoders, fonts and CMaps for parsing page content, and the page
// and render modules.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new pagetest::PlatformEnvironment(&CPdfiumRenderModule::RegisterModule));

}  // namespace

int LoadBytes(CEngineDocument& document, const std::vector<uint8_t>& bytes, const char* password) {
  auto* stream = new MemoryHostStream(bytes);
  CStreamFileReader* reader = NewStreamFileReader(stream);
  stream->Release();
  return document.Load(reader, password, kPasswordNulTerminated, true);
}

int LoadBytes(CEngineDocument& document, const std::string& bytes, const char* password) {
  return LoadBytes(document, std::vector<uint8_t>(bytes.begin(), bytes.end()), password);
}

int LoadCorpus(CEngineDocument& document, const std::string& name, const char* password) {
  return LoadBytes(document, vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name)), password);
}

std::vector<std::string> AllCorpusFiles() {
  std::vector<std::string> names = vantrel::testing::CorpusPdfNames();
  for (const char* real : {"real/luatex.pdf", "real/test-word-latinmodern_math.pdf", "real/tug2003-slides.pdf"}) {
    names.push_back(real);
  }
  return names;
}

std::string ParamName(const std::string& file) {
  std::string name;
  for (char c : file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

std::map<std::string, std::string> PdfinfoFields(const std::string& path, const std::string& password,
                                                 bool rawDates) {
  std::vector<std::string> argv = {"pdfinfo"};
  if (rawDates) argv.push_back("-rawdates");
  if (!password.empty()) argv.insert(argv.end(), {"-opw", password});
  argv.push_back(path);
  std::istringstream lines(vantrel::testing::RunTool(argv).output);
  std::map<std::string, std::string> fields;
  std::string line;
  while (std::getline(lines, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const size_t value = line.find_first_not_of(' ', colon + 1);
    fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  return fields;
}

int QpdfPageCount(const std::string& path, const std::string& password) {
  std::vector<std::string> argv = {"qpdf"};
  if (!password.empty()) argv.push_back("--password=" + password);
  argv.push_back("--show-npages");
  argv.push_back(path);
  const vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  return result.output.empty() ? -1 : std::atoi(result.output.c_str());
}

}  // namespace model_test
