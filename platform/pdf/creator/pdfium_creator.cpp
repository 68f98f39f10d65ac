#include "platform/pdf/creator/pdfium_creator.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/creator/creator_output.h"
#include "platform/pdf/creator/object_writer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/io/pdfium_file_write.h"
#include "platform/pdf/io/pdfium_pause.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/security/pdfium_security_handler.h"
#include "platform/pdf/security/random_bytes.h"

namespace {

// Bytes of each new file identifier.
constexpr size_t kFileIdSize = 16;
// Bytes copied from the original file per read.
constexpr size_t kCopyChunk = size_t{1} << 20;

// Trailer entries that each save writes anew (or drops): sizes, links to
// older sections, security, and the entries of a cross-reference stream's
// own dictionary.
constexpr std::array<std::string_view, 17> kTrailerKeysRewritten = {
    "Size", "Prev", "XRefStm", "Encrypt", "ID", "Type", "W", "Index", "Length",
    "Filter", "DecodeParms", "F", "FFilter", "FDecodeParms", "DL", "N", "First"};

bool IsRewrittenTrailerKey(const CPdfiumByteString& key) {
  return std::find(kTrailerKeysRewritten.begin(), kTrailerKeysRewritten.end(), key.AsView()) !=
         kTrailerKeysRewritten.end();
}

// Streams of the file's own layout, which a save replaces by its own.
bool IsLayoutStream(const CPdfiumObject& object) {
  const CPdfiumStream* stream = object.AsStream();
  if (!stream) return false;
  const CPdfiumByteString type = stream->GetDict()->GetNameFor("Type");
  return type == "XRef" || type == "ObjStm";
}

bool IsPdfWhiteSpace(uint8_t c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }

// The loaded file's security handler as the writer uses it; null when the
// file is not encrypted or its handler cannot encrypt.
const CPdfiumSecurityHandler* SourceHandler(CPdfiumParser* parser) {
  const CPdfiumSecurityHandler* handler = parser->GetSecurityHandler();
  return handler && handler->IsReady() ? handler : nullptr;
}

std::string FirstStringOf(const CPdfiumArray* ids) {
  const CPdfiumObject* first = ids ? ids->GetDirectObjectAt(0) : nullptr;
  if (!first || !first->IsString()) return {};
  return std::string(first->AsString()->GetBytes().AsView());
}

// The Adobe extension level that announces AES-256 security: 3 for
// revision 5, 8 for revision 6; 0 for other security.
int AdobeExtensionLevel(const CPdfiumSecurityHandler* crypto, const CPdfiumDictionary* encryptDict) {
  if (!crypto || !encryptDict) return 0;
  if (crypto->GetStreamCipher() != PdfiumCryptCipher::kAESV3 && crypto->GetStringCipher() != PdfiumCryptCipher::kAESV3) {
    return 0;
  }
  const int revision = encryptDict->GetIntegerFor("R");
  return revision >= 6 ? 8 : revision == 5 ? 3 : 0;
}

// True when the catalog's Extensions name the ADBE extension at `level`
// or above.
bool HasAdobeExtension(const CPdfiumDictionary& catalog, int level) {
  const CPdfiumDictionary* extensions = catalog.GetDictFor("Extensions");
  const CPdfiumDictionary* adobe = extensions ? extensions->GetDictFor("ADBE") : nullptr;
  return adobe && adobe->GetNameFor("BaseVersion") == "1.7" && adobe->GetIntegerFor("ExtensionLevel") >= level;
}

// A copy of the catalog whose Extensions name the ADBE extension at
// `level`; null when the catalog already does.
std::unique_ptr<CPdfiumDictionary> CatalogWithExtension(const CPdfiumDictionary& catalog, int level) {
  if (HasAdobeExtension(catalog, level)) return nullptr;
  const CPdfiumDictionary* extensions = catalog.GetDictFor("Extensions");
  std::unique_ptr<CPdfiumDictionary> copy(PdfiumCloneObject(&catalog).release()->AsDictionary());
  std::unique_ptr<CPdfiumDictionary> newExtensions =
      extensions ? std::unique_ptr<CPdfiumDictionary>(PdfiumCloneObject(extensions).release()->AsDictionary())
                 : std::make_unique<CPdfiumDictionary>();
  auto entry = std::make_unique<CPdfiumDictionary>();
  entry->SetNewFor<CPdfiumName>("BaseVersion", CPdfiumByteString("1.7"));
  entry->SetNewFor<CPdfiumNumber>("ExtensionLevel", static_cast<int32_t>(level));
  newExtensions->SetFor("ADBE", std::move(entry));
  copy->SetFor("Extensions", std::move(newExtensions));
  return copy;
}

bool RandomId(std::string* out) {
  std::array<uint8_t, kFileIdSize> bytes;
  if (!PdfiumRandomBytes(bytes.data(), bytes.size())) return false;
  out->assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return true;
}

}  // namespace

