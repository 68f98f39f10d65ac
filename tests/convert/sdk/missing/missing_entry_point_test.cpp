// An SDK that lacks one entry point: the operation that needs it reports
// 30000 with the name of the entry point; everything else works.

#include "convert/solid_converters.h"

#include <gtest/gtest.h>

#include "tests/convert/driver_fixture.h"
#include "tests/convert/sdk/sdk_controls.h"
#include "tests/convert/test_objects.h"
#include "tests/support/test_paths.h"

namespace {

TEST(MissingEntryPoint, OnlyTheOperationThatNeedsItFails) {
  sdk_test::SdkControls sdk;
  ASSERT_TRUE(sdk.Loaded());
  driver_test::UseMakers(driver_test::RecordingMakers());
  auto library = driver_test::LibraryFactory();
  PdfRef<IDocumentObjectFactory> objects(library->CreateDocumentObjectFactory());
  PdfRef<IConverterFactory> factory(objects->CreateConverterFactory(kConverterEngineSdk));
  vantrel::testing::RecordingErrorSink sink;
  PdfRef<IWordConverter> converter(factory->CreateDocxConverter());
  ASSERT_TRUE(converter);
  converter->SetErrorSink(&sink);
  EXPECT_FALSE(converter->SetDetectLists(true));
  ASSERT_EQ(sink.reports.size(), 1u);
  EXPECT_EQ(sink.reports[0].code, 30000u);
  EXPECT_EQ(sink.reports[0].text, L"GetProcAddress failed for SolidFramework_Converters_PdfToWordConverter_DetectLists_set");
  EXPECT_TRUE(converter->SetDetectTables(true));
  auto input = vantrel::testing::WidePath(vantrel::testing::CorpusPath("lo-report.pdf"));
  EXPECT_EQ(converter->Open(&input, nullptr), 1u);
  auto output = vantrel::testing::WidePath(vantrel::testing::ScratchDir() + "/out.docx");
  EXPECT_TRUE(converter->Convert(&output, nullptr));
  EXPECT_EQ(sink.reports.size(), 1u);
}

}  // namespace
