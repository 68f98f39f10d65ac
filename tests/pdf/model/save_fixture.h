#pragma once

// Saving for the document model tests: a file in memory that a document
// is read from and saved into (as a host stream is), saves to bytes, and
// qpdf's and pdfinfo's view of what was written.

#include <cstdint>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/io/pdfium_file_write.h"

struct SaveSecuritySettings;
class IEngineProgress;

namespace model_test {

// Bytes that a reader sees as they grow, as a host stream is read while
// saves append to it.
class SharedFile {
 public:
  explicit SharedFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // A new reader (released by whoever owns it) and a writer appending here.
  IPdfiumFileRead* NewReader();
  IPdfiumFileWrite* Writer() { return &writer_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  class AppendWriter final : public IPdfiumFileWrite {
   public:
    explicit AppendWriter(std::vector<uint8_t>* bytes) : bytes_(bytes) {}
    void Release() override {}
    int64_t GetSize() override { return static_cast<int64_t>(bytes_->size()); }
    bool Flush() override { return true; }
    bool WriteBlockAt(const void* data, int64_t offset, size_t size) override;

   private:
    std::vector<uint8_t>* bytes_;
  };
  std::vector<uint8_t> bytes_;
  AppendWriter writer_{&bytes_};
};

// Saves `document` into memory; *bytes gets what the writer received.
// Returns Save's result.
int SaveToBytes(CEngineDocument& document, std::vector<uint8_t>* bytes, bool incremental, bool noSourceCopy,
                bool objectStreams, const SaveSecuritySettings* security = nullptr,
                IEngineProgress* progress = nullptr);
// Writes bytes into the running test's scratch folder; the path.
std::string ScratchFile(const std::string& name, const std::vector<uint8_t>& bytes);
// True when `qpdf --check` reports no errors or warnings (a password when
// given); *report gets qpdf's words.
bool QpdfCheck(const std::string& path, const std::string& password = "", std::string* report = nullptr);
// qpdf's output for the arguments followed by the file (never cached).
std::string QpdfRun(const std::vector<std::string>& args, const std::string& path, int* exitCode = nullptr);

}  // namespace model_test
