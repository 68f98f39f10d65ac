#pragma once

// CDocxLayoutTarget: the Word writer's side of the page export, one per
// document. It gives the exporter the writer's units (twips for lengths,
// half-points for font sizes, 16-bit colour components) and one page
// builder per page, and it holds what the pages of one document share: the
// page counter, the anchor paragraph into which the current page's floating
// objects go, the running number of the drawing objects and the columns of
// the text frame whose column section is still open.
//
// At every page after the first, StartPage appends the body built so far to
// word/document.xml (the package is in stream mode), which drops it from
// memory; element handles of the previous page are void from then on.
// Finish, which the writer calls when it closes the document, writes the
// body's final section properties.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/export/running_line_removal.h"
#include "layout/export/twips_layout_target.h"
#include "writers/docx/docx_page_setup.h"
#include "writers/docx/docx_running_parts.h"

class CDocxPackage;
class CDocxPageDeferrals;
namespace wml {
class CParagraph;
class CSectionProperties;
}

// One column of the pending column layout, in twips: the space after it,
// then its width.
struct DocxPendingColumn {
  int32_t space = 0;
  int32_t width = 0;
};

class CDocxLayoutTarget final : public CTwipsLayoutTarget,
                                public std::enable_shared_from_this<CDocxLayoutTarget> {
 public:
  // The target keeps only a weak reference to the package.
  explicit CDocxLayoutTarget(const std::shared_ptr<CDocxPackage>& package);
  // A target that builds one page ahead of its turn (CDocxPageBody): what
  // depends on the pages before goes into `deferrals` with stand-in values
  // (drawing objects numbered from 1, the bookmark, pictures, links, lists,
  // running lines and the first section's references), which must outlive
  // the target.
  CDocxLayoutTarget(const std::shared_ptr<CDocxPackage>& package, CDocxPageDeferrals* deferrals);
  ~CDocxLayoutTarget() override = default;
  CDocxLayoutTarget(const CDocxLayoutTarget&) = delete;
  CDocxLayoutTarget& operator=(const CDocxLayoutTarget&) = delete;

  // Slot 0: the builder of the next page, which opens the page's section;
  // null once the package is gone or the target is finished.
  std::shared_ptr<ILayoutPage> StartPage() override;
  // Slot 2: half-points, rounded half away from zero (saturating).
  int32_t FontSizeToUnits(float points) override;
  // Slot 8: the Word kind.
  uint32_t GetKind() override;

  // The document's package; null once it is gone.
  std::shared_ptr<CDocxPackage> GetPackage() const { return package_.lock(); }
  // The anchor paragraph of the current page (empty when there is none).
  const std::shared_ptr<wml::CParagraph>& GetCurrentParagraph() const { return current_; }
  void SetCurrentParagraph(std::shared_ptr<wml::CParagraph> paragraph);
  // Adds 1 to the drawing-object counter and returns the new value.
  uint32_t NextShapeNumber() { return ++shapeCounter_; }
  uint32_t GetShapeCounter() const { return shapeCounter_; }
  // Moves the counter on by the drawing objects of a page built ahead.
  void AdvanceShapeCounter(uint32_t count) { shapeCounter_ += count; }
  // A picture of the current page could not be stored in the package (a
  // full disk): the page's write fails.
  void NotePictureNotStored() { pictureNotStored_ = true; }
  // Whether that happened since the last call.
  bool TakePictureNotStored() {
    const bool failed = pictureNotStored_;
    pictureNotStored_ = false;
    return failed;
  }
  // Where a page built ahead leaves its deferred values; null for the
  // writer's own target.
  CDocxPageDeferrals* GetDeferrals() const { return deferrals_; }
  // The number of pages started.
  uint32_t GetPageCount() const { return pageCounter_; }
  // A new page's content starts: its first body paragraph takes the
  // bookmark of `index`, its first section closes as a new-page section,
  // and there is no current paragraph.
  void StartPageContent(uint32_t index);
  bool HasPendingBookmark() const { return pendingBookmark_ >= 0; }
  // The page index whose bookmark is still to be placed (then placed), or
  // -1.
  int64_t TakePendingBookmark();
  // Whether the section being closed is the first of its page (then the
  // next one is not).
  bool TakeSectionStartsPage();
  // The current paragraph holds only the page's floating objects so far,
  // and the page's text may go on in it.
  bool IsBareAnchor() const { return bareAnchor_; }
  void SetBareAnchor(bool bare) { bareAnchor_ = bare; }
  // The columns of the open column section.
  std::vector<DocxPendingColumn>& PendingColumns() { return pendingColumns_; }

  // The current page's running lines go into header and footer parts,
  // which the sections the page closes from now on refer to (page setup
  // `setup`); the page exporter hands them over before any content.
  void AddRunningLines(const DocxPageSetup& setup, const std::vector<CTakenRunningLine>& lines);
  // Writes the current page's header and footer references and the number
  // it shows into `section` when it is the page's first (`startsPage`);
  // the page's later sections inherit them.
  void ApplyPageReferences(wml::CSectionProperties& section, bool startsPage);
  // After the page built ahead on `prepared` has joined this target's
  // body: its anchor paragraph, its bookmark (when placed), whether its
  // first section is still open, and its open columns become this
  // target's.
  void TakePageState(const CDocxLayoutTarget& prepared);
  // The running lines a target building ahead kept for the page's turn,
  // with the page setup they were handed over with; empty otherwise.
  const std::vector<CTakenRunningLine>* GetHeldRunningLines() const { return heldLines_; }
  const DocxPageSetup& GetHeldRunningSetup() const { return heldSetup_; }

  // Writes the body's own section properties (the last page's setup, the
  // pending columns, type continuous) when a page was started, and starts
  // no page after it. Runs once; later calls do nothing.
  void Finish();

 private:
  std::weak_ptr<CDocxPackage> package_;
  std::shared_ptr<wml::CParagraph> current_;
  uint32_t pageCounter_ = 0;
  uint32_t shapeCounter_ = 0;
  std::vector<DocxPendingColumn> pendingColumns_;
  bool finished_ = false;
  int64_t pendingBookmark_ = -1;
  bool sectionStartsPage_ = true;
  bool bareAnchor_ = false;
  CDocxRunningParts runningParts_;
  DocxPageReferences pageReferences_;
  CDocxPageDeferrals* deferrals_ = nullptr;
  bool pictureNotStored_ = false;
  const std::vector<CTakenRunningLine>* heldLines_ = nullptr;
  DocxPageSetup heldSetup_;
};
