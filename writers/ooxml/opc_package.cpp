/*
 * Assembles a package in a working folder of its own and zips it to a file, a sink or a byte
 * vector. CreateFolders has to succeed before a save, since SaveParts fails without a folder; each
 * save writes the four standard parts and then calls ZipWorkingFolder. Parts may be held in memory
 * instead of lying in the folder, until kMaxHeldBytes is reached and further ones become files.
 * heldLock_ guards held_, heldBytes_ and partsOnDisk_, and methods ending in Locked expect the
 * caller to have it. The destructor removes the folder.
 */
#include "writers/ooxml/opc_package.h"

#include <stdlib.h>
#include <ctime>
#include <sys/stat.h>

#include <utility>

#include "api/file_utils.h"
#include "api/worker_threads.h"
#include "api/utf8_conversion.h"
#include "writers/ooxml/byte_vector_zip_io.h"
#include "writers/ooxml/chunk_deflater.h"
#include "writers/ooxml/opc_package_relationships.h"
#include "writers/ooxml/opc_path_converter.h"
#include "writers/ooxml/part_holders.h"
#include "writers/ooxml/opc_sink_io.h"
#include "writers/ooxml/parallel_deflate.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_directory.h"
#include "platform/sysbase/for_each_on_threads.h"

namespace {

constexpr int kDefaultLevel = COpcPackage::kZipLevel;
// mkdtemp replaces the six X with characters that make the name unique.
constexpr char kSubfolderTemplate[] = "/opc_XXXXXX";

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  WideToUtf8(text.data(), text.size(), &narrow);
  return narrow;
}

std::wstring Wide(const std::string& text) {
  std::wstring wide;
  Utf8ToWide(text.data(), text.size(), &wide);
  return wide;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A fresh folder of our own: inside `parent` when that is a folder, else
// under the system temporary folder. Empty on failure.
std::string MakeOwnFolder(const std::string& parent) {
  if (IsFolder(parent)) {
    std::string path = parent;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The template brings its own slash: `/tmp/` becomes /tmp/opc_XXXXXX, and the bare root is
    // emptied so that the result does not start with two.
    if (path == "/") path.clear();
    path += kSubfolderTemplate;
    // mkdtemp writes the final name into `path` itself, so the same string is returned.
    return mkdtemp(path.data()) ? path : std::string();
  }
  std::string path;
  return CreateTempDirectory(&path) ? path : std::string();
}

}  // namespace

COpcPackage::COpcPackage(std::wstring mainFolder,
                         std::shared_ptr<COpcContentTypesPart> contentTypes)
    : mainFolder_(std::move(mainFolder)),
      contentTypes_(std::move(contentTypes)),
      relationships_(std::make_shared<COpcPackageRelationships>()) {
  // Both setters register their part with relationships_ and contentTypes_, so these have to be
  // set before the calls.
  SetCoreProperties(std::make_shared<COpcCorePropertiesPart>());
  SetAppProperties(std::make_shared<COpcAppPropertiesPart>());
}

COpcPackage::~COpcPackage() { RemoveFolder(); }

void COpcPackage::SetStreamMode(bool on) { streamMode_ = on; }
bool COpcPackage::GetStreamMode() const { return streamMode_; }
void COpcPackage::SetOption2(bool on) { option2_ = on; }
bool COpcPackage::GetOption2() const { return option2_; }
bool COpcPackage::SaveMainPart() { return true; }

bool COpcPackage::CreateFolders(const std::wstring& folder) {
  RemoveFolder();
  std::string own = MakeOwnFolder(Narrow(folder));
  folder_ = own.empty() ? std::wstring() : Wide(own);
  if (folder_.empty()) {
    // With folder_ empty, RemoveFolder would not know of the new folder, so it is removed here by
    // its narrow name.
    if (!own.empty()) RemoveDirectoryTree(own.c_str(), own.size());
    return false;
  }
  if (holdParts_) {
    // The parts of "_rels" and "docProps" are held: the zip lists those
    // folders as if they were there.
    holdingFolder_ = own;
    CPartHolders::Register(holdingFolder_, this);
    return true;
  }
  // On failure folder_ stays set, so the destructor or the next CreateFolders clears away what was
  // made.
  if (!CreateDirectories(own + "/_rels")) return false;
  return CreateDirectories(own + "/docProps");
}

void COpcPackage::HoldPartsInMemory() {
  holdParts_ = true;
  // Works before or after CreateFolders: without a folder the flag alone is set and CreateFolders
  // registers later; a folder already registered is not registered twice.
  if (folder_.empty() || !holdingFolder_.empty()) return;
  holdingFolder_ = Narrow(folder_);
  CPartHolders::Register(holdingFolder_, this);
}

