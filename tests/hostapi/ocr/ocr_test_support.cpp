/*
 * Opens PDF files through the OCR stream class and lists what runs leave in the temporary folder,
 * which is located by making a probe file there.
 */
#include "tests/hostapi/ocr/ocr_test_support.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>

#include "api/file_utils.h"
#include "api/pdf_factory.h"
#include "lib/library_wiring.h"

namespace ocr_test {

OpenedFile OpenFile(const std::string& path) {
  WireLibrary();
  OpenedFile opened;
  opened.factory = PdfRef<IPdfFactory>(CreateFactoryInternal());
  opened.document = PdfRef<IPdfDocument>(opened.factory->CreateDocument());
  opened.stream = PdfRef<COcrTempFileStream>(NewOcrTempFileStream());
  // ASSERT macros need a void function, so a failure is only recorded and the function still
  // returns.
  EXPECT_TRUE(opened.stream->Open(path.c_str(), "rb"));
  EXPECT_EQ(opened.document->Load(opened.stream.Get(), "", 0), kPdfLoadSuccess);
  return opened;
}

std::vector<std::string> PrivateTempFiles() {
  std::string probe;
  // A non-empty answer makes callers that expect no files fail.
  if (!GetTempFilePath(&probe)) return {"(no private folder)"};
  // Removed before the listing, or the probe itself would be counted.
  std::remove(probe.c_str());
  std::string folder = probe.substr(0, probe.rfind('/'));
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

}  // namespace ocr_test
