#include "platform/pdf/parser/pdfium_parser.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/parser/pdfium_cross_ref_rebuilder.h"
#include "platform/pdf/parser/pdfium_cross_ref_section.h"
#include "platform/pdf/parser/pdfium_object_stream.h"
#include "platform/pdf/parser/pdfium_open_seed.h"
#include "platform/pdf/security/secure_memory.h"
#include "platform/sysbase/for_each_on_threads.h"

namespace {

std::atomic<PdfiumDocumentMaker> g_documentMaker{nullptr};

uint32_t ReferenceNumber(const CPdfiumObject* value) {
  return value && value->IsReference() ? value->AsReference()->GetRefObjNum() : 0;
}

}  // namespace

int CompareFileOffsets(const void* a, const void* b) {
  const int64_t x = *static_cast<const int64_t*>(a);
  const int64_t y = *static_cast<const int64_t*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

CPdfiumParser::CPdfiumParser() = default;

CPdfiumParser::~CPdfiumParser() {
  // Objects go first: their streams still point at readers and handlers.
  document_.reset();
  objectStreams_.clear();
  ClearPassword();
}

void CPdfiumParser::SetDocumentMaker(PdfiumDocumentMaker maker) { g_documentMaker.store(maker); }

void CPdfiumParser::SetPassword(std::string_view password) {
  ClearPassword();
  password_.assign(password.data(), password.size());
}

void CPdfiumParser::ClearPassword() {
  if (!password_.empty()) PdfiumSecureZero(password_.data(), password_.size());
  password_.clear();
  password_.shrink_to_fit();
}

void CPdfiumParser::ResetTables() {
  crossRef_.Clear();
  trailer_.reset();
  trailers_.clear();
  sectionOffsets_.clear();
  boundaries_.clear();
  boundariesValid_ = false;
  xrefStream_ = false;
}

void CPdfiumParser::CloseParser(bool reparse) {
  objectStreams_.clear();
  seed_.reset();
  if (reparse && document_) {
    // The kept document's streams may still read from these.
    if (ownedReader_) retiredReaders_.push_back(std::move(ownedReader_));
    if (security_) retiredSecurity_.push_back(std::move(security_));
  } else {
    document_.reset();
    retiredReaders_.clear();
    retiredSecurity_.clear();
  }
  syntax_.reset();
  security_.reset();
  ownedReader_.reset();
  reader_ = nullptr;
  encryptObjNum_ = 0;
  metadataObjNum_ = 0;
  ResetTables();
  lastXRefOffset_ = 0;
  fileVersion_ = 0;
  rebuilt_ = false;
  rebuiltFromPlain_ = false;
}

int64_t CPdfiumParser::FindHeaderOffset(IPdfiumFileRead* reader) {
  if (!reader) return -1;
  const int64_t size = reader->GetSize();
  const int64_t span = std::min<int64_t>(size, pdfium_limits::kMaxHeaderOffset + 4);
  if (span < 4) return -1;
  std::vector<uint8_t> head(static_cast<size_t>(span));
  if (!reader->ReadBlock(head.data(), 0, head.size())) return -1;
  for (int64_t at = 0; at + 4 <= span; ++at) {
    if (memcmp(head.data() + at, "%PDF", 4) == 0) return at;
  }
  // A header with one of its four letters damaged still names a version:
  // "%PDF" less one byte, then "-N.N".
  for (int64_t at = 0; at + 8 <= span; ++at) {
    const uint8_t* h = head.data() + at;
    if (h[4] != '-' || h[5] < '0' || h[5] > '9' || h[6] != '.' || h[7] < '0' || h[7] > '9') continue;
    int same = 0;
    for (int i = 0; i < 4; ++i) same += h[i] == static_cast<uint8_t>("%PDF"[i]);
    if (same == 3) return at;
  }
  return -1;
}

bool CPdfiumParser::InitSyntax(IPdfiumFileRead* reader, int64_t headerOffset, bool ownsReader) {
  if (!reader) return false;
  if (reader != reader_) {
    if (ownedReader_ && ownedReader_.get() != reader) {
      if (document_) retiredReaders_.push_back(std::move(ownedReader_));
      ownedReader_.reset();
    }
    reader_ = reader;
  }
  if (ownsReader && ownedReader_.get() != reader) ownedReader_.reset(reader);
  syntax_ = std::make_unique<CPdfiumSyntaxParser>(reader, headerOffset);
  syntax_->SetDecryptor(security_.get());
  // "%PDF-M.m": 10 x M + m.
  fileVersion_ = 0;
  const int64_t header = FindHeaderOffset(reader);
  uint8_t digits[3];
  if (header >= 0 && reader->ReadBlock(digits, header + 5, 3) && digits[0] >= '0' && digits[0] <= '9' &&
      digits[2] >= '0' && digits[2] <= '9') {
    fileVersion_ = (digits[0] - '0') * 10 + (digits[2] - '0');
  }
  return true;
}

IPdfiumFileRead* CPdfiumParser::SwapFileAccess(IPdfiumFileRead* reader) {
  IPdfiumFileRead* previous = reader_;
  reader_ = reader;
  return previous;
}

void CPdfiumParser::ReplaceFileAccess(PdfiumFileReadPtr reader) {
  if (!reader) return;
  const int64_t headerOffset = syntax_ ? syntax_->GetHeaderOffset() : 0;
  if (ownedReader_) retiredReaders_.push_back(std::move(ownedReader_));
  ownedReader_ = std::move(reader);
  reader_ = ownedReader_.get();
  syntax_ = std::make_unique<CPdfiumSyntaxParser>(reader_, headerOffset);
  syntax_->SetDecryptor(security_.get());
}

std::unique_ptr<CPdfiumSyntaxParser> CPdfiumParser::ReplaceSyntax(std::unique_ptr<CPdfiumSyntaxParser> syntax) {
  std::unique_ptr<CPdfiumSyntaxParser> previous = std::move(syntax_);
  syntax_ = std::move(syntax);
  if (syntax_) syntax_->SetDecryptor(security_.get());
  return previous;
}

CPdfiumParsedDocument* CPdfiumParser::CreateDocument() {
  document_.reset();
  PdfiumDocumentMaker maker = g_documentMaker.load();
  document_ = maker ? maker(this) : std::make_unique<CPdfiumParsedDocument>(this);
  return document_.get();
}

int CPdfiumParser::StartParse(IPdfiumFileRead* reader, bool reparse, bool ownsReader) {
  CloseParser(reparse);
  if (!reader) return kPdfiumParseFileError;
  PdfiumFileReadPtr owned(ownsReader ? reader : nullptr);
  const int64_t size = reader->GetSize();
  std::vector<uint8_t> probe(static_cast<size_t>(std::clamp<int64_t>(size, 0, 1)));
  if (size > 0 && !reader->ReadBlock(probe.data(), 0, 1)) return kPdfiumParseFileError;
  // A file without a header is read as other readers read it: from its
  // first byte, by its cross-reference chain or else by a scan for
  // objects; what is no PDF at all fails there.
  const int64_t found = FindHeaderOffset(reader);
  const int64_t header = std::max<int64_t>(found, 0);
  // Such a file that does not load was not rebuilt into anything.
  struct Outcome {
    bool headerless;
    bool& rebuilt;
    bool loaded = false;
    ~Outcome() {
      if (headerless && !loaded) rebuilt = false;
    }
  } outcome{found < 0, rebuilt_};
  owned.release();
  InitSyntax(reader, 0, ownsReader);
  if (!reparse || !document_) CreateDocument();

  // The chain as written, with offsets from the start of the file; then,
  // for junk before the header, with offsets from the header.
  bool loaded = false;
  int64_t xref = 0;
  if (FindStartXRef(&xref)) {
    lastXRefOffset_ = xref;
    loaded = LoadAndCheckChain(xref);
    if (!loaded && header > 0) {
      syntax_->SetHeaderOffset(header);
      if (FindStartXRef(&xref)) {
        lastXRefOffset_ = xref;
        loaded = LoadAndCheckChain(xref);
      }
      rebuilt_ = loaded;
    }
  }
  bool scanned = false;
  if (!loaded) {
    syntax_->SetHeaderOffset(header);
    scanned = true;
    if (!RebuildCrossRef()) return kPdfiumParseFormatError;
  }
  int status = SetupSecurity();
  // An Encrypt entry the chain cannot resolve: the chain is damaged.
  if (status == kPdfiumParseFormatError && !scanned) {
    scanned = true;
    syntax_->SetHeaderOffset(header);
    if (!RebuildCrossRef()) return kPdfiumParseFormatError;
    status = SetupSecurity();
  }
  status = PlainWhenEncryptBroken(status);
  if (scanned) status = PlainWhenFirstTrailerPlain(status);
  if (status != kPdfiumParseSuccess) return status;
  if (!document_->LoadDoc()) {
    if (scanned) return kPdfiumParseFormatError;
    // A chain that reads but does not lead to pages: rebuild from the file.
    ReleaseLoadedObjects();
    security_.reset();
    syntax_->SetDecryptor(nullptr);
    syntax_->SetHeaderOffset(header);
    if (!RebuildCrossRef()) return kPdfiumParseFormatError;
    status = PlainWhenFirstTrailerPlain(PlainWhenEncryptBroken(SetupSecurity()));
    if (status != kPdfiumParseSuccess) return status;
    if (!document_->LoadDoc()) return kPdfiumParseFormatError;
  }
  SortOffsets();
  if (security_ && !security_->IsMetadataEncrypted()) {
    if (CPdfiumDictionary* root = document_->GetRoot()) metadataObjNum_ = ReferenceNumber(root->GetObjectFor("Metadata"));
  }
  outcome.loaded = true;
  return kPdfiumParseSuccess;
}

int CPdfiumParser::StartParseFromSeed(IPdfiumFileRead* reader, bool ownsReader,
                                      std::shared_ptr<const CPdfiumOpenSeed> seed) {
  CloseParser(false);
  if (!reader) return kPdfiumParseFileError;
  PdfiumFileReadPtr owned(ownsReader ? reader : nullptr);
  if (!seed || !seed->Matches(reader)) return kPdfiumParseFormatError;
  owned.release();
  InitSyntax(reader, seed->headerOffset_, ownsReader);
  fileVersion_ = seed->fileVersion_;
  CreateDocument();
  crossRef_ = seed->crossRef_;
  trailer_ = CPdfiumOpenSeed::CloneFor(seed->trailer_.get(), document_.get());
  for (const std::unique_ptr<CPdfiumDictionary>& older : seed->trailers_)
    trailers_.push_back(CPdfiumOpenSeed::CloneFor(older.get(), document_.get()));
  sectionOffsets_ = seed->sectionOffsets_;
  lastXRefOffset_ = seed->lastXRefOffset_;
  xrefStream_ = seed->xrefStream_;
  rebuilt_ = seed->rebuilt_;
  document_->SetLastObjNum(crossRef_.GetSize() ? crossRef_.GetSize() - 1 : 0);
  seed_ = std::move(seed);
  const int status = PlainWhenEncryptBroken(SetupSecurity());
  if (status != kPdfiumParseSuccess) return status;
  if (!document_->LoadDoc()) return kPdfiumParseFormatError;
  if (security_ && !security_->IsMetadataEncrypted()) {
    if (CPdfiumDictionary* root = document_->GetRoot()) metadataObjNum_ = ReferenceNumber(root->GetObjectFor("Metadata"));
  }
  return kPdfiumParseSuccess;
}

std::shared_ptr<const CPdfiumOpenSeed> CPdfiumParser::MakeSeed(std::vector<uint32_t> pageNumbers) {
  if (!syntax_ || !reader_ || !document_ || !trailer_) return nullptr;
  auto seed = std::make_shared<CPdfiumOpenSeed>();
  if (!seed->ReadFingerprint(reader_)) return nullptr;
  seed->headerOffset_ = syntax_->GetHeaderOffset();
  seed->fileVersion_ = fileVersion_;
  seed->crossRef_ = crossRef_;
  seed->trailer_ = CPdfiumOpenSeed::CloneFor(trailer_.get(), nullptr);
  for (const std::unique_ptr<CPdfiumDictionary>& older : trailers_)
    seed->trailers_.push_back(CPdfiumOpenSeed::CloneFor(older.get(), nullptr));
  seed->sectionOffsets_ = sectionOffsets_;
  seed->lastXRefOffset_ = lastXRefOffset_;
  seed->xrefStream_ = xrefStream_;
  seed->rebuilt_ = rebuilt_;
  seed->pageNumbers_ = std::move(pageNumbers);
  for (const auto& [objNum, stream] : objectStreams_) seed->shelf_->Keep(objNum, stream);
  return seed;
}

bool CPdfiumParser::FindStartXRef(int64_t* xrefOffset) {
  if (!syntax_) return false;
  const int64_t size = syntax_->GetSize();
  const int64_t from = std::max<int64_t>(0, size - pdfium_limits::kStartXRefSearchWindow);
  int64_t last = -1;
  for (int64_t at = syntax_->FindKeyword("startxref", from, size - from); at >= 0;
       at = syntax_->FindKeyword("startxref", at + 9, size - at - 9)) {
    last = at;
  }
  if (last < 0) return false;
  syntax_->SetPos(last + 9);
  int64_t offset = 0;
  if (!syntax_->ReadNumber(&offset) || offset < 0) return false;
  *xrefOffset = offset;
  return true;
}

bool CPdfiumParser::LoadAndCheckChain(int64_t offset) {
  ResetTables();
  // The chain must place its catalog: a table damaged into no entries
  // reads, but leads nowhere.
  if (LoadAllCrossRef(offset) && VerifyCrossRef() && GetRootObjNum() != 0 &&
      crossRef_.Get(GetRootObjNum()).IsInUse()) {
    document_->SetLastObjNum(std::max(document_->GetLastObjNum(), crossRef_.GetSize() ? crossRef_.GetSize() - 1 : 0));
    return true;
  }
  ReleaseLoadedObjects();
  ResetTables();
  return false;
}

bool CPdfiumParser::ReadSectionAt(int64_t offset, CPdfiumCrossRefSection* section) {
  if (section->ReadClassic(*syntax_, offset, document_.get())) {
    const int64_t xrefStm = section->GetXRefStm();
    CPdfiumCrossRefSection stream;
    if (xrefStm > 0 && stream.ReadStream(*syntax_, xrefStm, document_.get())) {
      section->MergeHybridStream(stream);
      sectionOffsets_.push_back(xrefStm);
    }
    return true;
  }
  return section->ReadStream(*syntax_, offset, document_.get());
}

bool CPdfiumParser::LoadAllCrossRef(int64_t offset) {
  if (!syntax_) return false;
  std::vector<std::unique_ptr<CPdfiumCrossRefSection>> chain;
  std::set<int64_t> visited;
  std::vector<int64_t> offsets;
  const size_t sectionsBefore = sectionOffsets_.size();
  for (int64_t at = offset; at > 0 && visited.insert(at).second;) {
    auto section = std::make_unique<CPdfiumCrossRefSection>();
    if (!ReadSectionAt(at, section.get())) {
      sectionOffsets_.resize(sectionsBefore);
      return false;
    }
    offsets.push_back(at);
    at = section->GetPrev();
    chain.push_back(std::move(section));
  }
  if (chain.empty()) return false;
  // Oldest first, so that newer sections replace older entries.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyTo(&crossRef_);
  xrefStream_ = chain.front()->IsStream();
  trailer_ = chain.front()->TakeTrailer();
  for (size_t i = 1; i < chain.size(); ++i) trailers_.push_back(chain[i]->TakeTrailer());
  sectionOffsets_.insert(sectionOffsets_.end(), offsets.begin(), offsets.end());
  boundariesValid_ = false;
  return true;
}

bool CPdfiumParser::LoadCrossRefTable(int64_t offset, int64_t xrefStmOffset, bool checkOnly) {
  if (!syntax_) return false;
  if (checkOnly) return CPdfiumCrossRefSection::ReadClassicTable(*syntax_, offset, nullptr);
  CPdfiumCrossRefSection section;
  if (!section.ReadClassicEntries(*syntax_, offset)) return false;
  const CPdfiumSyntaxParser::State afterTable = syntax_->SaveState();
  if (xrefStmOffset > 0) {
    CPdfiumCrossRefSection stream;
    if (stream.ReadStream(*syntax_, xrefStmOffset, document_.get())) {
      section.MergeHybridStream(stream);
      sectionOffsets_.push_back(xrefStmOffset);
    }
  }
  syntax_->RestoreState(afterTable);
  section.ApplyTo(&crossRef_);
  sectionOffsets_.push_back(offset);
  boundariesValid_ = false;
  return true;
}

std::unique_ptr<CPdfiumDictionary> CPdfiumParser::LoadTrailer() {
  return syntax_ ? CPdfiumCrossRefSection::ReadTrailer(*syntax_, document_.get()) : nullptr;
}

bool CPdfiumParser::LoadCrossRefStream(int64_t offset, CPdfiumDictionary** trailer) {
  if (!syntax_) return false;
  CPdfiumCrossRefSection section;
  if (!section.ReadStream(*syntax_, offset, document_.get())) return false;
  section.ApplyTo(&crossRef_);
  sectionOffsets_.push_back(offset);
  boundariesValid_ = false;
  trailers_.push_back(section.TakeTrailer());
  if (trailer) *trailer = trailers_.back().get();
  return true;
}

bool CPdfiumParser::RebuildCrossRef() {
  if (!syntax_) return false;
  ResetTables();
  objectStreams_.clear();
  CPdfiumCrossRefRebuilder rebuilder(syntax_.get(), document_.get());
  trailer_ = rebuilder.Rebuild(&crossRef_);
  rebuiltFromPlain_ = rebuilder.FirstTrailerIsPlain();
  sectionOffsets_ = rebuilder.GetSectionOffsets();
  rebuilt_ = true;
  if (document_) {
    document_->SetLastObjNum(std::max(document_->GetLastObjNum(), crossRef_.GetSize() ? crossRef_.GetSize() - 1 : 0));
  }
  // No trailer names a catalog that is there (no trailer survived, or its
  // Root is lost): the catalog is looked for among the objects found, and
  // so is the information dictionary when no trailer named one.
  if (!RootIsDictionary()) {
    const bool infoMissing = !trailer_->KeyExist("Info");
    uint32_t catalog = rebuilder.GetLastCatalog();
    uint32_t info = infoMissing ? rebuilder.GetLastInfo() : 0;
    if (catalog == 0 || (infoMissing && info == 0)) {
      uint32_t compressedCatalog = 0;
      uint32_t compressedInfo = 0;
      FindCompressedCatalog(&compressedCatalog, &compressedInfo);
      if (catalog == 0) catalog = compressedCatalog;
      if (info == 0) info = compressedInfo;
    }
    if (catalog != 0) trailer_->SetNewFor<CPdfiumReference>("Root", document_.get(), catalog);
    if (catalog != 0 && infoMissing && info != 0) trailer_->SetNewFor<CPdfiumReference>("Info", document_.get(), info);
  }
  return GetRootObjNum() != 0;
}

bool CPdfiumParser::RootIsDictionary() {
  const uint32_t root = GetRootObjNum();
  if (root == 0) return false;
  // Read aside, so that nothing is kept before the security is set up.
  std::unique_ptr<CPdfiumObject> object = ParseIndirectObject(root);
  return object && object->IsDictionary();
}

void CPdfiumParser::FindCompressedCatalog(uint32_t* catalog, uint32_t* info) {
  std::vector<std::pair<uint32_t, PdfiumXRefEntry>> compressed;
  crossRef_.ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) {
    if (entry.type == PdfiumXRefType::kCompressed) compressed.emplace_back(objNum, entry);
  });
  // The stream written last holds the newest definitions.
  std::stable_sort(compressed.begin(), compressed.end(), [&](const auto& a, const auto& b) {
    return crossRef_.Get(static_cast<uint32_t>(a.second.pos)).pos < crossRef_.Get(static_cast<uint32_t>(b.second.pos)).pos;
  });
  for (const auto& [objNum, entry] : compressed) {
    const CPdfiumObjectStream* stream = GetObjectStream(static_cast<uint32_t>(entry.pos));
    std::unique_ptr<CPdfiumObject> object = stream ? stream->ParseObject(objNum, entry.index, nullptr) : nullptr;
    if (PdfiumIsCatalogCandidate(object.get())) *catalog = objNum;
    if (PdfiumIsInfoCandidate(object.get())) *info = objNum;
  }
  objectStreams_.clear();
  ReleaseLoadedObjects();
}

