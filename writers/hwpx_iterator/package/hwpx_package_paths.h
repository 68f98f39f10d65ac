#pragma once

// HwpxPackagePaths: where one package is laid out: its work folder and the
// names of its parts and folders. Every file path is the work folder
// followed by the texts joined as below (for example work folder +
// "/META-INF/" + "container.xml"). Each plug-in keeps its own record.

#include <string>

namespace hwpx_iterator {

struct HwpxPackagePaths {
  std::wstring workFolder;
  std::wstring containerName;
  std::wstring contentName;
  std::wstring headerName;
  std::wstring sectionName;
  std::wstring settingsName;
  std::wstring versionName;
  std::wstring previewName;
  std::wstring mimetypeName;
  std::wstring contentsFolder;
  std::wstring metaFolder;
  std::wstring previewFolder;
  std::wstring pictureFolder;

  // Sets the part and folder names (the work folder is left as it is).
  void SetPartNames();
  // Empties every string, the work folder too.
  void Clear() { *this = HwpxPackagePaths{}; }

  std::wstring ContainerPath() const { return workFolder + metaFolder + containerName; }
  std::wstring ContentPath() const { return workFolder + contentsFolder + contentName; }
  std::wstring HeaderPath() const { return workFolder + contentsFolder + headerName; }
  std::wstring SectionPath() const { return workFolder + contentsFolder + sectionName; }
  std::wstring SettingsPath() const { return workFolder + settingsName; }
  std::wstring VersionPath() const { return workFolder + versionName; }
  std::wstring MimetypePath() const { return workFolder + mimetypeName; }
};

}  // namespace hwpx_iterator
