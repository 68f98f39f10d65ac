#pragma once

// CTempMediaFolder: a temporary folder for the pictures' files of a
// writer's pages, made at the first Path and removed with its files when
// the object goes.

#include <string>

class CTempMediaFolder {
 public:
  CTempMediaFolder() = default;
  ~CTempMediaFolder();
  CTempMediaFolder(const CTempMediaFolder&) = delete;
  CTempMediaFolder& operator=(const CTempMediaFolder&) = delete;

  // The folder, made at the first call; empty while it cannot be made.
  const std::wstring& Path();

 private:
  std::wstring path_;
};
