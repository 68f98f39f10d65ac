// Without Tesseract: the library says so once, makes no OCR parameter
// object, engine mode 2 opens files but cannot convert them (code 11), and
// the host's --ocr fails cleanly with nothing written.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "api/public/converter.h"
#include "api/public/document_object_factory.h"
#include "api/public/ocr_factory.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "tests/convert/test_objects.h"
#include "tests/tools/run_program.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::ScratchDir;

bool Exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

// Whether the Tesseract this process would load is the stand-in (the test
// runs through ctest, which puts the stand-in first on the library path).
bool StandInFirst() {
  void* handle = dlopen("libtesseract.so.5", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return true;
  bool standIn = dlsym(handle, "vantrel_tesseract_stand_in") != nullptr;
  dlclose(handle);
  return standIn;
}

class NoTesseract : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!StandInFirst()) GTEST_SKIP() << "run through ctest (LD_LIBRARY_PATH=" VANTREL_STAND_IN_DIR ")";
  }
};

TEST_F(NoTesseract, TheLibraryMakesNoParametersAndModeTwoCannotConvert) {
  std::string library = vantrel::testing::BinaryDir() + "/bin/libvantrel.so";
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto createFactory = reinterpret_cast<CreateFactoryFunction>(dlsym(handle, kCreateFactorySymbol));
  ASSERT_NE(createFactory, nullptr);
  {
    PdfRef<IPdfFactory> factory(createFactory());
    ASSERT_TRUE(factory);
    PdfRef<IOcrFactory> ocrFactory(factory->CreateOcrFactory());
    ASSERT_TRUE(ocrFactory);
    ::testing::internal::CaptureStderr();
    PdfRef<IOcrParamsObject> params(ocrFactory->CreateParams());
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(params);
    EXPECT_NE(log.find("OCR engine library not found"), std::string::npos) << log;

    PdfRef<IDocumentObjectFactory> objects(factory->CreateDocumentObjectFactory());
    ASSERT_TRUE(objects);
    PdfRef<IConverterFactory> converters(objects->CreateConverterFactory(kConverterEngineOcr));
    ASSERT_TRUE(converters);
    vantrel::testing::RecordingErrorSink sink;  // outlives the converter, which holds it
    PdfRef<ITextConverter> converter(converters->CreateTextConverter());
    ASSERT_TRUE(converter);
    converter->SetErrorSink(&sink);
    auto input = vantrel::testing::WidePath(CorpusPath("scan-jpx.pdf"));
    vantrel::testing::TestWideString password(L"");
    EXPECT_EQ(converter->Open(&input, &password), 1u);
    EXPECT_FALSE(converter->SetOcrParams(nullptr));
    std::string out = ScratchDir() + "/out.txt";
    auto output = vantrel::testing::WidePath(out);
    EXPECT_FALSE(converter->Convert(&output, nullptr));
    ASSERT_FALSE(sink.reports.empty());
    EXPECT_EQ(sink.reports.back().code, 11u);
    EXPECT_FALSE(Exists(out));
  }
  dlclose(handle);
}

TEST_F(NoTesseract, TheHostsOcrFailsCleanly) {
  std::string tool = vantrel::testing::BinaryDir() + "/bin/vantrel";
  for (const char* engine : {"default", "ocr"}) {
    std::string dir = ScratchDir();
    std::vector<std::string> argv = {tool, "convert", CorpusPath("scan-jpeg.pdf"), dir + "/out.txt", "--engine", engine};
    if (std::string(engine) == "default") argv.push_back("--ocr");
    auto result = vantrel::testing::RunProgram(argv);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("the OCR engine could not be loaded: is Tesseract 5"), std::string::npos) << result.output;
    // The library's own text follows with --verbose.
    argv.push_back("--verbose");
    result = vantrel::testing::RunProgram(argv);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("OCR engine library not found"), std::string::npos) << result.output;
    EXPECT_FALSE(Exists(dir + "/out.txt"));
  }
}

}  // namespace
