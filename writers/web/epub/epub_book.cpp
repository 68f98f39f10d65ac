/*
 * Builds an EPUB partly on disk and partly in memory. Pages go to the book folder as they are
 * written, while their manifest, spine and NCX entries collect in XML parts that PrepareFiles
 * saves at the end. Metadata, cover and pages must therefore be added before ZipBook, which
 * prepares the files and archives the folder. Page and image numbers come from the lists of names
 * handed out so far, and the cover shares its count with the background images.
 */
#include "writers/web/epub/epub_book.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <optional>

#include "api/document_properties.h"
#include "api/file_utils.h"
#include "platform/sysbase/uuid.h"
#include "writers/ooxml/opc_sink_io.h"
#include "writers/ooxml/pdf_date.h"
#include "writers/ooxml/string_converter.h"
#include "writers/ooxml/writer_output_sink.h"
#include "writers/ooxml/xml_text.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_directory.h"
#include "writers/ooxml/zip_entry.h"
#include "writers/web/html/html_page_builder.h"
#include "writers/web/html/html_page_markup.h"
#include "writers/web/web_files.h"

namespace {

// lstat does not follow links, so a symbolic link is not a file here. An empty file does not count
// either, which keeps a picture that was created but never filled out of the manifest.
bool IsFile(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
}

// Gives the zip code the same UTF-8 conversion this file uses for its paths, so both spell file
// names alike.
class CUtf8Paths final : public minizpp::IStringConverter {
 public:
  std::string ToNarrow(const wchar_t* text, size_t length) override {
    return WideToXmlUtf8(std::wstring_view(text, length));
  }
  std::wstring ToWide(const char* text, size_t length) override { return XmlUtf8ToWide({text, length}); }
};

std::string Narrow(const std::wstring& text) { return WideToXmlUtf8(text); }

}  // namespace

// Pads but never cuts: 7 gives "00007" and 123456 stays "123456".
std::string EpubOrdinal(size_t number) {
  char text[32];
  std::snprintf(text, sizeof text, "%05zu", number);
  return text;
}

// ncx_ reads the member uuid_, because the parameter has been moved from by then. This works only
// while uuid_ is declared before ncx_ in the class.
CEpubBook::CEpubBook(std::string root, std::string uuid)
    : root_(std::move(root)), uuid_(std::move(uuid)), ncx_("urn:uuid:" + uuid_) {}

// The files vanish with the last owner of the book, so ZipBook must have finished before that.
CEpubBook::~CEpubBook() {
  if (!root_.empty()) RemoveDirectoryTree(root_.c_str(), root_.size());
}

std::shared_ptr<CEpubBook> CEpubBook::Create(const std::wstring& folder) {
  const std::string parent = Narrow(folder);
  std::string root;
  if (!parent.empty() && IsRealFolder(parent)) {
    // A fresh folder of the book's own inside the folder it was given.
    std::string pattern = parent + "/epub_XXXXXX";
    // mkdtemp replaces the X characters in the string itself, so the pattern then holds the real
    // folder name. On failure root stays empty and no book is made.
    if (mkdtemp(pattern.data())) root = pattern;
  } else {
    CreateTempDirectory(&root);
  }
  if (root.empty()) return nullptr;
  std::string uuid = sysbase::NewUuidText();
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : uuid) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The constructor is private, so make_shared cannot reach it. From here on the book owns the
  // folder, and a failed subfolder below removes it again through the destructor.
  std::shared_ptr<CEpubBook> book(new CEpubBook(root, uuid));
  for (const char* sub : {"META-INF", "OPS", "OPS/css"})
    if (!book->MakeFolder(sub)) return nullptr;
  return book;
}

bool CEpubBook::MakeFolder(const std::string& relative) const {
  const std::string path = root_ + "/" + relative;
  if (!IsRealFolder(path)) CreateDirectories(path);
  // Success is judged by what is on disk afterwards, so a folder that already existed counts as
  // made.
  return IsRealFolder(path);
}

