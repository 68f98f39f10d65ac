#pragma once

// CPagesPackage: the Pages package being written: the document object and
// the working folder its files are written into. The working folder is a
// fresh folder of the package's own, made inside the given folder (or
// under the system's temporary folder when the path names nothing), so
// only the writer's own files are zipped and removed. Saving completes
// index.xml and zips the working folder into the host stream.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/pages/pages_document.h"

class CWriterOutputSink;

namespace pages {

class CPagesPackage {
 public:
  CPagesPackage();
  // Removes the working folder with its content.
  virtual ~CPagesPackage();
  CPagesPackage(const CPagesPackage&) = delete;
  CPagesPackage& operator=(const CPagesPackage&) = delete;

  // Chooses the working folder; false when `path` names something that is
  // not a folder (which is left alone) or no folder can be made.
  bool Init(const std::wstring& path);
  // The document completed; false without a folder or document, on a
  // second call, or when a part file failed.
  bool SaveParts();
  // SaveParts, then the working folder zipped into `sink`; false when the
  // sink holds no stream or a part, an entry, the archive or the stream
  // fails.
  bool SaveToStream(CWriterOutputSink* sink);
  bool SaveMainPart() { return true; }

  void SetStreamMode(uint8_t on) { streamMode_ = on; }
  uint8_t GetStreamMode() const { return streamMode_; }
  void SetOption2(uint8_t on) { option2_ = on; }
  uint8_t GetOption2() const { return option2_; }

  CPagesDocument* GetDocumentObject() const { return document_.get(); }
  const std::wstring& GetWorkingFolder() const { return folder_; }
  const std::wstring& GetGivenPath() const { return givenPath_; }

 private:
  void RemoveFolder();

  std::shared_ptr<CPagesDocument> document_;
  std::wstring folder_;
  std::wstring givenPath_;
  uint8_t streamMode_ = 0;
  uint8_t option2_ = 0;
};

// A package on `path` with its document opened in the working folder;
// null when the folder cannot be had.
std::shared_ptr<CPagesPackage> CreatePagesPackage(const std::wstring& path);

}  // namespace pages
