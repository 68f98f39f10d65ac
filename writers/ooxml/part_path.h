#pragma once

// The paths a part saved into a package's working folder is written
// under: the folder's UTF-8 path, and the part's full path (such as
// "/word/document.xml") in UTF-8 relative to it, without leading slashes.

#include <string>

void GetPartPaths(const std::wstring& folder, const std::wstring& fullPath, std::string* root,
                  std::string* relative);
