#pragma once

#include "api/pdf_ref_counted.h"
#include "api/public/document_object_factory.h"
#include "writers/ooxml/zip_archive.h"

// IZipArchive over a host stream: files and folders added to a zip archive
// that the zip layer writes through a CZipStreamAdapter. Answers false to
// every interface id. Leaves the last error alone.
class CZipArchiveObject final : public CPdfRefCounted<IZipArchive> {
 public:
  // A new archive object over `stream`: a new archive (append mode 0) or the
  // one already in the stream (2). Null when it cannot be allocated, the
  // stream is null or the zip layer refuses the stream. Throws
  // std::bad_alloc when the stream adapter cannot be allocated.
  static CZipArchiveObject* Create(IPdfStream* stream, uint32_t appendMode);

  // Adds the file at `sourcePath` as `entryName` (UTF-8 names, deflated at
  // zlib's default level); false when either is missing or empty, cannot be
  // converted, or the file cannot be added.
  bool AddFile(IPdfWideString* sourcePath, IPdfWideString* entryName) override;
  // Adds the folders and regular files below `folderPath` (its characters
  // up to their NUL), named relative to it; false when an entry cannot be
  // added. An empty path adds nothing and answers true.
  bool AddFolder(IPdfWideString* folderPath) override;
  // Finishes the archive and gives the stream back; false when it could not
  // be finished or was closed before.
  bool Close() override;

 private:
  CZipArchiveObject() = default;
  // A still open archive is finished by the member's destructor.
  ~CZipArchiveObject() override = default;

  minizpp::CZipArchive archive_;
};
