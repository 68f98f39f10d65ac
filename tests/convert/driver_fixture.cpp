#include "tests/convert/driver_fixture.h"

#include <dirent.h>

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "api/pdf_factory.h"
#include "api/pdf_ref_counted.h"
#include "api/writer_capabilities.h"
#include "convert/default_converters.h"
#include "convert/pdf_page_source.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/test_paths.h"

namespace driver_test {

namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string Text(IPdfWideString* text) {
  if (!text) return "<null>";
  return Narrow(std::wstring(text->GetString(), text->GetLength()));
}

std::string Bytes(IPdfByteString* text) {
  if (!text) return "<null>";
  return std::string(text->GetString(), text->GetLength());
}

LayoutScript g_layout;
WriterScript g_writer;
DocumentObjectMakers g_makers;
int g_contexts = 0;

class RecordingContext final : public IPageLayoutContext {
 public:
  RecordingContext() : name_("context#" + std::to_string(++g_contexts)) {}
  const std::string& Name() const { return name_; }

  void OpenDocument(CEngineDocument* d) override { Log("OpenDocument", d ? "document" : "null"); }
  void SetDebugFolder(const std::wstring& f) override { Log("SetDebugFolder", f.empty() ? "" : "folder"); }
  void SetOutputKind(int32_t k) override { Log("SetOutputKind", std::to_string(k)); }
  void SetLayoutEnabled(uint32_t v) override { Log("SetLayoutEnabled", std::to_string(v)); }
  void SetResolution(int32_t v) override { Log("SetResolution", std::to_string(v)); }
  void SetOcrEnabled(uint32_t v) override { Log("SetOcrEnabled", std::to_string(v)); }
  void SetOcrObject(IPdfUnknown* o) override { Log("SetOcrObject", o ? "object" : "null"); }
  void SetOcrParams(CProcessParams* p) override { Log("SetOcrParams", p ? "params" : "null"); }
  void SetLinksEnabled(uint8_t v) override { Log("SetLinksEnabled", std::to_string(v)); }
  void SetKeepRasters(uint8_t v) override {
    keepRasters = v;
    Log("SetKeepRasters", std::to_string(v));
  }
  void SetRasterizeTextOption(uint8_t v) override { Log("SetRasterizeTextOption", std::to_string(v)); }

  uint8_t keepRasters = 1;

 private:
  void Log(const char* what, const std::string& value) {
    Journal().push_back(name_ + "." + what + "(" + value + ")");
  }
  std::string name_;
};

class CRecordingLayoutEngine final : public IPageLayoutEngine {
 public:
  std::shared_ptr<IPageLayoutContext> NewContext(const std::vector<std::string>&) override {
    return std::make_shared<RecordingContext>();
  }
  std::shared_ptr<CLayoutPage> LoadPage(CEngineDocument* document, const std::shared_ptr<CEnginePage>& page,
                                        const std::shared_ptr<IPageLayoutContext>& context) override {
    int index = document->GetPageIndex(page.get());
    auto* recording = static_cast<RecordingContext*>(context.get());
    Journal().push_back("load(" + std::to_string(index) + ", " + (recording ? recording->Name() : "none") + ")");
    if (g_layout.throwingPages.count(index)) throw std::runtime_error("layout stage failed");
    if (g_layout.failingPages.count(index)) return nullptr;
    uint32_t images = recording && recording->keepRasters == 0 ? 0 : g_layout.imagesPerPage;
    // An unloaded page whose picture list has the scripted length.
    auto laidOut = std::make_shared<CLayoutPage>();
    laidOut->pictureElements.resize(images);
    return laidOut;
  }
};

// Journals every call; page-image writers open one stream per image of a
// page, the others one stream in SetOutputStream. It needs of the driver
// what the library's own writer of its code needs, so that the driver runs
// a recorded conversion as it runs a real one.
template <class Interface>
class RecordingWriterBase : public CPdfRefCounted<Interface>, public IWriterCapabilities {
 public:
  explicit RecordingWriterBase(uint32_t type) : type_(type), script_(g_writer) {}

