#pragma once

// CPdfDocument: the public document over one embedded CEngineDocument. It
// loads from a host stream, hands out its page collection and document
// information, answers its two private ids, saves (pdf_document_save.cpp:
// full rewrites, incremental updates into the loaded file or a separate
// work stream, and their commit), and closes.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document.h"
#include "hostapi/base/engine_access.h"
#include "pdf/model/engine_document.h"
#include "pdf/writer/save/document_encryptor.h"
#include "hostapi/base/private_ids.h"

class CJoinedStreamReader;

class CPdfDocument final : public CPdfRefCounted<IPdfDocument, IPdfDocumentSave> {
 public:
  CPdfDocument() = default;

  // True for kPdfEngineDocumentId (writes the engine document) and
  // kPdfPlatformDocumentId (writes the platform document); `out` may be
  // null. False for every other id.
  bool QueryInterface(const PdfInterfaceId& id, void** out) override;

  bool CreateNew() override;
  uint32_t Load(IPdfStream* stream, const char* password, uint32_t length) override;
  bool Close() override;
  bool Save(IPdfStream* stream, IPdfProgress* progress) override;
  bool SaveWithOptions(IPdfStream* stream, IPdfSecurity* security, IPdfProgress* progress) override;
  IPdfStream* GetSourceStream() override;
  IPdfPages* GetPages() override;
  IPdfSecurity* GetSecurity() override;
  IPdfObjectFactory* GetObjectFactory() override;
  IPdfDocumentInfo* GetInfo() override;
  IPdfForm* GetForm() override;
  IPdfEmbeddedFiles* GetEmbeddedFiles() override;
  IPdfOutlines* GetOutlines() override;
  IPdfUnknown* GetBackgrounds() override;
  IPdfUnknown* GetBatesNumbers() override;
  IPdfUnknown* GetHeaderFooters() override;
  IPdfUnknown* GetPageContentForm() override;
  IPdfUnknown* GetWatermarks() override;
  IPdfOptimizer* GetOptimizer() override;
  bool IsImageOnly() override;
  bool SaveIncremental(IPdfStream* stream, IPdfProgress* progress) override;
  bool RedirectReferences(const uint32_t* oldNumbers, uint32_t oldCount, const uint32_t* newNumbers,
                          uint32_t newCount) override;
  bool SaveToStream(IPdfStream* stream, bool absoluteOffsets, IPdfProgress* progress) override;
  IPdfList* MatchFonts(IPdfWideString* name, IPdfUnknown* font) override;
  IPdfDictionary* GetTrailer() override;
  bool CreateNewPortfolio() override;
  IPdfPortfolio* GetPortfolio() override;
  IPdfFeatureRemover* GetFeatureRemover() override;
  IPdfJavaScripts* GetJavaScripts() override;
  uint32_t GetPageLayout() override;
  bool SetPageLayout(uint32_t layout) override;
  uint32_t GetPageMode() override;
  bool SetPageMode(uint32_t mode) override;
  IPdfViewerPreferences* GetViewerPreferences() override;
  IPdfActionList* GetOpenAction() override;
  bool SetOpenAction(IPdfActionList* actions) override;
  IPdfList* GetPageLabels() override;
  bool SetPageLabels(IPdfList* labels) override;
  IPdfPdfAConverter* GetPdfAConverter() override;
  bool SaveWithWriter(IPdfStream* stream, IPdfSaveOptions* options, IPdfSecurity* security,
                      IPdfProgress* progress) override;
  bool AttachSavedStream(IPdfStream* stream) override;
  uint32_t Unsupported46() override;
  uint32_t Unsupported47() override;
  IPdfDictionary* GetNamedPages() override;
  bool WasRepaired() override;
  IPdfDocumentSave* GetSaveInterface() override;
  IPdfOptionalContent* GetOptionalContent() override;

  // IPdfDocumentSave (SaveIncremental is shared with IPdfDocument).
  bool SetWorkStream(IPdfStream* stream) override;
  void SetReopenAfterSave(bool reopen) override;
  bool AppendIncrement(IPdfProgress* progress) override;
  bool CommitIncrements(IPdfStream* stream, IPdfProgress* progress) override;
  bool SaveAs(IPdfStream* stream, IPdfProgress* progress) override;
  bool SaveAsSecured(IPdfStream* stream, IPdfSecurity* security, IPdfProgress* progress) override;
  void SetFlushCachesOnReopen(bool flush) override;

  CEngineDocument* GetEngineDocument() { return &engine_; }
  // Load for a copy of the file `seed` was made of (MakeCopySeed of the
  // document that loaded it first): the file's tables, trailer and page
  // list come from the seed. kPdfLoadFailed with nothing loaded when the
  // stream does not hold the seed's file or the copy does not load as the
  // first did; other results as Load.
  uint32_t LoadCopy(IPdfStream* stream, const char* password, uint32_t length,
                    std::shared_ptr<const CPdfiumOpenSeed> seed);
  // A seed for LoadCopy of this document's file; null when the document
  // cannot hand one out (see CEngineDocument::MakeCopySeed).
  std::shared_ptr<const CPdfiumOpenSeed> MakeCopySeed() { return engine_.MakeCopySeed(); }

 private:
  // Load and LoadCopy (with `seed`).
  uint32_t LoadFrom(IPdfStream* stream, const char* password, uint32_t length,
                    std::shared_ptr<const CPdfiumOpenSeed> seed);
  // Destroys the engine document, then releases the source stream.
  ~CPdfDocument() override;
  bool IsLoaded() const { return engine_.GetPdfDocument() != nullptr; }
  void ReleaseSourceStream();
  void ReleaseWorkStream();

  // --- Saving (pdf_document_save.cpp) ---
  // Takes up the cross-reference section at the end of `stream` (the whole
  // file with `wholeFile`, else only sections that follow the loaded file
  // and the work stream); sets the last error.
  bool TakeUpSavedSection(IPdfStream* stream, bool wholeFile);
  // A full rewrite into `stream`; with `reopen` the document is re-parsed
  // from it afterwards.
  bool SaveFull(IPdfStream* stream, IPdfSecurity* security, IPdfProgress* progress, bool reopen, bool flushCaches);
  // Makes a reader over the source stream and `work` the parser's reader;
  // false when it cannot be made.
  bool InstallJoinedReader(IPdfStream* first, IPdfStream* work);

  IPdfStream* source_ = nullptr;
  CEngineDocument engine_;
  IPdfStream* work_ = nullptr;
  // The reader over source and work stream that the parser owns while a
  // work stream is set; null otherwise.
  CJoinedStreamReader* joined_ = nullptr;
  bool reopenAfterSave_ = false;
  bool flushCachesOnReopen_ = false;
};

// The encryption of a save through the library's own writer, from a
// security object that answers the library's record: none for a recorded
// removal, the object's handler for one of CreateSecurity or one without
// recorded settings (the document keeps its security), a new handler for
// settings SetSecurity recorded. `refused` is set when the object asks for
// an encryption that cannot be made.
DocumentEncryptorHandle SaveEncryptor(IPdfSecurity* security, bool* refused);

// A new empty document for the factory's creation slot; null with the last
// error 0x8007000e when it cannot be allocated.
IPdfDocument* NewPdfDocument();
