#pragma once

// CDocxWriterDocument: the state of the Word writer's document: the
// package and the number of pages handed to it. The pages' pictures reach
// the package as bytes in memory (CPageExporter::KeepPicturesInMemory).

#include <cstdint>
#include <memory>
#include <string>

class CDocxLayoutTarget;
class CDocxPackage;
class CLayoutPage;
struct CDocumentProperties;

class CDocxWriterDocument {
 public:
  CDocxWriterDocument() = default;
  // Releases the package, which removes its working folder.
  ~CDocxWriterDocument() = default;
  CDocxWriterDocument(const CDocxWriterDocument&) = delete;
  CDocxWriterDocument& operator=(const CDocxWriterDocument&) = delete;

  // A new package in `folder` with the default content and properties, in
  // stream mode with option 2, and a new layout target on it; false, and
  // no package, when its folders cannot be made.
  bool Open(const std::wstring& folder);
  // Exports the page through the layout target, or takes in the body
  // prepared for it ahead (CDocxPageBody); false without a target (before
  // Open, after Close).
  bool WritePage(CLayoutPage* page);
  // Ends the document: the layout target writes the final section
  // properties and is dropped; the page count goes into the extended
  // properties and the properties that were given into the core properties
  // (a PDF date that cannot be read keeps the default).
  void Close(const CDocumentProperties& properties);
  // The default font, styles and settings.
  void WriteDefaultStyles();

  CDocxPackage* GetPackage() const { return package_.get(); }
  // The layout target; null before Open and after Close.
  const std::shared_ptr<CDocxLayoutTarget>& GetLayoutTarget() const { return target_; }
  int32_t GetPageCount() const { return pageCount_; }

 private:
  std::shared_ptr<CDocxPackage> package_;
  int32_t pageCount_ = 0;
  std::shared_ptr<CDocxLayoutTarget> target_;
};