CPdfiumCreator::CPdfiumCreator(CPdfiumDocument* document)
    : document_(document), parser_(document ? document->GetParser() : nullptr) {
  const CPdfiumDictionary* trailer = parser_ ? parser_->GetTrailer() : nullptr;
  const CPdfiumObject* entry = trailer ? trailer->GetObjectFor("Encrypt") : nullptr;
  if (!entry) {
    security_.ResetSecurity(nullptr, nullptr, false);
    return;
  }
  sourceEncryptDict_ = parser_->GetEncryptDict();
  sourceEncryptNum_ = entry->IsReference() ? entry->AsReference()->GetRefObjNum() : 0;
  sourceHandler_ = SourceHandler(parser_);
  if (sourceHandler_ && sourceEncryptDict_) {
    security_.ResetSecurity(sourceHandler_, sourceEncryptDict_, sourceHandler_->IsMetadataEncrypted());
  } else {
    // Writing such a file as it stands would drop its protection; only an
    // explicit security call lets a save go ahead.
    sourceSecurityUnusable_ = true;
    security_.ResetSecurity(nullptr, nullptr, false);
  }
}

CPdfiumCreator::~CPdfiumCreator() = default;

PdfiumCreatorSecurityOptions CPdfiumCreator::MakeOptions(const uint8_t* ownerPassword, uint32_t ownerLength,
                                                         const uint8_t* userPassword, uint32_t userLength,
                                                         int32_t cipher, int32_t keyLength, uint32_t permissions,
                                                         uint32_t encryptMetadata) const {
  PdfiumCreatorSecurityOptions options;
  if (ownerPassword) options.ownerPassword = {ownerPassword, ownerLength};
  if (userPassword) options.userPassword = {userPassword, userLength};
  options.cipher = cipher == 1   ? PdfiumCreatorCipher::kRC4
                   : cipher == 3 ? PdfiumCreatorCipher::kAESRevision6
                   : cipher == 4 ? PdfiumCreatorCipher::kRC4CryptFilter
                                 : PdfiumCreatorCipher::kAES;
  options.keyLengthBytes = keyLength;
  options.permissions = permissions;
  options.encryptMetadata = encryptMetadata != 0;
  return options;
}

bool CPdfiumCreator::SetStandardSecurity(const uint8_t* ownerPassword, uint32_t ownerLength,
                                         const uint8_t* userPassword, uint32_t userLength, int32_t cipher,
                                         int32_t keyLength, uint32_t permissions, uint32_t encryptMetadata) {
  pendingRenewal_.reset();
  renewedKeepingKey_ = false;
  sourceSecurityUnusable_ = false;
  const PdfiumCreatorSecurityOptions options = MakeOptions(ownerPassword, ownerLength, userPassword, userLength,
                                                           cipher, keyLength, permissions, encryptMetadata);
  securityFailed_ = !security_.SetStandardSecurity(document_, parser_ ? parser_->GetIDArray() : nullptr, options);
  return !securityFailed_;
}

bool CPdfiumCreator::RenewStandardSecurity(const uint8_t* ownerPassword, uint32_t ownerLength,
                                           const uint8_t* userPassword, uint32_t userLength, int32_t cipher,
                                           int32_t keyLength, uint32_t permissions, uint32_t encryptMetadata) {
  // Below revision 5 the passwords derive the file key: keeping the key
  // rules out new passwords, so the set-up stays as it is.
  if (security_.GetEncryptDict() && security_.GetEncryptDict()->GetIntegerFor("R") < 5) {
    return false;
  }
  // The renewal is made against the source's handler as the save starts;
  // the passwords wait there, wiped once used.
  auto pending = std::make_unique<PendingRenewal>();
  if (ownerPassword) pending->ownerPassword.Assign({ownerPassword, ownerLength});
  if (userPassword) pending->userPassword.Assign({userPassword, userLength});
  pending->options = MakeOptions(nullptr, 0, nullptr, 0, cipher, keyLength, permissions, encryptMetadata);
  pending->options.ownerPassword = pending->ownerPassword.Get();
  pending->options.userPassword = pending->userPassword.Get();
  pendingRenewal_ = std::move(pending);
  securityFailed_ = false;
  sourceSecurityUnusable_ = false;
  return true;
}

