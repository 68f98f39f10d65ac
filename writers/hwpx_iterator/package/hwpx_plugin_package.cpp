/*
 * Lays a package out as loose files and, in package mode, zips them. Prepare must come first,
 * because it sets the part names that the later paths are joined from. The section builder gathers
 * state page by page, and Save then turns that state into the remaining parts. The plug-in's paths
 * and mode flags are held by pointer and read at each use, so they must outlive this object.
 */
#include "writers/hwpx_iterator/package/hwpx_plugin_package.h"

#include <unistd.h>

#include <vector>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "writers/ooxml/opc_path_converter.h"
#include "writers/ooxml/zip_archive.h"
#include "writers/ooxml/zip_directory.h"
#include "writers/ooxml/zip_io.h"

namespace hwpx_iterator {

namespace {

std::string Utf8(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

}  // namespace

CHwpxPluginPackage::CHwpxPluginPackage(HwpxPackagePaths* paths, const uint32_t* modeFlags)
    : paths_(paths), modeFlags_(modeFlags) {}

bool CHwpxPluginPackage::Prepare() {
  if (!paths_ || paths_->workFolder.empty()) return false;
  paths_->SetPartNames();
  const std::wstring& root = paths_->workFolder;
  // The root comes first and its subfolders after it. The list holds copies of the joined strings.
  for (const std::wstring& folder : {root, root + paths_->metaFolder, root + paths_->contentsFolder,
                                     root + paths_->previewFolder}) {
    if (!CreateDirectories(NormalizeHwpxPartPath(folder))) return false;
  }
  return true;
}

bool CHwpxPluginPackage::WritePage(uint32_t index, const CIteratorPage& page) {
  builder_.SetPageIndex(static_cast<int32_t>(index));
  if (paths_) builder_.SetWorkFolder(NormalizeHwpxPartPath(paths_->workFolder));
  builder_.BuildPage(page);
  if (!paths_) return false;
  return builder_.WriteSection(nullptr, NormalizeHwpxPartPath(paths_->SectionPath()));
}

bool CHwpxPluginPackage::Save() {
  if (saved_) return saveResult_;
  // Set before any work is done, so a failed save is final too: a second call answers false
  // without touching the files again.
  saved_ = true;
  saveResult_ = false;
  if (!WritePackageFiles()) return false;
  // Without package mode the folder is written and deliberately not zipped.
  saveResult_ = !PackageMode() || Zip() == 0;
  return saveResult_;
}

bool CHwpxPluginPackage::WritePackageFiles() {
  if (!paths_ || paths_->workFolder.empty()) return false;
  CHwpxContentPart content(&properties_);
  CHwpxHeaderPart header(PackageMode());
  CHwpxSettingsPart settings;
  CHwpxMimetypePart mimetype;
  CHwpxVersionPart version;
  const std::string root = NormalizeHwpxPartPath(paths_->workFolder);
  if (!builder_.WritePreviewText(root)) return false;
  // A package without pages still gets a section part: an empty hs:sec.
  if (!builder_.SectionFileOpen() && !builder_.WriteSection(nullptr, NormalizeHwpxPartPath(paths_->SectionPath())))
    return false;
  // The section file has to be closed before Zip reads the folder, or its last bytes could be
  // missing from the archive.
  if (!builder_.CloseSectionFile()) return false;
  // Runs after all pages are built, since the manifest lists the builder's picture items and the
  // header is filled from its model. The chain stops at the first part that fails.
  return content.Write(paths_->ContentPath(), &builder_) && container_.Write(paths_->ContainerPath(), &builder_) &&
         header.Write(paths_->HeaderPath(), &builder_) && settings.Write(paths_->SettingsPath(), &builder_) &&
         mimetype.Write(paths_->MimetypePath(), &builder_) && version.Write(paths_->VersionPath(), &builder_);
}

int32_t CHwpxPluginPackage::Zip() {
  if (!paths_ || paths_->workFolder.empty() || outputPath_.empty()) return -1;
  const std::string output = Utf8(outputPath_);
  const std::string root = NormalizeHwpxPartPath(paths_->workFolder);
  if (output.empty() || root.empty()) return -1;
  minizpp::CZipIo* io = minizpp::CreateZipIo();
  if (!io) return -1;
  bool ok = false;
  // Only an archive that was really opened is deleted on failure; when Open fails, whatever lies
  // at the output path is left alone.
  bool opened = false;
  {
    minizpp::CZipArchive archive;
    opened = archive.Open(io, output.c_str(), minizpp::kZipCreate);
    if (opened) {
      COpcPathConverter converter;
      ok = minizpp::ZipPackageFolder(archive, root, "mimetype", kHwpxMimeType, kHwpxMimeTypeLength, {},
                                     &converter, -1);
      // The close stands on the left of the && so that it runs even when zipping failed.
      ok = archive.CloseWithComment(nullptr) && ok;
    }
  }
  // A half-written archive is no package.
  if (!ok && opened) unlink(output.c_str());
  return ok ? 0 : -1;
}

}  // namespace hwpx_iterator
