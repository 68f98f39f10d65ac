/*
 * Wraps one embedded engine document for the host: it fills it from a stream, hands out objects
 * that work on it and writes it back out. Load and LoadCopy share LoadFrom, which keeps a
 * reference on the source stream until Close, the destructor or a later load gives it up. Many
 * getters first check that a platform document exists, set the last error and then build a new
 * wrapper around the engine's address. SaveWithWriter prepares the engine, lets SaveEncryptor
 * settle the encryption and then runs the writer; a refused encryption stops the save before
 * anything is written.
 */
#include "hostapi/document/pdf_document.h"
#include "hostapi/watermark/pdf_artifact_collection.h"

#include <limits>
#include <new>

#include "api/last_error.h"
#include "hostapi/document/save_preparation.h"
#include "hostapi/annot/pdf_form.h"
#include "hostapi/pageobjects/page_content_form.h"
#include "hostapi/base/pdf_document_info.h"
#include "hostapi/document/pdf_feature_remover.h"
#include "hostapi/base/pdf_embedded_files.h"
#include "hostapi/document/pdf_object_factory.h"
#include "hostapi/base/pdf_java_scripts.h"
#include "hostapi/document/pdf_optimizer_object.h"
#include "hostapi/document/pdf_outlines.h"
#include "hostapi/document/pdf_pages.h"
#include "hostapi/base/pdf_pdfa_converter.h"
#include "hostapi/base/pdf_portfolio.h"
#include "hostapi/base/pdf_security.h"
#include "pdf/model/stream_file_reader.h"
#include "pdf/portfolio/portfolio.h"
#include "hostapi/base/save_progress_callback.h"
#include "hostapi/base/stream_writer_output.h"
#include "hostapi/base/writer_save_settings.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/save/pdf_saver.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/security/random_bytes.h"
#include "hostapi/base/private_ids.h"

namespace {

// Sets the last error only on failure, so callers set kSuccess before the call and an
// out-of-memory code survives. The nothrow form covers the allocation alone; an exception from the
// constructor still passes through.
template <class Object, class... Args>
Object* NewObject(Args&&... args) {
  auto* object = new (std::nothrow) Object(std::forward<Args>(args)...);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

}  // namespace

CPdfDocument::~CPdfDocument() {
  // Closed by hand because members are destroyed only after this body has run, and by then the
  // streams the engine reads from would already be released. joined_ is merely cleared, since the
  // parser owns that reader.
  engine_.Close();
  joined_ = nullptr;
  ReleaseWorkStream();
  ReleaseSourceStream();
}

void CPdfDocument::ReleaseWorkStream() {
  if (work_) work_->Release();
  // Clearing the pointer makes a repeated call harmless, as when Close is followed by the
  // destructor.
  work_ = nullptr;
}

void CPdfDocument::ReleaseSourceStream() {
  if (source_) source_->Release();
  source_ = nullptr;
}

bool CPdfDocument::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (id == kPdfEngineDocumentId) {
    // A borrowed pointer: no reference is added, and it is valid only while this object lives.
    if (out) *out = &engine_;
    return true;
  }
  if (id == kPdfPlatformDocumentId) {
    // Writes null while nothing is loaded and still answers true, so callers have to test the
    // pointer as well.
    if (out) *out = engine_.GetPdfDocument();
    return true;
  }
  return false;
}

bool CPdfDocument::CreateNew() {
  // A loaded document is never replaced silently; the caller has to call Close first.
  if (IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  engine_.CreateNew();
  return true;
}

uint32_t CPdfDocument::Load(IPdfStream* stream, const char* password, uint32_t length) {
  return LoadFrom(stream, password, length, nullptr);
}

uint32_t CPdfDocument::LoadCopy(IPdfStream* stream, const char* password, uint32_t length,
                                std::shared_ptr<const CPdfiumOpenSeed> seed) {
  // Refused here because LoadFrom takes a null seed as the sign of an ordinary load.
  if (!seed) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return kPdfLoadFailed;
  }
  const uint32_t result = LoadFrom(stream, password, length, std::move(seed));
  // Damage or a missing password, which Load reports with codes of their own, both end as
  // kPdfLoadFailed for a copy.
  if (result == kPdfLoadSuccess) return result;
  // Nothing of a failed copy stays; the stream goes back to the caller.
  Close();
  return kPdfLoadFailed;
}

