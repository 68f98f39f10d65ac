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

  CreateFactoryFunction createFactory = nullptr;
  GetPdfLastErrorFunction getLastError = nullptr;

 private:
  void* handle_ = nullptr;
};
