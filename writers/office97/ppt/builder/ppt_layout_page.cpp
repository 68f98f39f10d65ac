/*
 * Turns one page of the export into one slide and hands out the targets that fill it. The
 * constructor makes the slide drawing, which adds its slide to the file; the Add methods then pass
 * each request on to that drawing. When no slide could be made, the page still stores its
 * attributes but the Add methods return null.
 */
#include "writers/office97/ppt/builder/ppt_layout_page.h"

#include <algorithm>

#include "writers/office97/ppt/builder/ppt_picture.h"
#include "writers/office97/ppt/builder/ppt_shape.h"
#include "writers/office97/ppt/builder/ppt_slide_drawing.h"
#include "writers/office97/ppt/builder/ppt_table.h"
#include "writers/office97/ppt/builder/ppt_text_box.h"
#include "writers/office97/ppt/builder/ppt_text_frame.h"
#include "writers/office97/ppt/ppt_file.h"

namespace ppt97 {

CPptLayoutPage::CPptLayoutPage(std::shared_ptr<CPptFile> file, std::shared_ptr<LayoutPageSize> largest)
    : file_(std::move(file)), largest_(std::move(largest)) {
  if (file_ && file_->IsLoaded()) {
    auto slide = std::make_shared<CPptSlideDrawing>(file_);
    // The drawing reports failure through HasSlide, so a failed one is dropped here and slide_
    // alone tells whether the page can draw.
    if (slide->HasSlide()) slide_ = std::move(slide);
  }
}

void CPptLayoutPage::SetPageSize(const LayoutPageSize& size) {
  size_ = size;
  // Shared with the layout target and the other pages. Width and height grow separately: pages of
  // 400 x 900 and 700 x 300 give 700 x 900.
  if (largest_) {
    largest_->width = std::max(largest_->width, size.width);
    largest_->height = std::max(largest_->height, size.height);
  }
  // A non-null slide_ implies a non-null file_, as the constructor sets it only with a loaded
  // file.
  if (slide_) file_->SetSlideSize(size_.width, size_.height);
}

std::shared_ptr<ITextLineTarget> CPptLayoutPage::AddTextLine() {
  if (!slide_) return nullptr;
  return slide_->CreateTextBox();
}

std::shared_ptr<IPictureTarget> CPptLayoutPage::AddPicture() {
  if (!slide_) return nullptr;
  return slide_->CreatePictureShape();
}

std::shared_ptr<IShapeTarget> CPptLayoutPage::AddShape() {
  if (!slide_) return nullptr;
  return slide_->CreateVectorShape();
}

std::shared_ptr<ITableTarget> CPptLayoutPage::AddTable() {
  if (!slide_) return nullptr;
  return slide_->CreateTableObject();
}

std::shared_ptr<ITextFrameTarget> CPptLayoutPage::AddTextFrame() {
  if (!slide_) return nullptr;
  return std::make_shared<CPptTextFrame>(slide_);
}

}  // namespace ppt97
