#pragma once

// CWordFile: the Word 97 document being written. Made from a given
// compound storage, or, without one, from a private temporary copy of the
// blank template opened read-only; its streams are opened, its FIB read
// and every table-stream structure the FIB points to loaded through the
// FcLcb entries, with the drawing group's delayed BLIPs read in. The copy
// is removed when the object goes, and when its construction fails.
//
// Loading throws ppt97::CFormatError for a WordDocument stream whose FIB is
// shorter than 154 bytes, names no known version or is cut short, and for
// any structure that does not read to its lcb.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "writers/office97/doc/file/doc_shape_entry.h"
#include "writers/office97/doc/file/temp_picture_file.h"
#include "writers/office97/doc/file/word_document_properties.h"
#include "writers/office97/doc/tables/fc_lcb_sets.h"
#include "writers/office97/doc/tables/fib.h"

namespace office97 {
class CCompoundStorage;
}
namespace officeart {
class CFbse;
}

namespace doc97 {

class CWordFile {
 public:
  // Use CreateWordFile.
  explicit CWordFile(std::shared_ptr<office97::CCompoundStorage> storage);
  ~CWordFile();
  CWordFile(const CWordFile&) = delete;
  CWordFile& operator=(const CWordFile&) = delete;

  // The private copy of the template: removed (with its folder's entry)
  // after the storage is released.
  class TemporaryCopy {
   public:
    ~TemporaryCopy();
    std::string path;
  };

  std::weak_ptr<CWordFile> self;
  TemporaryCopy temporary;
  std::shared_ptr<office97::CCompoundStorage> storage;
  Stream wordDocument;
  Stream table;
  Stream data;
  Stream summaryInformation;
  Stream documentSummaryInformation;
  Stream compObj;
  std::shared_ptr<CFib> fib;
  FcLcbSets sets;
  // The drawing identifier most recently given out.
  uint32_t lastShapeId = 1025;
  // The main text, read from the file and extended by the writer.
  StoryPtr mainStory = std::make_shared<WordDocumentProperties>();
  // The text of all text boxes; empty until the first one.
  StoryPtr textBoxStory;
  std::vector<std::shared_ptr<CDocShapeEntry>> textBoxes;
  // Floating pictures' BLIPs, waiting in temporary files for the save.
  std::map<std::shared_ptr<officeart::CFbse>, std::shared_ptr<CTempPictureFile>> pictureFiles;
  // The identifier counter of inline pictures.
  uint32_t nextInlineShapeId = 1025;

  // The temporary copy's path; empty when none was made.
  const std::string& GetTemporaryPath() const { return temporary.path; }

  // FIB character counts.
  uint32_t GetCcpText() const;
  void SetCcpText(uint32_t value);
  uint32_t GetCcpTxbx() const;
  void SetCcpTxbx(uint32_t value);

  // Builds WordDocument, 1Table and Data afresh in `target` and copies the
  // CompObj and property-set streams into it. False without a storage or
  // streams, or when any write or copy falls short or a structure cannot
  // be written (the storage is then left partly written and must be
  // discarded).
  bool Save(const std::shared_ptr<office97::CCompoundStorage>& target);

 private:
  void MakeTemplateCopy();
  void OpenWordStreams();
  void LoadFcLcbEntries();
  void LoadDelayedBlips();
  // The reading steps that turn the file's text into the main story.
  void ReadText();
  void ReadSections();
  void ReadCharacterRuns();
  void ReadParagraphRuns();
  void ReadShapeAnchors();
  void PrepareTemplateStory();
  void SaveStreams(const std::shared_ptr<office97::CCompoundStorage>& target);
  void SaveTextBoxes();
  void SaveText();
  void SaveParagraphRuns();
  void SaveCharacterRuns();
  void SaveSections();
  void SaveShapeAnchors();
  void SaveBlipStore();
  void SaveSpellingState();
};

// A new Word file object over `storage`, or over the blank template when it
// is empty.
std::shared_ptr<CWordFile> CreateWordFile(std::shared_ptr<office97::CCompoundStorage> storage);

}  // namespace doc97
