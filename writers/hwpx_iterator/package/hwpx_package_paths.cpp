/*
 * Fills in the part and folder names that the path getters join as plain text, so names in the
 * root carry their own slash and folder names end with one.
 */
#include "writers/hwpx_iterator/package/hwpx_package_paths.h"

namespace hwpx_iterator {

void HwpxPackagePaths::SetPartNames() {
  containerName = L"container.xml";
  contentName = L"content.hpf";
  headerName = L"header.xml";
  sectionName = L"section0.xml";
  settingsName = L"/settings.xml";
  versionName = L"/version.xml";
  previewName = L"PrvText.txt";
  mimetypeName = L"/mimetype";
  contentsFolder = L"/Contents/";
  metaFolder = L"/META-INF/";
  previewFolder = L"/Preview/";
  pictureFolder = L"/BinData/";
}

}  // namespace hwpx_iterator