std::string CEpubBook::NewPageName() {
  // The name is recorded before anything is written, so a failed page leaves a gap: if page-00002
  // fails, the next is still page-00003.
  pageNames_.push_back("page-" + EpubOrdinal(pageNames_.size() + 1));
  return pageNames_.back();
}

std::wstring CEpubBook::NewBackgroundImageName() {
  if (!MakeFolder("OPS/bgimg")) return L"";
  // The number counts the cover too: when the cover was added first, the first background is
  // bg00002.
  const std::string name = "bgimg/bg" + EpubOrdinal(imageNames_.size() + 1) + ".jpg";
  imageNames_.push_back(XmlUtf8ToWide(name));
  return imageNames_.back();
}

// The package entries are made only after the page's file is saved. Each early return thus leaves
// manifest, spine and NCX without a trace of the page, though its name and image numbers stay
// used.
bool CEpubBook::WritePage(CLayoutPage& page) {
  const std::string name = NewPageName();
  CEpubPagePart part(XmlUtf8ToWide(name));
  std::vector<std::wstring> pictures;
  HtmlPageOptions options;
  options.InlineMode = true;
  bool pictureFailed = false;
  // Captures locals by reference, so it may be called only while WriteHtmlPageMarkup below runs.
  // It returns two forms of one name: the absolute path to write to and the path the markup uses,
  // relative to OPS, where the page itself lies.
  options.BackgroundImageNamer = [this, &pictures, &pictureFailed]() {
    const std::wstring relative = NewBackgroundImageName();
    if (relative.empty()) {
      // No picture folder (a full disk): the picture is lost.
      pictureFailed = true;
      return std::make_pair(std::wstring(), std::wstring());
    }
    pictures.push_back(relative);
    return std::make_pair(XmlUtf8ToWide(root_) + L"/OPS/" + relative, relative);
  };
  // The same flag the namer sets, so both kinds of picture failure meet in one check after the
  // markup is written.
  options.PictureWriteFailed = &pictureFailed;
  std::wstring markup;
  WriteHtmlPageMarkup(markup, page, options);
  // A picture the disk refused fails the page rather than leave it out.
  if (pictureFailed) return false;
  if (!part.SetBody(markup)) return false;
  if (!part.Save(XmlUtf8ToWide(root_ + "/OPS/" + name + ".html"))) return false;
  package_.Manifest().AddXhtmlItem(name, name + ".html");
  // Every picture the page shows is listed in the manifest.
  for (const std::wstring& picture : pictures) {
    const std::string relative = Narrow(picture);
    if (!IsFile(root_ + "/OPS/" + relative)) continue;
    // "bgimg/bgNNNNN.jpg" is listed as "bgNNNNN".
    const std::string id = relative.substr(6, relative.size() - 10);
    package_.Manifest().AddImageItem(id, relative, false);
  }
  package_.Spine().AddItemRef(name, true);
  ncx_.AddNavPoint(XmlUtf8ToWide(name), XmlUtf8ToWide(name + ".html"));
  return true;
}

// Only hands out the path; the image itself is not written here.
std::wstring CEpubBook::AddCoverImage(bool png) {
  if (!MakeFolder("OPS/images")) return L"";
  const std::string extension = png ? "png" : "jpg";
  const std::string file = "cover." + extension;
  if (!titlePage_) {
    titlePage_ = std::make_unique<CEpubTitlePagePart>();
    package_.Manifest().AddXhtmlItem("titlepage", "titlepage.html");
    const std::string id = "img-" + EpubOrdinal(imageNames_.size() + 1) + "." + extension;
    imageNames_.push_back(XmlUtf8ToWide(id));
    package_.Manifest().AddImageItem(id, "images/" + file, png);
    // The spine is the reading order and grows by appending, so the cover comes first only if it
    // is added before any page.
    package_.Spine().AddItemRef("titlepage", true);
  }
  titlePage_->SetCoverImage(XmlUtf8ToWide("images/" + file));
  return XmlUtf8ToWide(root_ + "/OPS/images/" + file);
}

