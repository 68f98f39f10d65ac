#pragma once

// CXlsxDrawingPart: xl/drawings/drawing<n>.xml of sheet n, with its
// relationships (one image relationship per picture, numbered within the
// drawing). Its root is the worksheet drawing "xdr:wsDr"; each drawing
// object sits in a one-cell anchor of its own.
//
// A drawing made apart (MakeApart: a page's sheet built ahead of its turn,
// on the thread that laid the page out) belongs to no workbook: its
// pictures are related in the order they come and their bytes stay with
// it. At the page's turn the sheet's own drawing takes it over (TakeOver),
// naming the workbook's media files then, so that the package gets what
// drawing the sheet at its turn would have given it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/ooxml/opc_package_part.h"

namespace dml {
class CXdrWorksheetDrawing;
}  // namespace dml

class CHeldBytesStream;
class IBinaryStream;
class CXlsxPackage;
class CXlsxWorkbookPart;

class CXlsxDrawingPart : public COpcPackagePart {
 public:
  CXlsxDrawingPart(uint64_t number, std::weak_ptr<CXlsxWorkbookPart> workbookPart);
  // A drawing apart (see the class comment), numbered 0.
  static std::shared_ptr<CXlsxDrawingPart> MakeApart();

  std::shared_ptr<dml::CXdrWorksheetDrawing> GetDrawing() const { return drawing_; }
  std::shared_ptr<CXlsxWorkbookPart> GetWorkbookPart() const { return workbookPart_.lock(); }
  uint64_t GetNumber() const { return number_; }

  // Names the workbook's next media file, /xl/media/image<m>.jpg, relates
  // the drawing to it and counts it; the relationship number, with the
  // part name and the working folder in the outputs, or 0 when the
  // workbook part or the package is gone or the drawing has no
  // relationships. A drawing apart relates a picture of its own instead
  // (a name of its own, no folder).
  uint64_t AddMediaImage(std::wstring* partName, std::wstring* workingFolder);
  // Stores the bytes of `input` as the media part `partName` that
  // AddMediaImage named: held in the package (HoldMediaImage) when they
  // are held bytes with room for them, else moved or copied into the
  // working folder's file; false when they could not be stored whole. A
  // drawing apart holds held bytes only.
  bool StoreMediaImage(IBinaryStream& input, const std::wstring& workingFolder, const std::wstring& partName);
  // Holds the picture bytes of `stream` (moved out) in the package as the
  // media part `partName` until the save, while the pictures held stay
  // within its budget (COpcPackage::HasRoomFor); false, with the stream
  // left whole, beyond
  // them or without a package.
  bool HoldMediaImage(const std::wstring& partName, CHeldBytesStream& stream);
  // Takes back the relationship of a media image that could not be
  // stored, so that nothing points at a missing or partial file.
  void RemoveMediaImage(uint64_t relationship);

  // Apart only: true while every picture related was stored, so that the
  // pictures held are related 1, 2, 3 ... in their order.
  bool HoldsEveryPicture() const { return apart_ && !lostPicture_; }
  // Ends a drawing apart once it is complete, on the thread that made it:
  // its print, and each picture deflated as the package's save would
  // (COpcPackage::DeflateWhole), for TakeOver.
  void FinishApart();
  // This sheet's drawing, still empty, takes over `apart`: each held
  // picture becomes the workbook's next media file under the same
  // relationship (held with its deflated bytes while both fit the
  // package's budget), and the drawing's print becomes this one's. A picture
  // that cannot be stored takes its anchor out of the drawing, as at its
  // turn. Nothing is done for a drawing that is not apart or that lost a
  // picture.
  void TakeOver(CXlsxDrawingPart& apart);

 private:
  // The package of the drawing's workbook; null once either is gone.
  std::shared_ptr<CXlsxPackage> GetPackage() const;

  struct ApartPicture {
    uint64_t relationship = 0;
    std::wstring partName;
    std::vector<uint8_t> bytes;
    // The bytes deflated by FinishApart, with their CRC-32; empty when
    // they were not.
    std::vector<uint8_t> deflated;
    uint32_t crc = 0;
  };

  // Holds `picture` with its deflated bytes as the media part `partName`;
  // false, with the picture left whole, without a package or room for
  // both.
  bool HoldDeflatedImage(const std::wstring& partName, ApartPicture& picture);

  // Takes the anchor whose picture embeds `relationship` out of the
  // drawing.
  void RemoveAnchorOf(uint64_t relationship);
  // The drawing's print, kept for TakeOver.
  void PrintApart();

  std::shared_ptr<dml::CXdrWorksheetDrawing> drawing_;
  std::weak_ptr<CXlsxWorkbookPart> workbookPart_;
  uint64_t number_;
  bool apart_ = false;
  bool lostPicture_ = false;
  std::vector<ApartPicture> apartPictures_;
  std::vector<char> apartPrint_;
};
