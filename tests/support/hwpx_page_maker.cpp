/*
 * Turns the text layout and images of a PDF's pages into page trees, and writes such trees into a
 * package through the document iterator. MakeHwpxPageTrees runs pdftotext into the scratch folder,
 * parses the resulting XML and nests words in lines, lines in blocks and blocks in pages.
 * AddImages then appends pictures to those finished pages, matching them by page number.
 * WritePagesThroughPlugin is independent of that step: it takes page trees, hands them over one at
 * a time and reports whether an output file can be opened afterwards.
 */
#include "tests/support/hwpx_page_maker.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "api/pdf_ref_counted.h"
#include "api/utf8_conversion.h"
#include "writers/hwpx_iterator/iterator/document_iterator.h"
#include "writers/hwpx_iterator/iterator/page/iterator_picture_file.h"
#include "writers/hwpx_iterator/iterator/page/iterator_text.h"

// POSIX leaves it to the program to declare this; Run passes it on so that the tools inherit the
// environment.
extern char** environ;

namespace vantrel::testing {
namespace {

using hwpx_iterator::CIteratorGroup;
using hwpx_iterator::CIteratorPage;
using hwpx_iterator::CIteratorPictureFile;
using hwpx_iterator::CIteratorText;
using hwpx_iterator::CIteratorTextStyle;

// Runs `argv` with standard output to `out` (or discarded); its exit code.
int Run(const std::vector<std::string>& argv, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.empty() ? "/dev/null" : out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number directly. Failure to start, failure to wait and death by
  // a signal all become -1, so callers need only compare with 0.
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, which AddImages relies on to skip an image
// without a PNG.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A missing or non-numeric attribute leaves `v` untouched, so the result is 0.
float Attr(const TiXmlElement* e, const char* name) {
  double v = 0;
  e->QueryDoubleAttribute(name, &v);
  return static_cast<float>(v);
}

// Turns corner coordinates into origin and size: xMin 72, yMin 50, xMax 100, yMax 62 become {72,
// 50, 28, 12}.
void SetBox(hwpx_iterator::CIteratorElement* item, const TiXmlElement* e) {
  float x0 = Attr(e, "xMin"), y0 = Attr(e, "yMin"), x1 = Attr(e, "xMax"), y1 = Attr(e, "yMax");
  item->rect = {x0, y0, x1 - x0, y1 - y0};
}

std::shared_ptr<CIteratorText> MakeWord(const TiXmlElement* word) {
  const char* utf8 = word->GetText();
  std::wstring text;
  if (utf8) Utf8ToWide(utf8, std::char_traits<char>::length(utf8), &text);
  auto style = std::make_shared<CIteratorTextStyle>();
  auto item = std::make_shared<CIteratorText>(text, style, 0);
  SetBox(item.get(), word);
  // Needs the rectangle that SetBox has just filled; the floor of 1 keeps a word of no height from
  // getting a text size of 0.
  style->size = std::max(1.0f, item->rect.height);
  // At least 1, so that a word without text does not divide by zero. With x 10, width 40 and four
  // characters the step is 10: the left edges are 10, 20, 30, 40 and the right edges 20, 30, 40,
  // 50, the last being the box's own right edge.
  size_t n = std::max<size_t>(text.size(), 1);
  float step = item->rect.width / static_cast<float>(n);
  for (size_t i = 0; i < text.size(); ++i) {
    item->glyphLeft.push_back(item->rect.x + step * static_cast<float>(i));
    item->glyphRight.push_back(item->rect.x + step * static_cast<float>(i + 1));
  }
  return item;
}

struct ListedImage {
  int page = 0;
  int number = 0;
  float width = 0;   // points
  float height = 0;  // points
};

// `pdfimages -list`: page num type width height color comp bpc enc interp
// object ID x-ppi y-ppi size ratio.
std::vector<ListedImage> ParseImageList(const std::string& text) {
  std::vector<ListedImage> images;
  std::istringstream lines(text);
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    // The first two lines are the column titles and the rule below them.
    if (row++ < 2) continue;
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string field; fields >> field;) f.push_back(field);
    // Fields up to index 13, the vertical resolution, are read below, so shorter rows are dropped.
    if (f.size() < 14) continue;
    ListedImage image;
    image.page = std::atoi(f[0].c_str());
    image.number = std::atoi(f[1].c_str());
    float xppi = static_cast<float>(std::atof(f[12].c_str())), yppi = static_cast<float>(std::atof(f[13].c_str()));
    // Pixels to points: 600 pixels at 150 ppi are 600 * 72 / 150 = 288 points. A resolution of 0
    // or one that does not parse counts as 72, making one pixel one point.
    image.width = static_cast<float>(std::atof(f[3].c_str())) * 72.0f / (xppi > 0 ? xppi : 72.0f);
    image.height = static_cast<float>(std::atof(f[4].c_str())) * 72.0f / (yppi > 0 ? yppi : 72.0f);
    images.push_back(image);
  }
  return images;
}

// Failure of either tool leaves the pages without pictures and sets no error, so the text trees
// remain usable. Both runs take the same page range, which keeps the listed page and image numbers
// in step with the PNG names.
void AddImages(const std::string& pdf, int first, int last, const std::string& scratch, HwpxMadePages* made) {
  std::string listPath = scratch + "/images.list";
  if (Run({"pdfimages", "-list", "-f", std::to_string(first), "-l", std::to_string(last), pdf}, listPath) != 0) {
    return;
  }
  std::string prefix = scratch + "/img";
  if (Run({"pdfimages", "-png", "-p", "-f", std::to_string(first), "-l", std::to_string(last), pdf, prefix}, "") !=
      0) {
    return;
  }
  for (const ListedImage& image : ParseImageList(ReadAll(listPath))) {
    // For a page before `first` this wraps to a huge value, which is why the next line also
    // compares the page numbers themselves. With `first` 3, page 5 has index 2.
    size_t index = static_cast<size_t>(image.page - first);
    if (image.page < first || index >= made->pages.size()) continue;
    char name[64];
    // Matches the names that -p makes pdfimages write: page 5, image 12 is img-005-012.png.
    std::snprintf(name, sizeof name, "/img-%03d-%03d.png", image.page, image.number);
    std::string bytes = ReadAll(scratch + name);
    if (bytes.empty()) continue;
    CIteratorPage& page = *made->pages[index];
    auto picture = std::make_shared<CIteratorPictureFile>(0x30020);
    picture->data.assign(bytes.begin(), bytes.end());
    // The list gives no positions, so each picture sits at the page's origin, with width and
    // height limited separately to the page's.
    picture->rect = {0, 0, std::min(image.width, page.PageWidth()), std::min(image.height, page.PageHeight())};
    page.children.push_back(picture);
    ++made->images;
  }
}

class CWidePath final : public CPdfRefCounted<IPdfWideString> {
 public:
  explicit CWidePath(std::wstring text) : text_(std::move(text)) {}
  const wchar_t* GetString() override { return text_.c_str(); }
  uint32_t GetLength() override { return static_cast<uint32_t>(text_.size()); }

