#pragma once

// CDirectoryNode: the result of a folder walk.

#include <string>
#include <vector>

struct CDirectoryNode {
  // The folder's path, always ending with "/"; empty for a subfolder that
  // was listed but not walked.
  std::string path;
  // Full paths of the entries that passed the filter, in listing order.
  std::vector<std::string> files;
  // One node per subfolder, in listing order.
  std::vector<CDirectoryNode> folders;
};
