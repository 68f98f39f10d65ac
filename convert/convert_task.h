#pragma once

// CConvertTask: one conversion of one PDF file into one output format with
// the library's own layout engine. The task owns the source document, the
// page source, the writer, two temporary folders (a work folder for the
// page source and a folder the writer is opened on), the selected pages and
// the output path. It runs the page loop, reports progress to the host's
// IConvertProgress, honours cancellation, prints one console line per step
// and reports failures through its CErrorReporter.
//
// Variants by DocumentObjectType code: CConvertTask itself for HTML (5),
// CImageConvertTask for page images (7), CIteratorConvertTask for the
// iterator codes 6 and 15, CStreamConvertTask for every other code.

#include <atomic>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/public/converter.h"
#include "api/staged_output.h"
#include "api/writer_capabilities.h"
#include "api/public/document_writer.h"
#include "api/public/page_source.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "convert/error_reporter.h"
#include "convert/iterator_driver.h"
#include "convert/output_stream_holder.h"
#include "convert/page_layout_engine.h"
#include "convert/pdf_page_source.h"
#include "convert/page_layout_pool.h"
#include "convert/temp_folder.h"
#include "layout/model/running_line.h"
#include "hostapi/document/pdf_document.h"
#include "platform/sysbase/pooled_thread.h"

class CRunningLineBoard;

class CConvertTask : public IOutputFileOpener {
 public:
  // A task for `type` over the library factory (not referenced: the
  // converter holds it), whose writer comes from the factory's
  // document-object factory and whose page source lays pages out through
  // `layoutEngine`. With a null factory the task is not ready.
  CConvertTask(IPdfFactory* libraryFactory, uint32_t type,
               IPageLayoutEngine& layoutEngine = BuiltInPageLayoutEngine());
  ~CConvertTask() override;
  CConvertTask(const CConvertTask&) = delete;
  CConvertTask& operator=(const CConvertTask&) = delete;

  int64_t AddRef() { return ++refCount_; }
  int64_t Release();

  CPdfPageSource* GetPageSource() const { return pageSource_.Get(); }
  IDocumentWriter* GetWriter() const { return writer_.Get(); }
  // Loads the PDF at `path` and binds the page source; the load result (1
  // success; failures are reported).
  virtual uint32_t Open(IPdfWideString* path, IPdfWideString* password);
  // The pages to convert, counted from 1; false (code 1) without a list.
  bool SetPageList(const uint32_t* pages, uint64_t count);
  // Converts to `output`; `progress` may be null. False after a failure
  // (reported, then code 16 for a conversion that started).
  bool Convert(IPdfWideString* output, IConvertProgress* progress);
  int32_t GetPageCount() const { return pageCount_; }
  virtual bool IsReady() const { return writer_ && document_; }
  bool SetErrorSink(IConvertErrorSink* sink) { return reporter_.SetSink(sink); }
  CErrorReporter& Reporter() { return reporter_; }

  // IOutputFileOpener: a new stream on the output file.
  IPdfStream* OpenOutputFile() override;

 protected:
  // Loads the PDF at `path` into the source document and counts its pages
  // (the common first steps of Open); the load result, reported when it is
  // not 1. The texts are handed out.
  uint32_t LoadSource(IPdfWideString* path, IPdfWideString* password, std::wstring* pathText,
                      std::wstring* passwordText);
  // Binds the page source to the loaded source (the path and password it
  // was loaded with) in a fresh work folder; 1, or the failure reported.
  uint32_t BindPageSource(const std::wstring& pathText, const std::wstring& passwordText);
  // Page `pageNumber` laid out, from the pool when one runs.
  CPooledPage LoadPage(int32_t pageNumber);
  // The source's document information.
  CDocumentProperties SourceProperties() const;
  // True when Convert has what it needs besides a page count.
  virtual bool CanConvert() const { return writer_ && document_; }
  bool HasDocument() const { return document_.Get() != nullptr; }
  void ReleaseWriter() { writer_.Reset(); }
  bool ReportConvertProgress(uint32_t counter, uint32_t total, int32_t pageNumber, bool reading,
                             IConvertProgress* progress);
  // Hands the output to the writer; false fails the conversion (10005).
  virtual bool BeginOutput(IPdfWideString* output);
  virtual void OnPageLoaded(int32_t pageNumber, ILayoutPageObject* page) {}
  // The writer's Save; false when it failed.
  virtual bool Finish();
  // Lays out and writes page `pageNumber` (from 1).
  virtual bool WritePage(int32_t pageNumber, uint32_t* counter, uint32_t total, IConvertProgress* progress);

  // The output through an output-stream holder bound to this task.
  bool BeginStreamOutput(IPdfWideString* output);
  const std::string& OutputPath() const { return outputPath_; }
  // The output folder staged beside OutputPath, made on first use; null
  // when it cannot be made.
  CStagedOutput* StagedFolder();

