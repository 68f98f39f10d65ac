#pragma once

// Picture export: a picture of a laid-out page becomes a JPEG file in the
// writer's media folder, which is opened again for reading and handed to
// the writer's picture object with a name, the bounds, the stacking order
// and the pixel size. The page variant serves the page exporter (files
// named by the running picture number, "7.jpg"), the sheet variant the
// sheet exporter (files named by the running object number,
// "image7.jpg").
//
// The file is written first and the writer's picture object is made only
// for a picture that wrote something: a file that cannot be created
// (missing or empty media folder, a name already taken), an element that
// writes no image, or an empty file leaves no file and no picture object
// behind, and the caller's number is not used up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CExportBox;
class CPageElement;
class CPageExporter;
class CSheetExporter;
class IBinaryStream;
class IPictureTarget;
class ISheetPictureTarget;
struct CSheetAnchor;

// One picture of the page exporter.
struct CPictureExportJob {
  std::weak_ptr<CPageExporter> exporter;
  // Makes the writer's picture object once the file is written (the page
  // builder's or a group's AddPicture).
  std::function<std::shared_ptr<IPictureTarget>()> makeTarget;
};

// One anchored picture of the sheet exporter.
struct CSheetPictureExportJob {
  std::weak_ptr<CSheetExporter> exporter;
  // The sheet's AddPicture, called once the file is written.
  std::function<std::shared_ptr<ISheetPictureTarget>()> makeTarget;
};

// Writes `box`'s picture as `number`.jpg and hands it to a new picture
// object: SetName (the number), SetBounds (the device rectangle in writer
// units, while the exporter lives and has a page), SetZOrder, SetImage
// (the file opened for reading, the element's pixel size). True when the
// picture was handed over.
bool ExportPictureFile(const CPictureExportJob& job, const CExportBox& box, const std::wstring& mediaFolder,
                       uint64_t number);

// Writes the anchored element's picture as image`number`.jpg and hands it
// to a new sheet picture: SetName (the file name), SetId, SetBounds (the
// element's device rectangle in drawing units, when the exporter has a
// page), SetAnchor, SetImage. False without element, target maker or
// workbook, or when no picture was written.
bool ExportSheetPicture(const CSheetPictureExportJob& job, const CSheetAnchor& record,
                        const std::wstring& mediaFolder, uint64_t number);

// Encodes `element` as a JPEG into the new file `path` (never replacing
// one) and opens it again for reading; null, with no file left, when the
// file cannot be created or nothing was written.
std::shared_ptr<IBinaryStream> WritePictureFile(const CPageElement& element, const std::wstring& path);
