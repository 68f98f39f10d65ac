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
// behind, and the caller's number is not used up. A file that was created
// but refused the picture's bytes (a full disk) leaves nothing either, and
// is told apart through `writeFailed`: the page then lacks a picture.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CExportBox;
class CPageElement;
class IBinaryStream;
class IPictureTarget;
class ISheetPictureTarget;
struct CExportContext;
struct CSheetAnchor;

// One picture of the page exporter.
struct CPictureExportJob {
  // Makes the writer's picture object once the file is written (the page
  // builder's or a group's AddPicture).
  std::function<std::shared_ptr<IPictureTarget>()> makeTarget;
};

// One anchored picture of the sheet exporter.
struct CSheetPictureExportJob {
  // The sheet's AddPicture, called once the file is written.
  std::function<std::shared_ptr<ISheetPictureTarget>()> makeTarget;
};

// The file the page exporter writes picture `number` to in `mediaFolder`:
// the number + ".jpg".
std::wstring PagePictureFilePath(const std::wstring& mediaFolder, uint64_t number);

// Writes `box`'s picture into the context's media folder as its picture
// number + ".jpg" (PagePictureFilePath) and hands it to a new picture object: SetName (the
// number), SetBounds (the device rectangle in writer units, when the
// context has a page and a target), SetZOrder, SetImage (the file opened
// for reading, the element's pixel size). True when the picture was
// handed over; the caller then increases the picture number. `writeFailed`,
// when given, is set when the file was created but could not be written.
// With the context's `picturesInMemory` no file is written: the picture is
// encoded with EncodePictureBytes and SetImage takes those bytes.
bool ExportPictureFile(const CExportContext& context, const CPictureExportJob& job, const CExportBox& box,
                       bool* writeFailed = nullptr);

// Writes the anchored element's picture into the context's media folder
// as image`number`.jpg and hands it to a new sheet picture: SetName (the
// file name), SetId, SetBounds (the element's device rectangle in drawing
// units, when the context has a page), SetAnchor, SetImage. False without
// element, target maker or workbook, or when no picture was written;
// `writeFailed` as for ExportPictureFile. With the context's
// `picturesInMemory` no file is written, as for ExportPictureFile. With
// the context's `sourceJpegs`, an element that shows a JPEG of the source
// as it is (CPageElement::GetSourceJpeg) is written as that JPEG's bytes.
bool ExportSheetPicture(const CExportContext& context, const CSheetPictureExportJob& job, const CSheetAnchor& record,
                        uint64_t number, bool* writeFailed = nullptr);

// Encodes `element` as a JPEG into the new file `path` (never replacing
// one) and opens it again for reading; null, with no file left, when the
// file cannot be created or nothing was written. `writeFailed`, when given,
// is set when the file was created but a write or flush failed.
std::shared_ptr<IBinaryStream> WritePictureFile(const CPageElement& element, const std::wstring& path,
                                                bool* writeFailed = nullptr);

// Encodes `element` as a JPEG into memory, as a CHeldBytesStream over the
// bytes; null when nothing was written. `writeFailed`, when given, is set
// when the bytes did not fit in memory, which loses the picture as a full
// disk does.
std::shared_ptr<IBinaryStream> EncodePictureBytes(const CPageElement& element, bool* writeFailed = nullptr);
