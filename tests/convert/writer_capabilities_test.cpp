// What each built-in writer tells the conversion driver it needs: the
// table the driver used to read off the writers' type codes, one row per
// code the document-object factory makes a writer for.

#include "api/writer_capabilities.h"

#include <gtest/gtest.h>

#include "api/public/document_writer.h"
#include "api/public/pdf_ref.h"
#include "convert/document_object_factory.h"

namespace {

struct Expected {
  uint32_t type;
  bool fonts;
  bool draws;
  bool runningLines;
  int32_t picturesAs;
};

constexpr int32_t kNone = -1;
constexpr int32_t kJpeg = 1;

// The page-image writer's answer follows its image type (BMP until set);
// the Excel 97 writer takes its pictures as JPEG for its drawing layer.
const Expected kTable[] = {
    {kDocumentObjectDocx, true, true, true, kJpeg},   {kDocumentObjectXlsx, true, true, false, kJpeg},
    {kDocumentObjectPptx, true, true, false, kJpeg},  {kDocumentObjectEpub, true, true, false, kJpeg},
    {kDocumentObjectHtml, true, true, false, kJpeg},  {kDocumentObjectNoOutput, false, false, false, kNone},
    {kDocumentObjectPageImages, false, true, false, 0}, {kDocumentObjectPages, true, true, false, kNone},
    {kDocumentObjectRtf, true, true, false, kJpeg},   {kDocumentObjectText, true, false, false, kNone},
    {kDocumentObjectDoc, true, true, true, kNone},     {kDocumentObjectXls, true, true, false, kJpeg},
    {kDocumentObjectPpt, true, true, false, kNone},   {kDocumentObjectHwpx, true, true, false, kNone},
};

PdfRef<IDocumentObject> MakeWriter(uint32_t type) {
  PdfRef<IDocumentObjectFactory> factory(NewDocumentObjectFactory());
  return PdfRef<IDocumentObject>(factory ? factory->CreateDocumentObject(type) : nullptr);
}

TEST(WriterCapabilitiesTest, EveryWriterAnswersAsItsCodeDid) {
  for (const Expected& row : kTable) {
    SCOPED_TRACE(row.type);
    PdfRef<IDocumentObject> writer = MakeWriter(row.type);
    ASSERT_TRUE(writer);
    auto* capable = dynamic_cast<IWriterCapabilities*>(writer.Get());
    ASSERT_NE(capable, nullptr);
    WriterCapabilities needs = capable->Capabilities();
    EXPECT_EQ(needs.namesInstalledFonts, row.fonts);
    EXPECT_EQ(needs.drawsPages, row.draws);
    EXPECT_EQ(needs.writesRunningLines, row.runningLines);
    EXPECT_EQ(needs.encodePicturesAs, row.picturesAs);
  }
}

TEST(WriterCapabilitiesTest, PageImagesEncodeInTheTypeSetLast) {
  PdfRef<IDocumentObject> object = MakeWriter(kDocumentObjectPageImages);
  ASSERT_TRUE(object);
  auto* writer = static_cast<IPageImageWriter*>(object.Get());
  auto* capable = dynamic_cast<IWriterCapabilities*>(writer);
  ASSERT_NE(capable, nullptr);
  for (uint32_t type : {0u, 1u, 2u, 3u, 4u}) {
    writer->SetImageType(type);
    EXPECT_EQ(capable->Capabilities().encodePicturesAs, static_cast<int32_t>(type));
  }
  // A type past TIFF leaves the pictures unencoded.
  writer->SetImageType(5);
  EXPECT_EQ(capable->Capabilities().encodePicturesAs, kNone);
  EXPECT_TRUE(capable->Capabilities().drawsPages);
}

TEST(WriterCapabilitiesTest, AWriterThatDoesNotSayNeedsNothing) {
  WriterCapabilities none = NoWriterCapabilities();
  EXPECT_FALSE(none.namesInstalledFonts);
  EXPECT_FALSE(none.drawsPages);
  EXPECT_FALSE(none.writesRunningLines);
  EXPECT_EQ(none.encodePicturesAs, kNone);
}

}  // namespace
