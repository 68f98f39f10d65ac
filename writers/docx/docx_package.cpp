/*
 * Assembles a Word document's package: it keeps the parts, registers their content types and
 * relationships, takes in pictures and writes the parts into the working folder. The constructor
 * wires the fixed parts to the main document, while numbering, headers, footers and images join as
 * the writer needs them. The picture methods share one path: choose the next name, put the bytes
 * on disk or in memory, then register the relationship. The image map supplies both the record of
 * pictures and the next file number, so a name stays free until its picture is registered.
 * CreateFolders has to succeed before pictures are added or parts are saved.
 */
#include "writers/docx/docx_package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "api/binary_stream.h"
#include "api/file_utils.h"
#include "api/held_bytes_stream.h"
#include "api/std_file_stream.h"
#include "api/utf8_conversion.h"
#include "writers/docx/docx_content_types_part.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_fixed_parts.h"
#include "writers/docx/docx_header_footer_part.h"
#include "writers/docx/docx_numbering_part.h"
#include "writers/docx/limits.h"
#include "writers/ooxml/file_copy.h"
#include "writers/ooxml/namespace_uris.h"

namespace {

// Part paths begin with a slash, so they are appended to folder_ without a separator.
constexpr wchar_t kMainFolder[] = L"/word/";
// A constant date keeps the clock out of the saved document.
constexpr wchar_t kDefaultDate[] = L"2017-09-30T08:42:00Z";

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return narrow;
}

// True for a folder that is no symbolic link.
bool IsRealFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// The main document part goes in first, because the other setters register nothing without it. The
// order of the remaining calls decides their relationship numbers.
CDocxPackage::CDocxPackage() : COpcPackage(kMainFolder, std::make_shared<CDocxContentTypesPart>()) {
  SetDocumentPart(std::make_shared<CDocxDocumentPart>());
  SetFontTablePart(std::make_shared<CDocxFontTablePart>());
  SetSettingsPart(std::make_shared<CDocxSettingsPart>());
  SetStylesPart(std::make_shared<CDocxStylesPart>());
  SetWebSettingsPart(std::make_shared<CDocxWebSettingsPart>());
}

CDocxPackage::~CDocxPackage() { RemoveFolder(); }

void CDocxPackage::AddOverride(const std::wstring& partName, const char* contentType) {
  if (contentTypes_) contentTypes_->AddOverride(Narrow(partName), contentType);
}

// Drops the number of the new relationship. Headers, footers and images call AddRelationship
// themselves because their callers need it.
void CDocxPackage::AddDocumentRelationship(const char* type, const std::wstring& target) {
  if (!documentPart_) return;
  if (auto relationships = documentPart_->GetRelationships()) {
    relationships->AddRelationship(type, Narrow(target));
  }
}

void CDocxPackage::SetDocumentPart(const std::shared_ptr<CDocxDocumentPart>& part) {
  documentPart_ = part;
  // Runs before the early return, so that a null part also clears the list of data deflated ahead,
  // and none of the former part's stays listed.
  SetDeflatedAhead(part ? std::vector<std::shared_ptr<minizpp::CDeflateAhead>>{part->GetDeflateAhead()}
                        : std::vector<std::shared_ptr<minizpp::CDeflateAhead>>{});
  if (!part || !contentTypes_) return;
  AddOverride(part->GetFullPath(), ooxml::content_type::kWordDocument);
  if (relationships_) relationships_->AddOfficeDocument(part->GetFullPath());
}

// The font table, settings, styles, web settings and numbering setters share this pattern: the
// part is kept even when there is no main document to register it with, and null just clears the
// member.
void CDocxPackage::SetFontTablePart(const std::shared_ptr<CDocxFontTablePart>& part) {
  fontTablePart_ = part;
  if (!part || !documentPart_) return;
  AddOverride(part->GetFullPath(), ooxml::content_type::kWordFontTable);
  AddDocumentRelationship(ooxml::rel::kFontTable, part->GetFullPath());
}

void CDocxPackage::SetSettingsPart(const std::shared_ptr<CDocxSettingsPart>& part) {
  settingsPart_ = part;
  if (!part || !documentPart_) return;
  AddOverride(part->GetFullPath(), ooxml::content_type::kWordSettings);
  AddDocumentRelationship(ooxml::rel::kSettings, part->GetFullPath());
}

