#include "writers/ooxml/part_path.h"

#include "api/utf8_conversion.h"

void GetPartPaths(const std::wstring& folder, const std::wstring& fullPath, std::string* root,
                  std::string* relative) {
  WideToUtf8(folder.data(), folder.size(), root);
  WideToUtf8(fullPath.data(), fullPath.size(), relative);
  while (!relative->empty() && relative->front() == '/') relative->erase(0, 1);
}