 private:
  std::wstring text_;
};

std::wstring Wide(const std::string& s) {
  std::wstring out;
  Utf8ToWide(s.data(), s.size(), &out);
  return out;
}

}  // namespace

bool WritePagesThroughPlugin(const std::vector<std::shared_ptr<CIteratorPage>>& pages, const std::string& output,
                             const std::string& background) {
  hwpx_iterator::IDocumentIterator* doc = hwpx_iterator::CreateHwpxDocumentIterator();
  if (!doc) return false;
  // Kept in a named local because option 3004 receives only the bare pointer as an integer; the
  // string lives until after Close and Release.
  std::wstring backgroundPath = Wide(background);
  auto* path = new CWidePath(Wide(output));
  bool ok = doc->Open(path, hwpx_iterator::kIteratorWrite) == 1;
  path->Release();
  if (ok && !background.empty()) {
    doc->SetOption(108, 0);
    doc->SetOption(3004, reinterpret_cast<uintptr_t>(backgroundPath.c_str()));
  }
  // Stops at the first page that fails; page numbers passed on start at 1.
  for (size_t i = 0; ok && i < pages.size(); ++i) {
    auto* holder = new hwpx_iterator::CIteratorPageHolder();
    holder->page = pages[i];
    ok = doc->WritePage(static_cast<uint32_t>(i + 1), holder, nullptr) == 1;
    // Gives up only this function's reference to the holder; `pages` still shares ownership of the
    // tree.
    holder->Release();
  }
  // Also reached when Open or a page failed, and done before the output is looked for.
  doc->Close();
  doc->Release();
  std::ifstream check(output, std::ios::binary);
  return ok && check.good();
}

