#pragma once

// CEpubBook: an EPUB 2 book being built as files of its book folder — a
// folder the book makes itself (a fresh subfolder of the folder it is
// given, or of the temporary folder when that is missing) and removes with
// everything in it when it is destroyed, without following links. Pages,
// background images and the cover are added as they come; ZipBook
// prepares the package documents and zips the folder ("mimetype" first,
// stored, then META-INF and OPS) into a writer's output sink.

#include <memory>
#include <string>
#include <vector>

#include "writers/web/epub/epub_package_parts.h"

class CLayoutPage;
class CWriterOutputSink;
struct CDocumentProperties;

class CEpubBook {
 public:
  // A book in a new folder below `folder` (or below the temporary folder);
  // none when the folder or its subfolders META-INF, OPS, OPS/css cannot
  // be made.
  static std::shared_ptr<CEpubBook> Create(const std::wstring& folder);
  ~CEpubBook();
  CEpubBook(const CEpubBook&) = delete;
  CEpubBook& operator=(const CEpubBook&) = delete;

  // The page as OPS/page-NNNNN.html with its manifest, spine and NCX
  // entries and its background images' manifest items. False when the
  // page's markup does not parse or its file cannot be written; the page
  // name stays used either way.
  bool WritePage(CLayoutPage& page);
  // The absolute path for the cover file (OPS/images/cover.png or .jpg),
  // the title page and its entries made by the first call; empty when the
  // images folder cannot be made.
  std::wstring AddCoverImage(bool png);
  // The package metadata from the writer's properties (dc:date as W3CDTF,
  // the book's UUID as identifier) and the style and NCX items.
  void WriteMetadata(const CDocumentProperties& properties);
  // Writes mimetype, the style sheet and the package documents; false when
  // a file cannot be written.
  bool PrepareFiles();
  // PrepareFiles, then the archive into the sink's stream; true when every
  // entry was added and the archive and the stream closed.
  bool ZipBook(CWriterOutputSink* sink);

  std::string NewPageName();
  // "bgimg/bg" + the next image number + ".jpg"; empty when OPS/bgimg
  // cannot be made.
  std::wstring NewBackgroundImageName();
  const std::string& Root() const { return root_; }
  const std::string& Uuid() const { return uuid_; }

 private:
  CEpubBook(std::string root, std::string uuid);
  bool MakeFolder(const std::string& relative) const;

  std::string root_;
  std::string uuid_;
  CEpubContainerPart container_;
  CEpubOpfPart package_;
  CEpubNcxPart ncx_;
  std::unique_ptr<CEpubTitlePagePart> titlePage_;
  std::vector<std::wstring> imageNames_;
  std::vector<std::string> pageNames_;
  bool metadataWritten_ = false;
  bool rootFileAdded_ = false;
};

// "NNNNN": at least five digits.
std::string EpubOrdinal(size_t number);
