// Two conversions of different files on two threads of one process, through
// libvantrel.so as a host loads it: both succeed and write what each writes
// alone. ./build.sh tsan runs this test under ThreadSanitizer.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "api/public/converter.h"
#include "api/public/document_object_factory.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_string.h"
#include "tests/convert/test_objects.h"
#include "tests/support/test_paths.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// One conversion with its own factory reference and converter, as a
// server's worker makes it; docx when the output ends so, else text.
bool Convert(IPdfFactory* library, const std::string& input, const std::string& output) {
  PdfRef<IDocumentObjectFactory> objects(library->CreateDocumentObjectFactory());
  if (!objects) return false;
  PdfRef<IConverterFactory> engines(objects->CreateConverterFactory(kConverterEngineDefault));
  if (!engines) return false;
  vantrel::testing::TestWideString in = vantrel::testing::WidePath(input);
  vantrel::testing::TestWideString out = vantrel::testing::WidePath(output);
  if (output.size() > 5 && output.compare(output.size() - 5, 5, ".docx") == 0) {
    PdfRef<IWordConverter> converter(engines->CreateDocxConverter());
    return converter && converter->Open(&in, nullptr) == 1 && converter->Convert(&out, nullptr);
  }
  PdfRef<ITextConverter> converter(engines->CreateTextConverter());
  return converter && converter->Open(&in, nullptr) == 1 && converter->Convert(&out, nullptr);
}

TEST(ConversionThreads, TwoFilesOnTwoThreadsConvertAsEachDoesAlone) {
  void* handle = dlopen((vantrel::testing::BinaryDir() + "/bin/libvantrel.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto create = reinterpret_cast<CreateFactoryFunction>(dlsym(handle, kCreateFactorySymbol));
  ASSERT_NE(create, nullptr);
  IPdfFactory* library = create();
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string inputs[2] = {vantrel::testing::CorpusPath("rl-cjk.pdf"),
                                 vantrel::testing::CorpusPath("rl-truetype.pdf")};
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(Convert(library, inputs[0], scratch + "/alone-0.txt"));
  ASSERT_TRUE(Convert(library, inputs[1], scratch + "/alone-1.txt"));
  bool converted[2] = {false, false};
  for (int round = 0; round < 2; ++round) {
    std::thread first([&] { converted[0] = Convert(library, inputs[0], scratch + "/side-0.txt"); });
    std::thread second([&] { converted[1] = Convert(library, inputs[1], scratch + "/side-1.txt"); });
    first.join();
    second.join();
    EXPECT_TRUE(converted[0] && converted[1]);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Contents(scratch + "/side-" + std::to_string(i) + ".txt"),
                Contents(scratch + "/alone-" + std::to_string(i) + ".txt"));
    }
  }
  // Two Word conversions side by side: fonts, CMaps and the package layer.
  std::thread first([&] { converted[0] = Convert(library, inputs[0], scratch + "/side-0.docx"); });
  std::thread second([&] { converted[1] = Convert(library, inputs[1], scratch + "/side-1.docx"); });
  first.join();
  second.join();
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(converted[0] && converted[1]);
  library->Release();
  dlclose(handle);
}

}  // namespace
