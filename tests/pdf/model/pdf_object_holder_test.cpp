// The PDF/A object holder keeps private copies; the fix-up object answers
// that it is one.

#include <gtest/gtest.h>

#include "pdf/model/pdf_a_fixup.h"
#include "pdf/model/pdf_object_holder.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_reference.h"

namespace {

TEST(PdfObjectHolder, KeepsCopiesAndIgnoresNullAndItsOwnCopy) {
  CPdfiumArray source;
  source.AppendNew<CPdfiumName>("ICCBased");
  source.AppendNew<CPdfiumReference>(nullptr, 12);
  CPdfObjectHolder holder;
  EXPECT_FALSE(holder.IsFixup());
  EXPECT_EQ(holder.GetObject(), nullptr);

  holder.SetObject(&source);
  CPdfiumObject* first = holder.GetObject();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, &source);
  EXPECT_TRUE(first->IsDirect());
  EXPECT_EQ(first->AsArray()->GetObjectAt(1)->AsReference()->GetRefObjNum(), 12u);

  holder.SetObject(nullptr);
  EXPECT_EQ(holder.GetObject(), first);
  holder.SetObject(first);
  EXPECT_EQ(holder.GetObject(), first);

  // The same source again gives a fresh copy.
  source.AppendNew<CPdfiumName>("Extra");
  holder.SetObject(&source);
  ASSERT_NE(holder.GetObject(), nullptr);
  EXPECT_EQ(holder.GetObject()->AsArray()->GetCount(), 3u);

  holder.Reset();
  EXPECT_EQ(holder.GetObject(), nullptr);
  holder.Reset();
}

TEST(PdfAFixup, IsAFixup) {
  CPdfAFixup fixup;
  EXPECT_TRUE(fixup.IsFixup());
}

}  // namespace