HwpxMadePages MakeHwpxPageTrees(const std::string& pdf, int first, int last, const std::string& scratch,
                                bool withImages) {
  HwpxMadePages made;
  std::string html = scratch + "/bbox.html";
  if (Run({"pdftotext", "-bbox-layout", "-f", std::to_string(first), "-l", std::to_string(last), pdf, html}, "") !=
      0) {
    made.error = "pdftotext -bbox-layout failed";
    return made;
  }
  TiXmlDocument document;
  if (!document.LoadFile(html.c_str(), TIXML_ENCODING_UTF8)) {
    made.error = "the bbox file does not parse";
    return made;
  }
  // The handle passes a null element along, so a missing root, body or doc is caught by the single
  // check below.
  TiXmlHandle root(document.RootElement());
  TiXmlElement* doc = root.FirstChild("body").FirstChild("doc").ToElement();
  if (!doc) {
    made.error = "no doc element";
    return made;
  }
  for (TiXmlElement* pageXml = doc->FirstChildElement("page"); pageXml;
       pageXml = pageXml->NextSiblingElement("page")) {
    auto page = std::make_shared<CIteratorPage>();
    page->groupKind = hwpx_iterator::kGroupStack;
    float width = Attr(pageXml, "width"), height = Attr(pageXml, "height");
    page->geometry.pageBox = {0, 0, width, height};
    hwpx_iterator::PageRect content{};
    // Flows get no group of their own: their blocks go straight under the page, in document order.
    for (TiXmlElement* flow = pageXml->FirstChildElement("flow"); flow; flow = flow->NextSiblingElement("flow")) {
      for (TiXmlElement* blockXml = flow->FirstChildElement("block"); blockXml;
           blockXml = blockXml->NextSiblingElement("block")) {
        auto block = std::make_shared<CIteratorGroup>();
        block->groupKind = hwpx_iterator::kGroupTextBlock;
        for (TiXmlElement* lineXml = blockXml->FirstChildElement("line"); lineXml;
             lineXml = lineXml->NextSiblingElement("line")) {
          auto line = std::make_shared<CIteratorGroup>();
          line->groupKind = hwpx_iterator::kGroupTextLine;
          for (TiXmlElement* word = lineXml->FirstChildElement("word"); word;
               word = word->NextSiblingElement("word")) {
            line->children.push_back(MakeWord(word));
          }
          SetBox(line.get(), lineXml);
          block->children.push_back(line);
          ++made.lines;
        }
        SetBox(block.get(), blockXml);
        hwpx_iterator::MergePageRect(&content, block->rect);
        page->children.push_back(block);
      }
    }
    // A page without blocks, such as a scanned one, takes the whole page box as its content.
    if (content.width == 0 && content.height == 0) content = {0, 0, width, height};
    page->geometry.contentBox = {content.x, content.y, content.width, content.height};
    page->rect = {0, 0, width, height};
    made.pages.push_back(page);
  }
  // Comes after the loop because AddImages looks pages up by index, so pictures follow the text
  // blocks among a page's children.
  if (withImages) AddImages(pdf, first, last, scratch, &made);
  return made;
}

}  // namespace vantrel::testing
