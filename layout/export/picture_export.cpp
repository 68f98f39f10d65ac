/*
 * Turns a page element's image into JPEG bytes, in a new file or in memory, and hands a readable
 * stream over them to a picture object of the writer. The page and the sheet entry points both get
 * their bytes through WritePictureBytes, which picks the destination from the context, and
 * WriteJpeg then picks between the source's own JPEG and a fresh encoding. The writer's object is
 * requested after the bytes exist, so a failed picture leaves no empty object; if the request
 * yields null, the file is removed again. Write failures travel back through `writeFailed`, apart
 * from the plain false or null of a skipped picture.
 */
#include "layout/export/picture_export.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ios>
#include <limits>

#include "api/file_output_stream.h"
#include "api/held_bytes_stream.h"
#include "api/std_file_stream.h"
#include "api/utf8_conversion.h"
#include "layout/export/export_box.h"
#include "layout/export/export_context.h"
#include "layout/export/export_geometry.h"
#include "layout/export/graphic_targets.h"
#include "layout/export/sheet_targets.h"
#include "layout/model/image_memory_stream.h"
#include "layout/model/image_output_stream.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_element.h"
#include "layout/table/sheet/sheet_grid.h"

namespace {

// A page element's image stream over a file output stream.
class CFileImageStream final : public IImageOutputStream {
 public:
  explicit CFileImageStream(CFileOutputStream* file) : file_(file) {}
  size_t Write(const void* buffer, size_t count) override { return file_->Write(buffer, count); }
  bool Seek(int64_t offset, int origin) override { return file_->Seek(offset, origin); }
  int64_t Tell() override { return file_->Tell(); }
  bool Flush() override { return file_->Flush(); }

 private:
  // Not owned: the file stream must outlive this adapter, which WriteJpegFile ensures by declaring
  // it after the stream.
  CFileOutputStream* file_;
};

// Best effort: the result of the removal is ignored, and a path that converts to an empty string
// is left alone.
void RemoveFile(const std::wstring& path) {
  std::string utf8;
  WideToUtf8(path.data(), path.size(), &utf8);
  if (!utf8.empty()) std::remove(utf8.c_str());
}

// Clamps instead of wrapping: a size of 5,000,000,000 gives 4,294,967,295, where a bare cast would
// give 705,032,704.
uint32_t PixelSize(uint64_t size) {
  return static_cast<uint32_t>(std::min<uint64_t>(size, std::numeric_limits<uint32_t>::max()));
}

std::wstring PicturePath(const std::wstring& folder, const std::wstring& name) { return folder + L"/" + name; }

// `element`'s image as JPEG into `stream`: the source's JPEG bytes when
// `sourceJpeg` is set and the element shows one as it is, else its
// encoding.
bool WriteJpeg(const CPageElement& element, bool sourceJpeg, IImageOutputStream* stream) {
  if (sourceJpeg) {
    // Null or empty source bytes fall through to the encoder. A short write does not: part of the
    // JPEG may already be in the stream, and an encoding after it would corrupt the result.
    if (const std::shared_ptr<const std::vector<uint8_t>> bytes = element.GetSourceJpeg(); bytes && !bytes->empty())
      return stream->Write(bytes->data(), bytes->size()) == bytes->size() && stream->Flush();
  }
  return element.WriteImage(stream, PageImageType::kJpeg);
}

// WritePictureFile, the JPEG made by WriteJpeg.
std::shared_ptr<IBinaryStream> WriteJpegFile(const CPageElement& element, bool sourceJpeg, const std::wstring& path,
                                            bool* writeFailed) {
  if (writeFailed) *writeFailed = false;
  // "x": an existing file is never replaced.
  errno = 0;
  // errno is cleared just before, so the test below sees only what this open reported.
  FILE* file = OpenFileW(path.c_str(), L"wbx");
  if (!file) {
    // A name already taken or a missing folder skips the picture; a full
    // disk loses it.
    if (writeFailed) *writeFailed = errno == ENOSPC || errno == EDQUOT;
    return nullptr;
  }
  // Both flags outlive the inner block, whose end destroys the output stream before the path is
  // removed or opened again.
  bool written = false;
  bool failed = false;
  {
    CFileOutputStream output(file);
    CFileImageStream stream(&output);
    const bool encoded = WriteJpeg(element, sourceJpeg, &stream);
    // A write or flush the file refused (a full disk) loses the picture,
    // unlike an element that encodes nothing.
    const bool flushed = output.Flush();
    // Read while the FILE is still in scope of its stream. The error flag is sticky, so a refused
    // write counts even when the encoder reported success.
    failed = std::ferror(file) != 0 || !flushed;
    // The position test catches an encoder that succeeds without writing a byte: the picture is
    // dropped, but not reported as a write failure.
    written = encoded && !failed && output.Tell() > 0;
  }
  if (!written) {
    RemoveFile(path);
    if (writeFailed) *writeFailed = failed;
    return nullptr;
  }
  auto reader = std::make_shared<CStdFileStream>(path, std::ios_base::in | std::ios_base::binary);
  if (reader->GetSize() <= 0) {
    RemoveFile(path);
    return nullptr;
  }
  return reader;
}

// EncodePictureBytes, the JPEG made by WriteJpeg.
std::shared_ptr<IBinaryStream> JpegBytes(const CPageElement& element, bool sourceJpeg, bool* writeFailed) {
  if (writeFailed) *writeFailed = false;
  CImageMemoryStream stream;
  const bool encoded = WriteJpeg(element, sourceJpeg, &stream);
  // Tested before `encoded`, so that running out of memory is reported as a lost picture and not
  // taken for an element that encodes nothing.
  if (stream.Failed()) {
    if (writeFailed) *writeFailed = true;
    return nullptr;
  }
  if (!encoded) return nullptr;
  std::vector<uint8_t> bytes = stream.TakeBytes();
  if (bytes.empty()) return nullptr;
  return std::make_shared<CHeldBytesStream>(std::move(bytes));
}

// The picture's bytes: in memory with the context's `picturesInMemory`,
// else the new file `fileName` of the media folder, whose path goes to
// `path` (left empty for bytes in memory). Null when none were written.
// `sourceJpeg` as for WriteJpeg.
std::shared_ptr<IBinaryStream> WritePictureBytes(const CExportContext& context, const CPageElement& element,
                                                 bool sourceJpeg, const std::wstring& fileName, std::wstring* path,
                                                 bool* writeFailed) {
  // Memory wins over the media folder, which may then be empty. `path` stays untouched, and the
  // callers read an empty path as "no file to remove".
  if (context.picturesInMemory) return JpegBytes(element, sourceJpeg, writeFailed);
  if (context.mediaFolder.empty()) return nullptr;
  *path = PicturePath(context.mediaFolder, fileName);
  return WriteJpegFile(element, sourceJpeg, *path, writeFailed);
}

}  // namespace

