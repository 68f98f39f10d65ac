#pragma once

// Loads a benchmark's input into the engine document without a password;
// says "PATH: does not load" on standard error when it fails. The document
// benchmarks start the page platform first.

#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_helpers.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"

namespace bench {

inline bool LoadEngineDocument(CEngineDocument* document, const std::string& path) {
  if (document->Load(CPdfiumPathFileRead::Open(path).release(), "", kPasswordNulTerminated, true) ==
      kEngineLoadSuccess) {
    return true;
  }
  std::fprintf(stderr, "%s: does not load\n", path.c_str());
  return false;
}

// Starts the page platform in *platform, then loads `path` into *document.
inline bool StartPlatformAndLoad(std::unique_ptr<CPdfiumModuleManager>* platform, CEngineDocument* document,
                                 const std::string& path) {
  StartPagePlatform(platform);
  return LoadEngineDocument(document, path);
}

}  // namespace bench