void CPdfiumCreator::ResetSecurity(const CPdfiumSecurityHandler* handler, CPdfiumDictionary* encryptDict,
                                   uint32_t encryptMetadata) {
  pendingRenewal_.reset();
  renewedKeepingKey_ = false;
  securityFailed_ = false;
  sourceSecurityUnusable_ = false;
  security_.ResetSecurity(handler, encryptDict, encryptMetadata != 0);
}

bool CPdfiumCreator::ApplyPendingRenewal() {
  if (!pendingRenewal_) return true;
  std::unique_ptr<PendingRenewal> pending = std::move(pendingRenewal_);
  const bool ok = security_.RenewStandardSecurity(document_, parser_ ? parser_->GetIDArray() : nullptr,
                                                  sourceHandler_, pending->options);
  renewedKeepingKey_ = ok && security_.IsDictCopy();
  securityFailed_ = !ok;
  return ok;
}

CPdfiumCreator::SecurityChange CPdfiumCreator::GetSecurityChange() const {
  const bool encrypting = security_.IsEncrypting();
  const CPdfiumDictionary* dict = encrypting ? security_.GetEncryptDict() : nullptr;
  const CPdfiumSecurityHandler* handler = encrypting ? security_.GetCryptoHandler() : nullptr;
  if (dict == sourceEncryptDict_ && handler == sourceHandler_) return SecurityChange::kNone;
  return renewedKeepingKey_ ? SecurityChange::kDictionaryOnly : SecurityChange::kKey;
}

bool CPdfiumCreator::PrepareIdentifiers() {
  // The first identifier stays the file's (the security keys may depend on
  // it); the second is new for every save.
  fileId0_ = FirstStringOf(security_.GetIdArray());
  if (fileId0_.empty() && parser_) fileId0_ = FirstStringOf(parser_->GetIDArray());
  if (fileId0_.empty() && !RandomId(&fileId0_)) return false;
  return RandomId(&fileId1_);
}

namespace {

// True when `offset` lies inside the source and, where the source can read
// it (a source numbered past its own bytes cannot), holds a classic table
// ("xref") or the start of an indirect object (a cross-reference stream).
bool LastSectionInSource(IPdfiumFileRead* source, int64_t offset) {
  const int64_t size = source->GetSize();
  if (offset <= 0 || offset >= size) return false;
  char head[4] = {};
  const size_t count = static_cast<size_t>(std::min<int64_t>(sizeof(head), size - offset));
  if (!source->ReadBlock(head, offset, count)) return true;
  if (count == sizeof(head) && std::string_view(head, sizeof(head)) == "xref") return true;
  return head[0] >= '0' && head[0] <= '9';
}

}  // namespace

