/*
 * Writes the images drawn by the selected pages into a folder as PNG files. For each page,
 * ImagesCommand has one PageImageWriter walk the page's object list and then its annotations'
 * appearances, going down into forms; each image found passes through WriteImage, WritePng and
 * TightPixels. The writer lives for the whole run, so file numbers and the written and skipped
 * counts carry on from page to page. An image that cannot be decoded is skipped and the run goes
 * on, while a file that cannot be written ends it. Nothing looks for duplicates: an image drawn
 * twice gets two files.
 */
#include "tools/vantrel/images_command.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_appearance.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_image_object.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_object_collection.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "tools/vantrel/command_options.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/signal_watch.h"

namespace {

// Forms inside forms are searched this deep at most, and images larger
// than this many pixels are not decoded (PNG holds up to 2^31 - 1 a side).
constexpr int kMaxFormDepth = 32;
// A 16384 x 16384 image is exactly at the limit and still passes; its B, G, R rows take 768 MiB.
constexpr uint64_t kMaxPixels = uint64_t{1} << 28;
// Annotations that do not show on screen: Hidden and NoView.
constexpr uint32_t kNotShown = 2 | 32;

// The pixels of `bitmap` as 8-bit grey (`gray`) or B, G, R rows without
// gaps; false for a format it cannot be read in.
bool TightPixels(IPdfBitmapObject* bitmap, std::vector<uint8_t>* pixels, bool* gray) {
  uint32_t format = bitmap->GetFormat();
  if (format != kPdfBitmap8 && format != kPdfBitmapMask8 && format != kPdfBitmapRgb && format != kPdfBitmapRgb32 &&
      format != kPdfBitmapRgba) {
    // Any other format is converted in the bitmap itself, so the caller's object changes too. The
    // buffer and pitch are therefore asked for only afterwards.
    if (!bitmap->ConvertFormat(kPdfBitmapRgb32)) return false;
    format = kPdfBitmapRgb32;
  }
  const auto width = static_cast<size_t>(bitmap->GetWidth());
  const auto height = static_cast<size_t>(bitmap->GetHeight());
  const size_t pitch = bitmap->GetPitch();
  const uint8_t* rows = bitmap->GetBuffer();
  *gray = format == kPdfBitmap8 || format == kPdfBitmapMask8;
  // Bytes per pixel in the source: 1 for grey, 3 for packed colour, 4 for the two formats with a
  // fourth byte.
  const size_t in = *gray ? 1 : format == kPdfBitmapRgb ? 3 : 4;
  // The pitch may be larger than the pixels need, as rows can be padded, but a smaller one would
  // make the copy below run past the row.
  if (rows == nullptr || width == 0 || height == 0 || pitch < width * in) return false;
  const size_t out = *gray ? 1 : 3;
  pixels->resize(width * height * out);
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* source = rows + y * pitch;
    uint8_t* target = pixels->data() + y * width * out;
    // Copies only the first out bytes of each pixel, which drops the fourth byte of 4-byte
    // formats. With width 3, 3 bytes per pixel and a pitch of 12, row 1 is read from byte 12 and
    // stored at byte 9.
    for (size_t x = 0; x < width; ++x) std::memcpy(target + x * out, source + x * in, out);
  }
  return true;
}

