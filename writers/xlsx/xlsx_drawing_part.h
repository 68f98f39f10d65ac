#pragma once

// CXlsxDrawingPart: xl/drawings/drawing<n>.xml of sheet n, with its
// relationships (one image relationship per picture, numbered within the
// drawing). Its root is the worksheet drawing "xdr:wsDr"; each drawing
// object sits in a one-cell anchor of its own.

#include <cstdint>
#include <memory>
#include <string>

#include "writers/ooxml/opc_package_part.h"

namespace dml {
class CXdrWorksheetDrawing;
}  // namespace dml

class CHeldBytesStream;
class CXlsxWorkbookPart;

class CXlsxDrawingPart : public COpcPackagePart {
 public:
  CXlsxDrawingPart(uint64_t number, std::weak_ptr<CXlsxWorkbookPart> workbookPart);

  std::shared_ptr<dml::CXdrWorksheetDrawing> GetDrawing() const { return drawing_; }
  std::shared_ptr<CXlsxWorkbookPart> GetWorkbookPart() const { return workbookPart_.lock(); }
  uint64_t GetNumber() const { return number_; }

  // Names the workbook's next media file, /xl/media/image<m>.jpg, relates
  // the drawing to it and counts it; the relationship number, with the
  // part name and the working folder in the outputs, or 0 when the
  // workbook part or the package is gone or the drawing has no
  // relationships.
  uint64_t AddMediaImage(std::wstring* partName, std::wstring* workingFolder);
  // Holds the picture bytes of `stream` (moved out) in the package as the
  // media part `partName` until the save, while the pictures held stay
  // within its budget (COpcPackage::HasRoomFor); false, with the stream
  // left whole, beyond
  // them or without a package.
  bool HoldMediaImage(const std::wstring& partName, CHeldBytesStream& stream);
  // Takes back the relationship of a media image that could not be
  // stored, so that nothing points at a missing or partial file.
  void RemoveMediaImage(uint64_t relationship);

 private:
  std::shared_ptr<dml::CXdrWorksheetDrawing> drawing_;
  std::weak_ptr<CXlsxWorkbookPart> workbookPart_;
  uint64_t number_;
};