bool CPdfiumCreator::Start(IPdfiumFileWrite* writer, uint32_t flags) {
  if (stage_ != Stage::kIdle || !document_ || !writer) return false;
  incremental_ = (flags & kPdfiumCreatorIncremental) != 0;
  IPdfiumFileRead* source = parser_ ? parser_->GetFileAccess() : nullptr;
  if (incremental_ && (!source || !parser_->GetSyntax())) return false;
  if (!ApplyPendingRenewal() || securityFailed_ || sourceSecurityUnusable_) return false;
  if (!PrepareIdentifiers()) return false;

  // Offsets of a file the parser repaired, or whose header does not start
  // it, do not describe its bytes: an update appended to it would point
  // into the wrong places, so the whole file is written instead.
  updateWrittenInFull_ = incremental_ && (parser_->IsRebuilt() || parser_->GetSyntax()->GetHeaderOffset() != 0 ||
                                          CPdfiumParser::FindHeaderOffset(source) != 0);
  if (updateWrittenInFull_) {
    incremental_ = false;
    flags &= ~kPdfiumCreatorIncremental;
  }
  // An update points back at the last section of the file it is appended
  // to: a section that is not there would leave a file whose readers find
  // no cross-reference, so the save fails instead.
  if (incremental_ && !LastSectionInSource(source, parser_->GetLastXRefOffset())) return false;

  writer_ = writer;
  flags_ = flags;
  const SecurityChange change = GetSecurityChange();
  crypto_ = security_.IsEncrypting() ? security_.GetCryptoHandler() : nullptr;
  encryptNum_ = crypto_ ? security_.GetEncryptObjectNumber() : 0;
  extensionLevel_ = AdobeExtensionLevel(crypto_, security_.GetEncryptDict());
  objectStreams_ = (flags & kPdfiumCreatorObjectStreams) != 0;
  // An update follows the form of the file's last section; a classic table
  // cannot name objects inside object streams.
  if (incremental_ && !parser_->IsXRefStream()) objectStreams_ = false;
  xrefStream_ = incremental_ ? parser_->IsXRefStream() : objectStreams_;
  const bool noSourceCopy = (flags & kPdfiumCreatorNoSourceCopy) != 0;
  copySourceFile_ = incremental_ && !noSourceCopy;
  copyObjects_ = !incremental_ && !noSourceCopy && source && change == SecurityChange::kNone;

  if (incremental_ && change != SecurityChange::kKey) {
    CollectIncremental(change);
  } else {
    CollectInUse();
  }
  if (incremental_) CollectFreed();

  uint32_t highest = std::max(document_->GetLastObjNum(), encryptNum_);
  if (parser_ && parser_->GetXRefSize() > 0) highest = std::max(highest, parser_->GetXRefSize() - 1);
  if (!numbers_.empty()) highest = std::max(highest, numbers_.back());
  nextNewNumber_ = highest + 1;
  version_ = ComputeVersion();

  int64_t base = writer->GetSize();
  if (incremental_) base = source->GetSize() - parser_->GetSyntax()->GetHeaderOffset();
  output_ = std::make_unique<CPdfiumCreatorOutput>(writer, base, incremental_);
  objectWriter_ = std::make_unique<CPdfiumObjectWriter>(crypto_);
  stage_ = Stage::kHeader;
  return true;
}

void CPdfiumCreator::CollectInUse() {
  std::set<uint32_t> numbers;
  if (parser_) {
    parser_->GetCrossRef().ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) {
      if (objNum > 0 && (entry.type == PdfiumXRefType::kFile || entry.type == PdfiumXRefType::kCompressed)) {
        numbers.insert(objNum);
      }
    });
  }
  document_->ForEachLoaded([&](uint32_t objNum, const CPdfiumObject* object) {
    if (object && !(parser_ && parser_->GetEntryType(objNum) == PdfiumXRefType::kObjectStream)) {
      numbers.insert(objNum);
    }
  });
  // The loaded file's Encrypt dictionary goes when other security replaces it.
  if (sourceEncryptNum_ != 0 && sourceEncryptNum_ != encryptNum_) numbers.erase(sourceEncryptNum_);
  if (encryptNum_ != 0) numbers.insert(encryptNum_);
  numbers_.assign(numbers.begin(), numbers.end());
}

void CPdfiumCreator::CollectIncremental(SecurityChange change) {
  std::set<uint32_t> numbers;
  // Objects changed since loading, objects made since, and objects now
  // standing under numbers the file lists as free.
  document_->ForEachLoaded([&](uint32_t objNum, const CPdfiumObject* object) {
    if (!object) return;
    const PdfiumXRefEntry entry = parser_->GetCrossRef().Get(objNum);
    if (object->GetModified() != 0 || !entry.IsInUse()) numbers.insert(objNum);
  });
  if (change == SecurityChange::kDictionaryOnly && encryptNum_ != 0) numbers.insert(encryptNum_);
  // New AES-256 security announces itself in the catalog.
  if (change != SecurityChange::kNone && extensionLevel_ > 0) {
    const CPdfiumDictionary* catalog = document_->GetRoot();
    if (catalog && !HasAdobeExtension(*catalog, extensionLevel_)) numbers.insert(document_->GetRootObjNum());
  }
  numbers_.assign(numbers.begin(), numbers.end());
}

