// No conversion SDK beside the program: the factory of engine mode 1 is
// made, leaves 0x80131534 and makes no converter; the facade is not ready.

#include "convert/solid_converters.h"

#include <gtest/gtest.h>

#include "api/last_error.h"
#include "convert/pdf_page_source.h"
#include "convert/sdk/solid_conversion_facade.h"
#include "tests/convert/driver_fixture.h"
#include "tests/convert/test_objects.h"

namespace {

TEST(NoSdk, TheFactoryIsMadeButMakesNothing) {
  driver_test::UseMakers(driver_test::RecordingMakers());
  auto library = driver_test::LibraryFactory();
  PdfRef<IDocumentObjectFactory> objects(library->CreateDocumentObjectFactory());
  SetPdfLastError(0);
  PdfRef<IConverterFactory> factory(objects->CreateConverterFactory(kConverterEngineSdk));
  ASSERT_TRUE(factory);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kCreationFailed);
  EXPECT_EQ(factory->GetEngineMode(), 1u);
  EXPECT_EQ(factory->CreateDocxConverter(), nullptr);
  EXPECT_EQ(factory->CreateImageConverter(), nullptr);
  EXPECT_EQ(factory->CreatePdfAConverter(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kCreationFailed) << "left as the construction set it";

  PdfRef<CSolidConversionFacade> facade(new CSolidConversionFacade());
  EXPECT_FALSE(facade->IsReady());
  vantrel::testing::TestWideString path(L"/in.pdf");
  EXPECT_FALSE(facade->ConvertToWord(&path, &path, nullptr, 0, 0, 0, 0, nullptr));
  EXPECT_FALSE(InitConversionSdk());
}

}  // namespace