  uint32_t GetType() override { return type_; }
  WriterCapabilities Capabilities() override {
    const auto& makers = BuiltInDocumentObjectMakers().objects;
    auto make = type_ < makers.size() ? makers[type_] : nullptr;
    PdfRef<IDocumentObject> real(make ? make() : nullptr);
    if (real && type_ == kDocumentObjectPageImages)
      static_cast<IPageImageWriter*>(real.Get())->SetImageType(script_.imageType);
    auto* capable = dynamic_cast<IWriterCapabilities*>(real.Get());
    return capable ? capable->Capabilities() : NoWriterCapabilities();
  }
  bool Open(IPdfWideString* path) override {
    Log("Open", path && path->GetLength() ? "folder" : "");
    return !script_.openFails;
  }
  bool SetOutputStream(IOutputStreamHolder* holder) override {
    Log("SetOutputStream", "");
    if (script_.outputFails || !holder) return false;
    if (type_ == kDocumentObjectPageImages) {
      holder->AddRef();
      holder_ = PdfRef<IOutputStreamHolder>(holder);
      return true;
    }
    stream_ = PdfRef<IPdfStream>(holder->GetStream());
    return static_cast<bool>(stream_);
  }
  bool Save(void*) override {
    Log("Save", "");
    if (stream_) {
      stream_->Write("saved", 5);
      stream_->Flush();
      stream_.Reset();
    }
    holder_.Reset();
    return !script_.saveFails;
  }
  bool WritePage(IPdfUnknown* page, void*) override {
    ++writes_;
    Log("WritePage", std::to_string(writes_));
    if (writes_ == script_.throwWriteAt) throw std::runtime_error("writer failed");
    if (writes_ == script_.failWriteAt) return false;
    CLayoutPage* layout = GetLayoutPage(page);
    if (!layout) return false;
    if (type_ != kDocumentObjectPageImages) return true;
    size_t images = layout->pictureElements.size();
    for (size_t i = 0; i < images; ++i) {
      PdfRef<IPdfStream> image(holder_ ? holder_->GetStream() : nullptr);
      if (!image) return false;
      image->Write("image", 5);
    }
    return true;
  }
  bool SetTitle(IPdfWideString* t) override { return Log("SetTitle", Text(t)); }
  bool SetAuthor(IPdfWideString* t) override { return Log("SetAuthor", Text(t)); }
  bool SetSubject(IPdfWideString* t) override { return Log("SetSubject", Text(t)); }
  bool SetKeywords(IPdfWideString* t) override { return Log("SetKeywords", Text(t)); }
  bool SetCreator(IPdfWideString* t) override { return Log("SetCreator", Text(t)); }
  bool SetProducer(IPdfWideString* t) override { return Log("SetProducer", Text(t)); }
  bool SetCreationDate(IPdfByteString* d) override { return Log("SetCreationDate", Bytes(d)); }
  bool SetModDate(IPdfByteString* d) override { return Log("SetModDate", Bytes(d)); }

 protected:
  ~RecordingWriterBase() override = default;
  bool Log(const char* what, const std::string& value) {
    Journal().push_back(std::string("writer.") + what + "(" + value + ")");
    return true;
  }

  uint32_t type_;
  WriterScript script_;