bool WritePng(const std::string& path, IPdfBitmapObject* bitmap, std::string* error) {
  std::vector<uint8_t> pixels;
  bool gray = false;
  if (!TightPixels(bitmap, &pixels, &gray)) {
    *error = "its pixels are in a form that cannot be written";
    return false;
  }
  png_image image;
  // libpng expects the structure zeroed and its version set before use.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap->GetWidth());
  image.height = static_cast<png_uint_32>(bitmap->GetHeight());
  image.format = gray ? PNG_FORMAT_GRAY : PNG_FORMAT_BGR;
  // The first 0 asks for no conversion to 8 bits, as the samples are 8-bit already; the second is
  // the row stride and means rows without gaps, as TightPixels leaves them.
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
    *error = std::string(image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

// Writes the files of one page's images, those of the forms it draws too.
class PageImageWriter {
 public:
  PageImageWriter(const std::string& folder, bool quiet) : folder_(folder), quiet_(quiet) {}

  // False with *error set when a file cannot be written.
  bool WriteList(IPdfPageObjectList* list, int32_t page, int depth, std::string* error) {
    PdfRef<IPdfPageObjectRef> position(list->GetStart());
    while (position && position->MoveNext()) {
      // An interrupt is not an error, so the answer is true all the way up through nested forms,
      // and ImagesCommand asks again to end the run as cancelled.
      if (SignalWatch::Interrupted()) return true;
      PdfRef<IPdfPageObjectMain> object(position->GetObject());
      if (!object) continue;
      const int32_t type = object->GetType();
      if (type == kPdfPageObjectImage) {
        PdfRef<IPdfImageXObject> image(static_cast<IPdfImageObject*>(object.Get())->GetImageXObject());
        if (!image) {
          // Counted as skipped but given no file number, since numbers are handed out in
          // WriteImage.
          Skip(page, "an image that cannot be read");
          continue;
        }
        // The masks follow their image at once, so their numbers do too: an image written as
        // image-004.png has its soft mask in image-005.png.
        if (!WriteImage(image.Get(), page, image->IsImageMask() ? "stencil" : "image", error)) return false;
        PdfRef<IPdfImageXObject> soft(image->GetSoftMask());
        if (soft && !WriteImage(soft.Get(), page, "smask", error)) return false;
        PdfRef<IPdfImageXObject> mask(image->GetMask());
        if (mask && !WriteImage(mask.Get(), page, "mask", error)) return false;
      } else if (type == kPdfPageObjectForm && depth < kMaxFormDepth) {
        // The page's own list has depth 0, so forms are entered down to the 32nd level. The limit
        // also ends the walk when a form draws itself.
        PdfRef<IPdfFormXObject> form(static_cast<IPdfFormObject*>(object.Get())->GetFormXObject());
        PdfRef<IPdfPageObjectList> inner(form ? form->GetPageObjects() : nullptr);
        if (inner && !WriteList(inner.Get(), page, depth + 1, error)) return false;
      }
    }
    return true;
  }

  // The images of the normal appearance (a single stream) of each
  // annotation the page shows on screen, as viewers draw them over the
  // page.
  bool WriteAnnotations(IPdfPage* page, int32_t number, std::string* error) {
    PdfRef<IPdfObjectCollection> annotations(page->GetAnnotations());
    PdfRef<IPdfObjectEnumerator> at(annotations ? annotations->GetEnumerator() : nullptr);
    while (at && at->MoveNext()) {
      PdfRef<IPdfUnknown> item(at->GetCurrent());
      auto* annotation = static_cast<IPdfAnnotation*>(item.Get());
      // The mask is 34, so flags of 4 pass, while 6 has the Hidden bit and is passed over.
      if (!annotation || (annotation->GetFlags() & kNotShown) != 0) continue;
      PdfRef<IPdfAnnotationProperties> properties(annotation->GetProperties());
      PdfRef<IPdfAnnotationAppearance> appearance(properties ? properties->GetAppearance() : nullptr);
      PdfRef<IPdfUnknown> entry(appearance ? appearance->GetEntry(0) : nullptr);
      auto* stream = static_cast<IPdfAppearanceStream*>(entry.Get());
      // An entry of another kind is left out without being counted as skipped.
      if (!stream || stream->GetKind() != 0) continue;
      PdfRef<IPdfFormXObject> form(stream->GetStream());
      PdfRef<IPdfPageObjectList> list(form ? form->GetPageObjects() : nullptr);
      // Starts at depth 1 because the appearance is itself a form.
      if (list && !WriteList(list.Get(), number, 1, error)) return false;
    }
    return true;
  }

  int written() const { return written_; }
  int skipped() const { return skipped_; }

 private:
  // Writes one image or mask to the next numbered file. False means only that the file could not
  // be written; an image that is too large or cannot be decoded is counted by Skip and answered
  // with true, so that the walk goes on.
  bool WriteImage(IPdfImageXObject* image, int32_t page, const char* kind, std::string* error) {
    const int32_t width = image->GetWidth();
    const int32_t height = image->GetHeight();
    char name[32];
    // The number is used up before the checks, so a skipped image leaves a gap: if image-004.png
    // is too large, the next file is image-005.png. Past 999 the name just grows by a digit.
    std::snprintf(name, sizeof name, "image-%03d.png", number_++);
    // The signs are tested first, because a negative side would turn into a huge unsigned value.
    // The product is taken in 64 bits, where two 32-bit sides cannot overflow it.
    if (width <= 0 || height <= 0 || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPixels) {
      Skip(page, std::string(name) + ": " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels, too large to write");
      return true;
    }
    PdfRef<IPdfBitmapObject> bitmap(image->GetBitmap());
    if (!bitmap) {
      Skip(page, std::string(name) + ": the image cannot be decoded");
      return true;
    }
    const std::string path = folder_ + "/" + name;
    std::string why;
    if (!WritePng(path, bitmap.Get(), &why)) {
      // Clears away what a failed write may have left, so that no partial picture stays under this
      // name.
      std::remove(path.c_str());
      *error = "cannot write " + path + ": " + why;
      return false;
    }
    ++written_;
    if (!quiet_) std::printf("page %d: %s %dx%d %s\n", page + 1, name, width, height, kind);
    return true;
  }

  // Reports regardless of quiet_, and the count it raises later makes the whole command end with
  // kExitFailed.
  void Skip(int32_t page, const std::string& what) {
    ++skipped_;
    Say("page " + std::to_string(page + 1) + ": skipped " + what);
  }

  std::string folder_;
  bool quiet_;
  int number_ = 0;
  int written_ = 0;
  int skipped_ = 0;
};

}  // namespace

// Returns the exit status: 0 when every image found was written, kExitFailed when some were
// skipped, kExitCancelled after an interrupt. Options, input and page range are checked before the
// folder is made, so a mistake in them leaves no empty folder behind.
int ImagesCommand(const HostLibrary& library, int argc, char** argv) {
  CommandOptions line;
  std::string range;
  const std::vector<RewriteOption> own = {
      TextOption("--pages", &range),
  };
  std::string error;
  if (!ParseCommandOptions(argc, argv, "images", own, &line, &error)) return Usage(error);
  if (line.positional.size() != 1) return Usage("images needs one INPUT");
  const std::string& input = line.positional[0];
  OpenedInput opened;
  if (int status = OpenCommandInput(library, "images", line, true, &opened)) return status;
  const int32_t count = opened.pages->GetCount();
  std::vector<int32_t> pages;
  // Without --pages the range is "1-", from the first page to the last. The resulting indexes
  // count from 0, hence the + 1 in messages.
  if (!SelectPages(range.empty() ? "1-" : range, count, "--pages", input, &pages, &error))
    return Usage(error);
  // A folder that exists already is used as it is. EEXIST also comes back when the path is a plain
  // file; the first PNG write then fails.
  if (mkdir(line.output.c_str(), 0777) != 0 && errno != EEXIST)
    return Fail("cannot make the folder " + line.output + ": " + std::strerror(errno));
  PageImageWriter writer(line.output, line.quiet);
  for (int32_t index : pages) {
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    PdfRef<IPdfPageObjectList> list(page ? page->GetPageObjects() : nullptr);
    // Unlike a single bad image, a page whose objects cannot be read ends the run; files written
    // for earlier pages stay.
    if (!list)
      return Fail(WithPdfError("the objects of page " + std::to_string(index + 1) + " cannot be read",
                               library.getLastError()));
    // The page's own images come first, then those of its annotations, which sets the order of the
    // file numbers.
    if (!writer.WriteList(list.Get(), index, 0, &error) || !writer.WriteAnnotations(page.Get(), index, &error))
      return Fail(error);
    // Asked after each page because the walk reports an interrupt as success. Files already
    // written are kept and counted in the message.
    if (SignalWatch::Interrupted()) {
      Say("cancelled; " + CountOf(static_cast<size_t>(writer.written()), "image was", "images were") + " written");
      return kExitCancelled;
    }
  }
  if (!line.quiet)
    std::printf("wrote %s from %s into %s\n", CountOf(static_cast<size_t>(writer.written()), "image", "images").c_str(),
                CountOf(pages.size(), "page", "pages").c_str(), line.output.c_str());
  return writer.skipped() > 0 ? kExitFailed : 0;
}
