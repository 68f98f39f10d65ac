// CPdfDocument: the saves over the engine document's writer. Full rewrites
// go into a new stream and may re-open the document on it; incremental
// updates go into a stream holding the loaded file, or into a separate work
// stream whose updates a commit appends to the loaded file. A failed save
// leaves the document reading what it read before.

#include <memory>
#include <new>

#include "api/last_error.h"
#include "hostapi/document/save_preparation.h"
#include "hostapi/base/copy_stream.h"
#include "hostapi/base/joined_stream_reader.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_security.h"
#include "hostapi/base/progress_adapter.h"
#include "hostapi/base/save_base_reader.h"
#include "hostapi/base/stream_file_writer.h"
#include "hostapi/base/stream_window.h"
#include "pdf/model/save_security_settings.h"
#include "pdf/model/stream_file_reader.h"
#include "platform/pdf/parser/pdfium_parser.h"

namespace {

// Holds a reference on a host stream for the length of one operation.
class CStreamHold {
 public:
  explicit CStreamHold(IPdfStream* stream) : stream_(stream) {
    if (stream_) stream_->AddRef();
  }
  ~CStreamHold() {
    if (stream_) stream_->Release();
  }
  CStreamHold(const CStreamHold&) = delete;
  CStreamHold& operator=(const CStreamHold&) = delete;

 private:
  IPdfStream* stream_;
};

// Puts the parser's own reader back when a save ends, also by an exception.
class CReaderSwap {
 public:
  CReaderSwap(CPdfiumParser* parser, IPdfiumFileRead* replacement)
      : parser_(parser), previous_(parser->SwapFileAccess(replacement)) {}
  ~CReaderSwap() { parser_->SwapFileAccess(previous_); }
  CReaderSwap(const CReaderSwap&) = delete;
  CReaderSwap& operator=(const CReaderSwap&) = delete;

 private:
  CPdfiumParser* parser_;
  IPdfiumFileRead* previous_;
};

bool Fail(uint32_t code) {
  SetPdfLastError(code);
  return false;
}

// The encryption a full save writes for `security` (may be null): none
// given or no settings recorded keeps the loaded file's own; recorded
// settings replace it (the engine renews an AES-256 set-up in place) or
// remove it. False for an object that asks for security the engine cannot
// write from settings (a handler made by CreateSecurity).
bool ReadSaveSecurity(IPdfSecurity* security, SaveSecuritySettings* out) {
  const CPdfSecurityRecord* record = GetSecurityRecord(security);
  if (!record) return true;
  const CSecurityParams& settings = record->settings;
  if (!settings.settingsGiven) return !record->created;
  out->apply = 1;
  if (settings.removeSecurity) {
    out->removeSecurity = 1;
    return true;
  }
  if (settings.cipher <= 0 || settings.keyLength <= 0) return false;
  out->cipher = record->method == PdfEncryptionMethod::kAES256R6   ? 3u
                : record->method == PdfEncryptionMethod::kRC4Filter ? 4u
                                                                     : static_cast<uint32_t>(settings.cipher);
  out->keyLength = static_cast<uint32_t>(settings.keyLength);
  out->userPassword = settings.userPassword;
  out->ownerPassword = settings.ownerPassword;
  out->userPasswordGiven = settings.userPasswordPresent ? 1 : 0;
  out->ownerPasswordGiven = settings.ownerPasswordPresent ? 1 : 0;
  out->permissions = settings.permissions;
  out->encryptMetadata = settings.encryptMetadata ? 1 : 0;
  return true;
}

}  // namespace

bool CPdfDocument::Save(IPdfStream* stream, IPdfProgress* progress) { return SaveToStream(stream, true, progress); }

bool CPdfDocument::SaveWithOptions(IPdfStream* stream, IPdfSecurity* security, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return SaveFull(stream, security, progress, false, false);
}

bool CPdfDocument::SaveAs(IPdfStream* stream, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return SaveFull(stream, nullptr, progress, reopenAfterSave_, flushCachesOnReopen_);
}

bool CPdfDocument::SaveAsSecured(IPdfStream* stream, IPdfSecurity* security, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return SaveFull(stream, security, progress, reopenAfterSave_, flushCachesOnReopen_);
}

void CPdfDocument::SetReopenAfterSave(bool reopen) {
  reopenAfterSave_ = reopen;
  SetPdfLastError(PdfErrorCode::kSuccess);
}

