/*
 * Loads a template workbook, the caller's or the built-in blank one, and saves it into another
 * compound storage. The constructor opens the workbook and both property streams; Save writes the
 * workbook stream from its loaded form and copies the property streams as they are. A template
 * that cannot be loaded shows only in Save, which then returns false.
 */
#include "writers/office97/xls/xls_file.h"

#include <string>
#include <vector>

#include "api/byte_vector_stream.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"
#include "writers/office97/storage/storage_streams.h"
#include "writers/office97/xls/blank_workbook.h"
#include "writers/office97/xls/biff_globals.h"
#include "writers/office97/xls/xls_workbook_stream.h"

namespace xls97 {

namespace {

constexpr int32_t kReadOnlyMode = 12;
const char* const kSummaryPath = "/\x05SummaryInformation";
// The literal is split because a hex escape takes in every hex digit that follows, and D is one.
const char* const kDocumentSummaryPath = "/\x05" "DocumentSummaryInformation";

bool CopyTemplateStream(const std::shared_ptr<office97::CCompoundStorage>& output, const std::string& path,
                        const std::shared_ptr<IBinaryStream>& source) {
  // A template without this property set is not a failure; the output just does not get the
  // stream.
  if (!source) return true;
  std::shared_ptr<IBinaryStream> target = output->OpenStream(path);
  if (!target) target = office97::CreateStreamAtPath(output, path);
  if (!target) return false;
  const bool copied = office97::CopyBinaryStream(source, target, false);
  // The target is flushed even when the copy failed.
  return target->Flush() && copied;
}

}  // namespace

CXlsFile::CXlsFile(std::shared_ptr<office97::CCompoundStorage> storage) : templateStorage(std::move(storage)) {
  if (!templateStorage) {
    const std::vector<uint8_t> bytes(kBlankWorkbook, kBlankWorkbook + kBlankWorkbookSize);
    CByteVectorStream source(bytes);
    templateStorage = office97::CreateCompoundStorage(0, &source, kReadOnlyMode);
  }
  if (!templateStorage || !templateStorage->IsOpen()) {
    templateStorage.reset();
    return;
  }
  workbook = templateStorage->OpenStream("/Workbook");
  if (workbook) {
    auto loaded = std::make_shared<CXlsWorkbookStream>(workbook);
    // Kept only if the globals were read, so a non-null workbookStream implies globals.
    if (loaded->globals) workbookStream = std::move(loaded);
  }
  summaryInformation = templateStorage->OpenStream(kSummaryPath);
  documentSummaryInformation = templateStorage->OpenStream(kDocumentSummaryPath);
}

CXlsFile::~CXlsFile() = default;

bool CXlsFile::Save(const std::shared_ptr<office97::CCompoundStorage>& output) {
  if (!output || !output->IsOpen() || !workbookStream) return false;
  std::shared_ptr<IBinaryStream> stream = office97::CreateStreamAtPath(output, "/Workbook");
  if (!stream) return false;
  const bool written = workbookStream->Save(stream);
  // The flush comes first in the test so that it also runs after a failed write.
  if (!stream->Flush() || !written) return false;
  return CopyTemplateStream(output, kSummaryPath, summaryInformation) &&
         CopyTemplateStream(output, kDocumentSummaryPath, documentSummaryInformation);
}

}  // namespace xls97
