#include "tests/pdf/model/save_fixture.h"

#include <algorithm>
#include <cstring>

#include "pdf/model/save_security_settings.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace model_test {

namespace {

class SharedReader final : public IPdfiumFileRead {
 public:
  explicit SharedReader(std::vector<uint8_t>* bytes) : bytes_(bytes) {}
  int64_t GetSize() override { return static_cast<int64_t>(bytes_->size()); }
  bool ReadBlock(void* buffer, int64_t offset, size_t size) override {
    if (!PdfiumRangeInside(offset, size, GetSize())) return false;
    if (size) std::memcpy(buffer, bytes_->data() + offset, size);
    return true;
  }

 private:
  std::vector<uint8_t>* bytes_;
};

}  // namespace

IPdfiumFileRead* SharedFile::NewReader() { return new SharedReader(&bytes_); }

bool SharedFile::AppendWriter::WriteBlockAt(const void* data, int64_t offset, size_t size) {
  if (offset < 0) return false;
  const size_t end = static_cast<size_t>(offset) + size;
  if (bytes_->size() < end) bytes_->resize(end);
  if (size) std::memcpy(bytes_->data() + offset, data, size);
  return true;
}

int SaveToBytes(CEngineDocument& document, std::vector<uint8_t>* bytes, bool incremental, bool noSourceCopy,
                bool objectStreams, const SaveSecuritySettings* security, IEngineProgress* progress) {
  CPdfiumMemoryFileWrite writer;
  const int result = document.Save(&writer, security, nullptr, incremental, noSourceCopy, objectStreams, progress);
  *bytes = writer.TakeBytes();
  return result;
}

std::string ScratchFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

std::string QpdfRun(const std::vector<std::string>& args, const std::string& path, int* exitCode) {
  std::vector<std::string> argv = {"qpdf"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(path);
  vantrel::testing::ToolResult result = vantrel::testing::RunToolUncached(argv);
  if (exitCode) *exitCode = result.exitCode;
  return result.output;
}

bool QpdfCheck(const std::string& path, const std::string& password, std::string* report) {
  std::vector<std::string> args = {"--check"};
  if (!password.empty()) args.push_back("--password=" + password);
  int exitCode = -1;
  const std::string output = QpdfRun(args, path, &exitCode);
  if (report) *report = output;
  return exitCode == 0 && output.find("No syntax or stream encoding errors") != std::string::npos;
}

}  // namespace model_test
