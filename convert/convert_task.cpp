#include "convert/convert_task.h"

#include <malloc.h>

#include <cstdio>
#include <new>

#include "api/file_utils.h"
#include "api/public/document_object_factory.h"
#include "api/last_error.h"
#include "api/staged_output.h"
#include "api/utf8_conversion.h"
#include "convert/conversion_input.h"
#include "convert/convert_error_code.h"
#include "convert/document_layout_lane.h"
#include "convert/pdf_page_source.h"
#include "convert/layout_reading_plugin.h"
#include "convert/limits.h"
#include "convert/running_line_scan.h"
#include "convert/running_line_board.h"
#include "fonts/installed_font_catalog.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "layout/model/page_element.h"
#include "layout/pipeline/bitmap_dump_file.h"
#include "api/std_wide_string.h"
#include "platform/raster/cairo_library.h"
#include "writers/hwpx_iterator/iterator/iterator_document.h"
#include "writers/hwpx_iterator/iterator/iterator_page_from_layout.h"

namespace {

// A conversion that lays its pages out on its own thread hands the
// allocator's free pages back before every this many pages.
constexpr uint32_t kPagesPerHeapTrim = 4;

std::string Utf8(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

// The decimal text of `value`, left-padded with zeros to `width`.
std::string Padded(int64_t value, size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// A new object, or null with the last error 0x8007000e.
template <class Object, class... Args>
Object* NewOrReport(Args&&... args) {
  auto* object = new (std::nothrow) Object(std::forward<Args>(args)...);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

}  // namespace

float ConvertProgressPercent(uint32_t counter, uint32_t total) {
  float permille = static_cast<float>(counter) / static_cast<float>(total) * 1000.0f;
  return static_cast<float>(static_cast<uint32_t>(permille)) / 10.0f;
}

CConvertTask::CConvertTask(IPdfFactory* libraryFactory, uint32_t type, IPageLayoutEngine& layoutEngine)
    : libraryFactory_(libraryFactory) {
  if (!libraryFactory_) return;
  document_ = PdfRef<CPdfDocument>(NewOrReport<CPdfDocument>());
  PdfRef<IDocumentObjectFactory> objects(libraryFactory_->CreateDocumentObjectFactory());
  if (objects) {
    pageSource_ = PdfRef<CPdfPageSource>(NewOrReport<CPdfPageSource>(layoutEngine));
    // Every object the factory makes for codes 1 to 15 is a writer.
    writer_ = PdfRef<IDocumentWriter>(static_cast<IDocumentWriter*>(objects->CreateDocumentObject(type)));
  }
  CreateOutput();
}

CConvertTask::~CConvertTask() {
  // The catalogue's build ahead (see Open) ends before the task does.
  CInstalledFontCatalog::Get(true)->WaitForBuildAhead();
  if (drawingAhead_.Joinable()) drawingAhead_.Join();
  if (outputRemoval_.Joinable()) outputRemoval_.Join();
  if (runningLineBoard_) runningLineBoard_->Abandon();
  pool_.reset();
  if (holder_) holder_->DetachTask();
  holder_.Reset();
  outputFolder_.reset();
  workFolder_.reset();
  pages_.clear();
  document_.Reset();
  pageSource_.Reset();
  outputPath_.clear();
  writer_.Reset();
  reporter_.SetSink(nullptr);
  // The page bitmaps the task's page source dumped into its work folder,
  // kept open between saves, are let go now that the folder is gone.
  CBitmapDumpFile::ForgetRemoved();
}

int64_t CConvertTask::Release() {
  int64_t count = --refCount_;
  if (count == 0) delete this;
  return count;
}

void CConvertTask::CreateOutput() {
  // The folder the writer had open goes once the writer is open on the
  // new one.
  std::shared_ptr<CTempFolder> earlier = std::move(outputFolder_);
  outputFolder_ = MakeWorkFolder();
  if (!outputFolder_->Exists()) {
    reporter_.ReportError(ConvertErrorCode::kOutputFolderFailed);
  } else if (!writer_) {
    reporter_.ReportError(ConvertErrorCode::kWriterOpenFailed);
  } else {
    PdfRef<CStdWideString> folder(new CStdWideString(outputFolder_->Path()));
    if (!writer_->Open(folder.Get())) reporter_.ReportError(ConvertErrorCode::kWriterOpenFailed);
  }
  RemoveOutputFolder(std::move(earlier));
}

void CConvertTask::RemoveOutputFolder(std::shared_ptr<CTempFolder> folder) {
  if (!folder) return;
  // Removing a folder waits for the disk (each emptied block may be
  // trimmed there and then): with a second thread to spare, the folder
  // the task's construction opened goes beside the document's load and
  // the conversion, and the zipped package's folder beside the output's
  // settling; one thread keeps the one-by-one run.
  if (ConversionThreadCount() >= 2) {
    if (outputRemoval_.Joinable()) outputRemoval_.Join();
    try {
      outputRemoval_ = sysbase::CPooledThread([gone = std::move(folder)]() mutable { gone.reset(); });
      return;
    } catch (...) {
      // No thread: the folder went with the job, here.
    }
  }
  folder.reset();
}

uint32_t CConvertTask::LoadSource(IPdfWideString* path, IPdfWideString* password, std::wstring* pathText,
                                  std::wstring* passwordText) {
  if (!path) return 0;
  *pathText = ReadWideArgument(path);
  *passwordText = ReadWideArgument(password);
  if (document_) document_->Close();
  uint32_t count = 0;
  uint32_t result = OpenPdfForConversion(*pathText, *passwordText, document_.Get(), &count);
  if (result != 1) {
    pageCount_ = -1;
    return reporter_.ReportLoadResult(result);
  }
  pageCount_ = static_cast<int32_t>(count);
  return 1;
}

void CConvertTask::StartFontsAhead() {
  // Every output but page images names its words' fonts from the
  // installed-font catalogue at the first page: with a second thread to
  // spare it is built beside the document's load (one thread keeps the
  // one-by-one run).
  if (ConversionThreadCount() < 2 || !WriterNeeds().namesInstalledFonts) return;
  CInstalledFontCatalog::Get(true)->BuildAhead();
}

void CConvertTask::StartDrawingAhead() {
  // Pages are drawn for their page images or the pictures cut from them;
  // plain text draws none and keeps the library unloaded, and one thread
  // keeps the one-by-one run.
  if (ConversionThreadCount() < 2 || !WriterNeeds().drawsPages || drawingAhead_.Joinable() ||
      raster::CairoLibrary::Opened())
    return;
  try {
    drawingAhead_ = sysbase::CPooledThread([] { raster::CairoLibrary::Available(); });
  } catch (...) {
    // The first render opens it, as on one thread.
  }
}

uint32_t CConvertTask::Open(IPdfWideString* path, IPdfWideString* password) {
  StartFontsAhead();
  StartDrawingAhead();
  std::wstring pathText;
  std::wstring passwordText;
  uint32_t loaded = LoadSource(path, password, &pathText, &passwordText);
  if (loaded != 1) return loaded;
  const uint32_t bound = BindPageSource(pathText, passwordText);
  if (bound != 1) return bound;
  if (writer_) pageSource_->SetOutputType(writer_->GetType());
  CreateOutput();
  return 1;
}

uint32_t CConvertTask::BindPageSource(const std::wstring& pathText, const std::wstring& passwordText) {
  sourcePath_ = pathText;
  sourcePassword_ = passwordText;
  workFolder_ = MakeWorkFolder();
  if (!workFolder_->Exists()) return reporter_.Report(ConvertErrorCode::kReadFolderFailed);
  if (!pageSource_) return reporter_.Report(ConvertErrorCode::kPageSourceFailed);
  pageSource_->Close(nullptr);
  PdfRef<CStdWideString> folder(new CStdWideString(workFolder_->Path()));
  if (!pageSource_->SetWorkFolder(folder.Get())) return reporter_.Report(ConvertErrorCode::kPageSourceFailed);
  pageSource_->BindDocument(*document_.Get());
  return 1;
}

bool CConvertTask::SetPageList(const uint32_t* pages, uint64_t count) {
  if (!pages || count == 0 || count > kMaxPageListEntries) return reporter_.Report(ConvertErrorCode::kBadArgument);
  pages_.assign(pages, pages + count);
  return true;
}

CDocumentProperties CConvertTask::SourceProperties() const {
  CDocumentProperties properties;
  PdfRef<IPdfDocumentInfo> info(document_ ? document_->GetInfo() : nullptr);
  if (!info) return properties;
  CDocumentProperties::Store(&properties.title, PdfRef<IPdfWideString>(info->GetTitle()).Get());
  CDocumentProperties::Store(&properties.author, PdfRef<IPdfWideString>(info->GetAuthor()).Get());
  CDocumentProperties::Store(&properties.subject, PdfRef<IPdfWideString>(info->GetSubject()).Get());
  CDocumentProperties::Store(&properties.keywords, PdfRef<IPdfWideString>(info->GetKeywords()).Get());
  CDocumentProperties::Store(&properties.creator, PdfRef<IPdfWideString>(info->GetCreator()).Get());
  CDocumentProperties::Store(&properties.producer, PdfRef<IPdfWideString>(info->GetProducer()).Get());
  CDocumentProperties::Store(&properties.creationDate, PdfRef<IPdfByteString>(info->GetCreationDate()).Get());
  CDocumentProperties::Store(&properties.modDate, PdfRef<IPdfByteString>(info->GetModDate()).Get());
  return properties;
}

void CConvertTask::CopyDocumentInformation() {
  if (!writer_) return;
  PdfRef<IPdfDocumentInfo> info(document_->GetInfo());
  if (!info) return;
  writer_->SetTitle(PdfRef<IPdfWideString>(info->GetTitle()).Get());
  writer_->SetAuthor(PdfRef<IPdfWideString>(info->GetAuthor()).Get());
  writer_->SetSubject(PdfRef<IPdfWideString>(info->GetSubject()).Get());
  writer_->SetKeywords(PdfRef<IPdfWideString>(info->GetKeywords()).Get());
  writer_->SetCreator(PdfRef<IPdfWideString>(info->GetCreator()).Get());
  writer_->SetProducer(PdfRef<IPdfWideString>(info->GetProducer()).Get());
  writer_->SetCreationDate(PdfRef<IPdfByteString>(info->GetCreationDate()).Get());
  writer_->SetModDate(PdfRef<IPdfByteString>(info->GetModDate()).Get());
}

bool CConvertTask::Convert(IPdfWideString* output, IConvertProgress* progress) {
  if (!output) return reporter_.Report(ConvertErrorCode::kBadArgument);
  // A task that never opened a document has nothing to convert.
  if (!CanConvert() || pageCount_ < 0) return reporter_.Report(ConvertErrorCode::kInvalidOperation);
  CopyDocumentInformation();
  if (!BeginOutput(output)) return reporter_.Report(ConvertErrorCode::kOutputFileFailed);
  if (!pages_.empty()) FilterPageList(pages_, pageCount_, 1);

  uint32_t counter = 0;
  if (progress) progress->SetRange(0.0f, 100.0f);
  // A document without pages converts nothing, which is a failure.
  bool ok = pageCount_ >= 1;
  std::vector<int32_t> order;
  if (pages_.empty()) {
    for (int32_t page = 1; page <= pageCount_; ++page) order.push_back(page);
  } else {
    for (int32_t page : pages_)
      if (page >= 1 && page <= pageCount_) order.push_back(page);
  }
  pagesLoaded_ = 0;
  runningLines_.clear();
  // The lanes load their copies from what the task's load found.
  seed_.reset();
  if (ok && ConversionThreadCount() >= 2 && order.size() >= 2 && document_) seed_ = document_->MakeCopySeed();
  // On several threads the layout lanes lay out the running-line pass's
  // pages first and go on to the conversion's own while the pass ends.
  const bool scan = ok && WantsRunningLines();
  runningLineBoard_ = scan ? std::make_shared<CRunningLineBoard>() : nullptr;
  if (ok) StartLayoutPool(order, scan);
  if (scan) FindRunningLines(order);
  // No pool starts after this: the lanes keep the load they copy from, and
  // the last of them lets it go.
  seed_.reset();
  if (pages_.empty()) {
    uint32_t total = 2u * static_cast<uint32_t>(pageCount_);
    for (int32_t page = 1; ok && page <= pageCount_; ++page) ok = WritePage(page, &counter, total, progress);
  } else {
    uint32_t total = 2u * static_cast<uint32_t>(pages_.size());
    for (int32_t page : pages_) {
      if (!ok) break;
      if (page >= 1 && page <= pageCount_) ok = WritePage(page, &counter, total, progress);
    }
  }
  // The writer saves what it has, also after a failed or cancelled page,
  // but only a whole conversion reaches the output path.
  if (!Finish()) ok = false;
  // The writer is done with its folder.
  RemoveOutputFolder(std::move(outputFolder_));
  if (!SettleOutput(ok)) ok = false;
  if (runningLineBoard_) runningLineBoard_->Abandon();
  pool_.reset();
  return reporter_.ReportIfFailed(ok, ConvertErrorCode::kConvertFailed) != 0;
}

WriterCapabilities CConvertTask::WriterNeeds() const {
  auto* capable = dynamic_cast<IWriterCapabilities*>(writer_.Get());
  return capable ? capable->Capabilities() : NoWriterCapabilities();
}

bool CConvertTask::WantsRunningLines() const {
  const CPdfPageSource* own = pageSource_.Get();
  // Only a writer with header and footer parts (Word's) wants them; the
  // pass lays pages out with the library's own engine, without OCR.
  return WriterNeeds().writesRunningLines && own && own->UsesBuiltInEngine() &&
         !own->Settings().ocrEnabled && own->Settings().engineDocument && document_;
}

void CConvertTask::FindRunningLines(const std::vector<int32_t>& pages) {
  size_t fromPool = 0;
  CPageLayoutPool* pool = scanPositions_ > 0 ? pool_.get() : nullptr;
  try {
    runningLines_ = ScanRunningLines(*pageSource_.Get(), *document_.Get(), pages, pool, &fromPool);
  } catch (...) {
    runningLines_.clear();
  }
  if (runningLineBoard_) runningLineBoard_->Publish(runningLines_);
  // A pool that lost its lanes during the pass (or a pass that failed)
  // leaves its positions behind: the conversion's pages get a pool of
  // their own.
  if (pool && fromPool != scanPositions_) StartLayoutPool(pages, false);
  scanPositions_ = 0;
}

void CConvertTask::StartLayoutPool(const std::vector<int32_t>& pages, bool withScan) {
  pool_.reset();
  scanPositions_ = 0;
  const size_t threads = ConversionThreadCount();
  CPdfPageSource* own = pageSource_.Get();
  // Only pages of the library's own layout engine are laid out side by
  // side, and OCR engines are not shared between threads.
  if (threads < 2 || pages.size() < 2 || !own || !own->UsesBuiltInEngine() || own->Settings().ocrEnabled ||
      !own->Settings().engineDocument || sourcePath_.empty())
    return;
  IPdfFactory* factory = libraryFactory_;
  const std::wstring path = sourcePath_;
  const std::wstring password = sourcePassword_;
  // The pass needs three pages or more (see running_line_scan.h).
  const auto scanned = static_cast<uint32_t>(withScan && pages.size() >= 3 ? pages.size() : 0);
  std::vector<int32_t> positions;
  positions.reserve(pages.size() + scanned);
  positions.insert(positions.end(), pages.begin(), pages.begin() + scanned);
  positions.insert(positions.end(), pages.begin(), pages.end());
  // The lanes encode the pages' pictures in the type the writer asks for
  // (page images in their image type; the JPEG files the page exporter
  // writes for Word, Excel, PowerPoint, EPUB, HTML and RTF).
  const int32_t encodeAs = WriterNeeds().encodePicturesAs;
  // A writer that prepares pages ahead (the HTML and EPUB writers' markup)
  // does so on the lanes.
  const IAheadPageWriter* ahead = dynamic_cast<const IAheadPageWriter*>(writer_.Get());
  try {
    std::shared_ptr<const CPdfiumOpenSeed> seed = seed_;
    std::shared_ptr<CRunningLineBoard> board = runningLineBoard_;
    pool_ = std::make_unique<CPageLayoutPool>(positions, threads, [factory, path, password, own, encodeAs, seed,
                                                                   scanned, ahead, board]() -> std::unique_ptr<IPageLayoutLane> {
      CDocumentLayoutLane::Options options;
      options.seed = seed;
      options.scanPositions = scanned;
      options.encodePicturesAs = encodeAs;
      options.aheadWriter = ahead;
      options.runningLines = board;
      return CDocumentLayoutLane::Open(factory, path, password, *own, options);
    }, scanned, !own->NumbersPagesOnTheirOwn());
    scanPositions_ = scanned;
  } catch (...) {
    pool_.reset();
  }
}

CPooledPage CConvertTask::LoadPage(int32_t pageNumber) {
  const uint32_t position = pagesLoaded_++;
  if (pool_) {
    CPooledPage pooled = pool_->Take(pageNumber);
    if (pooled.available) return pooled;
    // The pool has no worker left: this page and the rest are laid out
    // here, counted where they stand in the conversion.
    pool_.reset();
    if (pageSource_) pageSource_->SetPagesDone(position);
  }
  CPooledPage page;
#ifdef __GLIBC__
  // The pages laid out before freed their memory in small blocks among
  // blocks that live on (caches, the writer's parts); the allocator keeps
  // those free pages mapped. Handing them back every few pages keeps a long
  // document's footprint near a short one's. Only pages laid out here, on
  // the conversion's own thread: a trim locks every thread's heap and
  // gives back the room the layout lanes keep for their next page.
  if (position > 0 && position % kPagesPerHeapTrim == 0) malloc_trim(0);
#endif
  try {
    page.page = PdfRef<ILayoutPageObject>(pageSource_ ? pageSource_->GetPage(pageNumber - 1, nullptr) : nullptr);
  } catch (...) {
    page.page.Reset();
  }
  page.available = true;
  return page;
}

bool CConvertTask::WritePage(int32_t pageNumber, uint32_t* counter, uint32_t total, IConvertProgress* progress) {
  CPooledPage loaded = LoadPage(pageNumber);
  if (!loaded.page) {
    std::printf("read document page failed.\n");
    return reporter_.Report(ConvertErrorCode::kReadPageFailed);
  }
  PdfRef<ILayoutPageObject>& page = loaded.page;
  // A page its lane prepared for the writer holds its running lines
  // already (the same lines, from the board); the layout stages set none.
  auto running = runningLines_.find(pageNumber);
  if (running != runningLines_.end()) {
    CLayoutPage* layout = GetLayoutPage(page.Get());
    if (layout && layout->runningLines.empty()) layout->runningLines = running->second;
  }
  *counter += 1;
  if (!ReportConvertProgress(*counter, total, pageNumber, true, progress))
    return reporter_.Report(ConvertErrorCode::kCancelled);
  OnPageLoaded(pageNumber, page.Get());
  bool written = false;
  try {
    written = writer_->WritePage(page.Get(), nullptr);
  } catch (...) {
    written = false;
  }
  if (!written) {
    std::printf("write document page %d failed.\n", pageNumber);
    return reporter_.Report(ConvertErrorCode::kWritePageFailed);
  }
  *counter += 1;
  if (!ReportConvertProgress(*counter, total, pageNumber, false, progress))
    return reporter_.Report(ConvertErrorCode::kCancelled);
  return true;
}

bool CConvertTask::ReportConvertProgress(uint32_t counter, uint32_t total, int32_t pageNumber, bool reading,
                                         IConvertProgress* progress) {
  if (!progress) {
    std::printf("%s document page %d done.\n", reading ? "read" : "write", pageNumber);
    return true;
  }
  progress->SetPosition(ConvertProgressPercent(counter, total));
  if (progress->IsCancelled()) {
    std::printf("cancel\n");
    return false;
  }
  return true;
}

bool CConvertTask::BeginOutput(IPdfWideString* output) {
  staged_ = CStagedOutput::ForFolder(Utf8(ReadWideArgument(output)));
  if (!staged_) {
    return reporter_.Report(ConvertErrorCode::kWriterOpenFailed);
  }
  std::wstring staging;
  Utf8ToWide(staged_->StagingPath().data(), staged_->StagingPath().size(), &staging);
  PdfRef<CStdWideString> folder(new CStdWideString(staging));
  if (!writer_->Open(folder.Get())) {
    return reporter_.Report(ConvertErrorCode::kWriterOpenFailed);
  }
  return true;
}

bool CConvertTask::SettleOutput(bool ok) {
  std::unique_ptr<CStagedOutput> staged = std::move(staged_);
  if (!staged) return true;
  if (ok) return staged->Commit();
  staged->Discard();
  return true;
}

CStagedOutput* CConvertTask::StagedFolder() {
  if (!staged_) staged_ = CStagedOutput::ForFolder(outputPath_);
  return staged_.get();
}

bool CConvertTask::BeginStreamOutput(IPdfWideString* output) {
  staged_.reset();
  outputPath_ = Utf8(ReadWideArgument(output));
  if (holder_) holder_->DetachTask();
  holder_ = PdfRef<COutputStreamHolder>(new COutputStreamHolder(this));
  return writer_->SetOutputStream(holder_.Get());
}

bool CConvertTask::Finish() {
  try {
    return writer_->Save(nullptr);
  } catch (...) {
    return false;
  }
}

IPdfStream* CConvertTask::OpenOutputFile() {
  // The file is written under a temporary name beside the output and
  // renamed into place when the conversion succeeds.
  if (!staged_) staged_ = CStagedOutput::ForFile(outputPath_);
  return staged_ ? CreateConvertFileStream(staged_->StagingPath().c_str(), true) : nullptr;
}

IPdfStream* CImageConvertTask::OpenOutputFile() {
  // The images go to a folder under a temporary name, moved into the
  // output folder when the conversion succeeds.
  CStagedOutput* staged = StagedFolder();
  if (!staged) return nullptr;
  const std::string& folder = staged->StagingPath();
  if (!digitsKnown_) {
    pageDigits_ = std::to_string(GetPageCount()).size();
    digitsKnown_ = true;
  }
  std::string name = folder + "/page" + Padded(currentPage_, pageDigits_) + "_" +
                     Padded(imageIndex_, imageDigits_) + "." + extension_;
  ++imageIndex_;
  return CreateConvertFileStream(name.c_str(), true);
}

void CImageConvertTask::OnPageLoaded(int32_t pageNumber, ILayoutPageObject* page) {
  currentPage_ = pageNumber;
  imageIndex_ = 1;
  imageDigits_ = std::to_string(page->GetImageCount()).size();
  if (!extension_.empty()) return;
  static const char* const kExtensions[] = {"bmp", "jpg", "png", "gif", "tiff"};
  uint32_t type = static_cast<IPageImageWriter*>(GetWriter())->GetImageType();
  if (type < 5) extension_ = kExtensions[type];
}

namespace {

enum class TaskKind { kNone, kFolder, kImages, kIterator, kStream };

// The task class an output type code runs in, and for the iterator route
// the driver's mode (1: pages walked with no output). This is the one
// place the driver reads a type code: before the writer exists, the task
// must be chosen from the code; everything later asks the writer.
struct TaskChoice {
  TaskKind kind = TaskKind::kNone;
  int iteratorMode = 0;
};

TaskChoice ChooseTask(uint32_t type) {
  switch (type) {
    case kDocumentObjectHtml: return {TaskKind::kFolder, 0};
    case kDocumentObjectPageImages: return {TaskKind::kImages, 0};
    case kDocumentObjectNoOutput: return {TaskKind::kIterator, 1};
    case kDocumentObjectHwpx: return {TaskKind::kIterator, 0};
    default: return {type >= 1 && type <= 13 ? TaskKind::kStream : TaskKind::kNone, 0};
  }
}

}  // namespace

CConvertTask* CreateConvertTask(IPdfFactory* libraryFactory, uint32_t type, IPageLayoutEngine& layoutEngine) {
  CConvertTask* task = nullptr;
  try {
    switch (ChooseTask(type).kind) {
      case TaskKind::kFolder: task = new CConvertTask(libraryFactory, type, layoutEngine); break;
      case TaskKind::kImages: task = new CImageConvertTask(libraryFactory, type, layoutEngine); break;
      case TaskKind::kIterator: task = new CIteratorConvertTask(libraryFactory, type, layoutEngine); break;
      case TaskKind::kStream: task = new CStreamConvertTask(libraryFactory, type, layoutEngine); break;
      case TaskKind::kNone: break;
    }
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  }
  return task;
}

CIteratorConvertTask::CIteratorConvertTask(IPdfFactory* libraryFactory, uint32_t type,
                                           IPageLayoutEngine& layoutEngine, IteratorMaker maker)
    : CConvertTask(libraryFactory, type, layoutEngine),
      driver_(std::make_shared<CIteratorDriver>(&Reporter(), ChooseTask(type).iteratorMode, std::move(maker))),
      type_(type),
      readsLayout_(ChooseTask(type).iteratorMode == 0) {}

CIteratorConvertTask::~CIteratorConvertTask() { driver_.reset(); }

uint32_t CIteratorConvertTask::Open(IPdfWideString* path, IPdfWideString* password) {
  std::wstring pathText;
  std::wstring passwordText;
  uint32_t loaded = LoadSource(path, password, &pathText, &passwordText);
  if (loaded != 1) return loaded;
  // A package's pages come from the layout core: the reading side lays
  // each page out and hands its paragraphs, lines and words over.
  if (driver_ && readsLayout_) {
    const uint32_t bound = BindPageSource(pathText, passwordText);
    if (bound != 1) return bound;
    GetPageSource()->SetOutputType(type_);
    driver_->SetReadingMaker([this]() -> hwpx_iterator::IDocumentIterator* {
      auto reader = [this](uint32_t number) -> std::shared_ptr<hwpx_iterator::CIteratorPage> {
        CPooledPage loaded = LoadPage(static_cast<int32_t>(number));
        const CLayoutPage* layout = loaded.page ? GetLayoutPage(loaded.page.Get()) : nullptr;
        return layout ? hwpx_iterator::BuildIteratorPage(*layout) : nullptr;
      };
      std::unique_ptr<hwpx_iterator::IIteratorPlugin> plugin;
      try {
        plugin = std::make_unique<CLayoutReadingPlugin>(GetPageCount(), std::move(reader));
      } catch (...) {
        return nullptr;
      }
      return hwpx_iterator::CIteratorDocument::Create(std::move(plugin), 0);
    });
  }
  bool opened = driver_ && driver_->OpenPdfIterator(pathText, passwordText, GetPageCount());
  return Reporter().ReportLoadResult(opened ? 1 : 0);
}

bool CIteratorConvertTask::BeginOutput(IPdfWideString* output) {
  driver_->SetDocumentProperties(SourceProperties());
  return driver_->OpenOutputIterator(ReadWideArgument(output));
}

bool CIteratorConvertTask::Finish() {
  ReleaseWriter();
  finished_ = true;
  return driver_->Close();
}

bool CIteratorConvertTask::WritePage(int32_t pageNumber, uint32_t* counter, uint32_t total,
                                     IConvertProgress* progress) {
  if (!driver_->ConvertPage(pageNumber)) {
    std::printf("write document page %d failed.\n", pageNumber);
    return Reporter().Report(ConvertErrorCode::kReadPageFailed);
  }
  *counter += 2;
  if (!ReportConvertProgress(*counter, total, pageNumber, false, progress))
    return Reporter().Report(ConvertErrorCode::kCancelled);
  return true;
}
