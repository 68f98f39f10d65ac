#pragma once

// CWordFile: the Word 97 document being written. Made from a given
// compound storage, or, without one, from a private temporary copy of the
// blank template opened read-only; its streams are opened, its FIB read
// and every table-stream structure the FIB points to loaded through the
// FcLcb entries, with the drawing group's delayed BLIPs read in. The copy
// is removed when the object goes, and when its construction fails.
//
// Loading throws ppt97::CFormatError for a WordDocument stream whose FIB is
// shorter than 154 bytes, names no known version or is cut short, and for
// any structure that does not read to its lcb.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/office97/doc/tables/fc_lcb_sets.h"
#include "writers/office97/doc/tables/fib.h"

namespace office97 {
class CCompoundStorage;
}

namespace doc97 {

class CWordFile {
 public:
  // Use CreateWordFile.
  explicit CWordFile(std::shared_ptr<office97::CCompoundStorage> storage);
  ~CWordFile();
  CWordFile(const CWordFile&) = delete;
  CWordFile& operator=(const CWordFile&) = delete;

  // The private copy of the template: removed (with its folder's entry)
  // after the storage is released.
  class TemporaryCopy {
   public:
    ~TemporaryCopy();
    std::string path;
  };

  std::weak_ptr<CWordFile> self;
  TemporaryCopy temporary;
  std::shared_ptr<office97::CCompoundStorage> storage;
  Stream wordDocument;
  Stream table;
  Stream data;
  Stream summaryInformation;
  Stream documentSummaryInformation;
  Stream compObj;
  std::shared_ptr<CFib> fib;
  FcLcbSets sets;
  // The drawing identifier most recently given out.
  uint32_t lastShapeId = 1025;

  // The temporary copy's path; empty when none was made.
  const std::string& GetTemporaryPath() const { return temporary.path; }

 private:
  void MakeTemplateCopy();
  void OpenWordStreams();
  void LoadFcLcbEntries();
  void LoadDelayedBlips();
};

// A new Word file object over `storage`, or over the blank template when it
// is empty.
std::shared_ptr<CWordFile> CreateWordFile(std::shared_ptr<office97::CCompoundStorage> storage);

}  // namespace doc97
