/*
 * Collects the pages of an HTML viewer in memory and writes the viewer's files at the end. Create
 * prepares the folders, each WritePage adds one element to the page text and its size to the size
 * list, and Save puts both into index.html. Pictures are the exception: their names are handed
 * out, and their files written, while a page's markup is built.
 */
#include "writers/web/html/html_document.h"

#include <algorithm>
#include <string_view>

#include "layout/model/layout_page.h"
#include "writers/ooxml/text_helpers.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/html/html_assets.h"
#include "writers/web/html/html_page_builder.h"
#include "writers/web/html/html_page_markup.h"
#include "writers/web/web_files.h"

std::shared_ptr<CHtmlDocument> CHtmlDocument::Create(const std::wstring& path) {
  const std::string folder = WideToXmlUtf8(path);
  if (folder.empty() || !MakeFolders(folder)) return nullptr;
  for (const char* sub : {"/js", "/style", "/style/fonts"})
    if (!MakeFolders(folder + sub)) return nullptr;
  return std::shared_ptr<CHtmlDocument>(new CHtmlDocument(path));
}

std::wstring CHtmlDocument::NewPictureName() {
  const std::string pictures = WideToXmlUtf8(folder_) + "/bgimg";
  if (!MakeFolders(pictures)) return L"";
  wchar_t name[40];
  // The number is the count of names handed out plus one, so the first is bgimg/bg00001.jpg; a
  // failed folder uses up no number.
  std::swprintf(name, 40, L"bgimg/bg%05zu.jpg", pictureNames_.size() + 1);
  pictureNames_.emplace_back(name);
  return pictureNames_.back();
}

bool CHtmlDocument::WritePage(CLayoutPage& page) {
  HtmlPageOptions options;
  bool pictureFailed = false;
  options.BackgroundImageNamer = [this, &pictureFailed]() {
    const std::wstring name = NewPictureName();
    // No picture folder (a full disk): the picture is lost.
    if (name.empty()) pictureFailed = true;
    // The full path is for writing the file, the relative name for the markup, which is read from
    // index.html beside bgimg.
    return std::make_pair(name.empty() ? std::wstring() : folder_ + L"/" + name, name);
  };
  options.PictureWriteFailed = &pictureFailed;
  std::wstring markup;
  WriteHtmlPageMarkup(markup, page, options);
  // A picture the disk refused fails the page rather than leave it out.
  if (pictureFailed) return false;
  // The page's box: the displayed page from its top-left corner.
  const CPdfiumRect box = page.PageToDeviceRect(page.GetPageSize());
  // At 96 pixels to 72 points, a page 612 points wide becomes 816 pixels. An empty side counts as
  // 1 point.
  const std::wstring size = HtmlPixels(std::max(box.right, 1.0f)) + L" " + HtmlPixels(std::max(box.top, 1.0f));
  // Sizes are only ever appended, so the index in an earlier page's class stays valid: pages of
  // sizes A, B, A get size-0, size-1, size-0.
  auto known = std::find(sizes_.begin(), sizes_.end(), size);
  if (known == sizes_.end()) known = sizes_.insert(sizes_.end(), size);
  const std::wstring sizeIndex = std::to_wstring(known - sizes_.begin());
  const size_t space = size.find(L' ');
  ++pageCount_;
  // Appended piece by piece: the page's markup is large, and a joined
  // copy of it would be made and grown first.
  const std::wstring_view sizeText(size);
  pages_.append(L"<div class=\"page-view size-").append(sizeIndex).append(L"\" id=\"page-");
  pages_.append(std::to_wstring(pageCount_)).append(L"\" style=\"width:").append(sizeText.substr(0, space));
  pages_.append(L";height:").append(sizeText.substr(space + 1)).append(L"\">").append(markup).append(L"</div>\n");
  return true;
}

bool CHtmlDocument::Save() {
  const std::string folder = WideToXmlUtf8(folder_);
  if (folder.empty() || !IsRealFolder(folder)) return false;
  bool ok = true;
  for (const HtmlAsset& asset : HtmlViewerFiles()) {
    const std::string path = folder + "/" + asset.path;
    if (std::string_view(asset.path) == "index.html") {
      // Print gives every page on a sheet of its own size.
      std::wstring sizes = L"<style type=\"text/css\" media=\"print\">\n";
      for (size_t i = 0; i < sizes_.size(); ++i) {
        const std::wstring name = L"size-" + std::to_wstring(i);
        sizes += L"@page " + name + L" { size: " + sizes_[i] + L"; margin: 0; }\n." + name + L" { page: " + name +
                 L"; }\n";
      }
      sizes += L"</style>";
      std::string page(reinterpret_cast<const char*>(asset.data), asset.size);
      // Works on a copy of the embedded bytes, so the markers are there again for another Save.
      // The pages go in last, so their large text is not searched for the size marker.
      ReplaceAllNarrow(page, "<!--page-sizes-->", WideToXmlUtf8(sizes));
      ReplaceAllNarrow(page, "<!--pages-->", WideToXmlUtf8(pages_));
      // The write comes before ok in the test, so one failed file does not keep the rest from
      // being written.
      ok = WriteWholeFile(path, page.data(), page.size()) && ok;
    } else {
      ok = WriteWholeFile(path, asset.data, asset.size) && ok;
    }
  }
  return ok;
}
