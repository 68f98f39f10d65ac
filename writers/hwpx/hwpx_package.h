#pragma once

// CHwpxPackage: the HWPX document being written: every part of the
// package, the working folder the parts are saved into, the header lists
// the page builders add to, the one-shot flags of the first run and the
// page being written. Save writes every part as a file and zips the folder into the host stream,
// "mimetype" first and stored. The package removes its working folder
// when it goes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/hwpx/hwpx_container_part.h"
#include "writers/hwpx/hwpx_content_part.h"
#include "writers/hwpx/hwpx_header_part.h"
#include "writers/hwpx/hwpx_preview_text.h"
#include "writers/hwpx/hwpx_section_part.h"
#include "writers/hwpx/hwpx_settings_part.h"
#include "writers/hwpx/hwpx_version_part.h"
#include "writers/hwpx/owpml/p.h"
#include "writers/hwpx/owpml/run.h"

class CWriterOutputSink;

namespace hwpx {

// The text of the "mimetype" file, without a line end.
inline constexpr char kHwpxMimeTypeText[] = "application/hwp+zip";

class CHwpxPackage {
 public:
  // The six XML parts, empty.
  CHwpxPackage();
  // Removes the working folder with its content.
  virtual ~CHwpxPackage();
  CHwpxPackage(const CHwpxPackage&) = delete;
  CHwpxPackage& operator=(const CHwpxPackage&) = delete;

  // Chooses the working folder: a fresh folder of its own inside `folder`
  // when that names a folder, else under the system's temporary folder;
  // false when `folder` names something that is not a folder (which is
  // left alone) or a folder cannot be made. Makes Contents, META-INF and
  // Preview inside it.
  bool Init(const std::wstring& folder);

  void FillSettings();
  void FillContainer();
  void FillContent();
  void FillHeader();

  // Writes "mimetype", the XML parts and the preview text under the
  // working folder; false without a folder or when any file fails.
  bool SaveParts();
  // SaveParts, then the working folder zipped into `sink`; false when the
  // sink holds no stream or a part, an entry, the archive or the stream
  // fails.
  bool SaveToStream(CWriterOutputSink* sink);
  // Prints the section's paragraphs written so far into its file under the
  // working folder and frees them (CHwpxSectionPart::PrintParagraphs); only
  // between pages, when no builder is alive. False without a folder or when
  // the file fails, and the later save fails too.
  bool PrintSectionParagraphs();
  // Removes the working folder tree.
  void RemoveFolder();

  void SetStreamMode(uint8_t on) { streamMode_ = on; }
  uint8_t GetStreamMode() const { return streamMode_; }
  void SetOption2(uint8_t on) { option2_ = on; }
  uint8_t GetOption2() const { return option2_; }

  const std::wstring& GetWorkingFolder() const { return folder_; }
  std::shared_ptr<CHwpxSectionPart> GetSectionPart() const { return section_; }
  std::shared_ptr<CHwpxContentPart> GetContentPart() const { return content_; }
  std::shared_ptr<CHwpxHeaderPart> GetHeaderPart() const { return header_; }
  CHwpxPreviewText* GetPreviewText() const { return preview_.get(); }
  const HwpxHeaderLists& GetLists() const { return lists_; }
  const std::vector<owpml::CElement>& GetFontFaceList() const { return lists_.fontfaceGroups; }

  // Pages: BeginPage opens a page of `width` by `height` HWPUNIT (a size
  // that is not positive keeps the Letter page); SetPageSize changes the
  // open page's size. The first section paragraph of an open page takes
  // the page's start (StartPageIn): pageBreak="1" after the first page,
  // and hp:secPr with the column control in its first run when the size
  // differs from that of the section properties written last.
  void BeginPage(int32_t width, int32_t height);
  void SetPageSize(int32_t width, int32_t height);
  bool IsPageOpen() const { return pageOpen_; }
  void StartPageIn(const owpml::CP& paragraph, owpml::CRun& run);
  uint32_t GetPageCount() const { return pageCount_; }

  uint8_t GetSectionPropertiesFlag() const { return sectionPropertiesFlag_; }
  void SetSectionPropertiesFlag(uint8_t on) { sectionPropertiesFlag_ = on; }
  uint8_t GetColumnPropertiesFlag() const { return columnPropertiesFlag_; }
  void SetColumnPropertiesFlag(uint8_t on) { columnPropertiesFlag_ = on; }

 private:
  std::wstring folder_;
  std::shared_ptr<CHwpxSettingsPart> settings_;
  std::shared_ptr<CHwpxVersionPart> version_;
  std::shared_ptr<CHwpxContainerPart> container_;
  std::unique_ptr<CHwpxPreviewText> preview_;
  std::shared_ptr<CHwpxContentPart> content_;
  std::shared_ptr<CHwpxHeaderPart> header_;
  std::shared_ptr<CHwpxSectionPart> section_;
  HwpxHeaderLists lists_;
  uint8_t streamMode_ = 0;
  uint8_t option2_ = 0;
  uint8_t sectionPropertiesFlag_ = 0;
  uint8_t columnPropertiesFlag_ = 0;
  bool pageOpen_ = false;
  uint32_t pageCount_ = 0;
  int32_t pageWidth_ = owpml::CSecPr::kLetterWidth;
  int32_t pageHeight_ = owpml::CSecPr::kLetterHeight;
  // The page size of the hp:secPr written last (0: none yet).
  int32_t sectionWidth_ = 0;
  int32_t sectionHeight_ = 0;
};

// A package initialised on `folder` (CHwpxPackage::Init); null when that
// fails.
std::shared_ptr<CHwpxPackage> CreateHwpxPackage(const std::wstring& folder);

}  // namespace hwpx
