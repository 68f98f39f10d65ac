#include "writers/pages/pages_package.h"

#include <stdlib.h>
#include <sys/stat.h>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "writers/ooxml/opc_path_converter.h"
#include "writers/ooxml/opc_sink_io.h"
#include "writers/ooxml/writer_output_sink.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_directory.h"

namespace pages {

namespace {

constexpr int kDefaultLevel = -1;  // zlib's default compression
constexpr char kSubfolderTemplate[] = "/pages_XXXXXX";

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return narrow;
}

}  // namespace

CPagesPackage::CPagesPackage() : document_(std::make_shared<CPagesDocument>()) {}

CPagesPackage::~CPagesPackage() {
  // The part files close before their folder goes.
  document_.reset();
  RemoveFolder();
}

void CPagesPackage::RemoveFolder() {
  std::string narrow = Narrow(folder_);
  if (!narrow.empty()) RemoveDirectoryTree(narrow.c_str(), narrow.size());
}

bool CPagesPackage::Init(const std::wstring& path) {
  RemoveFolder();
  folder_.clear();
  givenPath_ = path;
  std::string given = Narrow(path);
  std::string own;
  struct stat status {};
  if (!given.empty() && stat(given.c_str(), &status) == 0) {
    // A file is not ours to write into.
    if (!S_ISDIR(status.st_mode)) return false;
    while (given.size() > 1 && given.back() == '/') given.pop_back();
    if (given == "/") given.clear();
    own = given + kSubfolderTemplate;
    if (!mkdtemp(own.data())) return false;
  } else if (!CreateTempDirectory(&own)) {
    return false;
  }
  Utf8ToWide(own.data(), own.size(), &folder_);
  if (folder_.empty()) {
    RemoveDirectoryTree(own.c_str(), own.size());
    return false;
  }
  return true;
}

bool CPagesPackage::SaveParts() {
  if (folder_.empty() || !document_) return false;
  return document_->Finish();
}

bool CPagesPackage::SaveToStream(CWriterOutputSink* sink) {
  if (!sink || !sink->GetStream()) return false;
  if (!SaveParts()) return false;
  minizpp::CZipArchive archive;
  if (!archive.Open(new COpcSinkIo(), sink, minizpp::kZipCreate)) return false;
  COpcPathConverter converter;
  bool zipped = minizpp::ZipDirectory(archive, folder_.c_str(), converter, kDefaultLevel);
  bool closed = archive.CloseWithComment(nullptr);
  return zipped && closed;
}

std::shared_ptr<CPagesPackage> CreatePagesPackage(const std::wstring& path) {
  auto package = std::make_shared<CPagesPackage>();
  if (!package->Init(path)) return nullptr;
  package->GetDocumentObject()->Open(package->GetWorkingFolder());
  return package;
}

}  // namespace pages
