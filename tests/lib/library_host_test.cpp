// libvantrel.so loaded the way a host loads it: dlopen, then only the two
// exported functions and the public interfaces.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include "api/public/pdf_error_code.h"
#include "api/public/pdf_factory.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "api/factory_private_ids.h"

namespace {

std::string LibraryPath() { return vantrel::testing::BinaryDir() + "/bin/libvantrel.so"; }

class LibraryHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    handle_ = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    createFactory_ = reinterpret_cast<CreateFactoryFunction>(dlsym(handle_, kCreateFactorySymbol));
    lastError_ = reinterpret_cast<GetPdfLastErrorFunction>(dlsym(handle_, kGetPdfLastErrorSymbol));
    ASSERT_NE(createFactory_, nullptr);
    ASSERT_NE(lastError_, nullptr);
  }
  static void TearDownTestSuite() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
  }
  void SetUp() override {
    if (!handle_) GTEST_SKIP() << "library not loaded";
  }

  static void* MemoryManager(IPdfFactory* factory) {
    void* manager = &manager;  // overwritten on success
    EXPECT_TRUE(factory->QueryInterface(kPdfMemoryManagerId, &manager));
    return manager;
  }

  static inline void* handle_ = nullptr;
  static inline CreateFactoryFunction createFactory_ = nullptr;
  static inline GetPdfLastErrorFunction lastError_ = nullptr;
};

TEST_F(LibraryHost, ExportsExactlyTheTwoEntryPoints) {
  auto result = vantrel::testing::RunToolUncached({"nm", "-D", "--defined-only", LibraryPath()});
  ASSERT_EQ(result.exitCode, 0);
  std::set<std::string> names;
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string address, type, name;
    if (fields >> address >> type >> name) names.insert(name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"CreateFactory", "GetPdfLastError"}));
}

// Loading the library maps none of the libraries only some conversions
// use: cairo (with X11 and pixman), HarfBuzz (with GLib) and libtiff are
// opened by their first call, so a text conversion never pays for them.
TEST_F(LibraryHost, LoadingMapsNoLibraryOpenedOnFirstUse) {
  auto needed = vantrel::testing::RunToolUncached({"readelf", "-d", LibraryPath()});
  ASSERT_EQ(needed.exitCode, 0);
  EXPECT_NE(needed.output.find("(NEEDED)"), std::string::npos);
  std::ifstream maps("/proc/self/maps");
  const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  EXPECT_NE(mapped.find("libvantrel"), std::string::npos);
  for (const char* name : {"libcairo", "libpixman", "libX11", "libharfbuzz", "libglib", "libtiff", "libwebp"}) {
    EXPECT_EQ(needed.output.find(name), std::string::npos) << name;
    EXPECT_EQ(mapped.find(name), std::string::npos) << name;
  }
}

// The allocator-mode flag selects fixed-pool mode, whose memory manager lives
// exactly from a start to its stop: that makes starts and stops visible to a
// host through the second private id.
TEST_F(LibraryHost, StartsOnceStopsOnceAndStartsAgain) {
  IPdfFactory* first = createFactory_();
  ASSERT_NE(first, nullptr);
  void* flagAddress = nullptr;
  ASSERT_TRUE(first->QueryInterface(kPdfAllocatorModeFlagId, &flagAddress));
  auto* flag = static_cast<uint8_t*>(flagAddress);
  EXPECT_EQ(*flag, 1);
  void* systemManager = MemoryManager(first);
  EXPECT_NE(systemManager, nullptr);
  EXPECT_EQ(first->Release(), 0);

  *flag = 0;
  first = createFactory_();
  void* pool = MemoryManager(first);
  ASSERT_NE(pool, nullptr);
  EXPECT_NE(pool, systemManager);
  IPdfFactory* second = createFactory_();
  EXPECT_EQ(second, first);
  EXPECT_EQ(MemoryManager(second), pool);  // no second start
  EXPECT_EQ(first->Release(), 1);
  EXPECT_EQ(MemoryManager(second), pool);  // not stopped yet
  EXPECT_EQ(second->Release(), 0);
  EXPECT_EQ(MemoryManager(second), nullptr);  // stopped once: the pool is gone

  IPdfFactory* third = createFactory_();  // reads the flag anew
  EXPECT_NE(MemoryManager(third), nullptr);
  EXPECT_EQ(third->Release(), 0);
  EXPECT_EQ(MemoryManager(third), nullptr);

  *flag = 1;
  IPdfFactory* fourth = createFactory_();
  EXPECT_EQ(MemoryManager(fourth), systemManager);
  EXPECT_EQ(fourth->Release(), 0);
  EXPECT_EQ(MemoryManager(fourth), systemManager);  // stays installed after a stop
}

TEST_F(LibraryHost, PrivateIdsAndUnknownIds) {
  IPdfFactory* factory = createFactory_();
  EXPECT_TRUE(factory->QueryInterface(kPdfAllocatorModeFlagId, nullptr));
  EXPECT_TRUE(factory->QueryInterface(kPdfMemoryManagerId, nullptr));
  int sentinel = 0;
  void* out = &sentinel;
  const PdfInterfaceId unknown = {0x5F056BB9, 0x01ED, 0x4728, {0xB1, 0x78, 0x0C, 0x0F, 0x14, 0x83, 0xDC, 0x52}};
  EXPECT_FALSE(factory->QueryInterface(unknown, &out));
  EXPECT_EQ(out, &sentinel);
  factory->Release();
}

TEST_F(LibraryHost, BadArgumentsGiveTheirCodesNotACrash) {
  IPdfFactory* factory = createFactory_();
  EXPECT_EQ(factory->CreateFontByName(nullptr, false, 0, 400, 0, 0, false), nullptr);
  EXPECT_EQ(lastError_(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(factory->CreateFontFromMemory(nullptr, 10), nullptr);
  EXPECT_EQ(lastError_(), PdfErrorCode::kInvalidArgument);
  const uint8_t byte = 0;
  EXPECT_EQ(factory->CreateFontFromMemory(&byte, 0), nullptr);
  EXPECT_EQ(lastError_(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(factory->CreateFontFromStream(nullptr), nullptr);
  EXPECT_EQ(lastError_(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(factory->CreateFontFromStreamEx(nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(lastError_(), PdfErrorCode::kInvalidArgument);
  for (void* result : {factory->NotSupported5(), factory->NotSupported14(), factory->NotSupported15()}) {
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(lastError_(), PdfErrorCode::kNotSupported);
  }
  factory->AttachFontMapper(2);
  factory->Release();
}

TEST_F(LibraryHost, LastErrorIsPerThread) {
  IPdfFactory* factory = createFactory_();
  factory->NotSupported5();
  ASSERT_EQ(lastError_(), PdfErrorCode::kNotSupported);
  uint32_t before = 1, after = 0;
  std::thread other([&] {
    before = lastError_();
    factory->CreateFontFromStream(nullptr);
    after = lastError_();
  });
  other.join();
  EXPECT_EQ(before, 0u);
  EXPECT_EQ(after, PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(lastError_(), PdfErrorCode::kNotSupported);
  factory->Release();
}

}  // namespace
