/*
 * Loads a presentation's records once, in the constructor, and serialises them with the added
 * slides and pictures on Save. Loading turns persist ids into stream offsets; saving goes the
 * other way, numbering the document, masters and slides afresh and noting where each lands in the
 * new stream. The slide lists and the persist offsets agree only while both passes walk masters_
 * and slides_ in the same order and skip the same null entries. Building the document stream also
 * sets the offset held by the current user record, so that record is written afterwards.
 */
#include "writers/office97/ppt/ppt_file.h"

#include <algorithm>
#include <map>
#include <set>

#include "api/byte_vector_stream.h"
#include "writers/office97/officeart/dg_container.h"
#include "writers/office97/officeart/format_error.h"
#include "writers/office97/officeart/limits.h"
#include "writers/office97/officeart/md4.h"
#include "writers/office97/officeart/record_init.h"
#include "writers/office97/ppt/blank_presentation_template.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"
#include "writers/office97/storage/storage_streams.h"

namespace ppt97 {

namespace {

constexpr int32_t kReadOnlyMode = 12;
constexpr uint32_t kFirstMasterId = 0x80000000u;
constexpr uint32_t kFirstSlideId = 0x100;
// User edit chains longer than this are not followed further.
constexpr size_t kMaxUserEdits = 4096;
constexpr int kMaxGroupDepth = 64;
const char* const kSummaryPath = "/\x05SummaryInformation";
// Split because a hex escape takes in every hex digit after it, and the D would count as one. The
// S in the path above is no hex digit, so it needs no split.
const char* const kDocumentSummaryPath = "/\x05" "DocumentSummaryInformation";

int32_t ClampSlideSize(int32_t value) {
  return std::clamp(value, CPptFile::kMinSlideSize, CPptFile::kMaxSlideSize);
}

// The output stream at `path`: opened, or made when the output has none.
// Without a template stream nothing is made.
std::shared_ptr<IBinaryStream> OpenOrCreateStream(const std::shared_ptr<office97::CCompoundStorage>& output,
                                                  const std::string& path,
                                                  const std::shared_ptr<IBinaryStream>& templateStream) {
  if (!templateStream) return nullptr;
  auto stream = output->OpenStream(path);
  if (!stream) stream = office97::CreateStreamAtPath(output, path);
  return stream;
}

bool WriteWhole(const std::shared_ptr<IBinaryStream>& stream, const std::vector<uint8_t>& bytes) {
  if (!stream) return false;
  stream->Seek(0, kBinarySeekStart);
  const auto size = static_cast<int64_t>(bytes.size());
  // data() of an empty vector may be null, so empty input skips Write and goes straight to the
  // flush.
  if (size > 0 && stream->Write(bytes.data(), size) != size) return false;
  return stream->Flush();
}

// Id 2053 lies in cluster 2 (2053 >> 10) at position 5 (2053 & 0x3FF). Add notes an id without
// counting a shape; TallyShape does the counting.
struct DrawingTally {
  uint32_t maxSpid = 0;
  uint32_t shapes = 0;
  // The largest id of each cluster of 1024 the drawing's shapes use.
  std::map<uint32_t, uint32_t> clusterMax;
  void Add(uint32_t spid) {
    maxSpid = std::max(maxSpid, spid);
    uint32_t& largest = clusterMax[spid >> 10];
    largest = std::max(largest, spid);
  }
};

void TallyShape(const officeart::CSpContainerData& shape, DrawingTally& tally) {
  if (shape.header.recType != officeart::kRecTypeSpContainer) return;
  if (shape.shapeProp.header.recType != officeart::kRecTypeFsp) return;
  tally.Add(shape.shapeProp.spid);
  ++tally.shapes;
}

void TallyGroup(const officeart::CSpgrContainerData& group, DrawingTally& tally, int depth) {
  // The top group is depth 0, so 65 levels are walked; anything deeper is left out, which bounds
  // the recursion.
  if (depth > kMaxGroupDepth) return;
  for (const auto& member : group.members) {
    if (auto shape = officeart::GroupMemberAsShape(member)) TallyShape(*shape, tally);
    else if (auto nested = officeart::GroupMemberAsGroup(member)) TallyGroup(*nested, tally, depth + 1);
  }
}

// The text boxes' texts of a group and its nested groups, in drawing order.
void CollectTexts(const officeart::CSpgrContainerData& group, std::vector<TextRecordHolder>& texts, int depth) {
  if (depth > kMaxGroupDepth) return;
  for (const auto& member : group.members) {
    if (auto nested = officeart::GroupMemberAsGroup(member)) {
      CollectTexts(*nested, texts, depth + 1);
      continue;
    }
    auto shape = officeart::GroupMemberAsShape(member);
    if (!shape) continue;
    for (const auto& record : shape->clientTextbox.records) {
      // The holder is copied, not the text, so the slide list and the drawing's text box refer to
      // one record.
      auto chars = TextRecordAs<TextCharsAtom>(record, kRecTypeTextCharsAtom);
      if (chars && !chars->textChars.empty()) texts.push_back(record);
    }
  }
}

const CSlideData* DrawingOf(const SlideOrMainMaster& record) {
  if (auto slide = SlideRecordAsSlide(record)) return &slide->drawing;
  if (auto master = SlideRecordAsMainMaster(record)) return &master->drawing;
  return nullptr;
}

}  // namespace

// Afterwards the object has either its document, current user record and at least one user edit,
// or none of them.
CPptFile::CPptFile(std::shared_ptr<office97::CCompoundStorage> storage) : storage_(std::move(storage)) {
  if (!storage_) {
    // The storage copies the template into a private temporary file,
    // written through its descriptor and removed before this returns.
    CByteVectorStream source(std::vector<uint8_t>(kBlankPresentationTemplate,
                                                  kBlankPresentationTemplate + kBlankPresentationTemplateSize));
    storage_ = office97::CreateCompoundStorage(0, &source, kReadOnlyMode);
  }
  OpenStreams();
  try {
    LoadRecords();
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so this handler has to stand first; otherwise running
    // out of memory would pass for a malformed presentation.
    throw;
  } catch (const std::exception&) {
    currentUser_.reset();
    document_.reset();
    masters_.clear();
    userEdits_.clear();
    templateSlideOffset_ = 0;
  }
}

CPptFile::~CPptFile() = default;

void CPptFile::OpenStreams() {
  // Without an open storage the streams stay null, and LoadRecords then returns with no error and
  // no document.
  if (!storage_ || !storage_->IsOpen()) return;
  documentStream_ = storage_->OpenStream("/PowerPoint Document");
  picturesStream_ = storage_->OpenStream("/Pictures");
  currentUserStream_ = storage_->OpenStream("/Current User");
  summaryStream_ = storage_->OpenStream(kSummaryPath);
  documentSummaryStream_ = storage_->OpenStream(kDocumentSummaryPath);
}

// Follows the current user record to the newest edit, the edit chain to the persist map, and the
// map to the document, masters and first slide. Results stay in locals until the end, except
// userEdits_, which the constructor clears on failure.
void CPptFile::LoadRecords() {
  if (!currentUserStream_ || !documentStream_) return;
  const Stream& document = documentStream_;
  currentUserStream_->Seek(0, kBinarySeekStart);
  auto user = std::make_shared<CurrentUserAtom>();
  ReadCurrentUserAtom(*user, currentUserStream_);

  std::set<uint32_t> visited;
  for (uint32_t offset = user->fixed.offsetToCurrentEdit; offset != 0;) {
    // A repeated offset means the chain loops. That, or more than 4096 edits, throws and ends the
    // load without a document.
    if (!visited.insert(offset).second || visited.size() > kMaxUserEdits) throw CFormatError(offset);
    if (offset >= document->GetSize()) throw CFormatError(offset);
    UserEdit edit;
    document->Seek(offset, kBinarySeekStart);
    ReadUserEditAtom(edit.userEdit, document);
    if (edit.userEdit.offsetPersistDirectory >= document->GetSize())
      throw CFormatError(edit.userEdit.offsetPersistDirectory);
    document->Seek(edit.userEdit.offsetPersistDirectory, kBinarySeekStart);
    ReadPersistDirectoryAtom(edit.persistDirectory, document);
    offset = edit.userEdit.offsetLastEdit;
    userEdits_.push_back(std::move(edit));
  }
  if (userEdits_.empty()) throw CFormatError(0);

  // Newest edit first: an id keeps the first offset it is given.
  std::map<uint32_t, uint32_t> persist;
  for (const auto& edit : userEdits_)
    for (const auto& entry : edit.persistDirectory.entries) {
      // The low 20 bits are the first persist id, and the offsets belong to consecutive ids: word
      // 0x00300005 with three offsets covers ids 5, 6 and 7.
      const uint32_t first = entry.word & 0xFFFFF;
      for (size_t i = 0; i < entry.offsets.size(); ++i)
        persist.emplace(first + static_cast<uint32_t>(i), entry.offsets[i]);
    }
  auto offsetOf = [&](uint32_t id) -> uint32_t {
    auto found = persist.find(id);
    // An id that no directory lists resolves to offset 0; an offset at or past the end of the
    // stream throws before any seek.
    const uint32_t offset = found == persist.end() ? 0 : found->second;
    if (offset >= document->GetSize()) throw CFormatError(offset);
    return offset;
  };

  auto loaded = std::make_shared<DocumentContainer>();
  document->Seek(offsetOf(userEdits_.front().userEdit.docPersistIdRef), kBinarySeekStart);
  ReadDocumentContainer(*loaded, document);
  std::vector<SlideOrMainMaster> masters;
  for (const auto& atom : loaded->masterList.persistAtoms) {
    document->Seek(offsetOf(atom.persistIdRef), kBinarySeekStart);
    SlideOrMainMaster master;
    ReadSlideOrMaster(document, master);
    masters.push_back(std::move(master));
  }
  uint32_t slideOffset = 0;
  const auto& children = loaded->slideList.children;
  // Only the first child can be the model slide; an empty list or a first child of another type
  // leaves the offset at 0. The cast relies on the header being the atom's first member.
  if (loaded->slideList.rh.recType == kRecTypeSlideListWithText && !children.empty() && children.front() &&
      children.front()->recType == kRecTypeSlidePersistAtom)
    slideOffset = offsetOf(reinterpret_cast<const SlidePersistAtom*>(children.front().get())->persistIdRef);
  currentUser_ = std::move(user);
  document_ = std::move(loaded);
  masters_ = std::move(masters);
  templateSlideOffset_ = slideOffset;
}

void CPptFile::SetSlideSize(int32_t& width, int32_t& height) {
  if (!document_) return;
  width = ClampSlideSize(width);
  height = ClampSlideSize(height);
  document_->documentAtom.slideSize.x = width;
  document_->documentAtom.slideSize.y = height;
}

// Keeps two lists in step: the store's file block describes the picture and its place, and
// pictures_ holds the bytes in the same order. Every refusal comes before pictures_ or the offset
// changes.
uint32_t CPptFile::AddPicture(const uint8_t* bytes, uint32_t count) {
  if (!document_ || (!bytes && count > 0)) return 0;
  // An 8-byte record header, the 16-byte digest and a 1-byte tag precede the data, so 1000 bytes
  // make a block of 1025. The 64-bit sum keeps a large count from wrapping.
  const uint64_t blipSize = uint64_t{count} + 25;
  if (picturesOffset_ + blipSize > 0xFFFFFFFFull) return 0;
  officeart::CBStoreContainerData& store = document_->drawingGroup.OfficeArtDgg.blipStore;
  if (store.fileBlocks.size() >= kMaxBStoreFileBlocks) return 0;

  uint8_t digest[16];
  officeart::Md4Context context;
  officeart::Md4Init(context);
  officeart::Md4Update(context, bytes, count);
  officeart::Md4Final(context, digest);

  officeart::InitBStoreContainerHeader(store.header);
  auto fbse = std::make_shared<officeart::CFbse>();
  officeart::InitFbseHeader(fbse->header);
  SetRecordInstance(fbse->header, 5);
  fbse->btWin32 = 5;
  fbse->btMacOS = 5;
  std::copy(digest, digest + 16, fbse->rgbUid);
  fbse->tag = 0x00FF;
  fbse->size = static_cast<uint32_t>(blipSize);
  fbse->cRef = 1;
  // Taken before the offset moves on below, so it is where this picture starts; the first one gets
  // 0.
  fbse->foDelay = picturesOffset_;
  if (!officeart::AddBStoreFileBlock(store, fbse)) return 0;
  SetRecordInstance(store.header, static_cast<uint32_t>(store.fileBlocks.size()));

  auto blip = std::make_shared<officeart::CBlipJpeg>();
  officeart::InitBlipJpegHeader(blip->header);
  SetRecordInstance(blip->header, 0x46A);
  std::copy(digest, digest + 16, blip->rgbUid1);
  blip->tag = 0xFF;
  if (count) blip->data.assign(bytes, bytes + count);
  picturesOffset_ += static_cast<uint32_t>(officeart::GetBlipSize(*blip));
  pictures_.push_back(std::move(blip));
  return static_cast<uint32_t>(store.fileBlocks.size());
}

// Numbers everything anew at each call, so slides may be added between saves. Persist id 1 is the
// document; two masters and one slide get 2, 3 and 4. WriteDocumentStream must write the records
// in this same order, or the ids would lead to the wrong ones.
void CPptFile::RebuildSlideLists() {
  uint32_t persistId = 2;
  document_->masterList.persistAtoms.clear();
  uint32_t masterId = kFirstMasterId;
  for (const auto& master : masters_) {
    if (!master) continue;
    SlidePersistAtom atom;
    InitSlidePersistAtom(atom);
    atom.persistIdRef = persistId++;
    atom.slideId = masterId++;
    document_->masterList.persistAtoms.push_back(atom);
  }
  document_->slideList.children.clear();
  uint32_t slideId = kFirstSlideId;
  for (const auto& slide : slides_) {
    if (!slide) continue;
    auto atom = std::make_shared<SlidePersistAtom>();
    InitSlidePersistAtom(*atom);
    atom->persistIdRef = persistId++;
    atom->slideId = slideId++;
    auto& children = document_->slideList.children;
    children.push_back(TextRecordHolder(atom, &atom->rh));
    // The slide's texts follow its entry, each after a header of type
    // "other", as a slide list carries slide text; the drawing's text
    // boxes stay what readers lay out.
    std::vector<TextRecordHolder> texts;
    CollectTexts(slide->drawing.drawing.groupShape, texts, 0);
    for (const auto& text : texts) {
      auto header = std::make_shared<TextHeaderAtom>();
      InitTextHeaderAtom(*header);
      children.push_back(MakeTextRecord(header));
      children.push_back(text);
    }
  }
}

// Numbers only rise: with nextShapeCluster_ at 0, asking for 3 gives 3, and asking for 1
// afterwards gives 4. Clusters passed over are not handed out later.
uint32_t CPptFile::TakeShapeCluster(uint32_t atLeast) {
  const uint32_t cluster = std::max(atLeast, nextShapeCluster_);
  nextShapeCluster_ = cluster + 1;
  return cluster;
}

// The drawing group's FDGG follows the drawings written: spidMax above
// every shape id, one cluster per 1024 ids with its drawing and ids used,
// the shape and drawing counts.
void CPptFile::UpdateDrawingGroup() {
  officeart::CFdggData& fdgg = document_->drawingGroup.OfficeArtDgg.drawingGroup;
  if (fdgg.header.recType != officeart::kRecTypeFdgg) return;
  std::vector<const CSlideData*> drawings;
  for (const auto& master : masters_)
    if (const CSlideData* drawing = DrawingOf(master)) drawings.push_back(drawing);
  for (const auto& slide : slides_)
    if (slide) drawings.push_back(&slide->drawing);
  uint32_t maxSpid = 0;
  uint32_t shapes = 0;
  uint32_t count = 0;
  std::map<uint32_t, officeart::OfficeArtIDCL> clusters;
  for (const CSlideData* drawing : drawings) {
    if (drawing->rh.recType != kRecTypeDrawing) continue;
    const officeart::CDgContainerData& dg = drawing->drawing;
    DrawingTally tally;
    TallyGroup(dg.groupShape, tally, 0);
    TallyShape(dg.shape, tally);
    // The drawing's current id is noted too, so spidMax and the clusters cover it even when no
    // shape in the tree bears it.
    tally.Add(dg.drawingData.spidCur);
    ++count;
    shapes += tally.shapes;
    maxSpid = std::max(maxSpid, tally.maxSpid);
    // A drawing of more than 1023 shapes holds several clusters.
    for (const auto& [cluster, largest] : tally.clusterMax) {
      // The table's first slot is cluster 1, so cluster 0 has no place in it and cluster - 1 would
      // wrap.
      if (cluster == 0) continue;
      auto& entry = clusters[cluster];
      entry.dgid = GetRecordInstance(dg.drawingData.header);
      // One past the highest position used: a largest id of 2053 gives 5 + 1 = 6. If two drawings
      // share a cluster, the higher figure stays.
      entry.cspidCur = std::max(entry.cspidCur, (largest & 0x3FF) + 1);
    }
  }
  if (count == 0) return;
  // spidMax never falls below its previous value, whereas the counts and the table are replaced.
  fdgg.spidMax = std::max(fdgg.spidMax, maxSpid + 1);
  fdgg.cspSaved = shapes;
  fdgg.cdgSaved = count;
  const uint32_t last = clusters.empty() ? 0 : clusters.rbegin()->first;
  // Unused clusters below the highest keep a zeroed entry: clusters 1 and 3 give three entries,
  // the second empty, and a cidcl of 4.
  std::vector<officeart::OfficeArtIDCL> table(last);
  for (const auto& [cluster, entry] : clusters) table[cluster - 1] = entry;
  fdgg.rgidcl = std::move(table);
  fdgg.cidcl = static_cast<uint32_t>(fdgg.rgidcl.size() + 1);
}

std::vector<uint8_t> CPptFile::WriteDocumentStream() {
  if (!document_ || userEdits_.empty() || !currentUser_) return {};
  // Both passes change the document record, so they must run before it is written.
  RebuildSlideLists();
  UpdateDrawingGroup();
  auto bytes = std::make_shared<CByteVectorStream>(uint32_t{0});
  const Stream out = bytes;
  // The position decides the persist id: index 0 is id 1, the document, and index 1 is id 2.
  std::vector<uint32_t> offsets;
  offsets.push_back(static_cast<uint32_t>(out->Tell()));
  WriteDocumentContainer(*document_, out);
  for (const auto& master : masters_) {
    if (!master) continue;
    offsets.push_back(static_cast<uint32_t>(out->Tell()));
    WriteSlideOrMaster(out, master);
  }
  for (const auto& slide : slides_) {
    if (!slide) continue;
    offsets.push_back(static_cast<uint32_t>(out->Tell()));
    WriteSlideContainer(*slide, out);
  }
  // The front edit is the newest. It alone describes the new stream; older edits hold offsets into
  // the loaded one, so a last-edit offset of 0 ends the chain here.
  userEdits_.resize(1);
  UserEdit& edit = userEdits_.front();
  edit.persistDirectory.entries.clear();
  edit.persistDirectory.entries.push_back({1, offsets});
  // Each position is taken just before its record is written. The edit points to the directory and
  // the current user record to the edit, which fixes this order.
  edit.userEdit.offsetPersistDirectory = static_cast<uint32_t>(out->Tell());
  edit.userEdit.offsetLastEdit = 0;
  edit.userEdit.docPersistIdRef = 1;
  // The seed may stay above the ids in use but never falls below the highest.
  edit.userEdit.persistIdSeed = std::max(edit.userEdit.persistIdSeed, static_cast<uint32_t>(offsets.size()));
  WritePersistDirectoryAtom(edit.persistDirectory, out);
  currentUser_->fixed.offsetToCurrentEdit = static_cast<uint32_t>(out->Tell());
  WriteUserEditAtom(edit.userEdit, out);
  return bytes->WrittenBytes();
}

void CPptFile::AddPendingRecords(const std::shared_ptr<IPendingRecords>& owner) {
  if (!owner) return;
  // Owners that are gone have completed their records; the list is cut
  // back to the live ones whenever it doubles.
  if (pending_.size() >= 2 * pendingKept_ + 64) {
    // The first sweep comes at 64 entries; if 50 owners are alive then, the next comes at 164.
    std::erase_if(pending_, [](const std::weak_ptr<IPendingRecords>& entry) { return entry.expired(); });
    pendingKept_ = pending_.size();
  }
  pending_.push_back(owner);
}

void CPptFile::FinishPendingRecords() {
  for (const auto& entry : pending_) {
    // The lock keeps the owner alive during the call. FinishRecords must not register another
    // owner, since push_back can invalidate this loop's iterators. Entries stay listed, so a later
    // save calls living owners again.
    if (auto owner = entry.lock()) owner->FinishRecords();
  }
}

bool CPptFile::Save(const std::shared_ptr<office97::CCompoundStorage>& output) {
  if (!output || !output->IsOpen() || !document_) return false;
  // Has to precede the document stream, whose slide lists pick up the text records completed here.
  FinishPendingRecords();
  const std::vector<uint8_t> documentBytes = WriteDocumentStream();
  if (documentBytes.empty()) return false;
  if (!WriteWhole(OpenOrCreateStream(output, "/PowerPoint Document", documentStream_), documentBytes)) return false;

  auto pictureBytes = std::make_shared<CByteVectorStream>(uint32_t{0});
  // Written in the order AddPicture appended them, on which the foDelay offsets depend. The stream
  // is made even without pictures.
  for (const auto& picture : pictures_) officeart::WriteBlip(pictureBytes, picture);
  if (!WriteWhole(office97::CreateStreamAtPath(output, "/Pictures"), pictureBytes->WrittenBytes())) return false;

  auto userBytes = std::make_shared<CByteVectorStream>(uint32_t{0});
  WriteCurrentUserAtom(*currentUser_, userBytes);
  if (!WriteWhole(OpenOrCreateStream(output, "/Current User", currentUserStream_), userBytes->WrittenBytes()))
    return false;

  for (const auto& [path, source] : {std::pair{kSummaryPath, summaryStream_},
                                     std::pair{kDocumentSummaryPath, documentSummaryStream_}}) {
    if (!source) continue;
    auto copy = OpenOrCreateStream(output, path, source);
    if (!copy || !office97::CopyBinaryStream(source, copy, false) || !copy->Flush()) return false;
  }
  return true;
}

}  // namespace ppt97