void CPdfiumCreator::CollectFreed() {
  // Numbers freed since loading (and those the file already lists as free)
  // are restated free, so that no older section's object shows through.
  parser_->GetCrossRef().ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) {
    if (objNum > 0 && entry.type == PdfiumXRefType::kFree && !document_->GetIndirectObject(objNum) &&
        objNum != encryptNum_) {
      xref_.AddFree(objNum, entry.gen);
    }
  });
}

int CPdfiumCreator::ComputeVersion() const {
  int version = parser_ ? parser_->GetFileVersion() : 0;
  if (version < 10) version = 17;
  if (objectStreams_ || xrefStream_) version = std::max(version, 15);
  if (crypto_) {
    const int cipher = std::max(static_cast<int>(crypto_->GetStreamCipher()),
                                static_cast<int>(crypto_->GetStringCipher()));
    if (cipher == static_cast<int>(PdfiumCryptCipher::kAESV2)) version = std::max(version, 16);
    if (cipher == static_cast<int>(PdfiumCryptCipher::kAESV3)) version = std::max(version, 17);
  }
  return version;
}

int CPdfiumCreator::Continue(IPdfiumPause* pause) {
  if (stage_ == Stage::kDone) return 0;
  if (stage_ == Stage::kFailed || stage_ == Stage::kIdle) return -1;
  while (true) {
    if (!Step()) {
      stage_ = Stage::kFailed;
      return -1;
    }
    if (stage_ == Stage::kDone) return 0;
    if ((flags_ & kPdfiumCreatorProgressive) && pause && pause->NeedToPauseNow()) return 1;
  }
}

bool CPdfiumCreator::Step() {
  bool ok = false;
  switch (stage_) {
    case Stage::kHeader:
      ok = WriteHeader();
      stage_ = Stage::kObjects;
      break;
    case Stage::kObjects:
      ok = WriteObjectBatch();
      if (nextIndex_ >= numbers_.size()) stage_ = Stage::kCrossRef;
      break;
    case Stage::kCrossRef:
      ok = WriteCrossRef();
      stage_ = Stage::kDone;
      break;
    default:
      break;
  }
  return ok && !output_->HasFailed();
}

bool CPdfiumCreator::WriteHeader() {
  if (!incremental_) {
    std::string header = "%PDF-" + std::to_string(version_ / 10) + "." + std::to_string(version_ % 10) + "\r\n";
    // A comment of bytes above 127 tells transfer programs the file is binary.
    header += "%\xA1\xB3\xC5\xD7\r\n";
    return output_->Write(header);
  }
  if (copySourceFile_ && !CopySourceFile()) return false;
  // The update starts on a line of its own.
  IPdfiumFileRead* source = parser_->GetFileAccess();
  uint8_t last = 0;
  const int64_t size = source->GetSize();
  if (size > 0 && source->ReadBlock(&last, size - 1, 1) && (last == '\n' || last == '\r')) return true;
  return output_->Write("\r\n");
}

bool CPdfiumCreator::CopySourceFile() {
  IPdfiumFileRead* source = parser_->GetFileAccess();
  const int64_t size = source->GetSize();
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(size, kCopyChunk)));
  for (int64_t offset = 0; offset < size;) {
    const size_t count = static_cast<size_t>(std::min<int64_t>(size - offset, kCopyChunk));
    if (!source->ReadBlock(buffer.data(), offset, count) || !writer_->WriteBlock(buffer.data(), count)) return false;
    offset += static_cast<int64_t>(count);
  }
  return true;
}

bool CPdfiumCreator::WriteObjectBatch() {
  const size_t end = std::min(numbers_.size(), nextIndex_ + kObjectsPerStep);
  for (; nextIndex_ < end; ++nextIndex_) {
    if (!WriteOneObject(numbers_[nextIndex_])) return false;
  }
  return true;
}

