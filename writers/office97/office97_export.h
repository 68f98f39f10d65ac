#pragma once

// COffice97Export: the per-conversion export job of an Office 97 writer.
// It turns each laid-out page into the writer's document and, at the end,
// saves the document as a compound file in a private temporary folder of
// its own (made on first need, removed with the job), from where
// CopyTempFileToStream copies it into the host's stream.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layout/export/numbered_page_export.h"

class CLayoutPage;
class ILayoutTarget;
class IPdfStream;
class IBinaryStream;
struct CDocumentProperties;

namespace office97 {

class CCompoundStorage;

class COffice97Export {
 public:
  COffice97Export() = default;
  virtual ~COffice97Export();
  COffice97Export(const COffice97Export&) = delete;
  COffice97Export& operator=(const COffice97Export&) = delete;

  // False when the job cannot work.
  virtual bool Initialize() = 0;
  // One page; false when it could not be written.
  virtual bool RunPage(CLayoutPage* page) = 0;
  // Writes the document file (OutputPath afterwards); 0 when it failed.
  virtual int32_t Save() = 0;

  // The conversion's work folder (kept; files go to the private folder).
  void SetFolder(const std::wstring& folder) { folder_ = folder; }
  const std::wstring& GetFolder() const { return folder_; }
  // The file the last Save wrote; empty before.
  const std::string& OutputPath() const { return outputPath_; }
  // Removes the file the last Save wrote.
  void RemoveOutput();
  // The document's title, subject, author, keywords and dates, kept for
  // the summary stream of the next Save.
  void SetProperties(const CDocumentProperties& properties);

 protected:
  // The private folder, made at the first call; empty while it cannot be
  // made.
  const std::string& PrivateFolder();
  // PrivateFolder + "/" + name, remembered as the output path; empty when
  // there is no private folder.
  std::string MakeOutputPath(const char* name);
  // `page` through layout/export's page exporter into `target`, the
  // pictures' files in the private folder, numbered on across pages; false
  // without a target or page, or when the exporter fails.
  bool ExportPage(const std::shared_ptr<ILayoutTarget>& target, CLayoutPage* page);
  // A new compound file `name` in the private folder, filled by `save`
  // (the output path afterwards); save's result, 0 when no file can be
  // made, and then or for a 0 from `save` the file is removed.
  int32_t SaveNewFile(const char* name, const std::function<int32_t(const std::shared_ptr<CCompoundStorage>&)>& save);
  // The summary stream of the kept properties, to be saved in place of
  // the template's.
  std::shared_ptr<IBinaryStream> SummaryStream() const;

 private:
  std::wstring folder_;
  std::string privateFolder_;
  std::string outputPath_;
  std::wstring mediaFolder_;
  CNumberedPageExport pages_;
  std::vector<uint8_t> summary_;
};

// Copies the file of the job's last Save into `stream` from offset 0 in
// chunks of 1024 bytes, then removes the file. False when there is no
// file, it cannot be opened or read, or the stream takes fewer bytes than
// given.
bool CopyTempFileToStream(COffice97Export& job, IPdfStream* stream);

}  // namespace office97
