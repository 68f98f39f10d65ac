// CEngineDocument: saving in full or as an incremental update through the
// platform's document writer, with the security kept, renewed, replaced or
// removed, and progress reported step by step.

#include <new>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_progress.h"
#include "pdf/model/save_security_settings.h"
#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/io/pdfium_file_write.h"
#include "platform/pdf/io/pdfium_pause.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/security/pdfium_security_handler.h"
#include "platform/pdf/security/pdfium_standard_security_handler.h"

namespace {

// Without a pause of the caller's, the writer returns after every step.
class CAlwaysPause final : public IPdfiumPause {
 public:
  bool NeedToPauseNow() override { return true; }
};

constexpr float kFirstPosition = 1.0f;
constexpr float kPositionStep = 0.2f;
constexpr double kLastStepBelow = 99.8;

bool IsAes256(const CPdfiumSecurityHandler* handler) {
  const CPdfiumStandardSecurityHandler* standard = handler ? handler->GetStandardHandler() : nullptr;
  return standard && standard->GetKeyLength() == 32 &&
         (handler->GetStreamCipher() == PdfiumCryptCipher::kAESV3 ||
          handler->GetStringCipher() == PdfiumCryptCipher::kAESV3);
}

const uint8_t* Bytes(const CPdfiumByteString& text) { return reinterpret_cast<const uint8_t*>(text.c_str()); }

// Applies the settings to the writer's security; false when a new set-up
// could not be made.
bool ApplySecurity(CPdfiumCreator* creator, const SaveSecuritySettings& settings,
                   const CPdfiumSecurityHandler* loaded) {
  if (settings.removeSecurity) {
    creator->ResetSecurity(nullptr, nullptr, 0);
    return true;
  }
  const uint32_t ownerLength = settings.ownerPasswordGiven ? settings.ownerPassword.GetLength() : 0;
  const uint32_t userLength = settings.userPasswordGiven ? settings.userPassword.GetLength() : 0;
  const int32_t cipher = static_cast<int32_t>(settings.cipher);
  const int32_t keyLength = static_cast<int32_t>(settings.keyLength);
  if (IsAes256(loaded) && settings.cipher == 2 && settings.keyLength == 32) {
    return creator->RenewStandardSecurity(Bytes(settings.ownerPassword), ownerLength, Bytes(settings.userPassword),
                                          userLength, cipher, keyLength, settings.permissions,
                                          settings.encryptMetadata);
  }
  creator->ResetSecurity(nullptr, nullptr, 0);
  return creator->SetStandardSecurity(Bytes(settings.ownerPassword), ownerLength, Bytes(settings.userPassword),
                                      userLength, cipher, keyLength, settings.permissions, settings.encryptMetadata);
}

}  // namespace

void CEngineDocument::AddNewAnnot(uint32_t objNum) {
  if (objNum && newAnnots_.size() < kMaxNewAnnots) newAnnots_.push_back(objNum);
}

std::vector<uint32_t> CEngineDocument::TakeNewAnnots() {
  std::vector<uint32_t> pending;
  pending.swap(newAnnots_);
  return pending;
}

int CEngineDocument::Save(IPdfiumFileWrite* writer, const SaveSecuritySettings* security, IPdfiumPause* pause,
                          bool incremental, bool noSourceCopy, bool objectStreams, IEngineProgress* progress) {
  if (!document_ || !writer) return 0;
  try {
    uint32_t flags = kPdfiumCreatorProgressive;
    if (!parser_) {
      // A document made in memory has no file to append to or copy from.
    } else {
      if (incremental) flags |= kPdfiumCreatorIncremental;
      if (noSourceCopy) flags |= kPdfiumCreatorNoSourceCopy;
      if (objectStreams && !(incremental && !parser_->IsXRefStream())) flags |= kPdfiumCreatorObjectStreams;
    }
    PurgeDeletedPages();

    // The source may be the stream the save appends to: its size now is
    // where the appended part will start.
    IPdfiumFileRead* source = parser_ ? parser_->GetFileAccess() : nullptr;
    savedSourceSize_ = source ? source->GetSize() : -1;

    CPdfiumCreator creator(document_);
    if (progress) progress->SetRange(0.0f, 100.0f);
    if (security && security->apply) {
      // A failed set-up makes Start fail rather than write the document
      // unprotected.
      ApplySecurity(&creator, *security, parser_ ? parser_->GetSecurityHandler() : nullptr);
    }
    if (!creator.Start(writer, flags)) return 0;

    CAlwaysPause defaultPause;
    IPdfiumPause* steps = pause ? pause : &defaultPause;
    float position = kFirstPosition;
    if (progress) progress->SetPosition(position);
    int status = 1;
    while ((status = creator.Continue(steps)) != 0 && status != -1) {
      if (progress && static_cast<double>(position) < kLastStepBelow) {
        position += kPositionStep;
        progress->SetPosition(position);
      }
    }
    // The output is flushed either way, but only a finished save counts.
    const bool flushed = writer->Flush();
    return status == 0 && flushed ? 1 : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
