#pragma once

// CPptFile: the file-level object of the PowerPoint 97 writer. It loads a
// presentation (by default the embedded blank one) through its current
// user record, user edit chain and persist directory into memory; the
// slide builder adds slides made from the template's model slide and
// pictures; Save writes a new presentation: the document container, the
// template's main masters and the new slides under a fresh persist
// directory and user edit, the pictures, the current user record and the
// template's property sets.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/binary_stream.h"
#include "writers/office97/officeart/blip.h"
#include "writers/office97/ppt/records/document_container.h"
#include "writers/office97/ppt/records/persist_records.h"
#include "writers/office97/ppt/records/slides.h"

namespace office97 {
class CCompoundStorage;
}

namespace ppt97 {

// Records that an object of the slide builder completes late (a text box's
// text records, rebuilt once rather than at every run): the file completes
// them before it writes the presentation.
class IPendingRecords {
 public:
  virtual void FinishRecords() = 0;

 protected:
  ~IPendingRecords() = default;
};

class CPptFile {
 public:
  // Slide sizes are kept within these master units.
  static constexpr int32_t kMinSlideSize = 576;
  static constexpr int32_t kMaxSlideSize = 32256;

  struct UserEdit {
    UserEditAtom userEdit{};
    PersistDirectoryAtom persistDirectory;
  };

  // Without a storage, from a private copy of the embedded blank
  // presentation. A presentation that does not load leaves the object
  // without a document: nothing to save.
  explicit CPptFile(std::shared_ptr<office97::CCompoundStorage> storage = nullptr);
  ~CPptFile();
  CPptFile(const CPptFile&) = delete;
  CPptFile& operator=(const CPptFile&) = delete;

  // Clamps both into 576..32256, writes them back and stores them as the
  // slide size. Nothing without a document.
  void SetSlideSize(int32_t& width, int32_t& height);
  // Adds one JPEG picture to the picture store and the pictures list; the
  // picture's 1-based index, or 0 when it is refused (no document, a full
  // store, a Pictures stream that would pass 4 GiB).
  uint32_t AddPicture(const uint8_t* bytes, uint32_t count);
  // Writes the presentation into `output` (after the pending records of the
  // owners still alive are completed). False without an output or a
  // document, and when a stream cannot be made, written or flushed.
  bool Save(const std::shared_ptr<office97::CCompoundStorage>& output);
  // The summary property set Save writes in place of the template's.
  void SetSummaryStream(std::shared_ptr<IBinaryStream> stream) { summaryStream_ = std::move(stream); }

  // For the slide builder: the template stream and where its model slide
  // starts, the document, the main masters and the new slides.
  bool IsLoaded() const { return document_ != nullptr; }
  const std::shared_ptr<IBinaryStream>& GetDocumentStream() const { return documentStream_; }
  uint32_t GetTemplateSlideOffset() const { return templateSlideOffset_; }
  const std::shared_ptr<DocumentContainer>& GetDocument() const { return document_; }
  std::vector<SlideOrMainMaster>& GetMasters() { return masters_; }
  std::vector<std::shared_ptr<SlideContainer>>& GetSlides() { return slides_; }
  const std::shared_ptr<CurrentUserAtom>& GetCurrentUser() const { return currentUser_; }
  const std::vector<UserEdit>& GetUserEdits() const { return userEdits_; }
  const std::vector<std::shared_ptr<officeart::CBlipJpeg>>& GetPictures() const { return pictures_; }
  // Registers an owner of pending records (held weakly).
  void AddPendingRecords(const std::shared_ptr<IPendingRecords>& owner);
  // Hands a drawing the next cluster of 1024 shape ids no drawing holds,
  // numbered `atLeast` or above.
  uint32_t TakeShapeCluster(uint32_t atLeast);

 private:
  // The bytes Save puts into "PowerPoint Document" (the slide lists
  // rebuilt, the drawing group's bookkeeping updated, the user edits cut to
  // the newest); empty without a document.
  std::vector<uint8_t> WriteDocumentStream();
  void OpenStreams();
  void LoadRecords();
  void RebuildSlideLists();
  void UpdateDrawingGroup();
  void FinishPendingRecords();

  std::shared_ptr<office97::CCompoundStorage> storage_;
  std::shared_ptr<IBinaryStream> documentStream_;
  std::shared_ptr<IBinaryStream> picturesStream_;
  std::shared_ptr<IBinaryStream> currentUserStream_;
  std::shared_ptr<IBinaryStream> summaryStream_;
  std::shared_ptr<IBinaryStream> documentSummaryStream_;
  std::shared_ptr<CurrentUserAtom> currentUser_;
  std::shared_ptr<DocumentContainer> document_;
  std::vector<SlideOrMainMaster> masters_;
  std::vector<std::shared_ptr<SlideContainer>> slides_;
  std::vector<UserEdit> userEdits_;
  std::vector<std::shared_ptr<officeart::CBlipJpeg>> pictures_;
  uint32_t nextShapeCluster_ = 0;
  uint32_t picturesOffset_ = 0;
  uint32_t templateSlideOffset_ = 0;
  std::vector<std::weak_ptr<IPendingRecords>> pending_;
  size_t pendingKept_ = 0;
};

}  // namespace ppt97