bool CPdfiumCreator::WriteOneObject(uint32_t objNum) {
  if (crypto_ && objNum == encryptNum_) {
    // The Encrypt dictionary is stored in clear and never packed.
    const CPdfiumDictionary* dict = security_.GetEncryptDict();
    const uint32_t gen = dict->GetGenNum();
    const int64_t offset = output_->GetOffset();
    if (!objectWriter_->Write(*dict, objNum, gen, true, output_.get())) return false;
    xref_.AddFile(objNum, offset, gen);
    return true;
  }
  const PdfiumXRefEntry entry = parser_ ? parser_->GetCrossRef().Get(objNum) : PdfiumXRefEntry();
  if (extensionLevel_ > 0 && objNum == document_->GetRootObjNum()) {
    // Readers recognise AES-256 security by the catalog's extension entry;
    // the document itself is left as it is.
    std::unique_ptr<CPdfiumObject> parsed;
    const CPdfiumObject* catalog = document_->GetIndirectObject(objNum);
    if (!catalog && parser_) catalog = (parsed = parser_->ParseIndirectObject(objNum)).get();
    const CPdfiumDictionary* dict = catalog ? catalog->AsDictionary() : nullptr;
    if (std::unique_ptr<CPdfiumDictionary> extended = dict ? CatalogWithExtension(*dict, extensionLevel_) : nullptr) {
      return WriteParsedObject(*extended, objNum, entry.IsInUse() ? entry.gen : catalog->GetGenNum());
    }
  }
  if (const CPdfiumObject* loaded = document_->GetIndirectObject(objNum)) {
    const bool packed = objectStreams_ && !loaded->IsStream();
    if (copyObjects_ && !packed && loaded->GetModified() == 0 && entry.type == PdfiumXRefType::kFile) {
      const CopyResult result = CopyObjectBytes(objNum);
      if (result == CopyResult::kFailed) return false;
      if (result != CopyResult::kNotCopied) return true;
    }
    return WriteParsedObject(*loaded, objNum, entry.IsInUse() ? entry.gen : loaded->GetGenNum());
  }
  if (!parser_ || !entry.IsInUse()) return true;
  if (copyObjects_ && entry.type == PdfiumXRefType::kFile &&
      !(objectStreams_ && parser_->GetIndirectObjectKind(objNum) != static_cast<uint32_t>(PdfiumObjectKind::kStream))) {
    const CopyResult result = CopyObjectBytes(objNum);
    if (result == CopyResult::kFailed) return false;
    if (result != CopyResult::kNotCopied) return true;
  }
  // Read for this save only, so that saving does not load the whole file
  // into the document. An object that cannot be read is left out: its
  // number ends free, as a reader would take it anyway.
  std::unique_ptr<CPdfiumObject> parsed = parser_->ParseIndirectObject(objNum);
  if (!parsed) return true;
  return WriteParsedObject(*parsed, objNum, entry.type == PdfiumXRefType::kCompressed ? 0 : entry.gen);
}

bool CPdfiumCreator::WriteParsedObject(const CPdfiumObject& object, uint32_t objNum, uint32_t gen) {
  if (IsLayoutStream(object)) return true;
  if (objectStreams_ && !object.IsStream() && gen == 0) {
    if (objectStream_.IsEmpty()) {
      objectStreamNum_ = NewObjectNumber();
      if (objectStreamNum_ == 0) return false;
    }
    std::string syntax;
    PdfiumSerializeObject(&object, &syntax);
    xref_.AddCompressed(objNum, objectStreamNum_, objectStream_.Add(objNum, syntax));
    return !objectStream_.IsFull() || FlushObjectStream();
  }
  const int64_t offset = output_->GetOffset();
  if (!objectWriter_->Write(object, objNum, gen, false, output_.get())) return false;
  xref_.AddFile(objNum, offset, gen);
  return true;
}

bool CPdfiumCreator::StoredLengthMatches(const CPdfiumStream& stream, int64_t objectOffset, uint32_t objNum) {
  // The parser corrects a wrong Length in the object it returns, so the
  // dictionary is read again from the file's own bytes.
  IPdfiumFileRead* source = stream.GetFileReader();
  const int64_t start = objectOffset + parser_->GetSyntax()->GetHeaderOffset();
  const int64_t dataStart = stream.GetFileOffset();
  if (!source || source != parser_->GetFileAccess() || dataStart <= start) return false;
  std::vector<uint8_t> head(static_cast<size_t>(dataStart - start));
  if (!source->ReadBlock(head.data(), start, head.size())) return false;
  const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
  const size_t keyword = text.rfind("stream");
  if (keyword == std::string_view::npos) return false;
  CPdfiumSyntaxParser syntax(head.data(), keyword);
  uint32_t number = 0;
  uint32_t gen = 0;
  if (!syntax.ReadIndirectObjectHeader(&number, &gen) || number != objNum) return false;
  std::unique_ptr<CPdfiumObject> dict = syntax.GetObject(document_, number, gen);
  const CPdfiumObject* length = dict && dict->IsDictionary() ? dict->AsDictionary()->GetObjectFor("Length") : nullptr;
  if (length && length->IsReference()) {
    const uint32_t target = length->AsReference()->GetRefObjNum();
    length = target == objNum ? nullptr : document_->GetOrParseIndirectObject(target);
  }
  return length && length->IsNumber() && length->AsNumber()->IsInteger() &&
         length->GetInteger() == stream.GetRawSize();
}

