/*
 * Carries out one edit on one image of one page and saves the document to the output path. The
 * rectangle is parsed before the input is opened; then permission, page and image are checked in
 * turn, and a failure ends the command before the save. Erasing and stripping metadata work on the
 * image XObject itself, while cropping makes a new one and sets it on the page's image object.
 */
#include "tools/vantrel/image_command.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "api/public/pdf_image_object.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"

namespace {

// "L,B,R,T" as a rectangle; false unless four numbers.
bool ParseRect(const std::string& text, PdfRect* rect) {
  // Held in the order typed. PdfRect takes the middle two the other way round, so "10,20,110,220"
  // becomes {10, 110, 20, 220}.
  float values[4];
  std::istringstream in(text);
  for (int i = 0; i < 4; ++i) {
    std::string item;
    // The last item runs to the end of the line instead of to a comma, so a fifth number stays in
    // it: "4,5" then fails the end test below.
    if (!std::getline(in, item, i < 3 ? ',' : '\n') || item.empty()) return false;
    char* end = nullptr;
    values[i] = std::strtof(item.c_str(), &end);
    if (*end != '\0' || values[i] != values[i]) return false;
  }
  *rect = PdfRect{values[0], values[2], values[1], values[3]};
  return true;
}

// The K-th image object (from 1) of the list; null when there are fewer.
PdfRef<IPdfImageObject> NthImage(IPdfPageObjectList* list, uint32_t wanted) {
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  uint32_t seen = 0;
  while (position && position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    // The count rises only for image objects, and forms are not entered, so an image inside a form
    // has no number here. A wanted of 0 matches nothing.
    if (object && object->GetType() == kPdfPageObjectImage && ++seen == wanted) {
      // Share is used because object still holds this pointer and gives up its own reference on
      // return.
      return PdfRef<IPdfImageObject>::Share(static_cast<IPdfImageObject*>(object.Get()));
    }
  }
  return PdfRef<IPdfImageObject>();
}

}  // namespace

int EditPageImage(const HostLibrary& library, const CommandLine& line) {
  // Taken without a check, so the caller must supply at least one edit; later ones are not looked
  // at.
  const std::string& edit = line.imageEdits.front().first;
  PdfRect rect;
  if (edit != "strip-metadata" && !ParseRect(line.imageEdits.front().second, &rect)) {
    return Usage("bad --" + edit + " \"" + line.imageEdits.front().second + "\" (L,B,R,T in pixels)");
  }
  std::string error;
  OpenedInput opened;
  if (int status = OpenInputToRewrite(library, line, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify, "changing its images")) return status;
  if (line.page > static_cast<uint32_t>(opened.pages->GetCount())) {
    return Fail("page " + std::to_string(line.page) + " is past the end of " + line.input);
  }
  // The command line counts pages from 1 and GetPage from 0, so page 3 is fetched as 2.
  PdfRef<IPdfPage> page(opened.pages->GetPage(static_cast<long>(line.page) - 1));
  PdfRef<IPdfPageObjectList> list(page ? page->GetPageObjects() : nullptr);
  if (!list) return Fail(WithPdfError("page " + std::to_string(line.page) + " cannot be read", library.getLastError()));
  PdfRef<IPdfImageObject> object = NthImage(list.Get(), line.imageIndex);
  if (!object) {
    return Fail("page " + std::to_string(line.page) + " draws no image " + std::to_string(line.imageIndex));
  }
  PdfRef<IPdfImageXObject> image(object->GetImageXObject());
  if (!image) return Fail(WithPdfError("the image cannot be read", library.getLastError()));
  bool done = false;
  if (edit == "erase") {
    done = image->EraseRect(rect, nullptr);
  } else if (edit == "crop") {
    PdfRef<IPdfImageXObject> cut(image->CropImage(rect));
    done = cut && object->SetImageXObject(cut.Get());
  } else {
    // Reached for every edit other than erase and crop, just as the rectangle is parsed for every
    // edit but strip-metadata; a new edit needs its own branch.
    done = image->RemoveMetadata();
  }
  if (!done) return Fail(WithPdfError("the image cannot be edited that way", library.getLastError()));
  // Must come before the save, so that the page's content follows its changed objects, such as an
  // image replaced by a crop.
  if (!page->GenerateContent()) {
    return Fail(WithPdfError("page " + std::to_string(line.page) + " cannot be written", library.getLastError()));
  }
  // The page's objects are let go, innermost first, before the document is saved.
  image.Reset();
  object.Reset();
  list.Reset();
  page.Reset();
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.quiet) std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