 private:
  // A new output temporary folder with the writer opened on it; the
  // folder it replaces is removed (see RemoveOutputFolder).
  void CreateOutput();
  // Removes `folder` (an output folder the writer is done with), on a
  // thread of its own when the conversion may use a second thread, once
  // the removal before it ended; the task waits for it when it is
  // released.
  void RemoveOutputFolder(std::shared_ptr<CTempFolder> folder);
  void CopyDocumentInformation();
  // Puts the staged output in place after a whole conversion (`ok`), else
  // removes it; false when putting it in place failed.
  bool SettleOutput(bool ok);
  // What the writer says it needs (nothing for a writer that does not say).
  WriterCapabilities WriterNeeds() const;
  // True for a conversion that looks for running lines: one whose writer
  // has header and footer parts, on the library's own engine, without OCR.
  bool WantsRunningLines() const;
  // The running lines of `pages` (see running_line_scan.h), from the pool
  // when it starts with them.
  void FindRunningLines(const std::vector<int32_t>& pages);
  // Starts laying out `pages` on several threads when the conversion can
  // (see ConversionThreadCount), `withScan` the running-line pass's pages
  // first (for three pages or more); else the pages are laid out one by
  // one in WritePage.
  void StartLayoutPool(const std::vector<int32_t>& pages, bool withScan);
  // Starts building the installed-font catalogue on a thread of its own
  // when the conversion may use a second thread and its writer writes
  // text (not page images, not the writer without output); the task waits
  // for it when it is released.
  void StartFontsAhead();
  // Opens the drawing library (cairo, which the first page's render would
  // open while every other lane's render waits for it) on a thread of its
  // own beside the document's load, when the conversion may use a second
  // thread; the task waits for it when it is released.
  void StartDrawingAhead();

  std::atomic<int64_t> refCount_{1};
  CErrorReporter reporter_;
  PdfRef<IDocumentWriter> writer_;
  std::string outputPath_;
  int32_t pageCount_ = -1;
  IPdfFactory* libraryFactory_;
  PdfRef<CPdfPageSource> pageSource_;
  PdfRef<CPdfDocument> document_;
  std::vector<int32_t> pages_;
  std::shared_ptr<CTempFolder> workFolder_;
  std::shared_ptr<CTempFolder> outputFolder_;
  PdfRef<COutputStreamHolder> holder_;
  std::unique_ptr<CStagedOutput> staged_;
  std::wstring sourcePath_;
  std::wstring sourcePassword_;
  // What the task's own load of the file found, from which the lanes load
  // their copies; made when a conversion starts lanes.
  std::shared_ptr<const CPdfiumOpenSeed> seed_;
  std::unique_ptr<CPageLayoutPool> pool_;
  // The pool's first positions that are the running-line pass's; 0 once
  // the pass took them.
  uint32_t scanPositions_ = 0;
  // The running heads and page numbers of a Word conversion, by page
  // number, handed to each page before it is written.
  std::map<int32_t, std::vector<CRunningLine>> runningLines_;
  // The same lines for the lanes that prepare pages for the writer.
  std::shared_ptr<CRunningLineBoard> runningLineBoard_;
  uint32_t pagesLoaded_ = 0;
  sysbase::CPooledThread drawingAhead_;
  sysbase::CPooledThread outputRemoval_;
};

// Every code but HTML, page images and the iterator codes.
class CStreamConvertTask final : public CConvertTask {
 public:
  using CConvertTask::CConvertTask;

 protected:
  bool BeginOutput(IPdfWideString* output) override { return BeginStreamOutput(output); }
};

// Page images: one numbered file per image inside the output folder,
// "page" + page number + "_" + image number + "." + extension, both numbers
// padded with zeros to the width of the page count and the page's image
// count.
class CImageConvertTask final : public CConvertTask {
 public:
  using CConvertTask::CConvertTask;

  IPdfStream* OpenOutputFile() override;

 protected:
  bool BeginOutput(IPdfWideString* output) override { return BeginStreamOutput(output); }
  void OnPageLoaded(int32_t pageNumber, ILayoutPageObject* page) override;

 private:
  bool digitsKnown_ = false;
  size_t pageDigits_ = 0;
  int32_t currentPage_ = -1;
  uint32_t imageIndex_ = 0;
  size_t imageDigits_ = 0;
  std::string extension_;
};

// Codes 6 and 15: the pages go through the iterator driver, whose
// iterators come from `maker`; no layout. The task is ready with a source
// document and its driver; the writer of its code, when the factory makes
// one, is held and released by the first Convert, which alone can run.
class CIteratorConvertTask final : public CConvertTask {
 public:
  CIteratorConvertTask(IPdfFactory* libraryFactory, uint32_t type, IPageLayoutEngine& layoutEngine,
                       IteratorMaker maker = &hwpx_iterator::CreateHwpxDocumentIterator);
  ~CIteratorConvertTask() override;

  uint32_t Open(IPdfWideString* path, IPdfWideString* password) override;
  bool IsReady() const override { return HasDocument() && driver_ && !finished_; }
  CIteratorDriver* Driver() const { return driver_.get(); }

 protected:
  bool CanConvert() const override { return IsReady(); }
  bool BeginOutput(IPdfWideString* output) override;
  bool Finish() override;
  bool WritePage(int32_t pageNumber, uint32_t* counter, uint32_t total, IConvertProgress* progress) override;

 private:
  std::shared_ptr<CIteratorDriver> driver_;
  // The output type; whether its pages come from the layout core (a
  // package is written, not only a run through the pages).
  uint32_t type_;
  bool readsLayout_;
  bool finished_ = false;
};

// The task for `type` with one reference, laying pages out through
// `layoutEngine`; null for codes that have none or with the last error 0x8007000e when it cannot be
// allocated.
CConvertTask* CreateConvertTask(IPdfFactory* libraryFactory, uint32_t type,
                                IPageLayoutEngine& layoutEngine = BuiltInPageLayoutEngine());

// The percentage of step `counter` of `total`, in tenths cut toward zero
// (1 of 6 gives 16.6).
float ConvertProgressPercent(uint32_t counter, uint32_t total);
