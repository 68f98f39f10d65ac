/*
 * Makes the builders for a group's members. Each receives the layout target and not the group, so
 * nothing ties it to its siblings; once the target is gone, the result is null.
 */
#include "writers/pages/pages_group.h"

#include "writers/pages/pages_layout_target.h"
#include "writers/pages/pages_picture.h"
#include "writers/pages/pages_shape.h"
#include "writers/pages/pages_text_line.h"

namespace pages {

std::shared_ptr<ITextLineTarget> CPagesGroup::AddTextLine() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesTextLine>(target) : nullptr;
}

std::shared_ptr<IShapeTarget> CPagesGroup::AddShape() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesShape>(target) : nullptr;
}

std::shared_ptr<IPictureTarget> CPagesGroup::AddPicture() {
  auto target = target_.lock();
  return target ? std::make_shared<CPagesPicture>(target) : nullptr;
}

}  // namespace pages
