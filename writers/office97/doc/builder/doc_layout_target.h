#pragma once

// CDocLayoutTarget: the Word 97 writer's side of the page export, one per
// document. It holds the Word file object (made from the blank template),
// gives the exporter the writer's units (twips, half-points, 16-bit colour
// components) and one page builder per page.
//
// Every page after the first begins with a paragraph mark that ends the
// previous page's text and a section break whose section starts on a new
// page; the page's size and margins then go into that section. (A page
// break character in front of a section break would make readers print an
// empty page between the two.)

#include <cstdint>
#include <memory>

#include "layout/export/twips_layout_target.h"

namespace office97 {
class CCompoundStorage;
}

namespace doc97 {

class CWordFile;
class WordDocumentProperties;

class CDocLayoutTarget final : public CTwipsLayoutTarget, public std::enable_shared_from_this<CDocLayoutTarget> {
 public:
  // A target over `file`; CreateDocLayoutTarget makes one over the blank
  // template.
  explicit CDocLayoutTarget(std::shared_ptr<CWordFile> file);
  ~CDocLayoutTarget() override;
  CDocLayoutTarget(const CDocLayoutTarget&) = delete;
  CDocLayoutTarget& operator=(const CDocLayoutTarget&) = delete;

  // Slot 0: null without a Word file object; std::bad_weak_ptr when the
  // target is not held by a shared pointer.
  std::shared_ptr<ILayoutPage> StartPage() override;
  // Slot 2: half-points, truncated toward zero (10.75 pt gives 21).
  int32_t FontSizeToUnits(float points) override;
  // Slot 8: the Word 97 kind.
  uint32_t GetKind() override;

  // Writes the document into `storage` through the Word file object's
  // Save; 0 without a file object or a storage, else non-zero on success.
  int32_t Save(const std::shared_ptr<office97::CCompoundStorage>& storage);

  // Ends the main text's section: a paragraph mark (a table's closing
  // paragraph stands in for it) and a section mark in a paragraph of its
  // own. The closing paragraph and the mark's paragraph become hairlines.
  // False when no section mark was placed.
  static bool AppendSectionBreak(CWordFile& file);

  // The running stories of the current page's section: its header
  // (footer with `footer`) becomes `story`. Once a kind has a story, every
  // later page's section starts with an empty one of that kind, so that a
  // page without that running line shows none.
  void SetRunningStory(bool footer, const std::shared_ptr<WordDocumentProperties>& story);

  const std::shared_ptr<CWordFile>& GetFile() const { return file_; }
  uint32_t GetPageCount() const { return pageCount_; }

 private:
  std::shared_ptr<CWordFile> file_;
  uint32_t pageCount_ = 0;
  // Header and footer stories were made.
  bool running_[2] = {false, false};
};

// A target whose Word file object comes from the blank template; the file
// object is empty when the template cannot be loaded.
std::shared_ptr<CDocLayoutTarget> CreateDocLayoutTarget();

}  // namespace doc97