void CDocxPackage::SetStylesPart(const std::shared_ptr<CDocxStylesPart>& part) {
  stylesPart_ = part;
  if (!part || !documentPart_) return;
  AddOverride(part->GetFullPath(), ooxml::content_type::kWordStyles);
  AddDocumentRelationship(ooxml::rel::kStyles, part->GetFullPath());
}

void CDocxPackage::SetWebSettingsPart(const std::shared_ptr<CDocxWebSettingsPart>& part) {
  webSettingsPart_ = part;
  if (!part || !documentPart_) return;
  AddOverride(part->GetFullPath(), ooxml::content_type::kWordWebSettings);
  AddDocumentRelationship(ooxml::rel::kWebSettings, part->GetFullPath());
}

void CDocxPackage::SetNumberingPart(const std::shared_ptr<CDocxNumberingPart>& part) {
  numberingPart_ = part;
  if (!part || !documentPart_) return;
  AddOverride(part->GetFullPath(), ooxml::content_type::kWordNumbering);
  AddDocumentRelationship(ooxml::rel::kNumbering, part->GetFullPath());
}

std::shared_ptr<CDocxNumberingPart> CDocxPackage::GetOrCreateNumberingPart() {
  if (!numberingPart_) SetNumberingPart(std::make_shared<CDocxNumberingPart>());
  return numberingPart_;
}

// The relationship is made first, as it is the step that can fail; only a part with a number is
// listed for saving and given a content type.
uint64_t CDocxPackage::AddHeaderFooterPart(const std::shared_ptr<CDocxHeaderFooterPart>& part) {
  if (!part || !documentPart_) return 0;
  auto relationships = documentPart_->GetRelationships();
  if (!relationships) return 0;
  const bool footer = part->IsFooter();
  const uint64_t number = relationships->AddRelationship(footer ? ooxml::rel::kFooter : ooxml::rel::kHeader,
                                                         Narrow(part->GetFullPath()));
  if (number == 0) return 0;
  parts_.push_back(part);
  AddOverride(part->GetFullPath(), footer ? ooxml::content_type::kWordFooter : ooxml::content_type::kWordHeader);
  return number;
}

// The mode reaches the document part held at this moment. SetDocumentPart does not pass it on, so
// a part set later needs its own call.
void CDocxPackage::SetStreamMode(bool on) {
  COpcPackage::SetStreamMode(on);
  if (documentPart_) documentPart_->SetStreamMode(on);
}

void CDocxPackage::SetOption2(bool on) {
  COpcPackage::SetOption2(on);
  if (documentPart_) documentPart_->SetOption2(on);
}

bool CDocxPackage::SaveMainPart() {
  if (!documentPart_ || !documentPart_->GetStreamMode()) return false;
  return documentPart_->Save(folder_);
}

bool CDocxPackage::SaveMainPartAhead() {
  if (!documentPart_ || !documentPart_->GetStreamMode()) return false;
  return documentPart_->SaveAhead(folder_);
}

bool CDocxPackage::CreateFolders(const std::wstring& folder) {
  // The base call comes first: the paths below are built from folder_, not from the folder passed
  // in.
  if (!COpcPackage::CreateFolders(folder) || !contentTypes_) return false;
  std::string word = Narrow(folder_) + "/word/";
  // Held parts need no folder: only the body is written to its file, and
  // "theme" is there as an empty folder either way.
  if (HoldsPartsInMemory()) return CreateDirectories(word) && CreateDirectories(word + "theme");
  return CreateDirectories(word) && CreateDirectories(word + "_rels") &&
         CreateDirectories(word + "theme");
}

bool CDocxPackage::SaveParts() {
  // Required parts are checked before anything is written. Numbering is not among them, since a
  // document without lists has none.
  if (folder_.empty() || !coreProperties_ || !appProperties_ || !documentPart_ || !fontTablePart_ ||
      !settingsPart_ || !stylesPart_ || !webSettingsPart_) {
    return false;
  }
  for (const auto& part : parts_) {
    if (part && !part->Save(folder_)) return false;
  }
  if (!documentPart_->Save(folder_) || !fontTablePart_->Save(folder_) ||
      !settingsPart_->Save(folder_) || !stylesPart_->Save(folder_) ||
      !webSettingsPart_->Save(folder_) || (numberingPart_ && !numberingPart_->Save(folder_))) {
    return false;
  }
  return COpcPackage::SaveParts();
}

void CDocxPackage::AddThemePart(const std::shared_ptr<COpcPart>& part) {
  COpcPackage::AddThemePart(part);
  if (part) AddDocumentRelationship(ooxml::rel::kTheme, part->GetFullPath());
}

