/*
 * Checks that AcquireImage adds one user to an image already held in the document's page data
 * cache, and that ReleaseImage takes that user away and empties the caller's pointer.
 */
#include "textedit/layout/object_commands/image_references.h"

#include <gtest/gtest.h>

#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "tests/pdf/model/content_fixture.h"

namespace textedit {
namespace {

// Reads a fresh snapshot on each call, so counts taken before and after a step can be compared.
// The -1 tells an uncached image from one without users.
long Users(CPdfiumDocument* document, const CPdfiumImage* image) {
  for (const auto& [cached, users] : CPdfiumPageDataCache::Get(document)->GetImageSnapshot()) {
    if (cached == image) return users;
  }
  return -1;
}

TEST(ImageReferences, AcquireSharesTheCachedImageAndReleaseGivesItBack) {
  auto loaded = model_test::LoadCorpusPage("rl-images.pdf", 0);
  ASSERT_TRUE(loaded->Platform());
  CPdfiumImage* image = nullptr;
  for (auto p = loaded->Platform()->GetHeadPosition(); p && !image; p = CPdfiumPageObjects::GetNextPosition(p)) {
    if (auto* object = dynamic_cast<CPdfiumImageObject*>(p->object)) {
      // Inline images are passed over, since the test needs one that the cache counts.
      if (object->GetImage() && !object->GetImage()->IsInline()) image = object->GetImage();
    }
  }
  ASSERT_NE(image, nullptr);
  CPdfiumDocument* document = image->GetDocument();
  const long before = Users(document, image);
  std::shared_ptr<CPdfiumImage> taken = AcquireImage(image);
  EXPECT_EQ(taken.get(), image);
  EXPECT_EQ(Users(document, image), before + 1);
  ReleaseImage(&taken);
  EXPECT_EQ(taken, nullptr);
  EXPECT_EQ(Users(document, image), before);

  EXPECT_EQ(AcquireImage(nullptr), nullptr);
  std::shared_ptr<CPdfiumImage> none;
  // Releasing an empty pointer, or passing no pointer at all, must do nothing.
  ReleaseImage(&none);
  ReleaseImage(nullptr);
}

}  // namespace
}  // namespace textedit
