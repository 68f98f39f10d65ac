#pragma once

// CIteratorDriver: output codes 6 and 15 through a document-iterator
// plug-in. It opens one iterator on the source PDF (reading) and one on the
// output (writing), sets their options in a fixed order, passes each page
// from the reading side to the writing side and closes both. Failures of
// the opens are reported with code 16 and a text; page and close failures
// print a console line.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "api/document_properties.h"
#include "api/staged_output.h"
#include "convert/error_reporter.h"
#include "writers/hwpx_iterator/iterator/document_iterator.h"

// Makes a new iterator document with one reference, or null.
using IteratorMaker = std::function<hwpx_iterator::IDocumentIterator*()>;

// Makes the folder `path` after its missing ancestors, splitting at "\" and
// "/"; nothing for a path without a separator.
void MakeParentFolders(const std::wstring& path);

class CIteratorDriver {
 public:
  // `flavour` 1 for code 6 (the writing side writes no package), 0 for
  // code 15. Makes the driver's temporary folder (see Init).
  CIteratorDriver(CErrorReporter* reporter, uint8_t flavour,
                  IteratorMaker maker = &hwpx_iterator::CreateHwpxDocumentIterator);
  // Unhooks and drops both iterators, then removes the temporary folder.
  ~CIteratorDriver();
  CIteratorDriver(const CIteratorDriver&) = delete;
  CIteratorDriver& operator=(const CIteratorDriver&) = delete;

  // A fresh private temporary folder for the plug-ins; false (reported)
  // when none can be made.
  bool Init();
  // Makes the reading side with `maker` instead of the plug-in's maker
  // (set before OpenPdfIterator).
  void SetReadingMaker(IteratorMaker maker) { readingMaker_ = std::move(maker); }
  // The document properties the writing side's package carries (set
  // before OpenOutputIterator; without them no option passes any).
  void SetDocumentProperties(const CDocumentProperties& properties) { properties_ = properties; }
  // Opens the reading side on the source. With `documentPages` > 0 (the
  // source's page count) a package conversion (code 15) is refused,
  // reported with a text, when the reading side gives fewer pages than
  // the source has: its package would miss their content.
  bool OpenPdfIterator(const std::wstring& path, const std::wstring& password, int32_t documentPages = 0);
  bool OpenOutputIterator(const std::wstring& outputPath);
  // Passes page `pageNumber` across; false when the writing side refused
  // it or an exception was thrown (printed), or an iterator is missing.
  bool ConvertPage(int64_t pageNumber);
  // Closes the writing side, then the reading side. True when the output
  // is in place: for code 15 the package was produced (moved into the
  // output path), for code 6 always unless a close threw.
  bool Close();

  const std::wstring& TempFolder() const { return tempFolder_; }
  uint32_t OutputPluginVersion() const { return outputVersion_; }

 private:
  void SetCommonOptions();
  // The callback bound to this driver, handed to `iterator`.
  void HookCallback(hwpx_iterator::IDocumentIterator* iterator);
  uint32_t Capabilities(hwpx_iterator::IDocumentIterator* iterator);
  void Report(const wchar_t* text);

  struct IteratorDeleter {
    void operator()(hwpx_iterator::IDocumentIterator* iterator) const;
  };
  using IteratorRef = std::shared_ptr<hwpx_iterator::IDocumentIterator>;
  IteratorRef Make(const IteratorMaker& maker);

  CErrorReporter* reporter_;
  std::wstring inputPath_;
  std::wstring password_;
  std::wstring outputPath_;
  std::wstring tempFolder_;
  uint32_t outputVersion_ = 0;
  IteratorRef writing_;
  IteratorRef reading_;
  uint8_t flavour_;
  IteratorMaker maker_;
  IteratorMaker readingMaker_;
  std::optional<CDocumentProperties> properties_;
  // The output is written under a temporary name beside the output path
  // and moved into place when the package is complete.
  std::unique_ptr<CStagedOutput> staged_;
};
