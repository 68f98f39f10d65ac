#include "writers/office97/office97_export.h"

#include <cstdio>

#include "api/file_utils.h"
#include "api/public/pdf_stream.h"

namespace office97 {

COffice97Export::~COffice97Export() {
  RemoveOutput();
  if (!privateFolder_.empty()) RemoveDirectoryTree(privateFolder_.c_str(), privateFolder_.size());
}

const std::string& COffice97Export::PrivateFolder() {
  if (privateFolder_.empty()) {
    std::string path;
    if (CreateTempDirectory(&path)) privateFolder_ = path;
  }
  return privateFolder_;
}

std::string COffice97Export::MakeOutputPath(const char* name) {
  const std::string& folder = PrivateFolder();
  if (folder.empty()) return {};
  outputPath_ = folder + "/" + name;
  return outputPath_;
}

void COffice97Export::RemoveOutput() {
  if (outputPath_.empty()) return;
  std::remove(outputPath_.c_str());
  outputPath_.clear();
}

bool CopyTempFileToStream(COffice97Export& job, IPdfStream* stream) {
  if (!stream || job.OutputPath().empty()) return false;
  std::FILE* file = std::fopen(job.OutputPath().c_str(), "rb");
  if (!file) return false;
  stream->Seek(0, 0);
  bool ok = true;
  char buffer[1024];
  for (;;) {
    const size_t read = std::fread(buffer, 1, sizeof buffer, file);
    if (read == 0) {
      ok = std::ferror(file) == 0;
      break;
    }
    if (stream->Write(buffer, read) != read) {
      ok = false;
      break;
    }
  }
  std::fclose(file);
  job.RemoveOutput();
  return ok;
}

}  // namespace office97
