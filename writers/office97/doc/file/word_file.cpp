/*
 * Turns a compound storage into the in-memory document: the streams are opened, the FIB is read,
 * the table structures are loaded through it, and the text is then read into the main story piece
 * by piece, run by run. The order is fixed, as the FIB tells which table stream to open and the
 * later steps work on what the earlier ones left in the members. Without a given storage the
 * built-in template bytes go to a temporary file that is opened instead. A missing storage or
 * WordDocument stream makes the remaining steps return early, while a malformed one throws.
 */
#include "writers/office97/doc/file/word_file.h"

#include <unistd.h>

#include <cstdio>

#include "api/file_utils.h"
#include "writers/office97/doc/file/blank_word_template.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"
#include "writers/office97/officeart/blip.h"
#include "writers/office97/officeart/format_error.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

namespace doc97 {

namespace {

constexpr int32_t kReadOnlyMode = 12;

// One write may take fewer bytes than asked, so the rest is offered again; a result of zero counts
// as failure, which keeps the loop from running forever.
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

CWordFile::TemporaryCopy::~TemporaryCopy() {
  if (!path.empty()) std::remove(path.c_str());
}

CWordFile::CWordFile(std::shared_ptr<office97::CCompoundStorage> given) : storage(std::move(given)) {
  // Noted before MakeTemplateCopy fills the storage, after which the two cases look alike.
  const bool fromTemplate = !storage;
  if (!storage) MakeTemplateCopy();
  OpenWordStreams();
  LoadFcLcbEntries();
  if (!wordDocument || !fib) return;
  ReadText();
  ReadSections();
  ReadCharacterRuns();
  ReadParagraphRuns();
  ReadShapeAnchors();
  if (fromTemplate) PrepareTemplateStory();
}

CWordFile::~CWordFile() {
  // The storage goes before the copy it reads is removed (members are
  // released in reverse order, the temporary copy last).
  storage.reset();
}

void CWordFile::MakeTemplateCopy() {
  std::string path;
  int fd = -1;
  if (!GetTempFilePath(&path, &fd)) return;
  // Kept before the first byte is written, so that the member's destructor removes the file even
  // when writing fails or the constructor throws later.
  temporary.path = path;
  const bool written = WriteAll(fd, kBlankWordTemplate, kBlankWordTemplateSize);
  const bool closed = ::close(fd) == 0;
  // A copy that could not be written whole is not opened: the object stays
  // without a storage.
  if (!written || !closed) return;
  storage = office97::CreateCompoundStorage(0, path, kReadOnlyMode);
}

void CWordFile::OpenWordStreams() {
  if (!storage) return;
  wordDocument = storage->OpenStream("/WordDocument");
  if (!wordDocument) return;
  wordDocument->Seek(0, kBinarySeekStart);
  auto loaded = std::make_shared<CFib>();
  LoadFib(*loaded, wordDocument);
  const uint32_t size = GetFibSize(loaded->GetVersion());
  if (!loaded->GetBase() || size == 0 || wordDocument->GetSize() < size) throw ppt97::CFormatError(0);
  fib = std::move(loaded);
  const bool one = fib->GetU16(kFibFlagsOffset) & kFibWhichTblStm;
  table = storage->OpenStream(one ? "/1Table" : "/0Table");
  data = storage->OpenStream("/Data");
  summaryInformation = storage->OpenStream("/\x05SummaryInformation");
  documentSummaryInformation = storage->OpenStream("/\x05" "DocumentSummaryInformation");
  compObj = storage->OpenStream("/\x01" "CompObj");
}

void CWordFile::LoadFcLcbEntries() {
  if (!wordDocument || !fib) return;
  sets = CreateFcLcbSets();
  doc97::LoadFcLcbEntries(*fib, sets, table);
  LoadDelayedBlips();
}

void CWordFile::LoadDelayedBlips() {
  auto entry = std::dynamic_pointer_cast<COfficeArtContentEntry>(sets[kSet97][kPairDggInfo]);
  if (!entry || !entry->data || !wordDocument) return;
  for (auto& block : entry->data->drawingGroup.blipStore.fileBlocks) {
    auto fbse = std::dynamic_pointer_cast<officeart::CFbse>(block);
    if (!fbse || fbse->header.recType != 0xF007 || fbse->embeddedBlip || fbse->foDelay == 0xFFFFFFFFu) continue;
    // The stream is shared with the other readers, so its position is put back after each BLIP.
    const int64_t back = wordDocument->Tell();
    if (fbse->foDelay >= wordDocument->GetSize()) throw ppt97::CFormatError(fbse->foDelay);
    wordDocument->Seek(fbse->foDelay, kBinarySeekStart);
    officeart::ReadBlip(wordDocument, fbse->embeddedBlip);
    wordDocument->Seek(back, kBinarySeekStart);
  }
}

std::shared_ptr<CWordFile> CreateWordFile(std::shared_ptr<office97::CCompoundStorage> storage) {
  auto file = std::make_shared<CWordFile>(std::move(storage));
  // A constructor cannot reach the shared pointer that will own it, so the link is set here;
  // AddTextBox locks it to name the text-box story's owner.
  file->self = file;
  return file;
}

}  // namespace doc97