bool CPdfiumParser::VerifyCrossRef() {
  if (!syntax_) return false;
  std::vector<std::pair<int64_t, uint32_t>> placed;
  crossRef_.ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) {
    if (entry.IsInFile()) placed.emplace_back(entry.pos, objNum);
  });
  std::sort(placed.begin(), placed.end());
  const CPdfiumSyntaxParser::State saved = syntax_->SaveState();
  bool sound = true;
  for (const auto& [offset, objNum] : placed) {
    uint8_t first = 0;
    uint32_t number = 0;
    uint32_t gen = 0;
    syntax_->SetPos(offset);
    if (!syntax_->GetByteAt(offset, &first) || first < '0' || first > '9' ||
        !syntax_->ReadIndirectObjectHeader(&number, &gen) || number != objNum) {
      sound = false;
      break;
    }
  }
  syntax_->RestoreState(saved);
  return sound;
}

void CPdfiumParser::PushTrailer(std::unique_ptr<CPdfiumDictionary> trailer) {
  if (trailer) trailers_.push_back(std::move(trailer));
}

std::unique_ptr<CPdfiumDictionary> CPdfiumParser::PopTrailer() {
  if (trailers_.empty()) return nullptr;
  std::unique_ptr<CPdfiumDictionary> last = std::move(trailers_.back());
  trailers_.pop_back();
  return last;
}