std::shared_ptr<IBinaryStream> WritePictureFile(const CPageElement& element, const std::wstring& path,
                                                bool* writeFailed) {
  return WriteJpegFile(element, false, path, writeFailed);
}

std::shared_ptr<IBinaryStream> EncodePictureBytes(const CPageElement& element, bool* writeFailed) {
  return JpegBytes(element, false, writeFailed);
}

// ExportPictureFile builds the same name from the context's picture number, so the two must change
// together: folder "m" and number 7 give "m/7.jpg".
std::wstring PagePictureFilePath(const std::wstring& mediaFolder, uint64_t number) {
  return PicturePath(mediaFolder, std::to_wstring(number) + L".jpg");
}

bool ExportPictureFile(const CExportContext& context, const CPictureExportJob& job, const CExportBox& box,
                       bool* writeFailed) {
  if (writeFailed) *writeFailed = false;
  if (!box.source || !job.makeTarget) return false;
  const std::wstring name = std::to_wstring(context.pictureNumber);
  std::wstring path;
  std::shared_ptr<IBinaryStream> stream =
      WritePictureBytes(context, *box.source, false, name + L".jpg", &path, writeFailed);
  if (!stream) return false;
  std::shared_ptr<IPictureTarget> target = job.makeTarget();
  if (!target) {
    // Drops the reader before the removal, since some platforms refuse to delete an open file.
    stream.reset();
    if (!path.empty()) RemoveFile(path);
    return false;
  }
  target->SetName(name);
  if (context.page && context.target) target->SetBounds(ToLayoutRect(*context.target, box.deviceRect));
  target->SetZOrder(box.zOrder);
  // The pixel size comes from the element, not from the JPEG written, and is clamped to 32 bits.
  target->SetImage(stream, PixelSize(box.source->GetWidth()), PixelSize(box.source->GetHeight()));
  return true;
}

bool ExportSheetPicture(const CExportContext& context, const CSheetPictureExportJob& job, const CSheetAnchor& record,
                        uint64_t number, bool* writeFailed) {
  if (writeFailed) *writeFailed = false;
  if (!record.object || !job.makeTarget) return false;
  IWorkbookTarget* workbook = context.workbook;
  // Checked before anything is written, so a missing workbook leaves no file behind.
  if (!workbook) return false;
  const std::wstring name = L"image" + std::to_wstring(number) + L".jpg";
  std::wstring path;
  std::shared_ptr<IBinaryStream> stream =
      WritePictureBytes(context, *record.object, context.sourceJpegs, name, &path, writeFailed);
  if (!stream) return false;
  std::shared_ptr<ISheetPictureTarget> target = job.makeTarget();
  if (!target) {
    stream.reset();
    if (!path.empty()) RemoveFile(path);
    return false;
  }
  // The sheet picture's name keeps the extension ("image7.jpg"), while a page picture is named by
  // its bare number ("7").
  target->SetName(name);
  target->SetId(number);
  if (const CLayoutPage* page = context.page) {
    const CPdfiumRect device = page->PageToDeviceRect(record.object->rect);
    target->SetBounds({workbook->PointsToDrawingUnits(device.left), workbook->PointsToDrawingUnits(device.bottom),
                       workbook->PointsToDrawingUnits(device.right), workbook->PointsToDrawingUnits(device.top)});
  }
  // Set with or without a page: the offsets are converted from points like the bounds, while row
  // and column pass unchanged.
  target->SetAnchor(record.row, record.column, workbook->PointsToDrawingUnits(record.offsetX),
                    workbook->PointsToDrawingUnits(record.offsetY));
  target->SetImage(stream, PixelSize(record.object->GetWidth()), PixelSize(record.object->GetHeight()));
  return true;
}