uint32_t CPdfDocument::LoadFrom(IPdfStream* stream, const char* password, uint32_t length,
                                std::shared_ptr<const CPdfiumOpenSeed> seed) {
  if (!stream || !password) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return kPdfLoadFailed;
  }
  if (!stream->IsReadable()) {
    SetPdfLastError(PdfErrorCode::kWriteFailed);
    return kPdfLoadFailed;
  }
  if (IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return kPdfLoadFailed;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The new reference is taken before the old one is dropped. After a failed load source_ is still
  // held, and a retry with another password may pass the same stream; releasing first could
  // destroy it.
  stream->AddRef();
  ReleaseSourceStream();
  source_ = stream;
  // The host may hand over the stream at any position, so reading starts from a known one.
  source_->Seek(0, kPdfSeekStart);
  CStreamFileReader* reader = NewStreamFileReader(source_);
  if (!reader) return kPdfLoadFailed;
  int result = seed ? engine_.LoadCopy(reader, password, length, true, std::move(seed))
                    : engine_.Load(reader, password, length, true);
  switch (result) {
    case kEngineLoadSuccess:
      SetPdfLastError(PdfErrorCode::kSuccess);
      return kPdfLoadSuccess;
    case kEngineLoadFormatError:
      SetPdfLastError(PdfErrorCode::kFormatError);
      return kPdfLoadDamaged;
    case kEngineLoadPasswordError:
      // A password request shows only in the return value; the last error reads as success, so
      // callers must check the result.
      SetPdfLastError(PdfErrorCode::kSuccess);
      return kPdfLoadPasswordRequired;
    case kEngineLoadHandlerError:
      SetPdfLastError(PdfErrorCode::kNotSupported);
      return kPdfLoadUnsupportedSecurity;
    default:
      SetPdfLastError(PdfErrorCode::kLoadFailed);
      return kPdfLoadFailed;
  }
}

bool CPdfDocument::Close() {
  // The same order as in the destructor: the engine lets go of its readers before the streams
  // behind them are released.
  engine_.Close();
  joined_ = nullptr;
  ReleaseWorkStream();
  ReleaseSourceStream();
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

IPdfStream* CPdfDocument::GetSourceStream() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The caller gets a reference of its own to release; without a source the answer is null, and
  // the last error is still kSuccess.
  if (source_) source_->AddRef();
  return source_;
}

IPdfPages* CPdfDocument::GetPages() {
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Each call builds a new collection over the same engine, so two calls give two objects with
  // shared content.
  return NewObject<CPdfPages>(&engine_);
}

IPdfSecurity* CPdfDocument::GetSecurity() {
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewObject<CPdfSecurity>(&engine_);
}