CPdfiumCreator::CopyResult CPdfiumCreator::CopyObjectBytes(uint32_t objNum) {
  const PdfiumXRefEntry entry = parser_->GetCrossRef().Get(objNum);
  PdfiumIndirectObject parsed = parser_->ParseIndirectObjectAt(entry.pos);
  if (!parsed.object || parsed.objNum != objNum || parsed.genNum != entry.gen) return CopyResult::kNotCopied;
  if (IsLayoutStream(*parsed.object)) return CopyResult::kSkip;
  if (const CPdfiumStream* stream = parsed.object->AsStream()) {
    if (!StoredLengthMatches(*stream, entry.pos, objNum)) return CopyResult::kNotCopied;
  }
  IPdfiumFileRead* source = parser_->GetFileAccess();
  const int64_t headerOffset = parser_->GetSyntax()->GetHeaderOffset();
  int64_t start = entry.pos + headerOffset;
  const int64_t end = parsed.end + headerOffset;
  char tail[6];
  if (end - start < 16 || !source->ReadBlock(tail, end - 6, 6) || std::string_view(tail, 6) != "endobj") {
    return CopyResult::kNotCopied;
  }
  uint8_t lead[32];
  if (!source->ReadBlock(lead, start, sizeof lead)) return CopyResult::kNotCopied;
  for (size_t i = 0; i < sizeof lead && IsPdfWhiteSpace(lead[i]); ++i) ++start;

  const int64_t offset = output_->GetOffset();
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(end - start, kCopyChunk)));
  for (int64_t at = start; at < end;) {
    const size_t count = static_cast<size_t>(std::min<int64_t>(end - at, kCopyChunk));
    // Part of the object may already be out: a failure here fails the save.
    if (!source->ReadBlock(buffer.data(), at, count) || !output_->Write(buffer.data(), count)) {
      return CopyResult::kFailed;
    }
    at += static_cast<int64_t>(count);
  }
  if (!output_->Write("\r\n")) return CopyResult::kFailed;
  xref_.AddFile(objNum, offset, entry.gen);
  return CopyResult::kCopied;
}

bool CPdfiumCreator::FlushObjectStream() {
  if (objectStream_.IsEmpty()) return true;
  size_t first = 0;
  const std::vector<uint8_t> data = objectStream_.Build(&first);
  std::vector<uint8_t> compressed;
  if (!PdfiumFlateEncode(data.data(), data.size(), &compressed)) return false;
  CPdfiumDictionary dict;
  dict.SetNewFor<CPdfiumName>("Type", CPdfiumByteString("ObjStm"));
  dict.SetNewFor<CPdfiumNumber>("N", static_cast<int32_t>(objectStream_.GetCount()));
  dict.SetNewFor<CPdfiumNumber>("First", static_cast<int32_t>(first));
  dict.SetNewFor<CPdfiumName>("Filter", CPdfiumByteString("FlateDecode"));
  const int64_t offset = output_->GetOffset();
  if (!objectWriter_->WriteStream(dict, compressed, objectStreamNum_, 0, false, output_.get())) return false;
  xref_.AddFile(objectStreamNum_, offset, 0);
  objectStream_.Clear();
  return true;
}

uint32_t CPdfiumCreator::NewObjectNumber() {
  if (nextNewNumber_ == 0 || nextNewNumber_ >= pdfium_limits::kMaxObjectNumber) return 0;
  return nextNewNumber_++;
}

