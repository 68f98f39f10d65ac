#pragma once

// CDocxPageBody: one page of a Word conversion built on the thread that
// laid it out, ahead of its turn: the page exported into a document of its
// own (a scratch package and target, pictures kept as bytes in memory),
// with every value that depends on the pages before it left to
// CDocxPageDeferrals. At the page's turn the writer's target starts the
// page, takes the page's running lines, settles the deferred values, takes
// the page's body children into its own body and the page's setup and
// open state, so that the document comes out as if the page had been
// exported there. The body's nodes stay in this object's document, which
// the document part keeps until it has printed them.

#include <memory>

#include "layout/model/page_writer_ahead.h"
#include "writers/docx/docx_page_deferrals.h"

class CDocxLayoutTarget;
class CDocxPackage;
class CDocxWriterDocument;
class CLayoutPage;
class CPageExporter;

class CDocxPageBody final : public CPageWriterAhead {
 public:
  ~CDocxPageBody() override = default;
  CDocxPageBody(const CDocxPageBody&) = delete;
  CDocxPageBody& operator=(const CDocxPageBody&) = delete;

  // The page exported ahead; null when no scratch package can be had (the
  // page is then exported at its turn). A picture that could not be
  // encoded for lack of memory fails the page at its turn.
  static std::unique_ptr<CDocxPageBody> Build(CLayoutPage& page);
  // The body prepared for `page` (its `writerAhead`, which is let go), or
  // null.
  static std::shared_ptr<CDocxPageBody> TakeFrom(CLayoutPage& page);

  // At the page's turn: starts the page on `target` (closing the previous
  // page's section and saving it, as an export does) and makes the page
  // the target's, in `package`. True unless a picture file could not be
  // written or stored, as an export at the turn reports; a target that
  // starts no page ends quietly with true.
  bool WriteInto(CDocxLayoutTarget& target, CDocxPackage& package);

 private:
  CDocxPageBody() = default;

  CDocxPageDeferrals deferrals_;
  std::shared_ptr<CDocxPackage> package_;
  std::shared_ptr<CDocxLayoutTarget> target_;
  // Keeps the running lines it took out of the page until the turn.
  std::shared_ptr<CPageExporter> exporter_;
  bool exported_ = true;
};
