#pragma once

// Loads libvantrel.so from the folder of the running executable (or, for an
// installed program, from the installed library folder) and looks up
// its two exported functions.

#include <string>

#include "api/public/pdf_factory.h"

class HostLibrary {
 public:
  HostLibrary() = default;
  HostLibrary(const HostLibrary&) = delete;
  HostLibrary& operator=(const HostLibrary&) = delete;
  ~HostLibrary();

  // Loads the library; false with *error set when it or one of the two
  // functions cannot be found.
  bool Load(std::string* error);

  // The loaded file (through its links) and the version its name carries
  // ("0.1" of libvantrel.so.0.1); empty before Load.
  std::string FilePath() const;
  std::string Version() const;

  CreateFactoryFunction createFactory = nullptr;
  GetPdfLastErrorFunction getLastError = nullptr;

 private:
  void* handle_ = nullptr;
};
