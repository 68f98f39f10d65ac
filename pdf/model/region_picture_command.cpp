#include "pdf/model/region_picture_command.h"

#include <utility>

#include "pdf/model/region_picture.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"

namespace {

constexpr float kPixelsPerPoint = 4.0f;

}  // namespace

CRegionPictureCommand::CRegionPictureCommand(CPdfiumPage* page, const CPdfiumRect& rect, Callback callback)
    : CSwapObjectListCommand(page), page_(page), rect_(rect), callback_(std::move(callback)) {}

int32_t CRegionPictureCommand::Apply() {
  if (pictureAdded_) return CSwapObjectListCommand::Apply();
  if (!page_) return 0;
  // The held list becomes a copy of the page with the picture on top; the
  // exchange then puts it on the page and keeps the page's own objects.
  CPdfiumPageObjects* held = GetHeldList();
  held->RemoveAll();
  if (!AppendObjectCopies(page_, held)) return 0;
  std::unique_ptr<CPdfiumImageObject> picture = RenderPageRegionPicture(page_, rect_, kPixelsPerPoint);
  if (!picture || (callback_ && !callback_(page_, rect_))) {
    held->RemoveAll();
    return 0;
  }
  held->AddTail(std::move(picture));
  if (!CSwapObjectListCommand::Apply()) {
    held->RemoveAll();
    return 0;
  }
  pictureAdded_ = true;
  return 1;
}