 private:
  int writes_ = 0;
  PdfRef<IPdfStream> stream_;
  PdfRef<IOutputStreamHolder> holder_;
};

class RecordingWriter final : public RecordingWriterBase<IDocumentWriter> {
 public:
  using RecordingWriterBase::RecordingWriterBase;
};

class RecordingSheetWriter final : public RecordingWriterBase<ISpreadsheetWriter> {
 public:
  using RecordingWriterBase::RecordingWriterBase;
  bool SetSheetMode(uint32_t mode) override { return Log("SetSheetMode", std::to_string(mode)); }
};

class RecordingEpubWriter final : public RecordingWriterBase<IEpubWriter> {
 public:
  using RecordingWriterBase::RecordingWriterBase;
  bool SetCoverImage(IPdfStream* stream, uint32_t format) override {
    return Log("SetCoverImage", std::to_string(stream ? stream->GetSize() : -1) + ", " + std::to_string(format));
  }
};

class RecordingImageWriter final : public RecordingWriterBase<IPageImageWriter> {
 public:
  using RecordingWriterBase::RecordingWriterBase;
  bool SetImageType(uint32_t type) override {
    script_.imageType = type;
    return Log("SetImageType", std::to_string(type));
  }
  uint32_t GetImageType() override { return script_.imageType; }
};

template <uint32_t Code>
IDocumentObject* MakeRecordingWriter() {
  if (Code == kDocumentObjectXlsx || Code == kDocumentObjectXls) return new RecordingSheetWriter(Code);
  if (Code == kDocumentObjectEpub) return new RecordingEpubWriter(Code);
  if (Code == kDocumentObjectPageImages) return new RecordingImageWriter(Code);
  return new RecordingWriter(Code);
}

IDocumentObject* MakeRecordingPageSource() { return new CPdfPageSource(RecordingLayoutEngine()); }

// The converter factory of engine mode 0, whose tasks lay pages out through
// the recording layout core; takes over the reference.
IConverterFactory* MakeRecordingConverterFactory(IPdfFactory* libraryFactory) {
  return new CDefaultConverterFactory(libraryFactory, RecordingLayoutEngine());
}

IDocumentObjectFactory* MakeObjectFactory() { return new CDocumentObjectFactory(g_makers); }

}  // namespace

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> JournalOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& entry : Journal()) {
    if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
  }
  return out;
}

LayoutScript& Layout() { return g_layout; }
WriterScript& Writer() { return g_writer; }

IPageLayoutEngine& RecordingLayoutEngine() {
  static CRecordingLayoutEngine engine;
  return engine;
}

DocumentObjectMakers RecordingMakers() {
  DocumentObjectMakers makers = BuiltInDocumentObjectMakers();
  makers.objects = {&MakeRecordingPageSource,  &MakeRecordingWriter<1>,  &MakeRecordingWriter<2>,
                    &MakeRecordingWriter<3>,   &MakeRecordingWriter<4>,  &MakeRecordingWriter<5>,
                    nullptr,                   &MakeRecordingWriter<7>,  &MakeRecordingWriter<8>,
                    &MakeRecordingWriter<9>,   &MakeRecordingWriter<10>, &MakeRecordingWriter<11>,
                    &MakeRecordingWriter<12>,  &MakeRecordingWriter<13>, nullptr,
                    nullptr};
  makers.converterFactories[kConverterEngineDefault] = &MakeRecordingConverterFactory;
  return makers;
}

void UseMakers(const DocumentObjectMakers& makers) {
  WireLibrary();
  g_makers = makers;
  PdfFactoryWiring wiring;
  wiring.createDocument = &NewPdfDocument;
  wiring.createDocumentObjectFactory = &MakeObjectFactory;
  CPdfFactory::SetWiring(wiring);
  Journal().clear();
  g_layout = LayoutScript();
  g_writer = WriterScript();
  g_contexts = 0;
}

PdfRef<IPdfFactory> LibraryFactory() { return PdfRef<IPdfFactory>(CreateFactoryInternal()); }

std::string PagesPdf(int pages) {
  model_test::PdfParts parts;
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += std::to_string(3 + i) + " 0 R ";
  parts.bodies = {"<< /Type /Catalog /Pages 2 0 R >>",
                  "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>"};
  for (int i = 0; i < pages; ++i) parts.bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  std::string path = vantrel::testing::ScratchDir() + "/pages" + std::to_string(pages) + ".pdf";
  std::string bytes = model_test::BuildPdf(parts).bytes;
  vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size());
  return path;
}

std::vector<std::string> ListFolder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string Unstaged(const std::string& text) {
  static const std::regex staging(R"(/\.([^/]+)\.[A-Za-z0-9]{6}(/\1)?(?=[/,)]|$))");
  return std::regex_replace(text, staging, "/$1");
}

}  // namespace driver_test
