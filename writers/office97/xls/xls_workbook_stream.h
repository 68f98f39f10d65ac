#pragma once

// CXlsWorkbookStream: the Workbook stream of the stored workbook, loaded
// as the globals and the position of the stored worksheet, which every
// added sheet copies. Save writes the globals, every sheet in order, and
// the globals again with each BoundSheet8 pointing at its sheet's BOF.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/binary_stream.h"

namespace xls97 {

class CBiffGlobals;
class CBiffSheet;

class CXlsWorkbookStream {
 public:
  explicit CXlsWorkbookStream(std::shared_ptr<IBinaryStream> stream);
  ~CXlsWorkbookStream();

  // A new sheet named `name` ("Page" + its number when empty); null without
  // a stream or globals, or when the stored worksheet cannot be read.
  std::shared_ptr<CBiffSheet> AddSheet(const std::string& name);
  // False without globals or a sheet, or when the output takes fewer bytes
  // than written.
  bool Save(const std::shared_ptr<IBinaryStream>& output);

  std::shared_ptr<CBiffGlobals> globals;
  std::vector<std::shared_ptr<CBiffSheet>> sheets;
  std::vector<int64_t> sheetPositions;
  std::shared_ptr<IBinaryStream> stream;
  int64_t sheetTemplatePosition = 0;

 private:
  bool AddSheetName(const std::wstring& name, size_t index);
};

}  // namespace xls97
