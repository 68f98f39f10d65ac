#include "writers/web/html/html_document.h"

#include "writers/ooxml/text_helpers.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/html/html_assets.h"
#include "writers/web/html/html_page_builder.h"
#include "writers/web/web_files.h"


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
  if (folder.empty() || !IsRealFolder(folder)) return false;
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