std::string CPdfiumCreator::TrailerEntries(uint32_t size) const {
  std::string out;
  const CPdfiumDictionary* trailer = parser_ ? parser_->GetTrailer() : nullptr;
  bool hasRoot = false;
  bool hasInfo = false;
  if (trailer) {
    for (size_t i = 0; i < trailer->GetCount(); ++i) {
      const CPdfiumByteString& key = trailer->GetKeyAt(i);
      if (IsRewrittenTrailerKey(key)) continue;
      if (key == "Root") hasRoot = true;
      if (key == "Info") hasInfo = true;
      PdfiumAppendName(key.AsView(), &out);
      out += ' ';
      PdfiumSerializeObject(trailer->GetValueAt(i), &out);
    }
  }
  if (!hasRoot && document_->GetRootObjNum() != 0) out += "/Root " + std::to_string(document_->GetRootObjNum()) + " 0 R";
  // A document made from scratch has no trailer: its information dictionary
  // is known only by number.
  if (!hasInfo && document_->GetInfoObjNum() != 0) out += "/Info " + std::to_string(document_->GetInfoObjNum()) + " 0 R";
  out += "/Size " + std::to_string(size);
  if (crypto_) {
    out += "/Encrypt ";
    const CPdfiumDictionary* dict = security_.GetEncryptDict();
    if (encryptNum_ != 0) {
      out += std::to_string(encryptNum_) + " " + std::to_string(dict->GetGenNum()) + " R";
    } else {
      PdfiumSerializeObject(dict, &out);
    }
  }
  out += "/ID[";
  PdfiumAppendString(fileId0_, true, &out);
  PdfiumAppendString(fileId1_, true, &out);
  out += "]";
  if (incremental_) out += "/Prev " + std::to_string(parser_->GetLastXRefOffset());
  return out;
}

bool CPdfiumCreator::WriteCrossRef() {
  if (!FlushObjectStream()) return false;
  uint32_t xrefNum = 0;
  if (xrefStream_) {
    xrefNum = NewObjectNumber();
    if (xrefNum == 0) return false;
  }
  uint32_t size = std::max(xref_.GetEndNumber(), xrefNum + 1);
  if (incremental_) {
    size = std::max(size, parser_->GetXRefSize());
    const int32_t previous = parser_->GetTrailer() ? parser_->GetTrailer()->GetIntegerFor("Size") : 0;
    if (previous > 0 && static_cast<uint32_t>(previous) <= pdfium_limits::kMaxObjectNumber) {
      size = std::max(size, static_cast<uint32_t>(previous));
    }
  }
  const int64_t offset = output_->GetOffset();
  std::string text;
  if (xrefStream_) {
    xref_.AddFile(xrefNum, offset, 0);
    xref_.Finish(size, !incremental_);
    const CPdfiumCrossRefWriter::StreamRows rows = xref_.BuildStreamRows();
    const int columns = rows.widths[0] + rows.widths[1] + rows.widths[2];
    std::vector<uint8_t> data;
    if (!PdfiumFlateEncodeWithPredictor(rows.rows.data(), rows.rows.size(), 12, 1, 8, columns, &data)) return false;
    std::string dict = "<</Type/XRef" + TrailerEntries(size) + "/W[" + std::to_string(rows.widths[0]) + " " +
                       std::to_string(rows.widths[1]) + " " + std::to_string(rows.widths[2]) + "]/Index[";
    for (size_t i = 0; i < rows.index.size(); ++i) {
      if (i > 0) dict += ' ';
      dict += std::to_string(rows.index[i].first) + " " + std::to_string(rows.index[i].second);
    }
    dict += "]/Filter/FlateDecode/DecodeParms<</Columns " + std::to_string(columns) + "/Predictor 12>>>>";
    if (!CPdfiumObjectWriter::WritePlainStream(dict, data, xrefNum, output_.get())) return false;
  } else {
    xref_.Finish(size, !incremental_);
    if (!xref_.AppendTable(&text)) return false;
    text += "trailer\r\n<<" + TrailerEntries(size) + ">>\r\n";
  }
  text += "startxref\r\n" + std::to_string(offset) + "\r\n%%EOF\r\n";
  if (!output_->Write(text) || !output_->Commit()) return false;
  xrefOffset_ = offset;
  // Numbers this save used stay taken, so that objects added later (and a
  // later update) never collide with them.
  if (size - 1 > document_->GetLastObjNum()) document_->SetLastObjNum(size - 1);
  return true;
}