bool COpcPackage::SaveParts() {
  if (folder_.empty() || !contentTypes_ || !relationships_ || !coreProperties_ || !appProperties_) {
    return false;
  }
  // The chain stops at the first part that fails to save, leaving the later ones unsaved.
  return contentTypes_->Save(folder_) && relationships_->Save(folder_) &&
         coreProperties_->Save(folder_) && appProperties_->Save(folder_);
}

void COpcPackage::AddThemePart(const std::shared_ptr<COpcPart>& part) {
  if (contentTypes_ && part) contentTypes_->AddThemeOverride(part->GetFullPath());
}

std::shared_ptr<COpcPackage> COpcPackage::Create(const std::wstring& folder) {
  auto package = std::make_shared<COpcPackage>(L"/", std::make_shared<COpcContentTypesPart>());
  if (!package->CreateFolders(folder)) return nullptr;
  return package;
}

bool COpcPackage::ZipWorkingFolder(minizpp::IZipIo* io, const void* name) {
  COpcPathConverter converter;
  bool allHeld = false;
  {
    // A part written to its file leaves minizip the whole archive: the
    // folder need not be walked twice to find it.
    std::lock_guard<std::mutex> lock(heldLock_);
    // The lock ends with this block because DeflateHeldParts takes it again, and a std::mutex
    // locked twice by one thread may deadlock.
    allHeld = !held_.empty() && partsOnDisk_.empty();
  }
  if (deflatedAhead_.empty() && allHeld) {
    // A package whose every file is held is written whole, to the same
    // bytes, without minizip, once the files not deflated yet are: a held
    // file deflated ahead is written as it is by minizip too.
    DeflateHeldParts();
    const minizpp::HeldZipResult held =
        minizpp::ZipHeldDirectory(io, name, folder_.c_str(), converter, kDefaultLevel, held_);
    // Only kNotAllHeld goes on to minizip, with the same io; any other failure ends the save.
    if (held != minizpp::HeldZipResult::kNotAllHeld) return held == minizpp::HeldZipResult::kWritten;
  }
  minizpp::CZipArchive archive;
  if (!archive.Open(io, name, minizpp::kZipCreate)) return false;
  bool zipped = minizpp::ZipDirectory(archive, folder_.c_str(), converter, kDefaultLevel, deflatedAhead_,
                                      held_.empty() ? nullptr : &held_);
  // The close writes the central directory and closes the channel: its
  // failure loses the archive as surely as a failed entry.
  bool closed = archive.CloseWithComment(nullptr);
  // The archive is closed even after a failed entry, and success needs both results.
  return zipped && closed;
}

bool COpcPackage::SaveToStream(CWriterOutputSink* sink) {
  bool saved = SaveParts();
  if (!sink || !saved) return false;
  // The sink takes the place of a file name: ZipWorkingFolder passes `name` on as an untyped
  // pointer.
  return ZipWorkingFolder(new COpcSinkIo(), sink);
}

bool COpcPackage::SaveToPath(const std::wstring& path) {
  if (!SaveParts() || path.empty()) return false;
  std::string narrow = Narrow(path);
  if (narrow.empty()) return false;
  minizpp::CZipIo* io = minizpp::CreateZipIo();
  if (!io) return false;
  return ZipWorkingFolder(io, narrow.c_str());
}

bool COpcPackage::SaveToMemory(std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!SaveParts()) return false;
  // Zipping goes to a local vector that is moved out only on success, so the caller gets the whole
  // archive or an empty vector.
  std::vector<uint8_t> archive;
  if (!ZipWorkingFolder(new minizpp::CByteVectorZipIo(archive), nullptr)) return false;
  bytes = std::move(archive);
  return true;
}

std::shared_ptr<COpcThemePart> COpcPackage::CreateThemePart() {
  // Numbered one past the parts already kept: with none of them and the main folder `/`, the part
  // is theme1.xml in /theme/.
  std::wstring name = L"theme" + std::to_wstring(parts_.size() + 1) + L".xml";
  auto part = std::make_shared<COpcThemePart>(mainFolder_ + L"theme/", name, themeRootMaker_);
  parts_.push_back(part);
  AddThemePart(part);
  return part;
}

void COpcPackage::SetCoreProperties(const std::shared_ptr<COpcCorePropertiesPart>& part) {
  coreProperties_ = part;
  // A reader finds the part through the relationship and learns its type from the override, so
  // both are added together. A null part is stored but not registered, and SaveParts then returns
  // false.
  if (relationships_ && contentTypes_ && part) {
    relationships_->AddCoreProperties(part->GetFullPath());
    contentTypes_->AddCorePropertiesOverride(part->GetFullPath());
  }
}

