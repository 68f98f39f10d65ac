#pragma once

// A temporary folder made for one holder and deleted from disk, with its
// contents, when the last holder lets it go.

#include <memory>
#include <string>

class CTempFolder {
 public:
  explicit CTempFolder(std::wstring path) : path_(std::move(path)) {}
  // Removes the folder tree (symbolic links are not followed).
  ~CTempFolder();
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  const std::wstring& Path() const { return path_; }
  // True when the path is not empty and names an existing folder.
  bool Exists() const;

 private:
  std::wstring path_;
};

// A fresh folder under the system temporary folder; its path is empty when
// none could be made.
std::shared_ptr<CTempFolder> MakeWorkFolder();