std::string CDocxPackage::MediaFolder() {
  std::string word = Narrow(folder_ + GetPath());
  // With an empty folder_ the path would be "/word/" at the root of the file system, hence that
  // test comes first.
  if (folder_.empty() || !IsRealFolder(word)) return {};
  std::string media = word + "media";
  // The second check after creation makes sure that what now bears the name is a folder and not a
  // link.
  if (!IsRealFolder(media) && (!CreateDirectories(media) || !IsRealFolder(media))) return {};
  return media;
}

// Callers must have checked documentPart_, which is used here without a test. The image map grows
// only on success, so after a failure the next picture is offered the same name.
uint64_t CDocxPackage::RegisterImage(const std::wstring& partPath) {
  if (!jpegDefault_ && contentTypes_) {
    contentTypes_->AddDefault("jpg", ooxml::content_type::kJpeg);
    jpegDefault_ = true;
  }
  auto relationships = documentPart_->GetRelationships();
  if (!relationships) return 0;
  uint64_t number = relationships->AddRelationship(ooxml::rel::kImage, Narrow(partPath));
  if (number != 0) images_[number] = partPath;
  return number;
}

// With two images registered this gives image3.jpg. Calling it again before RegisterImage returns
// the same path, so each path has to be registered before the next is asked for.
std::wstring CDocxPackage::NextImagePath() const {
  return GetPath() + L"media/image" + std::to_wstring(images_.size() + 1) + L".jpg";
}

// The relationship is made before the file exists; a caller that gets a number must write the
// file, or the document refers to a missing picture.
uint64_t CDocxPackage::ReserveImage(std::wstring& fullPath) {
  if (!documentPart_ || MediaFolder().empty()) return 0;
  std::wstring partPath = NextImagePath();
  fullPath = folder_ + partPath;
  return RegisterImage(partPath);
}