void COpcPackage::SetAppProperties(const std::shared_ptr<COpcAppPropertiesPart>& part) {
  appProperties_ = part;
  if (relationships_ && contentTypes_ && part) {
    relationships_->AddExtendedProperties(part->GetFullPath());
    contentTypes_->AddExtendedPropertiesOverride(part->GetFullPath());
  }
}

namespace {

// A part's name in the archive: its path without the leading "/".
std::string ArchiveName(const std::wstring& partPath) {
  // held_ and partsOnDisk_ are keyed by this form, so /docProps/app.xml and docProps/app.xml mean
  // the same entry.
  std::string name = Narrow(partPath);
  if (!name.empty() && name.front() == '/') name.erase(0, 1);
  return name;
}

}  // namespace

// Unlike HoldPart, this tests neither the room left nor partsOnDisk_. A null file is ignored.
void COpcPackage::HoldFile(const std::wstring& partPath, std::shared_ptr<minizpp::HeldFile> file) {
  if (!file) return;
  std::lock_guard<std::mutex> lock(heldLock_);
  HoldLocked(ArchiveName(partPath), std::move(file));
}

void COpcPackage::HoldLocked(const std::string& name, std::shared_ptr<minizpp::HeldFile> file) {
  file->time = static_cast<int64_t>(time(nullptr));
  // The new size is added before the old one is taken off: with 1000 bytes held, replacing a file
  // of 300 by one of 100 gives 1100, then 800. A name not held before has a null slot and nothing
  // to subtract.
  heldBytes_ += file->bytes.size() + file->deflated.size();
  std::shared_ptr<minizpp::HeldFile>& slot = held_[name];
  if (slot) heldBytes_ -= slot->bytes.size() + slot->deflated.size();
  slot = std::move(file);
}

void COpcPackage::HoldFolder(const std::wstring& folderPath) {
  std::string name = ArchiveName(folderPath);
  if (name.empty()) return;
  // The trailing slash marks a folder entry: /_rels is held as `_rels/`, with an empty file that
  // adds nothing to heldBytes_.
  if (name.back() != '/') name += '/';
  std::lock_guard<std::mutex> lock(heldLock_);
  HoldLocked(name, std::make_shared<minizpp::HeldFile>());
}

std::shared_ptr<const minizpp::HeldFile> COpcPackage::FindHeldFile(const std::wstring& partPath) const {
  std::lock_guard<std::mutex> lock(heldLock_);
  auto found = held_.find(ArchiveName(partPath));
  // The shared pointer keeps the bytes alive for the caller even if the part is dropped or
  // replaced meanwhile.
  return found == held_.end() ? nullptr : found->second;
}

void COpcPackage::DropHeldFile(const std::wstring& partPath) {
  std::lock_guard<std::mutex> lock(heldLock_);
  DropHeldLocked(ArchiveName(partPath));
}

void COpcPackage::DropHeldLocked(const std::string& name) {
  auto found = held_.find(name);
  if (found == held_.end()) return;
  // Counts the deflated copy too, as it was added to the total when it was stored.
  if (found->second) heldBytes_ -= found->second->bytes.size() + found->second->deflated.size();
  held_.erase(found);
}

bool COpcPackage::DeflateWhole(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* deflated, uint32_t* crc) {
  // Bytes past what the package may hold are never held deflated.
  if (bytes.empty() || bytes.size() > kMaxHeldBytes) return false;
  // One deflate stream per thread, as the zip keeps one per helper.
  thread_local minizpp::CChunkDeflater deflater(kZipLevel);
  return minizpp::CParallelDeflate::DeflateAsArchived(deflater, bytes.data(), bytes.size(), deflated, crc);
}

void COpcPackage::DeflateHeldPart(const std::wstring& partPath) { DeflateHeldName(ArchiveName(partPath)); }

void COpcPackage::DeflateHeldParts() {
  std::vector<std::string> names;
  {
    std::lock_guard<std::mutex> lock(heldLock_);
    for (const auto& [name, file] : held_) {
      // Folder entries and empty files have no bytes to deflate, and files already deflated keep
      // their result.
      if (file && !file->bytes.empty() && file->deflatedLevel == minizpp::HeldFile::kNotDeflated)
        names.push_back(name);
    }
  }
  // Runs without the lock, which each worker takes for itself. The names are keys of held_, so no
  // two workers get the same file.
  sysbase::ForEachOnThreads(names.size(), WorkerThreadCount(), [&](size_t index) { DeflateHeldName(names[index]); });
}

