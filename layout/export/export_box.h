#pragma once

// CExportBox: what the page exporter hands to the element exporters in
// place of the layout's own objects: a kind, a rectangle in page space
// (the source rectangle) and in device space (points, y down, so "bottom"
// is the upper edge on the page image), a stacking order and a rotation.
// Boxes are shared-owned; a container owns its children, while sources
// and the page are borrowed from the laid-out page.
//
// Leaf boxes stand for one word block, table, picture, graphic or word
// run; container boxes (frame, paragraph, line) keep their children
// ordered along their rotation; group boxes keep theirs in insertion
// order. The order rectangle and order rotation are the copies that the
// ordering of children reads.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CPageElement;
class CTextFrame;

enum class ExportBoxKind : uint32_t {
  kFrame = 0,
  kParagraph = 1,
  kLine = 2,
  kWord = 3,
  kTable = 4,
  kPicture = 5,
  kGraphic = 6,
  kGroup = 7,
  kWordRun = 8,
};

class CExportBox {
 public:
  virtual ~CExportBox();
  CExportBox(const CExportBox&) = delete;
  CExportBox& operator=(const CExportBox&) = delete;

  // Containers and groups: grows the box by a child's rectangle (groups
  // also raise their z-order to the child's). Leaves: nothing.
  virtual void ExtendBounds(int32_t childZOrder, const CPdfiumRect& childDevice);
  // Containers: ordered insertion, then ExtendBounds; groups append.
  // Leaves: nothing.
  virtual void AddChild(std::shared_ptr<CExportBox> child);
  // The box's rotation in degrees (0..359 for boxes of well-formed pages).
  virtual int32_t ComputeRotation() const { return rotation; }

  ExportBoxKind GetKind() const { return kind_; }
  bool IsContainer() const {
    return kind_ == ExportBoxKind::kFrame || kind_ == ExportBoxKind::kParagraph || kind_ == ExportBoxKind::kLine;
  }

  // The copies the ordering of children reads.
  CPdfiumRect orderRect;
  int32_t orderRotation = 0;
  const CLayoutPage* page;
  CPdfiumRect sourceRect;
  CPdfiumRect deviceRect;
  int32_t zOrder = 0;
  // The layout object the box stands for (not owned); null for tables and
  // groups. Containers point at their text frame.
  const CPageElement* source = nullptr;
  int32_t rotation = 0;
  // Containers and groups: the children.
  std::vector<std::shared_ptr<CExportBox>> children;

 protected:
  CExportBox(ExportBoxKind kind, const CLayoutPage* boxPage) : page(boxPage), kind_(kind) {}
  // Copies the device rectangle and the rotation into the order copies.
  void RefreshOrderCopies();

 private:
  ExportBoxKind kind_;
};

// The page's rotation ("Rotate" taken to 0..359).
int32_t PageRotationOf(const CLayoutPage* page);
// The rotation of text boxes: (page rotation - frame rotation + 360) mod
// 360; the page rotation alone without a frame.
int32_t TextBoxRotation(const CLayoutPage* page, const CTextFrame* frame);
// The rotation of pictures, graphics, tables and groups: (360 - page
// rotation) mod 360.
int32_t ElementBoxRotation(const CLayoutPage* page);
// A page-space rectangle in device space; all zero without a page.
CPdfiumRect ToDevice(const CLayoutPage* page, const CPdfiumRect& rect);
