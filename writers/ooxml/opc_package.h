#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "writers/ooxml/opc_app_properties_part.h"
#include "writers/ooxml/opc_content_types_part.h"
#include "writers/ooxml/opc_core_properties_part.h"
#include "writers/ooxml/opc_relationships.h"
#include "writers/ooxml/opc_theme_part.h"
#include "writers/ooxml/writer_output_sink.h"
#include "writers/ooxml/zip_directory.h"
#include "writers/ooxml/zip_io.h"

// The base of the docx, pptx and xlsx packages: a working folder on disk in
// which every part is written as a file at its package path, the four parts
// every package has (content types, package relationships, core and app
// properties), further parts, and two flags for the main parts. Saving
// writes the parts and zips the working folder. With HoldPartsInMemory the
// XML parts saved below the working folder are held in memory instead,
// within kMaxHeldBytes, and zipped as if they were files there.
//
// The working folder is always one the package made: a fresh subfolder of
// the folder given to CreateFolders, or a fresh folder under the system
// temporary folder. Only it is removed, without following links, when the
// package is destroyed.
namespace minizpp {
class CDeflateAhead;
}

class COpcPackage {
 public:
  // The level every entry of the archive is deflated at (zlib's default).
  static constexpr int kZipLevel = -1;

  // Makes the package relationships and the core and app properties parts
  // and registers both properties (relationships rId1 and rId2, overrides).
  COpcPackage(std::wstring mainFolder, std::shared_ptr<COpcContentTypesPart> contentTypes);
  virtual ~COpcPackage();
  COpcPackage(const COpcPackage&) = delete;
  COpcPackage& operator=(const COpcPackage&) = delete;

  // Slots 2 to 9.
  virtual void SetStreamMode(bool on);
  virtual bool GetStreamMode() const;
  virtual void SetOption2(bool on);
  virtual bool GetOption2() const;
  // Saves the package's main part; the base has none and answers true.
  virtual bool SaveMainPart();
  // Makes the working folder (see the class comment) with its "_rels" and
  // "docProps" folders; false when any of them cannot be made.
  virtual bool CreateFolders(const std::wstring& folder);
  // Writes the four standard parts into the working folder; false without
  // a working folder or a part, or when a part cannot be written.
  virtual bool SaveParts();
  // Registers the theme content type for `part`.
  virtual void AddThemePart(const std::shared_ptr<COpcPart>& part);

  // A package with main folder "/" whose working folder CreateFolders made
  // from `folder`; null when that fails.
  static std::shared_ptr<COpcPackage> Create(const std::wstring& folder);

  // SaveParts, then the working folder zipped into the sink, which is closed
  // (the host stream flushed and released). False without a sink, when a
  // part, an entry, the archive's close or the flush fails.
  bool SaveToStream(CWriterOutputSink* sink);
  // The same into a zip file at `path`.
  bool SaveToPath(const std::wstring& path);
  // The same into `bytes`, made in memory without any temporary file;
  // `bytes` is empty after a failure.
  bool SaveToMemory(std::vector<uint8_t>& bytes);

  // A new theme part, main folder + "theme/theme<n>.xml" with n = number of
  // listed parts + 1, listed and passed to AddThemePart.
  std::shared_ptr<COpcThemePart> CreateThemePart();
  // The maker of the theme roots CreateThemePart makes (an empty "a:theme"
  // until set).
  void SetThemeRootMaker(ThemeRootMaker maker) { themeRootMaker_ = std::move(maker); }

  // Store the part and register its relationship and override.
  void SetCoreProperties(const std::shared_ptr<COpcCorePropertiesPart>& part);
  void SetAppProperties(const std::shared_ptr<COpcAppPropertiesPart>& part);

  std::shared_ptr<COpcContentTypesPart> GetContentTypes() const { return contentTypes_; }
  std::shared_ptr<COpcRelationships> GetRelationships() const { return relationships_; }
  std::shared_ptr<COpcCorePropertiesPart> GetCoreProperties() const { return coreProperties_; }
  std::shared_ptr<COpcAppPropertiesPart> GetAppProperties() const { return appProperties_; }
  void SetContentTypes(std::shared_ptr<COpcContentTypesPart> part) {
    contentTypes_ = std::move(part);
  }
  void SetRelationships(std::shared_ptr<COpcRelationships> part) {
    relationships_ = std::move(part);
  }

  // The working folder (no trailing "/"); empty before CreateFolders.
  std::wstring GetFolder() const { return folder_; }
  // The main part's package folder, such as "/word/".
  std::wstring GetPath() const { return mainFolder_; }

  std::vector<std::shared_ptr<COpcPart>> CopyPartList() const { return parts_; }
  void SetPartList(std::vector<std::shared_ptr<COpcPart>> parts) { parts_ = std::move(parts); }

  // Deletes the working folder with everything in it, following no link.
  void RemoveFolder();

  // Files of the working folder deflated at kZipLevel while they were
  // written (see minizpp::CDeflateAhead): the zip takes their chunks.
  void SetDeflatedAhead(std::vector<std::shared_ptr<minizpp::CDeflateAhead>> aheads) {
    deflatedAhead_ = std::move(aheads);
  }