void CEpubBook::WriteMetadata(const CDocumentProperties& properties) {
  CEpubOpfMetadata& metadata = package_.Metadata();
  // A book always has a title, which readers list it by.
  const std::wstring title = properties.title.empty() ? std::wstring(L"Untitled") : properties.title;
  metadata.SetElement("dc:title", title);
  metadata.SetElement("dc:creator", properties.creator);
  metadata.SetElement("dc:subject", properties.subject);
  metadata.SetElement("dc:description", L"");
  metadata.SetElement("dc:contributor", properties.producer);
  // dc:date in the form readers know; without a date there is no element.
  const std::optional<std::wstring> date = PdfDateToW3cdtf(properties.modDate);
  if (date) metadata.SetElement("dc:date", *date);
  for (const char* name : {"dc:type", "dc:format", "dc:source", "dc:relation", "dc:coverage", "dc:rights"})
    metadata.SetElement(name, L"");
  // The same text the constructor gave the NCX as its uid; the two must stay equal for the book to
  // be consistent.
  metadata.SetIdentifier("urn:uuid:" + uuid_);
  metadata.SetElement("dc:language", L"en-gb");
  // SetElement replaces, so metadata may be written again, but manifest items are appended and
  // would be listed twice without this flag.
  if (!metadataWritten_) {
    package_.Manifest().AddCssItem("style", "css/style.css");
    package_.Manifest().AddNcxItem("ncx", "fb.ncx");
    metadataWritten_ = true;
  }
  ncx_.SetDocTitle(title);
}

bool CEpubBook::PrepareFiles() {
  if (root_.empty()) return false;
  static const char kMimeType[] = "application/epub+zip";
  bool ok = WriteWholeFile(root_ + "/mimetype", kMimeType, sizeof kMimeType - 1);
  // The write stands before "&& ok" so that it runs even after an earlier failure. The steps below
  // do the same: all are tried, and one failure makes the result false.
  ok = WriteWholeFile(root_ + "/OPS/css/style.css", kEpubStyleSheet, std::strlen(kEpubStyleSheet)) && ok;
  // Adding appends another rootfile, so a repeated call, such as ZipBook after a direct
  // PrepareFiles, must not add it again.
  if (!rootFileAdded_) container_.AddRootFile(L"OPS/fb.opf");
  rootFileAdded_ = true;
  ok = container_.Save(XmlUtf8ToWide(root_ + "/META-INF/container.xml")) && ok;
  ok = package_.Save(XmlUtf8ToWide(root_ + "/OPS/fb.opf")) && ok;
  ok = ncx_.Save(XmlUtf8ToWide(root_ + "/OPS/fb.ncx")) && ok;
  if (titlePage_) ok = titlePage_->Save(XmlUtf8ToWide(root_ + "/OPS/titlepage.html")) && ok;
  return ok;
}

bool CEpubBook::ZipBook(CWriterOutputSink* sink) {
  if (!PrepareFiles() || !sink || !sink->GetStream()) return false;
  minizpp::CZipArchive archive;
  if (!archive.Open(new COpcSinkIo(), sink, minizpp::kZipCreate)) return false;
  // "mimetype" first, stored, without extra fields.
  static const char kMimeType[] = "application/epub+zip";
  CUtf8Paths paths;
  const bool ok = minizpp::ZipPackageFolder(archive, root_, "mimetype", kMimeType, sizeof kMimeType - 1,
                                            {"META-INF", "OPS"}, &paths, -1);
  // Closed even when adding an entry failed, hence a result of its own rather than a combined
  // condition.
  const bool closed = archive.CloseWithComment(nullptr);
  return ok && closed;
}
