#include "writers/web/html/html_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "api/file_utils.h"
#include "writers/ooxml/text_helpers.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/html/html_assets.h"
#include "writers/web/html/html_page_builder.h"

namespace {

bool IsFolder(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Makes `path` and its missing parents; true when it is a folder then.
bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  if (IsFolder(path)) return true;
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) return false;
  CreateDirectories(path);
  return IsFolder(path);
}

// Writes a whole file, replacing a regular file, never through a link.
bool WriteWholeFile(const std::string& path, const void* data, size_t size) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, bytes + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return close(fd) == 0 && done == size;
}

}  // namespace

std::wstring QuoteForScript(const std::wstring& markup) {
  std::wstring out;
  out.reserve(markup.size() + 16);
  for (size_t i = 0; i < markup.size(); ++i) {
    const wchar_t c = markup[i];
    switch (c) {
      case L'\\': out += L"\\\\"; break;
      case L'\'': out += L"\\'"; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case 0x2028: out += L"\\u2028"; break;
      case 0x2029: out += L"\\u2029"; break;
      case L'<':
        out += (i + 1 < markup.size() && markup[i + 1] == L'/') ? L"<\\" : L"<";
        break;
      default: out += c; break;
    }
  }
  return out;
}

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
  std::swprintf(name, 40, L"bgimg/bg%05zu.jpg", pictureNames_.size() + 1);
  pictureNames_.emplace_back(name);
  return pictureNames_.back();
}

bool CHtmlDocument::WritePage(CLayoutPage& page) {
  HtmlPageOptions options;
  options.BackgroundImageNamer = [this]() {
    const std::wstring name = NewPictureName();
    return std::make_pair(name.empty() ? std::wstring() : folder_ + L"/" + name, name);
  };
  std::wstring markup;
  CHtmlPageBuilder::Build(markup, page, options);
  pageList_.pop_back();
  if (pageList_ != L"[") pageList_ += L",";
  pageList_ += L"'" + QuoteForScript(markup) + L"']";
  return true;
}

bool CHtmlDocument::Save() {
  const std::string folder = WideToXmlUtf8(folder_);
  if (folder.empty() || !IsFolder(folder)) return false;
  bool ok = true;
  for (const HtmlAsset& asset : HtmlViewerFiles()) {
    const std::string path = folder + "/" + asset.path;
    if (std::string_view(asset.path) == "index.html") {
      std::string page(reinterpret_cast<const char*>(asset.data), asset.size);
      ReplaceAllNarrow(page, "[]", WideToXmlUtf8(pageList_));
      ok = WriteWholeFile(path, page.data(), page.size()) && ok;
    } else {
      ok = WriteWholeFile(path, asset.data, asset.size) && ok;
    }
  }
  return ok;
}