uint32_t CPdfiumParser::GetRootObjNum() const {
  return trailer_ ? ReferenceNumber(trailer_->GetObjectFor("Root")) : 0;
}

uint32_t CPdfiumParser::GetInfoObjNum() const {
  return trailer_ ? ReferenceNumber(trailer_->GetObjectFor("Info")) : 0;
}

CPdfiumArray* CPdfiumParser::GetIDArray() const { return trailer_ ? trailer_->GetArrayFor("ID") : nullptr; }

CPdfiumDictionary* CPdfiumParser::GetEncryptDict() const {
  return trailer_ ? trailer_->GetDictFor("Encrypt") : nullptr;
}

void CPdfiumParser::SortOffsets() {
  if (!sectionOffsets_.empty()) {
    std::qsort(sectionOffsets_.data(), sectionOffsets_.size(), sizeof(int64_t), CompareFileOffsets);
  }
  sectionOffsets_.erase(std::unique(sectionOffsets_.begin(), sectionOffsets_.end()), sectionOffsets_.end());
  boundariesValid_ = false;
}

int64_t CPdfiumParser::GetObjectOffset(uint32_t objNum) const {
  PdfiumXRefEntry entry = crossRef_.Get(objNum);
  if (entry.type == PdfiumXRefType::kCompressed) entry = crossRef_.Get(static_cast<uint32_t>(entry.pos));
  return entry.IsInFile() ? entry.pos : 0;
}

