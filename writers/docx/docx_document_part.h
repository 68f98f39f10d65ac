#pragma once

// CDocxDocumentPart: "/word/document.xml", the main document. It holds the
// w:document root with its w:body into which the pages are built.
//
// In stream mode each save appends the body built since the previous save
// to the part file, leaving the file a complete document after every save;
// with option 2 the body is then dropped and the part's document cleared,
// so that memory stays bounded by one page. Clearing releases every node:
// no element handle taken before a save may be used after it (the root
// handle held from GetRoot is emptied), so callers take the root and body
// anew for every page.
//
// Saves report every failure. A failed save leaves the body in memory and
// the file at its last complete length, so the next save writes the body
// again; a save checks that the file still ends as the previous one left it
// before it writes over that end.
//
// SaveAhead, the save between pages, may leave a page's body to be printed
// on a thread of its own while the next page is built in another document;
// up to kMaxPendingPrints bodies (fewer with fewer worker threads) print at
// once. Each printer appends its bytes to the file itself once it is done
// and every print started before it has been appended, so that the bytes go
// in strictly in page order and the saving thread only waits for the
// oldest print when the ring is full (SaveAhead) and for all of them at the
// next Save. A failure of any print or append stops every later append and
// fails the save that waits for it and every later one.
//
// With more than one thread (WorkerThreadCount), the bytes of the part file
// that no later save writes over go to a minizpp::CDeflateAhead as each save
// leaves them, so that the package's zip takes the file's leading chunks
// deflated meanwhile; a save that writes the file from its start again, or
// fails, drops them.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "writers/docx/docx_body_printer.h"
#include "writers/docx/docx_page_setup.h"
#include "writers/ooxml/deflate_ahead.h"
#include "writers/ooxml/opc_package_part.h"

namespace wml {
class CDocument;
}

class CDocxDocumentPart : public COpcPackagePart {
 public:
  CDocxDocumentPart();
  // Waits for a body still being printed.
  ~CDocxDocumentPart() override;

  // Saves into the package folder `folder` (the part file and its
  // relationships); false when anything cannot be written.
  bool Save(const std::wstring& folder) override;
  // The most bodies SaveAhead leaves printing at once.
  static constexpr size_t kMaxPendingPrints = 4;

  // Save in stream mode with option 2 once the file holds content, with
  // more than one thread (WorkerThreadCount): the oldest pending print is
  // waited for first when the ring is full, the body goes to a thread of
  // its own to be printed and appended, the relationships are saved (when
  // they changed since their last save), and the next page starts on a
  // document no pending print holds; true once the body has left memory,
  // and a failure of its print or append or of the relationships fails the
  // next save. False when an earlier print or append failed. Otherwise, or
  // when no thread can be started, Save. Save itself, behind pending
  // prints, sends the body ahead the same way before it waits for them.
  bool SaveAhead(const std::wstring& folder);

  // The current root (w:document with its w:body).
  std::shared_ptr<wml::CDocument> GetRoot() const { return root_; }
  // The document's page setup, empty until the first page makes it.
  std::shared_ptr<DocxPageSetup> GetPageSetup() const { return pageSetup_; }
  // A fresh page setup, which becomes the document's.
  std::shared_ptr<DocxPageSetup> NewPageSetup();
  // Keeps `owner`, which holds nodes now in the body, until the body has
  // been printed and left memory (or the part goes).
  void KeepUntilPrinted(std::shared_ptr<const void> owner);
  // The part file's chunks deflated while it is written (see above).
  const std::shared_ptr<minizpp::CDeflateAhead>& GetDeflateAhead() const { return ahead_; }

 private:
  // Empties the part's document (after the first time) and makes a new root
  // with an empty body.
  void BuildRoot();
  bool StreamSave(const std::wstring& folder);
  // Writes `printed` (body children printed and the closing text) over the
  // closing text of the part file, after checking the file is the one the
  // last save left; false when it is not or the write fails.
  bool AppendPrinted(const std::wstring& folder, std::vector<char>& printed);
  // One body left printing by SaveAhead: the document it was built in,
  // the folder it is appended to, its place among the prints, its bytes,
  // and what held its nodes (released by its printer once printed). The
  // printer, kept with the entry from page to page, writes `bytes`,
  // `printed` and `appended` only; they are read once it has been waited
  // for.
  struct PendingPrint {
    CXmlDocument* document = nullptr;
    std::wstring folder;
    uint64_t turn = 0;
    std::vector<char> bytes;
    bool printed = false;
    bool appended = false;
    std::vector<std::shared_ptr<const void>> kept;
    // Last, so that it stops before the members its prints write go.
    std::unique_ptr<CDocxBodyPrinter> printer;
  };

  // What PrintAhead did with the body.
  enum class PrintedAhead { kStarted, kNotAhead, kFailed };
  // The body of SaveAhead without its fallback: kNotAhead, with the body
  // left as it was, where SaveAhead saves in turn; kFailed where it fails.
  PrintedAhead PrintAhead(const std::wstring& folder);
  // Waits for every pending print, each appended in page order by its
  // printer; false when one of them failed, or any earlier print or write.
  bool FinishPending();
  // Joins the oldest pending print, which its printer appended unless an
  // earlier print or write failed; false when any has.
  bool RetireOldest();
  // On the printer's thread, once `print` is printed: waits until every
  // print started before it has been appended, then appends its bytes
  // unless appends were stopped, and lets the next print go on.
  void AppendInTurn(PendingPrint& print);
  // No print appends from now on.
  void StopAppends();
  // A document no pending print holds and that is not the current one,
  // made when all are taken.
  CXmlDocument* FreeDocument();
  // Hands the bytes of `printed` that stay in the file (all but its closing
  // tail) to the deflate ahead, with the identity of the file `fd` that now
  // holds them; from `restart`, the file was written from its start.
  void FeedAhead(const std::vector<char>& printed, int fd, bool restart);
  // No chunk deflated ahead counts any more.
  void DropAhead();

  // The document the root is built in: the part's own, or one of `spares_`
  // while SaveAhead leaves the others printing.
  CXmlDocument* current_;
  std::vector<std::unique_ptr<CXmlDocument>> spares_;
  // The bodies printing, oldest first, and retired entries kept for their
  // buffers.
  std::deque<std::unique_ptr<PendingPrint>> pending_;
  std::vector<std::unique_ptr<PendingPrint>> idle_;
  // What holds nodes of the current body.
  std::vector<std::shared_ptr<const void>> keptForBody_;
  // True once a print or append left behind by SaveAhead failed.
  bool aheadFailed_ = false;
  // The prints started so far (the saving thread's count) and those whose
  // printers have passed their append, in turn; once `appendsStopped_` is
  // set no printer appends any more. The last two are guarded by
  // `appendMutex_`.
  uint64_t printsStarted_ = 0;
  std::mutex appendMutex_;
  std::condition_variable appendTurns_;
  uint64_t printsAppended_ = 0;
  bool appendsStopped_ = false;

  std::shared_ptr<wml::CDocument> root_;
  std::shared_ptr<DocxPageSetup> pageSetup_;
  // The length of the part file after the last complete save; 0 before the
  // first one.
  uint64_t streamedLength_ = 0;
  // True when that file's body holds content, so that it ends with the
  // closing text the next save writes over.
  bool streamedContent_ = false;
  std::shared_ptr<minizpp::CDeflateAhead> ahead_;
  // Bytes handed to ahead_ so far.
  uint64_t aheadBytes_ = 0;
};
