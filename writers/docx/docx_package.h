#pragma once

// CDocxPackage: the Open Packaging Conventions package of one Word
// document, laid out as files in a folder of its own and zipped by the
// package layer when the writer saves.
//
// Layout: "[Content_Types].xml", "_rels/.rels", "docProps/core.xml",
// "docProps/app.xml", "word/document.xml" with "word/_rels/document.xml.rels",
// "word/fontTable.xml", "word/settings.xml", "word/styles.xml",
// "word/webSettings.xml", "word/numbering.xml" once a list is written,
// "word/media/image<n>.jpg" per picture, "word/header<n>.xml" and
// "word/footer<n>.xml" for running heads and page numbers, and the empty
// folder "word/theme".
// The package relationships are rId1 core, rId2 app and rId3 the main
// document; the document's are rId1 font table, rId2 settings, rId3
// styles, rId4 web settings, then numbering, images, hyperlinks, headers
// and footers as they come.
//
// The working folder is a fresh subfolder the package makes inside the
// folder it is given (or under the temporary folder); only that subfolder
// is written and removed, and no link inside it is followed.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "writers/ooxml/opc_package.h"

class CDocxDocumentPart;
class CHeldBytesStream;
class IBinaryStream;
class CDocxFontTablePart;
class CDocxHeaderFooterPart;
class CDocxNumberingPart;
class CDocxSettingsPart;
class CDocxStylesPart;
class CDocxWebSettingsPart;

class CDocxPackage : public COpcPackage {
 public:
  // The six fixed parts with their content types and relationships.
  CDocxPackage();
  // Removes the working folder; never throws.
  ~CDocxPackage() override;

  // Stream mode and option 2 reach the main document part (see
  // CDocxDocumentPart).
  void SetStreamMode(bool on) override;
  void SetOption2(bool on) override;
  // Appends the body built so far to the main document's file (stream mode
  // only); false otherwise or when that fails.
  bool SaveMainPart() override;
  // The same between two pages: the body may still be printed on a helper
  // thread and written by the next save (CDocxDocumentPart::SaveAhead).
  bool SaveMainPartAhead();
  // The working folder with "_rels", "docProps", "word", "word/_rels" and
  // "word/theme"; false when any of them cannot be made.
  bool CreateFolders(const std::wstring& folder) override;
  // Writes every part into the working folder; false without a required
  // part or working folder, or when any part cannot be written.
  bool SaveParts() override;
  // The theme's content type and its relationship from the main document.
  void AddThemePart(const std::shared_ptr<COpcPart>& part) override;

  std::shared_ptr<CDocxDocumentPart> GetDocumentPart() const { return documentPart_; }
  std::shared_ptr<CDocxFontTablePart> GetFontTablePart() const { return fontTablePart_; }
  std::shared_ptr<CDocxSettingsPart> GetSettingsPart() const { return settingsPart_; }
  std::shared_ptr<CDocxStylesPart> GetStylesPart() const { return stylesPart_; }
  std::shared_ptr<CDocxWebSettingsPart> GetWebSettingsPart() const { return webSettingsPart_; }
  std::shared_ptr<CDocxNumberingPart> GetNumberingPart() const { return numberingPart_; }
  // The numbering part, made (with its content type and relationship) at
  // the first call.
  std::shared_ptr<CDocxNumberingPart> GetOrCreateNumberingPart();

  // Keep the part and register its content type and relationship.
  void SetDocumentPart(const std::shared_ptr<CDocxDocumentPart>& part);
  void SetFontTablePart(const std::shared_ptr<CDocxFontTablePart>& part);
  void SetSettingsPart(const std::shared_ptr<CDocxSettingsPart>& part);
  void SetStylesPart(const std::shared_ptr<CDocxStylesPart>& part);
  void SetWebSettingsPart(const std::shared_ptr<CDocxWebSettingsPart>& part);
  void SetNumberingPart(const std::shared_ptr<CDocxNumberingPart>& part);

