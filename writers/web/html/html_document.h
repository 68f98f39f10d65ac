#pragma once

// CHtmlDocument: the HTML viewer folder being written: the folder, the
// page elements that collect every page's markup, the page sizes, and the
// names of the picture files handed out so far. The folder is the caller's
// output: it is written into (made when missing, never replaced by a
// temporary one), and nothing in it is ever deleted.

#include <memory>
#include <string>
#include <vector>

class CLayoutPage;

class CHtmlDocument {
 public:
  // The document on the folder `path`, made (with its parents) when it is
  // missing, with its subfolders js, style and style/fonts; none for an
  // empty path, a path that is not a folder, or a folder that cannot be
  // made.
  static std::shared_ptr<CHtmlDocument> Create(const std::wstring& path);

  // Builds the page's markup and appends it as the next page element (a
  // box of the page's size, id "page-N"); true.
  bool WritePage(CLayoutPage& page);
  // Writes the script library, the style sheet, the icon font and
  // index.html (the page elements and the print sizes of the pages in
  // place of its two markers) into the folder,
  // through no symbolic link; true when every file was written whole.
  // False when the folder is not a folder any more.
  bool Save();
  // "bgimg/bg" + the next number (at least five digits) + ".jpg", the
  // folder bgimg made on first use; empty when it cannot be made.
  std::wstring NewPictureName();

  const std::wstring& Folder() const { return folder_; }
  const std::wstring& PageElements() const { return pages_; }

 private:
  explicit CHtmlDocument(std::wstring folder) : folder_(std::move(folder)) {}

  std::wstring folder_;
  std::wstring pages_;
  size_t pageCount_ = 0;
  // The distinct page sizes in pixels ("Wpx Hpx"), in order of first use.
  std::vector<std::wstring> sizes_;
  std::vector<std::wstring> pictureNames_;
};
