/*
 * Holds the document while it is built and turns it into a zip archive. Init makes a private
 * working folder, the Fill methods put the starting content into the parts, and the page builders
 * then add theirs. SaveToStream writes the parts as files into that folder and zips it into the
 * sink. Page state links the builders to the section: BeginPage opens a page, SetPageSize may
 * adjust it, and StartPageIn closes it on the first valid run.
 */
#include "writers/hwpx/hwpx_package.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "writers/ooxml/opc_path_converter.h"
#include "writers/ooxml/opc_sink_io.h"
#include "writers/ooxml/package_folder.h"
#include "writers/ooxml/writer_output_sink.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_directory.h"

namespace hwpx {

namespace {

constexpr int kDefaultLevel = -1;  // zlib's default compression
constexpr char kSubfolderTemplate[] = "/hwpx_XXXXXX";
// The array's closing null is not part of the file, which leaves 19 bytes.
constexpr size_t kMimeTypeLength = sizeof kHwpxMimeTypeText - 1;

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return narrow;
}

// Writes the mimetype file (no line end); a link in its place is refused.
bool SaveMimeType(const std::string& folder) {
  int fd = open((folder + "/mimetype").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // A short write counts as a failure, and the close on the next line runs either way, so the
  // descriptor is not leaked.
  bool ok = write(fd, kHwpxMimeTypeText, kMimeTypeLength) == static_cast<ssize_t>(kMimeTypeLength);
  return close(fd) == 0 && ok;
}

}  // namespace

// The preview is not made here because its path depends on the folder Init chooses; until then
// SaveParts answers false.
CHwpxPackage::CHwpxPackage()
    : settings_(std::make_shared<CHwpxSettingsPart>()),
      version_(std::make_shared<CHwpxVersionPart>()),
      container_(std::make_shared<CHwpxContainerPart>()),
      content_(std::make_shared<CHwpxContentPart>()),
      header_(std::make_shared<CHwpxHeaderPart>()),
      section_(std::make_shared<CHwpxSectionPart>()) {}

CHwpxPackage::~CHwpxPackage() { RemoveFolder(); }

void CHwpxPackage::RemoveFolder() { RemovePackageFolder(folder_); }

bool CHwpxPackage::Init(const std::wstring& folder) {
  // A second Init would otherwise overwrite the only record of the earlier folder and leave that
  // folder on disk.
  RemoveFolder();
  // A caller's folder may hold files of its own: the package lives in a
  // fresh folder inside it, and only that folder is zipped and removed.
  const std::string own = MakePackageFolder(folder, kSubfolderTemplate, &folder_);
  if (own.empty()) return false;
  preview_ = std::make_unique<CHwpxPreviewText>(folder_ + L"/Preview/PrvText.txt");
  return CreateDirectories(own + "/Contents") && CreateDirectories(own + "/META-INF") &&
         CreateDirectories(own + "/Preview");
}

void CHwpxPackage::FillSettings() {
  if (settings_) settings_->AddCaretPosition(0, 0, 0);
}

void CHwpxPackage::FillContainer() {
  if (container_) container_->AddRootFiles();
}

void CHwpxPackage::FillContent() {
  if (content_) content_->Fill();
}

void CHwpxPackage::FillHeader() {
  // The lists must be in place before the layout target goes, because its destructor writes the
  // item counts through them.
  if (header_) lists_ = header_->Fill();
}

bool CHwpxPackage::SaveParts() {
  if (folder_.empty() || !settings_ || !version_ || !container_ || !content_ || !header_ || !section_ ||
      !preview_)
    return false;
  // Every failure is passed on: a package without one of its parts is no
  // package.
  bool saved = SaveMimeType(Narrow(folder_));
  // Save stands to the left of && so that the remaining parts are still written after one has
  // failed.
  saved = settings_->Save(folder_) && saved;
  saved = version_->Save(folder_) && saved;
  saved = container_->Save(folder_) && saved;
  saved = content_->Save(folder_) && saved;
  saved = header_->Save(folder_) && saved;
  saved = section_->Save(folder_) && saved;
  saved = preview_->Save() && saved;
  return saved;
}

void CHwpxPackage::BeginPage(int32_t width, int32_t height) {
  pageOpen_ = true;
  ++pageCount_;
  // Each page starts again from Letter, so the size of the page before does not carry over.
  pageWidth_ = owpml::CSecPr::kLetterWidth;
  pageHeight_ = owpml::CSecPr::kLetterHeight;
  // This works only because pageOpen_ is already set: SetPageSize ignores a closed page.
  SetPageSize(width, height);
}

void CHwpxPackage::SetPageSize(int32_t width, int32_t height) {
  if (!pageOpen_ || width <= 0 || height <= 0) return;
  pageWidth_ = width;
  pageHeight_ = height;
}

void CHwpxPackage::StartPageIn(const owpml::CP& paragraph, owpml::CRun& run) {
  // An invalid run leaves the page open, so a later paragraph can still take its start.
  if (!pageOpen_ || !run.IsValid()) return;
  pageOpen_ = false;
  if (pageCount_ > 1 && paragraph.IsValid()) paragraph.SetDigit("pageBreak", 1);
  // The section size starts at 0 by 0, so the first page differs and gets its properties. With
  // pages of Letter, Letter and A4, the first and third write them and the second gets only the
  // page break.
  if (pageWidth_ == sectionWidth_ && pageHeight_ == sectionHeight_) return;
  run.AddSecPr(pageWidth_, pageHeight_);
  run.AddCtrl();
  sectionWidth_ = pageWidth_;
  sectionHeight_ = pageHeight_;
  sectionPropertiesFlag_ = 1;
  columnPropertiesFlag_ = 1;
}

bool CHwpxPackage::PrintSectionParagraphs() {
  if (folder_.empty() || !section_) return false;
  return section_->PrintParagraphs(folder_);
}

bool CHwpxPackage::SaveToStream(CWriterOutputSink* sink) {
  // The sink is checked first so that no part is written for a stream that is not there.
  if (!sink || !sink->GetStream()) return false;
  if (!SaveParts()) return false;
  minizpp::CZipArchive archive;
  if (!archive.Open(new COpcSinkIo(), sink, minizpp::kZipCreate)) return false;
  COpcPathConverter converter;
  bool zipped = minizpp::ZipPackageFolder(archive, Narrow(folder_), "mimetype", kHwpxMimeTypeText, kMimeTypeLength,
                                          {}, &converter, kDefaultLevel);
  // The archive is closed even when zipping failed, and both results must be good.
  bool closed = archive.CloseWithComment(nullptr);
  return zipped && closed;
}

std::shared_ptr<CHwpxPackage> CreateHwpxPackage(const std::wstring& folder) {
  auto package = std::make_shared<CHwpxPackage>();
  // On failure the package is dropped here, and its destructor removes whatever folder Init had
  // made.
  if (!package->Init(folder)) return nullptr;
  return package;
}

}  // namespace hwpx