IPdfObjectFactory* CPdfDocument::GetObjectFactory() {
  if (!engine_.GetPdfDocument()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewObject<CPdfObjectFactory>(&engine_);
}

IPdfDocumentInfo* CPdfDocument::GetInfo() {
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Wraps the engine's information object, not the engine itself as the neighbouring getters do.
  return NewObject<CPdfDocumentInfo>(engine_.GetInfo());
}


// Slots 16 to 43 are not built yet.
IPdfForm* CPdfDocument::GetForm() {
  if (!engine_.GetPdfDocument()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  return NewPdfForm(&engine_);
}

IPdfEmbeddedFiles* CPdfDocument::GetEmbeddedFiles() {
  if (!engine_.GetPdfDocument()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewEmbeddedFiles(&engine_);
}

IPdfOutlines* CPdfDocument::GetOutlines() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // There is no check for a loaded document, so the engine may still be empty when the collection
  // is made.
  return NewOutlines(&engine_);
}

// The number selects the kind of artifact: 0 backgrounds, 1 Bates numbers, 2 headers and footers,
// 4 watermarks.
IPdfUnknown* CPdfDocument::GetBackgrounds() { return NewArtifactCollection(0, this); }

IPdfUnknown* CPdfDocument::GetBatesNumbers() { return NewArtifactCollection(1, this); }

IPdfUnknown* CPdfDocument::GetHeaderFooters() { return NewArtifactCollection(2, this); }

IPdfUnknown* CPdfDocument::GetPageContentForm() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!engine_.GetPdfDocument()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // Takes the public document where the form and optimizer getters pass the engine.
  return NewPageContentForm(this);
}

IPdfUnknown* CPdfDocument::GetWatermarks() { return NewArtifactCollection(4, this); }

IPdfOptimizer* CPdfDocument::GetOptimizer() {
  if (!engine_.GetPdfDocument()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewPdfOptimizer(&engine_);
}

// Leaves the last error untouched, whatever the answer.
bool CPdfDocument::RedirectReferences(const uint32_t* oldNumbers, uint32_t oldCount, const uint32_t* newNumbers,
                                      uint32_t newCount) {
  // The lists are parallel, the entry at position i in one belonging to position i in the other,
  // so their lengths must agree.
  if (!oldNumbers || !newNumbers || oldCount != newCount || !IsLoaded()) return false;
  // The engine takes signed counts; 2147483648 would turn negative in the cast below.
  if (oldCount > static_cast<uint32_t>(std::numeric_limits<int>::max())) return false;
  try {
    const int count = static_cast<int>(oldCount);
    return engine_.RenumberPageReferences(oldNumbers, count, newNumbers, count);
  } catch (...) {
    return false;
  }
}

bool CPdfDocument::CreateNewPortfolio() {
  if (IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!engine_.CreatePortfolio()) {
    SetPdfLastError(PdfErrorCode::kCreationFailed);
    return false;
  }
  return true;
}

IPdfPortfolio* CPdfDocument::GetPortfolio() {
  CPortfolio* portfolio = engine_.GetPortfolio();
  CPdfiumDictionary* catalog = engine_.GetPdfDocument() ? engine_.GetPdfDocument()->GetRoot() : nullptr;
  // An ordinary PDF has no Collection entry in its catalog and so yields null, even if the engine
  // holds a portfolio object. The last error is not changed by this test.
  if (!portfolio || !portfolio->IsLoaded() || !catalog || !catalog->GetDictFor("Collection")) return nullptr;
  return NewPortfolioObject(portfolio);
}

IPdfFeatureRemover* CPdfDocument::GetFeatureRemover() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewFeatureRemover(&engine_);
}

IPdfJavaScripts* CPdfDocument::GetJavaScripts() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewJavaScripts(&engine_);
}

IPdfPdfAConverter* CPdfDocument::GetPdfAConverter() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  IPdfPdfAConverter* converter = new (std::nothrow) CPdfPdfAConverter(&engine_);
  if (!converter) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return converter;
}

// A null result has two meanings, and only `refused` tells them apart: write without encryption,
// or do not write at all.
DocumentEncryptorHandle SaveEncryptor(IPdfSecurity* security, bool* refused) {
  *refused = false;
  const CPdfSecurityRecord* record = GetSecurityRecord(security);
  if (!record) return nullptr;
  const CSecurityParams& settings = record->settings;
  // Recorded removal wins over any handler the object still carries.
  if (settings.settingsGiven && settings.removeSecurity) return nullptr;
  DocumentEncryptorHandle encryptor;
  // Only settings recorded through SetSecurity build a new handler here; an object marked as
  // created goes on to use the handler it already has.
  if (settings.settingsGiven && !record->created) {
    // An existing identifier is reused only if it is the usual pair; anything else is treated as
    // absent and replaced by a random one.
    CWriterObject fileId = record->fileId.GetArrayCount() == 2 ? record->fileId : CWriterObject();
    if (!fileId.HasObject()) {
      uint8_t bytes[16];
      if (PdfiumRandomBytes(bytes, sizeof bytes)) {
        fileId = CWriterObject::NewArray();
        // Both elements get the same 16 bytes, as is customary for a file identifier that is made
        // for the first time.
        fileId.AppendToArray(CWriterObject::NewString(reinterpret_cast<const char*>(bytes), sizeof bytes));
        fileId.AppendToArray(CWriterObject::NewString(reinterpret_cast<const char*>(bytes), sizeof bytes));
      }
    }
    // The handler and the encryptor must get the same identifier, because the file key can depend
    // on it. If no random bytes were available there is no identifier, hence no handler, and the
    // save is refused instead of going out unencrypted.
    SecurityHandlerHandle handler =
        fileId.HasObject() ? MakeSecurityHandler(record->method, fileId, settings.permissions, settings.userPassword,
                                                 settings.ownerPassword, settings.encryptMetadata != 0)
                           : nullptr;
    if (handler) encryptor = MakeDocumentEncryptor(handler, fileId);
    *refused = !encryptor;
    return encryptor;
  }
  // Nothing to encrypt with and nothing requested: the file is written plain, and this is not a
  // refusal.
  if (!record->handler) return nullptr;
  // The saved trailer takes its own copy of the identifier, so that the
  // object can write further saves. Its first element stays (the file key
  // of revisions 2 to 4 is derived from it); the second, which names this
  // version of the file, is new.
  CWriterObject fileId = record->fileId.CloneDirect();
  uint8_t version[16];
  // Without a proper pair or without random bytes, the copied identifier is used unchanged; this
  // does not stop the save.
  if (fileId.GetArrayCount() == 2 && PdfiumRandomBytes(version, sizeof version)) {
    CWriterObject renewed = CWriterObject::NewArray();
    renewed.AppendToArray(fileId.GetArrayElement(0));
    renewed.AppendToArray(CWriterObject::NewString(reinterpret_cast<const char*>(version), sizeof version));
    fileId = renewed;
  }
  encryptor = MakeDocumentEncryptor(record->handler, fileId);
  *refused = !encryptor;
  return encryptor;
}