void CPdfDocument::SetFlushCachesOnReopen(bool flush) {
  flushCachesOnReopen_ = flush;
  SetPdfLastError(PdfErrorCode::kSuccess);
}

bool CPdfDocument::TakeUpSavedSection(IPdfStream* stream, bool wholeFile) {
  engine_.ClearModifiedFlags();
  PdfiumFileReadPtr reader(NewStreamFileReader(stream));
  if (!reader) return Fail(PdfErrorCode::kOutOfMemory);
  if (!engine_.LoadSavedXRef(reader.get(), wholeFile)) return Fail(PdfErrorCode::kLoadFailed);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfDocument::SaveToStream(IPdfStream* stream, bool absoluteOffsets, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!IsLoaded() || engine_.GetRepaired() || !engine_.GetParser()) return Fail(PdfErrorCode::kInvalidOperation);
  CStreamHold hold(stream);
  if (!stream || !stream->IsWritable() || !stream->IsReadable()) return Fail(PdfErrorCode::kInvalidArgument);
  const int64_t formerSize = stream->GetSize();
  if (formerSize < 0) return Fail(PdfErrorCode::kWriteFailed);
  PdfiumFileWritePtr writer(NewStreamFileWriter(stream));
  if (!writer) return Fail(PdfErrorCode::kOutOfMemory);
  CProgressAdapter adapter(progress);
  int saved = 0;
  if (absoluteOffsets) {
    // An empty stream gets the loaded file first, so that it ends up
    // holding a whole file and not an update without the file it updates.
    PrepareForSave(&engine_);
    saved = engine_.Save(writer.get(), nullptr, &adapter, true, formerSize != 0, true, &adapter);
  } else {
    // The update is numbered as if it followed the loaded file and what
    // the stream already holds.
    CPdfiumParser* parser = engine_.GetParser();
    CSaveBaseReader base(parser->GetFileAccess(), formerSize);
    CReaderSwap swap(parser, &base);
    PrepareForSave(&engine_);
    saved = engine_.Save(writer.get(), nullptr, &adapter, true, true, true, &adapter);
  }
  writer.reset();
  if (!saved) return Fail(PdfErrorCode::kWriteFailed);
  // Into an empty stream the save wrote a copy of the loaded file with the
  // update after it. The document goes on reading its own file, so that copy
  // does not become its base: the changes stay marked and the last section
  // stays the loaded file's, and a later save (into this stream again or
  // another) writes the loaded file with every change since the load.
  // Taking the copy's section up would make a later save point back at a
  // section and leave out objects that only that copy holds.
  if (absoluteOffsets && formerSize == 0) return true;
  if (absoluteOffsets) return TakeUpSavedSection(stream, true);
  // Only the part written now is the new section.
  CStreamWindow* section = NewStreamWindow(stream, formerSize);
  if (!section) return Fail(PdfErrorCode::kOutOfMemory);
  const bool taken = TakeUpSavedSection(section, false);
  section->Release();
  return taken;
}