int64_t CPdfiumParser::GetObjectSize(uint32_t objNum) {
  const PdfiumXRefEntry entry = crossRef_.Get(objNum);
  if (!entry.IsInFile()) return 0;
  if (!boundariesValid_) {
    boundaries_ = crossRef_.GetFileOffsets();
    boundaries_.insert(boundaries_.end(), sectionOffsets_.begin(), sectionOffsets_.end());
    std::sort(boundaries_.begin(), boundaries_.end());
    boundaries_.erase(std::unique(boundaries_.begin(), boundaries_.end()), boundaries_.end());
    boundariesValid_ = true;
  }
  auto next = std::upper_bound(boundaries_.begin(), boundaries_.end(), entry.pos);
  return next == boundaries_.end() ? 0 : *next - entry.pos;
}

PdfiumIndirectObject CPdfiumParser::ParseIndirectObjectAt(int64_t offset) {
  if (!syntax_) return PdfiumIndirectObject();
  const CPdfiumSyntaxParser::State saved = syntax_->SaveState();
  PdfiumIndirectObject parsed = syntax_->ParseIndirectObjectAt(offset, document_.get());
  syntax_->RestoreState(saved);
  return parsed;
}

std::unique_ptr<CPdfiumObject> CPdfiumParser::ParseIndirectObject(uint32_t objNum) {
  if (!syntax_ || objNum == 0 || objNum >= pdfium_limits::kMaxObjectNumber) return nullptr;
  const PdfiumXRefEntry entry = crossRef_.Get(objNum);
  if (entry.IsInFile()) {
    PdfiumIndirectObject parsed = ParseIndirectObjectAt(entry.pos);
    if (!parsed.object || parsed.objNum != objNum) return nullptr;
    AfterFileParse(parsed.object.get(), objNum, parsed.genNum);
    return std::move(parsed.object);
  }
  if (entry.type == PdfiumXRefType::kCompressed) {
    const CPdfiumObjectStream* stream = GetObjectStream(static_cast<uint32_t>(entry.pos));
    return stream ? stream->ParseObject(objNum, entry.index, document_.get()) : nullptr;
  }
  return nullptr;
}