  // Holds a file of the package in memory instead of in the working
  // folder: `partPath` ("/word/media/image1.jpg") names it. The save zips
  // it as if written there at this time (its folder too, when the working
  // folder has none); nothing is on disk.
  // `file` holds the bytes, and may hold them deflated already (see
  // minizpp::HeldFile); its time is set here.
  void HoldFile(const std::wstring& partPath, std::shared_ptr<minizpp::HeldFile> file);
  // The file held as `partPath`; null when none is.
  std::shared_ptr<const minizpp::HeldFile> FindHeldFile(const std::wstring& partPath) const;
  // Holds the folder `folderPath` ("/xl/tables/") in place of making it in
  // the working folder: the save zips it as a folder made at this time, as
  // it zips a folder on disk, whether or not anything is put in it.
  void HoldFolder(const std::wstring& folderPath);
  // Lets go of the held file `partPath`, if there is one.
  void DropHeldFile(const std::wstring& partPath);
  // Deflates `bytes` at kZipLevel as the save would (in its chunks), on the
  // calling thread, into `*deflated` and their CRC-32 into `*crc`: a held
  // file with those bytes at that level is written as it is. False when
  // there are none, more than the package may hold (kMaxHeldBytes), or
  // zlib fails.
  static bool DeflateWhole(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* deflated, uint32_t* crc);
  // DeflateWhole for the held part `partPath`, when it is held and its
  // deflated bytes fit the budget beside the held ones: a writer that saves
  // a part on a thread of its own deflates it there rather than in the
  // save. A part not held, or held again meanwhile, is left as it is.
  void DeflateHeldPart(const std::wstring& partPath);
  // DeflateHeldPart for every held file not deflated yet, on the
  // conversion's threads (WorkerThreadCount).
  void DeflateHeldParts();
  // The bytes of the files held so far.
  uint64_t GetHeldBytes() const;
  // The bytes a package holds at most: its writers hold a file only while
  // HasRoomFor its bytes, and write it into the working folder beyond.
  static constexpr uint64_t kMaxHeldBytes = uint64_t{32} << 20;
  bool HasRoomFor(uint64_t bytes) const;
  // From now on the XML parts saved below the working folder are held in
  // memory (see HoldPart) until RemoveFolder; a working folder made after
  // this call has only the folders of what is written to files (none here).
  void HoldPartsInMemory();
  bool HoldsPartsInMemory() const { return holdParts_; }
  // Holds `bytes`, the print of the part saved as `partPath`, in place of
  // its file in the working folder (with HoldPartsInMemory, every part
  // saved below that folder comes here, see CPartHolders). False when the
  // part is to be written to its file: the print has no room, or the part
  // was written to its file before (it then stays there, and nothing of it
  // is held).
  bool HoldPart(const std::wstring& partPath, std::vector<uint8_t> bytes);
  // The part `partPath` is written to its file from now on: what is held of
  // it goes, and its folders are made.
  void KeepAsFile(const std::wstring& partPath);
  // Makes the folders the file of `partPath` goes in, one level at a time
  // (a package that holds its parts makes none of them first).
  void MakeFoldersFor(const std::wstring& partPath) const;


 protected:
  std::wstring folder_;
  std::wstring mainFolder_;
  std::shared_ptr<COpcContentTypesPart> contentTypes_;
  std::shared_ptr<COpcRelationships> relationships_;
  std::shared_ptr<COpcCorePropertiesPart> coreProperties_;
  std::shared_ptr<COpcAppPropertiesPart> appProperties_;
  std::vector<std::shared_ptr<COpcPart>> parts_;
  bool streamMode_ = false;
  bool option2_ = false;
  std::vector<std::shared_ptr<minizpp::CDeflateAhead>> deflatedAhead_;

 private:
  void HoldLocked(const std::string& name, std::shared_ptr<minizpp::HeldFile> file);
  void DropHeldLocked(const std::string& name);
  // DeflateHeldPart for the archive name `name`.
  void DeflateHeldName(const std::string& name);
  // Makes the folders of the archive name `name` in the working folder.
  void MakeFoldersOf(const std::string& name) const;
  // Whether `bytes` more fit the budget once a held file of `replaced`
  // bytes goes.
  bool RoomForLocked(uint64_t bytes, uint64_t replaced) const;

  // Guards the held files: parts may be saved on any thread.
  mutable std::mutex heldLock_;
  minizpp::HeldFiles held_;
  uint64_t heldBytes_ = 0;
  // The parts written to their files (archive names): never held.
  std::set<std::string> partsOnDisk_;
  // The working folder whose parts this package holds (UTF-8); empty when
  // none.
  std::string holdingFolder_;
  bool holdParts_ = false;

  // Zips the working folder into an archive opened on `io` with `name`.
  bool ZipWorkingFolder(minizpp::IZipIo* io, const void* name);

  ThemeRootMaker themeRootMaker_;
};
