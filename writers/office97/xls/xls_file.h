#pragma once

// CXlsFile: an Excel 97 workbook made from the stored blank workbook. The
// stored bytes are opened as a read-only compound file (through a private
// copy that the storage removes at once); its Workbook stream is loaded
// into records, and Save writes a new Workbook stream and copies the two
// stored property sets into an output compound file.

#include <memory>

#include "api/binary_stream.h"

namespace office97 {
class CCompoundStorage;
}

namespace xls97 {

class CXlsWorkbookStream;

class CXlsFile {
 public:
  // From `storage`, or from the stored blank workbook when it is null.
  explicit CXlsFile(std::shared_ptr<office97::CCompoundStorage> storage = nullptr);
  ~CXlsFile();
  CXlsFile(const CXlsFile&) = delete;
  CXlsFile& operator=(const CXlsFile&) = delete;

  // False without an output storage or a workbook, or when a stream cannot
  // be made or written whole.
  bool Save(const std::shared_ptr<office97::CCompoundStorage>& output);

  std::shared_ptr<office97::CCompoundStorage> templateStorage;
  std::shared_ptr<IBinaryStream> workbook;
  std::shared_ptr<IBinaryStream> summaryInformation;
  std::shared_ptr<IBinaryStream> documentSummaryInformation;
  std::shared_ptr<CXlsWorkbookStream> workbookStream;
};

}  // namespace xls97