std::unique_ptr<CPdfiumObject> CPdfiumParser::LoadIndirectObject(uint32_t objNum) { return ParseIndirectObject(objNum); }

uint32_t CPdfiumParser::GetIndirectObjectKind(uint32_t objNum) {
  if (!syntax_ || objNum == 0 || objNum >= pdfium_limits::kMaxObjectNumber) return 0;
  const PdfiumXRefEntry entry = crossRef_.Get(objNum);
  if (entry.IsInFile()) {
    const CPdfiumSyntaxParser::State saved = syntax_->SaveState();
    uint32_t number = 0;
    uint32_t gen = 0;
    uint32_t kind = 0;
    syntax_->SetPos(entry.pos);
    if (syntax_->ReadIndirectObjectHeader(&number, &gen) && number == objNum) kind = syntax_->GetObjectTypeOnly();
    syntax_->RestoreState(saved);
    return kind;
  }
  if (entry.type == PdfiumXRefType::kCompressed) {
    const CPdfiumObjectStream* stream = GetObjectStream(static_cast<uint32_t>(entry.pos));
    return stream ? stream->GetObjectKind(objNum, entry.index) : 0;
  }
  return 0;
}

std::span<const uint8_t> CPdfiumParser::GetCompressedObjectData(uint32_t objNum) {
  if (!syntax_ || objNum == 0 || objNum >= pdfium_limits::kMaxObjectNumber) return {};
  const PdfiumXRefEntry entry = crossRef_.Get(objNum);
  if (entry.type != PdfiumXRefType::kCompressed) return {};
  const CPdfiumObjectStream* stream = GetObjectStream(static_cast<uint32_t>(entry.pos));
  return stream ? stream->GetMemberData(objNum, entry.index) : std::span<const uint8_t>();
}

