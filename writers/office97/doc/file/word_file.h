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

#include "api/binary_stream.h"
#include "writers/office97/doc/file/doc_picture_info.h"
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

// The longest face name a font table entry keeps.
inline constexpr size_t kMaxFaceName = 64;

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
  // A page-level shape that fills one page, noted by the page builder.
  struct PageBackground {
    uint32_t page = 0;
    std::weak_ptr<officeart::CSpContainerData> shape;
    uint32_t color = 0;
  };
  std::vector<PageBackground> pageBackgrounds;
  // The header document's stories of the main text's sections: each
  // section's header and footer (the odd-page ones, which a document
  // without facing pages shows on every page), each a story of its own
  // ended by its guard paragraph mark. A section without an entry, or an
  // entry without a story of a kind, takes the section before's.
  struct RunningStories {
    std::weak_ptr<CTextSection> section;
    StoryPtr header;
    StoryPtr footer;
  };
  std::vector<RunningStories> runningStories;

  // The temporary copy's path; empty when none was made.
  const std::string& GetTemporaryPath() const { return temporary.path; }

  // FIB character counts.
  uint32_t GetCcpText() const;
  void SetCcpText(uint32_t value);
  uint32_t GetCcpTxbx() const;
  void SetCcpTxbx(uint32_t value);
  uint32_t GetCcpHdd() const;
  void SetCcpHdd(uint32_t value);

  // Builds WordDocument, 1Table and Data afresh in `target` and copies the
  // CompObj and property-set streams into it. False without a storage or
  // streams, or when any write or copy falls short or a structure cannot
  // be written (the storage is then left partly written and must be
  // discarded).
  bool Save(const std::shared_ptr<office97::CCompoundStorage>& target);

  // --- Text operations: the text goes to the main story, or with
  // inTextBox to the text-box story and the current text box; the FIB
  // counts rise by what was placed. Characters above U+FFFF become
  // surrogate pairs, counted as two. False when nothing was placed. ---
  bool AppendText(const std::u32string& text, bool inTextBox, bool expandRowEnd, uint32_t fieldKind);
  bool AppendFieldBegin(bool inTextBox, bool expandRowEnd);
  bool AppendFieldEnd(bool inTextBox, bool expandRowEnd);
  bool AppendParagraphEnd(bool inTextBox, bool expandRowEnd);
  bool AppendColumnBreak();
  // Nothing for a new section while the main text holds only its mark.
  bool AppendBreak(bool newSection);
  bool StartCharacterRun(uint32_t storyIndex, bool expandRowEnd, SprmFilter dropInherited = nullptr);
  // The main story's next text starts a paragraph record of its own.
  bool StartParagraphRun();
  void RemoveLastCharacter();
  // Appends `other` to the main story, or with inTextBox to the text-box
  // story as text of the current text box.
  void AppendStory(const StoryPtr& other, bool inTextBox = false);
  bool AppendCellEnd();
  bool AppendRowEnd();

  // The font table index of the face (names longer than kMaxFaceName
  // characters are cut); a new entry when none has the exact name; 0
  // without a font table.
  uint16_t FindOrAddFont(const std::wstring& faceName);

  // --- Drawings. Each returns an empty entry, and adds nothing, when the
  // document has no main drawing or the picture has no bytes. ---
  // A floating shape anchored by U+0008 in the main text.
  std::shared_ptr<CDocShapeEntry> AddFloatingShape(bool expandRowEnd);
  // A floating JPEG picture behind the text, placed on the page.
  std::shared_ptr<CDocShapeEntry> AddFloatingPicture(CDocPictureInfo& picture,
                                                     const std::shared_ptr<IBinaryStream>& jpeg, bool expandRowEnd);
  // An inline JPEG picture (U+0001) in the main text; false when the
  // picture has no bytes.
  bool AddInlinePicture(CDocPictureInfo& picture, const std::shared_ptr<IBinaryStream>& jpeg, bool expandRowEnd);
  // A text box whose text goes to the text-box story.
  std::shared_ptr<CDocShapeEntry> AddTextBox();
  // Notes `shape`, an opaque rectangle without a line that fills page
  // `page` (1-based, the page's first shape or picture), of fill colour
  // `color` (0x00BBGGRR); a page's later notes are ignored.
  void NotePageBackground(uint32_t page, const std::shared_ptr<officeart::CSpContainerData>& shape, uint32_t color);
  // When each of the `pageCount` pages noted a background of one colour,
  // the document's background shape takes that fill and is shown
  // (fDispBkSpSaved), and the noted shapes draw neither fill nor line:
  // readers paint a shape behind the text over table cell shading, but the
  // page background under it. False, and nothing changed, otherwise or
  // without a background shape or a document property block to hold it.
  bool ApplyPageBackground(uint32_t pageCount);

 private:
  // The current text box's lone character gets a space behind it (see
  // word_file_text.cpp); called as the box's paragraph closes.
  void PadLoneTextBoxCharacter();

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
  void SaveHeaderDocument();
  void SaveText();
  void SaveParagraphRuns();
  void SaveCharacterRuns();
  void SaveSections();
  void SaveShapeAnchors();
  void SaveBlipStore();
  void SaveSpellingState();

  // The font table entry (held, so that its place is not taken by another
  // object) and the index FindOrAddFont answered last: runs mostly repeat
  // the face of the run before.
  std::shared_ptr<CFcLcbEntry> lastFontEntry_;
  size_t lastFontIndex_ = 0;
};

// A new Word file object over `storage`, or over the blank template when it
// is empty.
std::shared_ptr<CWordFile> CreateWordFile(std::shared_ptr<office97::CCompoundStorage> storage);

}  // namespace doc97