  // A new media part "/word/media/image<n>.jpg" whose file the caller
  // writes: its full path in `fullPath` (kept there even when a later step
  // fails) and the number of its image relationship ("rId" + number); 0 on
  // failure. The first image adds the "jpg" default.
  uint64_t ReserveImage(std::wstring& fullPath);
  // The same with the file `source` copied in unchanged (any image is
  // stored under ".jpg" and "image/jpeg"); 0 on failure.
  uint64_t AddImage(const std::wstring& source);
  // The same with the file written from `stream` (its whole content, read
  // from the start, at most `limit` bytes) through a new file that follows
  // no link; 0, with no file and no relationship left behind, when the
  // stream is empty, larger than the limit, reads short or the file cannot
  // be written.
  uint64_t AddImageStream(IBinaryStream& stream, int64_t limit);
  // The same for a stream over a scratch picture file the caller lets go
  // of: the file itself becomes the media part when it can be moved there
  // (a regular file, not a link, of at most `limit` bytes, on the working
  // folder's file system), else its bytes are written as above. A
  // CHeldBytesStream's bytes are taken over and held in memory until the
  // save (HoldFile) while the package HasRoomFor them; beyond, they are
  // written as above.
  // A held picture whose name is taken in the folder is refused.
  uint64_t AddScratchImage(IBinaryStream& stream, int64_t limit);
  // The same for a picture already in its held form (HeldImageOf).
  uint64_t AddHeldImage(const std::shared_ptr<minizpp::HeldFile>& file, int64_t limit);
  // The held form of a picture's bytes, taken out of `stream`: deflated
  // already, on the calling thread, as the package's save would deflate
  // them, when they fit one chunk of the zip. Null for an empty stream.
  static std::shared_ptr<minizpp::HeldFile> HeldImageOf(CHeldBytesStream& stream);
  // Lists a header or footer part, with its content type and its
  // relationship from the main document; the relationship's number, 0
  // when it cannot be made.
  uint64_t AddHeaderFooterPart(const std::shared_ptr<CDocxHeaderFooterPart>& part);

  // Relationship number to part path, one entry per media part.
  const std::map<uint64_t, std::wstring>& GetImages() const { return images_; }

  // The fixed property values of every document (an empty title, creator
  // and last author, revision 2, created and modified
  // 2017-09-30T08:42:00Z; template Normal.dotm, zero counts, application
  // "Microsoft Office Word" 16.0000).
  void SetDefaultCoreProperties();
  void SetDefaultAppProperties();

 private:
  // The media folder, a real folder inside the working folder (made when
  // missing); empty when it cannot be had.
  std::string MediaFolder();
  // The part path of the next media part.
  std::wstring NextImagePath() const;
  // Steps shared by the two media operations once the file is in place.
  uint64_t RegisterImage(const std::wstring& partPath);
  // The same for a file placed at `full`, which goes again when it cannot
  // be registered.
  uint64_t RegisterPlacedImage(const std::wstring& partPath, const std::string& full);
  void AddOverride(const std::wstring& partName, const char* contentType);
  void AddDocumentRelationship(const char* type, const std::wstring& target);

  std::shared_ptr<CDocxDocumentPart> documentPart_;
  std::shared_ptr<CDocxFontTablePart> fontTablePart_;
  std::shared_ptr<CDocxSettingsPart> settingsPart_;
  std::shared_ptr<CDocxStylesPart> stylesPart_;
  std::shared_ptr<CDocxWebSettingsPart> webSettingsPart_;
  std::shared_ptr<CDocxNumberingPart> numberingPart_;
  std::map<uint64_t, std::wstring> images_;
  // The "jpg" default is written once, with the first media part.
  bool jpegDefault_ = false;
};

// A package whose working folder is made inside `folder` (under the
// temporary folder when `folder` names no folder); empty when the folders
// cannot be made. With `holdParts` its XML parts are held in memory (see
// COpcPackage::HoldPartsInMemory) and only the body's folder is made.
std::shared_ptr<CDocxPackage> CreateDocxPackage(const std::wstring& folder, bool holdParts = false);