const CPdfiumObjectStream* CPdfiumParser::GetObjectStream(uint32_t objNum) {
  for (auto it = objectStreams_.begin(); it != objectStreams_.end(); ++it) {
    if (it->first != objNum) continue;
    objectStreams_.splice(objectStreams_.begin(), objectStreams_, it);
    return objectStreams_.front().second.get();
  }
  // Object streams live in the file; one stored in another is refused.
  if (!document_ || !crossRef_.Get(objNum).IsInFile()) return nullptr;
  // A copy of a seeded file takes the stream another copy decoded.
  std::shared_ptr<const CPdfiumObjectStream> decoded = seed_ ? seed_->GetShelf().Find(objNum) : nullptr;
  if (!decoded) {
    CPdfiumObject* object = document_->GetOrParseIndirectObject(objNum);
    const CPdfiumStream* stream = object ? object->AsStream() : nullptr;
    decoded = stream ? CPdfiumObjectStream::Create(*stream) : nullptr;
    if (!decoded) return nullptr;
    if (seed_) decoded = seed_->GetShelf().Keep(objNum, std::move(decoded));
  }
  return KeepDecodedStream(objNum, std::move(decoded));
}

const CPdfiumObjectStream* CPdfiumParser::KeepDecodedStream(uint32_t objNum,
                                                            std::shared_ptr<const CPdfiumObjectStream> decoded) {
  objectStreams_.emplace_front(objNum, std::move(decoded));
  size_t bytes = 0;
  for (const auto& [number, kept] : objectStreams_) bytes += kept->GetDataSize();
  while (objectStreams_.size() > pdfium_limits::kCachedObjectStreams &&
         (objectStreams_.size() > pdfium_limits::kMaxCachedObjectStreams ||
          bytes > pdfium_limits::kCachedObjectStreamBytes)) {
    bytes -= objectStreams_.back().second->GetDataSize();
    objectStreams_.pop_back();
  }
  return objectStreams_.front().second.get();
}