// Looks the file up under the lock, deflates without it so that other threads are not held up,
// then locks again to store the result.
void COpcPackage::DeflateHeldName(const std::string& name) {
  std::shared_ptr<minizpp::HeldFile> file;
  {
    std::lock_guard<std::mutex> lock(heldLock_);
    auto found = held_.find(name);
    if (found == held_.end() || !found->second || found->second->deflatedLevel != minizpp::HeldFile::kNotDeflated)
      return;
    file = found->second;
  }
  // Nobody changes a held file's bytes: a part saved again is held anew.
  std::vector<uint8_t> deflated;
  uint32_t crc = 0;
  if (!DeflateWhole(file->bytes, &deflated, &crc)) return;
  std::lock_guard<std::mutex> lock(heldLock_);
  auto found = held_.find(name);
  // While the lock was free the part may have been dropped or replaced; comparing pointers shows
  // that, and the stale result is thrown away. The deflated copy is kept beside the bytes, so it
  // needs room of its own; without it the part stays undeflated.
  if (found == held_.end() || found->second != file || !RoomForLocked(deflated.size(), 0)) return;
  file->deflated = std::move(deflated);
  file->crc = crc;
  file->deflatedLevel = kZipLevel;
  heldBytes_ += file->deflated.size();
}

uint64_t COpcPackage::GetHeldBytes() const {
  std::lock_guard<std::mutex> lock(heldLock_);
  return heldBytes_;
}

bool COpcPackage::HasRoomFor(uint64_t bytes) const {
  // The answer can be out of date once the lock is released; HoldPart tests and stores under a
  // single lock.
  std::lock_guard<std::mutex> lock(heldLock_);
  return RoomForLocked(bytes, 0);
}

bool COpcPackage::RoomForLocked(uint64_t bytes, uint64_t replaced) const {
  // `replaced` must already be counted in heldBytes_, or this unsigned subtraction would wrap.
  const uint64_t others = heldBytes_ - replaced;
  // Subtracting from the limit avoids the overflow that adding a huge `bytes` could cause, and the
  // first test keeps that subtraction from wrapping. With a limit of 100, 80 held and 30 replaced,
  // up to 50 fit.
  return others <= kMaxHeldBytes && bytes <= kMaxHeldBytes - others;
}

void COpcPackage::KeepAsFile(const std::wstring& partPath) {
  const std::string name = ArchiveName(partPath);
  std::lock_guard<std::mutex> lock(heldLock_);
  // The held copy goes first, so the archive cannot take old bytes in place of the file; HoldPart
  // refuses the name from now on.
  DropHeldLocked(name);
  partsOnDisk_.insert(name);
  MakeFoldersOf(name);
}

void COpcPackage::MakeFoldersFor(const std::wstring& partPath) const { MakeFoldersOf(ArchiveName(partPath)); }

// Makes the folders above the part, not the part itself: for ppt/slides/slide1.xml first ppt, then
// ppt/slides. Without a working folder it does nothing.
void COpcPackage::MakeFoldersOf(const std::string& name) const {
  if (folder_.empty()) return;
  const std::string root = Narrow(folder_);
  // One level at a time, parents first.
  for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
    CreateDirectories(root + "/" + name.substr(0, slash));
}

bool COpcPackage::HoldPart(const std::wstring& partPath, std::vector<uint8_t> bytes) {
  const std::string name = ArchiveName(partPath);
  std::lock_guard<std::mutex> lock(heldLock_);
  // False tells the caller that the part is not held. A part that has become a file stays one, so
  // it never exists both on disk and in held_ through this method.
  if (name.empty() || partsOnDisk_.count(name)) return false;
  auto file = std::make_shared<minizpp::HeldFile>();
  file->bytes = std::move(bytes);
  auto found = held_.find(name);
  // The version being replaced makes way for the new one, so its bytes and deflated copy do not
  // count against the room.
  const uint64_t replaced =
      found != held_.end() && found->second ? found->second->bytes.size() + found->second->deflated.size() : 0;
  if (!RoomForLocked(file->bytes.size(), replaced)) {
    // From now on the part is its file, in a folder that may not be there
    // yet.
    DropHeldLocked(name);
    partsOnDisk_.insert(name);
    MakeFoldersOf(name);
    return false;
  }
  HoldLocked(name, std::move(file));
  return true;
}

void COpcPackage::RemoveFolder() {
  if (!holdingFolder_.empty()) {
    // Unregistered before the folder is deleted, so that the registry does not lead to this
    // package for a folder that is gone.
    CPartHolders::Unregister(holdingFolder_);
    holdingFolder_.clear();
  }
  // Makes a second call harmless, as when the destructor follows an earlier removal.
  if (folder_.empty()) return;
  std::string narrow = Narrow(folder_);
  if (!narrow.empty()) RemoveDirectoryTree(narrow.c_str(), narrow.size());
  folder_.clear();
}