uint64_t CDocxPackage::AddImage(const std::wstring& source) {
  struct stat st {};
  // Only a regular file is accepted as a source, so folders, pipes and devices give 0.
  if (!documentPart_ || stat(Narrow(source).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      MediaFolder().empty()) {
    return 0;
  }
  std::wstring partPath = NextImagePath();
  if (!CopyFileByPath(source, folder_ + partPath)) return 0;
  return RegisterImage(partPath);
}

namespace {

// Copies `size` bytes from the start of `stream` into the descriptor; false
// when the stream gives fewer bytes or a write falls short.
bool CopyStreamTo(IBinaryStream& stream, int64_t size, int fd) {
  // Works in pieces of at most 65536 bytes: a stream of 150000 is read as 65536, 65536 and 18928.
  // The buffer is sized to the smaller of stream and piece.
  constexpr int64_t kChunk = 64 * 1024;
  std::vector<char> buffer(static_cast<size_t>(std::min(size, kChunk)));
  if (stream.Seek(0, kBinarySeekStart) != 0) return false;
  int64_t left = size;
  while (left > 0) {
    int64_t got = stream.Read(buffer.data(), std::min(left, kChunk));
    if (got <= 0) return false;
    // write may take fewer bytes than offered, so the rest is offered again from where it stopped.
    for (int64_t done = 0; done < got;) {
      ssize_t written = write(fd, buffer.data() + done, static_cast<size_t>(got - done));
      if (written <= 0) return false;
      done += written;
    }
    left -= got;
  }
  return true;
}

}  // namespace

uint64_t CDocxPackage::AddImageStream(IBinaryStream& stream, int64_t limit) {
  const int64_t size = stream.GetSize();
  if (!documentPart_ || size <= 0 || size > limit || MediaFolder().empty()) return 0;
  std::wstring partPath = NextImagePath();
  std::string full = Narrow(folder_ + partPath);
  // O_EXCL makes a name already in use fail instead of overwriting that file.
  int fd = open(full.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  bool copied = CopyStreamTo(stream, size, fd);
  // Some write errors are reported only at close, so a failed close counts as a failed copy.
  if (close(fd) != 0) copied = false;
  if (!copied) {
    // The next picture will be given this same name, and a leftover file would make its O_EXCL
    // open fail.
    unlink(full.c_str());
    return 0;
  }
  return RegisterPlacedImage(partPath, full);
}

std::shared_ptr<minizpp::HeldFile> CDocxPackage::HeldImageOf(CHeldBytesStream& stream) {
  auto file = std::make_shared<minizpp::HeldFile>();
  file->bytes = stream.TakeBytes();
  if (file->bytes.empty()) return nullptr;
  // On success the level is recorded beside the deflated data. Otherwise any partial output is
  // cleared and the picture is held with its plain bytes alone.
  if (DeflateWhole(file->bytes, &file->deflated, &file->crc)) {
    file->deflatedLevel = kZipLevel;
  } else {
    file->deflated.clear();
  }
  return file;
}

uint64_t CDocxPackage::AddHeldImage(const std::shared_ptr<minizpp::HeldFile>& file, int64_t limit) {
  if (!file) return 0;
  const auto size = static_cast<int64_t>(file->bytes.size());
  // Held pictures need no media folder on disk: the zip lists word/media
  // for them.
  if (size > 0 && size <= limit && documentPart_ && HasRoomFor(file->bytes.size() + file->deflated.size())) {
    std::wstring partPath = NextImagePath();
    // A name already taken in the folder is refused, as a file's would be,
    // and so is a media folder that cannot be one (a file in its place).
    struct stat st {};
    // Only "no such entry" lets the picture through, which also covers a media folder not made
    // yet. errno is read only after lstat has failed.
    if (lstat(Narrow(folder_ + partPath).c_str(), &st) == 0 || errno != ENOENT) return 0;
    const uint64_t number = RegisterImage(partPath);
    if (number != 0) HoldFile(partPath, file);
    return number;
  }
  // Beyond what is held, the bytes go into the working folder.
  CHeldBytesStream stream(std::move(file->bytes));
  return AddImageStream(stream, limit);
}

uint64_t CDocxPackage::AddScratchImage(IBinaryStream& stream, int64_t limit) {
  if (auto* held = dynamic_cast<CHeldBytesStream*>(&stream)) {
    // The size is tested before TakeBytes, so a refused stream keeps its content.
    if (stream.GetSize() <= 0 || stream.GetSize() > limit) return 0;
    auto file = std::make_shared<minizpp::HeldFile>();
    file->bytes = held->TakeBytes();
    return AddHeldImage(file, limit);
  }
  auto* file = dynamic_cast<CStdFileStream*>(&stream);
  const int64_t size = file ? stream.GetSize() : 0;
  if (file && size > 0 && size <= limit && documentPart_ && !MediaFolder().empty()) {
    std::wstring partPath = NextImagePath();
    std::string full = Narrow(folder_ + partPath);
    // A file the move refuses (a link, another file system, a name taken)
    // is copied.
    if (MoveRegularFile(file->Path(), size, AT_FDCWD, full)) return RegisterPlacedImage(partPath, full);
  }
  return AddImageStream(stream, limit);
}

uint64_t CDocxPackage::RegisterPlacedImage(const std::wstring& partPath, const std::string& full) {
  uint64_t number = RegisterImage(partPath);
  if (number == 0) unlink(full.c_str());
  return number;
}

void CDocxPackage::SetDefaultCoreProperties() {
  auto core = GetCoreProperties();
  if (!core) return;
  core->SetTitle(L"");
  core->SetSubject(L"");
  core->SetCreator(L"");
  core->SetKeywords(L"");
  core->SetDescription(L"");
  core->SetLastModifiedBy(L"");
  core->SetRevision(2);
  core->SetCreated(kDefaultDate);
  core->SetModified(kDefaultDate);
}

// The counts are fixed zeros, not totals taken from the body.
void CDocxPackage::SetDefaultAppProperties() {
  auto app = GetAppProperties();
  if (!app) return;
  app->SetTemplate(L"Normal.dotm");
  app->SetTotalTime(0);
  app->SetPages(0);
  app->SetWords(0);
  app->SetCharacters(0);
  app->SetApplication(L"Microsoft Office Word");
  app->SetDocSecurity(0);
  app->SetLines(0);
  app->SetParagraphs(0);
  app->SetScaleCrop(false);
  app->SetCompany(L"");
  app->SetLinksUpToDate(false);
  app->SetCharactersWithSpaces(0);
  app->SetSharedDoc(false);
  app->SetHyperlinksChanged(false);
  app->SetAppVersion("16.0000");
}

std::shared_ptr<CDocxPackage> CreateDocxPackage(const std::wstring& folder, bool holdParts) {
  auto package = std::make_shared<CDocxPackage>();
  // Must come before CreateFolders, which asks whether parts are held to decide which folders to
  // make.
  if (holdParts) package->HoldPartsInMemory();
  // On failure the package goes out of scope here, and its destructor calls RemoveFolder for
  // whatever was already made.
  if (!package->CreateFolders(folder)) return nullptr;
  return package;
}