bool CPdfiumParser::HasDecodedStream(uint32_t objNum) const {
  for (const auto& [number, kept] : objectStreams_) {
    if (number == objNum) return true;
  }
  return seed_ && seed_->GetShelf().Find(objNum);
}

size_t CPdfiumParser::DecodeObjectStreamsAhead(std::span<const uint32_t> members, const MemberVisit& visit) {
  if (decodeThreads_ < 2 || !document_) return members.size();
  // The streams to decode, in the order their members come, within what
  // the cache keeps whatever their size; for each, the members it holds
  // (their index in `members` and in the stream).
  std::vector<uint32_t> numbers;
  std::vector<std::vector<std::pair<size_t, uint32_t>>> held;
  std::map<uint32_t, size_t> listed;
  size_t consumed = 0;
  for (; consumed < members.size(); ++consumed) {
    const uint32_t member = members[consumed];
    if (member == 0 || member >= pdfium_limits::kMaxObjectNumber) continue;
    const PdfiumXRefEntry entry = crossRef_.Get(member);
    if (entry.type != PdfiumXRefType::kCompressed || entry.pos <= 0 ||
        entry.pos >= static_cast<int64_t>(pdfium_limits::kMaxObjectNumber))
      continue;
    const auto number = static_cast<uint32_t>(entry.pos);
    if (auto found = listed.find(number); found != listed.end()) {
      if (found->second < held.size()) held[found->second].emplace_back(consumed, entry.index);
      continue;
    }
    if (numbers.size() >= pdfium_limits::kCachedObjectStreams) break;
    if (!crossRef_.Get(number).IsInFile() || HasDecodedStream(number)) {
      // Decoded already, or not to decode here: no member of it is visited.
      listed.emplace(number, SIZE_MAX);
      continue;
    }
    listed.emplace(number, numbers.size());
    numbers.push_back(number);
    held.push_back({{consumed, entry.index}});
  }
  if (numbers.size() < 2) return consumed;
  // Small streams are left to the decode where each is first needed.
  std::vector<const CPdfiumStream*> streams(numbers.size(), nullptr);
  size_t stored = 0;
  for (size_t i = 0; i < numbers.size(); ++i) {
    CPdfiumObject* object = document_->GetOrParseIndirectObject(numbers[i]);
    streams[i] = object ? object->AsStream() : nullptr;
    if (streams[i]) stored += static_cast<size_t>(std::max<int64_t>(streams[i]->GetRawSize(), 0));
  }
  if (stored < decodeAheadBytes_) return consumed;
  // Read here: the file and its decryption are this thread's.
  std::vector<CPdfiumObjectStream::Source> sources(numbers.size());
  std::vector<char> readable(numbers.size(), 0);
  for (size_t i = 0; i < numbers.size(); ++i) {
    readable[i] = streams[i] && CPdfiumObjectStream::ReadSource(*streams[i], &sources[i]);
  }
  std::vector<std::shared_ptr<const CPdfiumObjectStream>> decoded(numbers.size());
  sysbase::ForEachOnThreads(numbers.size(), decodeThreads_, [&](size_t i) {
    if (!readable[i]) return;
    try {
      decoded[i] = CPdfiumObjectStream::Decode(std::move(sources[i]));
    } catch (...) {
      // Left to the decode where the stream is first needed.
      decoded[i].reset();
    }
    if (!decoded[i] || !visit) return;
    for (const auto& [at, index] : held[i]) {
      const std::span<const uint8_t> bytes = decoded[i]->GetMemberData(members[at], index);
      if (!bytes.empty()) visit(at, bytes);
    }
  });
  // Kept last first, so that the first stream is the most recently used.
  for (size_t i = numbers.size(); i-- > 0;) {
    if (!decoded[i]) continue;
    std::shared_ptr<const CPdfiumObjectStream> kept = std::move(decoded[i]);
    if (seed_) kept = seed_->GetShelf().Keep(numbers[i], std::move(kept));
    KeepDecodedStream(numbers[i], std::move(kept));
  }
  return consumed;
}

