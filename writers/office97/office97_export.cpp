/*
 * Manages a conversion's temporary files and hands the finished document to the host. The private
 * folder is made on first need and holds the pictures and the output file. Pages go to the page
 * exporter along with that folder, SaveNewFile lets a callback fill a compound file in it, and
 * CopyTempFileToStream reads that file back and removes it. Properties are turned into summary
 * bytes when set, so they must be set before the save that should carry them.
 */
#include "writers/office97/office97_export.h"

#include <cstdio>

#include "api/byte_vector_stream.h"
#include "api/document_properties.h"
#include "api/file_utils.h"
#include "api/public/pdf_stream.h"
#include "api/utf8_conversion.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"
#include "writers/office97/tools/summary_information.h"
#include "writers/ooxml/pdf_date.h"

namespace office97 {

namespace {

// Binary, read, write, truncate: a new file.
constexpr int32_t kNewFileMode = 52;

// UTF-8 of a property text, without the zero characters a stored string
// cannot hold.
std::string PropertyText(const std::wstring& text) {
  std::wstring kept;
  for (wchar_t c : text) {
    if (c != 0) kept.push_back(c);
  }
  std::string out;
  WideToUtf8(kept.data(), kept.size(), &out);
  return out;
}

// The file time of a PDF date; 0 when it is not one.
uint64_t PdfDateToFileTime(const std::string& date) {
  const auto utc = PdfDateToW3cdtf(date);
  // "YYYY-MM-DDTHH:MM:SSZ"
  if (!utc || utc->size() != 20) return 0;
  // The length check above keeps these fixed offsets in range. For "2020-01-01T00:00:00Z",
  // field(0, 4) builds up 2, 20, 202, 2020.
  auto field = [&](size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) value = value * 10 + static_cast<int>((*utc)[i] - L'0');
    return value;
  };
  return office97_tools::FileTimeFromUtc(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2),
                                         field(17, 2));
}

}  // namespace

COffice97Export::~COffice97Export() {
  // The output file goes first, then the folder with whatever pictures are left in it.
  RemoveOutput();
  if (!privateFolder_.empty()) RemoveDirectoryTree(privateFolder_.c_str(), privateFolder_.size());
}

const std::string& COffice97Export::PrivateFolder() {
  // A failed attempt leaves the member empty, so the next call tries again.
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

bool COffice97Export::ExportPage(const std::shared_ptr<ILayoutTarget>& target, CLayoutPage* page) {
  if (!target || !page) return false;
  // The folder name is converted once and kept. If no folder can be made, the page is still
  // exported, with an empty folder name.
  if (mediaFolder_.empty()) {
    const std::string& folder = PrivateFolder();
    if (!folder.empty()) Utf8ToWide(folder.data(), folder.size(), &mediaFolder_);
  }
  return pages_.ExportPage(target, mediaFolder_, page);
}

int32_t COffice97Export::SaveNewFile(const char* name,
                                     const std::function<int32_t(const std::shared_ptr<CCompoundStorage>&)>& save) {
  const std::string path = MakeOutputPath(name);
  if (path.empty()) return 0;
  int32_t result = 0;
  {
    // The inner block drops this reference to the storage before the file may be removed below.
    auto storage = CreateCompoundStorage(0, path, kNewFileMode);
    if (!storage || !storage->IsOpen()) return 0;
    result = save(storage);
  }
  if (result == 0) RemoveOutput();
  return result;
}

void COffice97Export::SetProperties(const CDocumentProperties& properties) {
  office97_tools::SummaryFields fields;
  fields.title = PropertyText(properties.title);
  fields.subject = PropertyText(properties.subject);
  fields.author = PropertyText(properties.author);
  fields.keywords = PropertyText(properties.keywords);
  fields.created = PdfDateToFileTime(properties.creationDate);
  fields.modified = PdfDateToFileTime(properties.modDate);
  summary_ = office97_tools::SummaryInformationStream(fields);
}

std::shared_ptr<IBinaryStream> COffice97Export::SummaryStream() const {
  // Until SetProperties has run there are no kept bytes, and the stream is built from default
  // fields.
  return std::make_shared<CByteVectorStream>(
      summary_.empty() ? office97_tools::SummaryInformationStream({}) : summary_);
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
      // A read of 0 means end of file or an error, and ferror tells them apart; an empty file
      // therefore counts as success.
      ok = std::ferror(file) == 0;
      break;
    }
    if (stream->Write(buffer, read) != read) {
      ok = false;
      break;
    }
  }
  std::fclose(file);
  // This comes after fclose because some platforms refuse to remove an open file. It also runs
  // when a read or write has failed.
  job.RemoveOutput();
  return ok;
}

}  // namespace office97