bool CPdfDocument::SaveWithWriter(IPdfStream* stream, IPdfSaveOptions* options, IPdfSecurity* security,
                                  IPdfProgress* progress) {
  if (!stream) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (!IsLoaded()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  // Both steps act on the live engine document and must precede the writer, which reads from it.
  // They also run before the encryption is settled, so a refused save has already been through
  // them.
  engine_.PurgeDeletedPages();
  PrepareForSave(&engine_);
  const CPdfiumParser* parser = engine_.GetParser();
  // A document without a parser has no file version to offer, so 0 is passed.
  const WriterSaveSettings settings = ReadWriterSaveSettings(options, parser ? parser->GetFileVersion() : 0);
  // Without a security object the saved file keeps the loaded file's
  // security: the same Encrypt dictionary and file key, so that method,
  // permissions and both passwords stay. Removing or replacing it is asked
  // for through a security object.
  IPdfSecurity* own = nullptr;
  if (!security && engine_.GetSecurityHandler()) {
    own = NewObject<CPdfSecurity>(&engine_);
    if (!own) {
      SetPdfLastError(PdfErrorCode::kOutOfMemory);
      return false;
    }
  }
  bool refused = false;
  const DocumentEncryptorHandle encryptor = SaveEncryptor(security ? security : own, &refused);
  // The encryptor is held by its own handle, so the temporary security object can go before the
  // writing starts.
  if (own) own->Release();
  // Must be tested before the save: a refused encryptor is null, and the writer would take that as
  // a request for no encryption.
  if (refused) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  CPdfSaveOptions saveOptions = ToSaveOptions(settings);
  CSaveProgressCallback callback(progress);
  // The callback is copied into the function and works on signed copies of the three counters, so
  // changes it makes to them do not reach the writer.
  saveOptions.progress = [callback](uint32_t& stage, uint32_t& total, uint32_t& done) mutable {
    int32_t phase = static_cast<int32_t>(stage);
    int32_t count = static_cast<int32_t>(total);
    int32_t current = static_cast<int32_t>(done);
    return callback(phase, count, current);
  };
  // Holds the stream for the whole write; the matching Release stands after the try block, so
  // success and exception both reach it.
  stream->AddRef();
  int32_t result = -1;
  try {
    result = SaveDocument(engine_.GetPdfDocument(), MakeStreamWriterOutput(stream), MakeObjectSerializer(), encryptor,
                          &saveOptions);
  } catch (...) {
    result = -1;
  }
  stream->Release();
  // Set last, so it replaces whatever code the steps above left behind. Any nonzero result and any
  // exception, which counts as -1, are reported alike.
  SetPdfLastError(result == 0 ? PdfErrorCode::kSuccess : PdfErrorCode::kLoadFailed);
  return result == 0;
}

IPdfDocument* NewPdfDocument() { return NewObject<CPdfDocument>(); }