int CPdfiumParser::SetupSecurity() {
  security_.reset();
  encryptObjNum_ = 0;
  if (syntax_) syntax_->SetDecryptor(nullptr);
  const CPdfiumObject* entry = trailer_ ? trailer_->GetObjectFor("Encrypt") : nullptr;
  if (!entry) return kPdfiumParseSuccess;
  encryptObjNum_ = ReferenceNumber(entry);
  const CPdfiumDictionary* encrypt = GetEncryptDict();
  if (!encrypt) return kPdfiumParseFormatError;
  std::unique_ptr<CPdfiumSecurityHandler> handler = CPdfiumSecurityHandler::Create(*encrypt);
  if (!handler) return kPdfiumParseHandlerError;
  CPdfiumByteString fileId;
  if (const CPdfiumArray* id = GetIDArray()) fileId = id->GetStringAt(0);
  const int status = static_cast<int>(handler->OnInit(
      *encrypt, {fileId.raw(), fileId.GetLength()},
      {reinterpret_cast<const uint8_t*>(password_.data()), password_.size()}));
  if (status != kPdfiumParseSuccess) return status;
  // Objects read before the key was known hold encrypted strings and streams.
  ReleaseLoadedObjects();
  objectStreams_.clear();
  security_ = std::move(handler);
  syntax_->SetDecryptor(security_.get());
  return kPdfiumParseSuccess;
}

int CPdfiumParser::PlainWhenFirstTrailerPlain(int status) {
  if (status != kPdfiumParsePasswordError || !rebuilt_ || !rebuiltFromPlain_ || !password_.empty()) return status;
  if (trailer_) trailer_->RemoveFor("Encrypt");
  security_.reset();
  syntax_->SetDecryptor(nullptr);
  encryptObjNum_ = 0;
  return kPdfiumParseSuccess;
}

int CPdfiumParser::PlainWhenEncryptBroken(int status) {
  if (status != kPdfiumParseFormatError || GetEncryptDict()) return status;
  encryptObjNum_ = 0;
  return kPdfiumParseSuccess;
}

uint32_t CPdfiumParser::GetPermissions() const { return security_ ? security_->GetPermissions() : 0xFFFFFFFFu; }

bool CPdfiumParser::IsOwner() const { return security_ ? security_->IsOwner() : true; }

void CPdfiumParser::ReleaseLoadedObjects() {
  if (!document_) return;
  std::vector<uint32_t> loaded;
  document_->ForEachLoaded([&](uint32_t objNum, const CPdfiumObject*) { loaded.push_back(objNum); });
  for (uint32_t objNum : loaded) document_->ReleaseIndirectObject(objNum);
}

void CPdfiumParser::AfterFileParse(CPdfiumObject* object, uint32_t objNum, uint32_t genNum) {
  if (!security_) return;
  if (CPdfiumStream* stream = object->AsStream()) {
    // Cross-reference streams and unencrypted metadata are stored in clear.
    if (objNum == metadataObjNum_ || stream->GetDict()->GetNameFor("Type") == "XRef") {
      if (stream->GetDataKind() == PdfiumStreamDataKind::kFile) {
        stream->InitFileData(stream->GetFileReader(), stream->GetFileOffset(), stream->GetRawSize());
      }
    }
  }
  if (objNum != encryptObjNum_) security_->DecryptObject(object, objNum, genNum);
}
