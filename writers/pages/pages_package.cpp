/*
 * Keeps the document's files in a working folder and packs that folder into a zip at the end. Init
 * makes the folder, the document is opened in it, and SaveToStream finishes the document and
 * writes the archive. The folder lives as long as the package or until the next Init.
 */
#include "writers/pages/pages_package.h"

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "writers/ooxml/opc_path_converter.h"
#include "writers/ooxml/opc_sink_io.h"
#include "writers/ooxml/package_folder.h"
#include "writers/ooxml/writer_output_sink.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_directory.h"

namespace pages {

namespace {

constexpr int kDefaultLevel = -1;  // zlib's default compression
constexpr char kSubfolderTemplate[] = "/pages_XXXXXX";

}  // namespace

CPagesPackage::CPagesPackage() : document_(std::make_shared<CPagesDocument>()) {}

CPagesPackage::~CPagesPackage() {
  // The part files close before their folder goes.
  document_.reset();
  RemoveFolder();
}

void CPagesPackage::RemoveFolder() { RemovePackageFolder(folder_); }

bool CPagesPackage::Init(const std::wstring& path) {
  // A folder from an earlier call is removed before folder_ is overwritten, or its path would be
  // lost and the folder left behind.
  RemoveFolder();
  givenPath_ = path;
  return !MakePackageFolder(path, kSubfolderTemplate, &folder_).empty();
}

bool CPagesPackage::SaveParts() {
  if (folder_.empty() || !document_) return false;
  return document_->Finish();
}

bool CPagesPackage::SaveToStream(CWriterOutputSink* sink) {
  if (!sink || !sink->GetStream()) return false;
  // Finishing comes before zipping because the folder is packed as it stands at that moment.
  if (!SaveParts()) return false;
  minizpp::CZipArchive archive;
  if (!archive.Open(new COpcSinkIo(), sink, minizpp::kZipCreate)) return false;
  COpcPathConverter converter;
  bool zipped = minizpp::ZipDirectory(archive, folder_.c_str(), converter, kDefaultLevel);
  // The archive is closed even when zipping failed, and success needs both results.
  bool closed = archive.CloseWithComment(nullptr);
  return zipped && closed;
}

std::shared_ptr<CPagesPackage> CreatePagesPackage(const std::wstring& path) {
  auto package = std::make_shared<CPagesPackage>();
  // Without a working folder there is nowhere to open the document, so the caller gets null.
  if (!package->Init(path)) return nullptr;
  package->GetDocumentObject()->Open(package->GetWorkingFolder());
  return package;
}

}  // namespace pages