bool CPdfDocument::SaveIncremental(IPdfStream* stream, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!stream) return Fail(PdfErrorCode::kInvalidArgument);
  if (!IsLoaded() || !engine_.GetParser()) return Fail(PdfErrorCode::kInvalidOperation);
  CStreamHold hold(stream);
  if (!work_) {
    if (engine_.GetRepaired()) return Fail(PdfErrorCode::kInvalidOperation);
    if (!stream->IsWritable()) return Fail(PdfErrorCode::kInvalidArgument);
    PdfiumFileWritePtr writer(NewStreamFileWriter(stream));
    if (!writer) return Fail(PdfErrorCode::kOutOfMemory);
    CProgressAdapter adapter(progress);
    PrepareForSave(&engine_);
    const int saved = engine_.Save(writer.get(), nullptr, &adapter, true, false, true, &adapter);
    writer.reset();
    if (!saved) return Fail(PdfErrorCode::kWriteFailed);
    if (reopenAfterSave_) return AttachSavedStream(stream);
    return true;
  }
  if (!AppendIncrement(progress)) return false;
  const int64_t sourceSize = source_->GetSize();
  if (sourceSize < 0 || stream->Seek(0, kPdfSeekStart) != 0) return Fail(PdfErrorCode::kWriteFailed);
  uint32_t code = CopyStream(stream, source_);
  if (code != 0) return Fail(code);
  if (!stream->SetSize(sourceSize)) return Fail(PdfErrorCode::kWriteFailed);
  code = CopyStream(stream, work_);
  if (code != 0) return Fail(code);
  if (reopenAfterSave_) {
    // The document goes on reading its file from the source stream, so the
    // updates may leave the work stream only when the output is that very
    // file grown by them; otherwise they stay where they are (the output
    // still holds the whole updated file).
    const int64_t outputSize = stream->GetSize();
    if (outputSize < 0 || source_->GetSize() != outputSize) return Fail(PdfErrorCode::kWriteFailed);
    if (!work_->SetSize(0) || !joined_ || !joined_->Refresh(stream)) return Fail(PdfErrorCode::kWriteFailed);
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfDocument::SaveFull(IPdfStream* stream, IPdfSecurity* security, IPdfProgress* progress, bool reopen,
                            bool flushCaches) {
  if (!IsLoaded()) return Fail(PdfErrorCode::kInvalidOperation);
  CStreamHold hold(stream);
  if (!stream || !stream->IsWritable()) return Fail(PdfErrorCode::kInvalidArgument);
  if (reopen && !stream->IsReadable()) return Fail(PdfErrorCode::kInvalidArgument);
  SaveSecuritySettings settings;
  if (!ReadSaveSecurity(security, &settings)) return Fail(PdfErrorCode::kNotSupported);
  // The new file goes after whatever the stream holds and is numbered from
  // its own first byte, as a fresh file: readers count offsets from the
  // header they find.
  const int64_t formerSize = stream->GetSize();
  if (formerSize < 0) return Fail(PdfErrorCode::kWriteFailed);
  PdfiumFileWritePtr writer(NewStreamFileWriter(stream, formerSize));
  if (!writer) return Fail(PdfErrorCode::kOutOfMemory);
  CProgressAdapter adapter(progress);
  PrepareForSave(&engine_);
  const int saved = engine_.Save(writer.get(), &settings, &adapter, false, true, true, &adapter);
  writer.reset();
  if (!saved) return Fail(PdfErrorCode::kWriteFailed);
  if (!reopen || !engine_.GetParser()) {
    SetPdfLastError(PdfErrorCode::kSuccess);
    return true;
  }
  // The password of the saved file: the new one when the security was
  // replaced, the current one when it was kept.
  std::string password;
  if (settings.apply && !settings.removeSecurity) {
    const CPdfiumByteString& chosen = settings.userPasswordGiven ? settings.userPassword : settings.ownerPassword;
    if (settings.userPasswordGiven || settings.ownerPasswordGiven) password.assign(chosen.c_str(), chosen.GetLength());
  } else if (!settings.apply) {
    password = std::string(engine_.GetPassword());
  }
  CStreamFileReader* reader = NewStreamFileReader(stream);
  if (!reader) return Fail(PdfErrorCode::kOutOfMemory);
  // The work stream's reader goes with the re-parse, which reads the saved
  // file alone.
  joined_ = nullptr;
  const int status = engine_.Reload(reader, password.c_str(), static_cast<uint32_t>(password.size()), true, flushCaches);
  std::fill(password.begin(), password.end(), '\0');
  if (status != 0) return Fail(PdfErrorCode::kWriteFailed);
  if (!work_) {
    SetPdfLastError(PdfErrorCode::kSuccess);
    return true;
  }
  if (!work_->SetSize(0)) return Fail(PdfErrorCode::kWriteFailed);
  // The document now lives on the saved stream; updates follow it.
  if (!InstallJoinedReader(stream, work_)) return Fail(PdfErrorCode::kWriteFailed);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfDocument::InstallJoinedReader(IPdfStream* first, IPdfStream* work) {
  CPdfiumParser* parser = engine_.GetParser();
  if (!parser) return false;
  auto* reader = new (std::nothrow) CJoinedStreamReader(first, work);
  if (!reader) return false;
  if (!reader->Refresh(first)) {
    delete reader;
    return false;
  }
  parser->ReplaceFileAccess(PdfiumFileReadPtr(reader));
  joined_ = reader;
  return true;
}

bool CPdfDocument::AttachSavedStream(IPdfStream* stream) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!IsLoaded() || !engine_.GetParser()) return Fail(PdfErrorCode::kInvalidOperation);
  if (!stream || !stream->IsReadable()) return Fail(PdfErrorCode::kInvalidArgument);
  CStreamHold hold(stream);
  return TakeUpSavedSection(stream, true);
}

