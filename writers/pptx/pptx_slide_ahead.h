#pragma once

// CPptxSlideAhead: a page's slide built on the thread that laid the page
// out, before the page's turn with the writer. The page is exported into a
// slide of its own that belongs to no package: its items take placeholder
// ids (kShapeIdBase and up), its pictures are copied into a staging folder
// of the record's (made at the first picture), and the relationships, jumps and hyperlink colours it
// asks for are kept in order. The slide is printed there too. At the
// page's turn the writer settles what depends on the slides before it:
// the slide's number, the media names (numbered on from the
// presentation's image count) and the shape ids (numbered on from the
// presentation's counter), which gives the bytes of exporting the page at
// its turn.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "layout/model/page_writer_ahead.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "writers/pptx/pptx_printed_slide.h"

class CLayoutPage;

class CPptxSlideAhead final : public CPageWriterAhead {
 public:
  static constexpr uint64_t kShapeIdBase = CPptxPrintedSlide::kShapeIdBase;

  enum class LinkKind : uint8_t { kImage, kHyperlink, kSlide };
  // A relationship the slide asked for after its layout's: a picture (the
  // staged file), an external hyperlink (its address) or a jump (the
  // target slide).
  struct Link {
    LinkKind kind;
    std::wstring target;
    uint64_t slide = 0;
  };
  struct Color {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
  };

  // The slide of `page`, linked to the layout part named `layoutPath`;
  // null when the export throws, or a picture file or the staging folder
  // for it could not be written, and the writer then exports the page at
  // its turn.
  static std::unique_ptr<CPptxSlideAhead> Build(CLayoutPage& page, const std::wstring& layoutPath);

  CPptxSlideAhead() = default;
  // Removes the staging folder, if one was made, with what is left in it.
  ~CPptxSlideAhead() override;
  CPptxSlideAhead(const CPptxSlideAhead&) = delete;
  CPptxSlideAhead& operator=(const CPptxSlideAhead&) = delete;

  // The slide's side while the page is exported:
  // A new placeholder id.
  uint64_t NextShapeId() { return kShapeIdBase + shapeIds_++; }
  // The staging file of the next picture; false without a staging folder.
  bool ReserveImage(std::wstring* filePath);
  // Keeps the picture copied into `filePath` (from ReserveImage); its
  // relationship number.
  uint64_t CommitImage(const std::wstring& filePath);
  // Keeps a hyperlink or jump; its relationship number.
  uint64_t AddLink(LinkKind kind, const std::wstring& target, uint64_t slide);
  void NoteHyperlinkColor(uint8_t red, uint8_t green, uint8_t blue) { colors_.push_back({red, green, blue}); }

  // The writer's side at the page's turn:
  // True the first time only: a record is written once.
  bool Take() { return !std::exchange(taken_, true); }
  // Whether the slide reserved a picture (the media folder is made then,
  // even for a picture that was not kept).
  bool ReservedImages() const { return reserved_; }
  const std::wstring& GetLayoutPath() const { return layoutPath_; }
  const std::vector<Link>& GetLinks() const { return links_; }
  const std::vector<Color>& GetHyperlinkColors() const { return colors_; }
  uint64_t GetShapeIdCount() const { return shapeIds_; }
  // The pictures the page exporter handed to the slide.
  uint64_t GetPictureCount() const { return pictures_; }
  // The printed slide, handed over once.
  CPptxPrintedSlide TakePrinted() { return std::move(printed_); }
  // The page's box in device space, read when the slide was built.
  const CPdfiumRect& GetDeviceBox() const { return deviceBox_; }

 private:
  // The staging folder, made when the exporter writes the first picture
  // file; empty when it cannot be made.
  std::wstring MakeStagingFolder();

  std::string folder_;
  std::wstring wideFolder_;
  std::wstring layoutPath_;
  CPdfiumRect deviceBox_;
  CPptxPrintedSlide printed_;
  std::vector<Link> links_;
  std::vector<Color> colors_;
  uint64_t shapeIds_ = 0;
  uint64_t images_ = 0;
  uint64_t pictures_ = 0;
  bool reserved_ = false;
  bool taken_ = false;
};
