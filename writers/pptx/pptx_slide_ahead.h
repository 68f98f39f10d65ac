#pragma once

// CPptxSlideAhead: a page's slide built on the thread that laid the page
// out, before the page's turn with the writer. The page is exported into a
// slide of its own that belongs to no package: its items take placeholder
// ids (kShapeIdBase and up), its pictures are kept as their bytes in
// memory, and the relationships, jumps and hyperlink colours it asks for
// are kept in order. The slide is printed there too. At the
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
#include "writers/ooxml/zip_directory.h"
#include "writers/pptx/pptx_printed_slide.h"

class CLayoutPage;

class CPptxSlideAhead final : public CPageWriterAhead {
 public:
  static constexpr uint64_t kShapeIdBase = CPptxPrintedSlide::kShapeIdBase;

  enum class LinkKind : uint8_t { kImage, kHyperlink, kSlide };
  // A relationship the slide asked for after its layout's: a picture (its
  // bytes), an external hyperlink (its address) or a jump (the target
  // slide).
  struct Link {
    LinkKind kind;
    std::wstring target;
    uint64_t slide = 0;
    std::shared_ptr<minizpp::HeldFile> picture;
  };
  struct Color {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
  };

  // The slide of `page`, linked to the layout part named `layoutPath`;
  // null when the export throws, or a picture could not be encoded, and
  // the writer then exports the page at its turn.
  static std::unique_ptr<CPptxSlideAhead> Build(CLayoutPage& page, const std::wstring& layoutPath);

  CPptxSlideAhead() = default;
  ~CPptxSlideAhead() override = default;
  CPptxSlideAhead(const CPptxSlideAhead&) = delete;
  CPptxSlideAhead& operator=(const CPptxSlideAhead&) = delete;

  // The slide's side while the page is exported:
  // A new placeholder id.
  uint64_t NextShapeId() { return kShapeIdBase + shapeIds_++; }
  // Keeps a picture's bytes; its relationship number.
  uint64_t HoldImage(std::vector<uint8_t> bytes);
  // Keeps a hyperlink or jump; its relationship number.
  uint64_t AddLink(LinkKind kind, const std::wstring& target, uint64_t slide);
  void NoteHyperlinkColor(uint8_t red, uint8_t green, uint8_t blue) { colors_.push_back({red, green, blue}); }

  // The writer's side at the page's turn:
  // True the first time only: a record is written once.
  bool Take() { return !std::exchange(taken_, true); }
  const std::wstring& GetLayoutPath() const { return layoutPath_; }
  const std::vector<Link>& GetLinks() const { return links_; }
  const std::vector<Color>& GetHyperlinkColors() const { return colors_; }
  uint64_t GetShapeIdCount() const { return shapeIds_; }
  // The printed slide, handed over once.
  CPptxPrintedSlide TakePrinted() { return std::move(printed_); }
  // The page's box in device space, read when the slide was built.
  const CPdfiumRect& GetDeviceBox() const { return deviceBox_; }

 private:
  std::wstring layoutPath_;
  CPdfiumRect deviceBox_;
  CPptxPrintedSlide printed_;
  std::vector<Link> links_;
  std::vector<Color> colors_;
  uint64_t shapeIds_ = 0;
  bool taken_ = false;
};