bool CPdfDocument::SetWorkStream(IPdfStream* stream) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!IsLoaded() || !engine_.GetParser() || !source_) return Fail(PdfErrorCode::kInvalidOperation);
  if (!stream || !stream->IsReadable() || !stream->IsWritable()) return Fail(PdfErrorCode::kInvalidArgument);
  if (stream == work_) return true;
  stream->AddRef();
  if (work_) {
    const int64_t size = work_->GetSize();
    uint32_t code = PdfErrorCode::kWriteFailed;
    if (size >= 0 && stream->Seek(0, kPdfSeekStart) == 0) {
      code = CopyStream(stream, work_);
      if (code == 0 && !stream->SetSize(size)) code = PdfErrorCode::kWriteFailed;
    }
    if (code != 0) {
      stream->Release();
      return Fail(code);
    }
  }
  // The parser keeps its reader when the new one cannot be made.
  IPdfStream* first = source_;
  if (!InstallJoinedReader(first, stream)) {
    stream->Release();
    return Fail(PdfErrorCode::kOutOfMemory);
  }
  ReleaseWorkStream();
  work_ = stream;
  return true;
}

bool CPdfDocument::AppendIncrement(IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!IsLoaded() || !work_ || !joined_ || !engine_.GetParser()) return Fail(PdfErrorCode::kInvalidOperation);
  const int64_t workSize = work_->GetSize();
  if (workSize < 0) return Fail(PdfErrorCode::kWriteFailed);
  CStreamWindow* window = NewStreamWindow(work_, workSize);
  if (!window) return Fail(PdfErrorCode::kOutOfMemory);
  // The repaired check of SaveToStream does not apply to the work stream.
  PdfiumFileWritePtr writer(NewStreamFileWriter(window));
  bool done = false;
  if (!writer) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
  } else {
    CProgressAdapter adapter(progress);
    int saved = 0;
    {
      CPdfiumParser* parser = engine_.GetParser();
      CSaveBaseReader base(parser->GetFileAccess(), 0);
      CReaderSwap swap(parser, &base);
      PrepareForSave(&engine_);
      saved = engine_.Save(writer.get(), nullptr, &adapter, true, true, true, &adapter);
    }
    writer.reset();
    if (!saved) {
      // Nothing of a failed update stays in the work stream.
      work_->SetSize(workSize);
      SetPdfLastError(PdfErrorCode::kWriteFailed);
    } else {
      done = TakeUpSavedSection(window, false);
    }
  }
  window->Release();
  if (!done) return false;
  if (!joined_->Refresh(nullptr)) return Fail(PdfErrorCode::kWriteFailed);
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}

bool CPdfDocument::CommitIncrements(IPdfStream* stream, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!IsLoaded()) return Fail(PdfErrorCode::kInvalidOperation);
  if (!stream) return Fail(PdfErrorCode::kInvalidArgument);
  CStreamHold hold(stream);
  const int64_t formerSize = stream->GetSize();
  if (!source_ || formerSize < 0 || formerSize != source_->GetSize()) return Fail(PdfErrorCode::kInvalidOperation);
  if (!work_) return SaveToStream(stream, true, progress);
  if (!AppendIncrement(progress)) return false;
  if (stream->Seek(0, kPdfSeekEnd) < 0) return Fail(PdfErrorCode::kWriteFailed);
  // Cuts the stream back to what it held, so that a refused commit changes
  // nothing.
  auto cutBack = [&](uint32_t code) {
    const int64_t size = stream->GetSize();
    if (size > formerSize) stream->SetSize(formerSize);
    return Fail(code);
  };
  const uint32_t code = CopyStream(stream, work_);
  if (code != 0) return cutBack(code);
  // The updates may leave the work stream only when the source now reads
  // them: the stream must be the loaded file itself.
  const int64_t grown = stream->GetSize();
  if (grown < 0 || source_->GetSize() != grown || grown < formerSize) return cutBack(PdfErrorCode::kWriteFailed);
  if (!work_->SetSize(0)) return cutBack(PdfErrorCode::kWriteFailed);
  if (!joined_->Refresh(nullptr)) return Fail(PdfErrorCode::kWriteFailed);
  if (joined_->GetFirstSize() < formerSize || joined_->GetFirstSize() != grown || joined_->GetSecondSize() != 0) {
    return Fail(PdfErrorCode::kWriteFailed);
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}
