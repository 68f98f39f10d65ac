#include "api/pdf_factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "api/last_error.h"
#include "api/pdf_factory_wiring.h"
#include "api/pdf_ref_counted.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "tests/api/slot_call.h"
#include "api/factory_private_ids.h"

namespace {

using vantrel::testing::CallSlot;

std::vector<std::string>* g_events = nullptr;

void Record(const std::string& event) {
  if (g_events) g_events->push_back(event);
}

const char* KindName(PdfiumModuleKind kind) {
  static const char* const kNames[] = {"codec", "graphics", "page", "render",
                                       "GB1",   "Japan1",   "CNS1", "Korea1"};
  return kNames[static_cast<int>(kind)];
}

// A platform module that records its start and stop.
class RecordingModule : public IPdfiumModule {
 public:
  explicit RecordingModule(PdfiumModuleKind kind) : kind_(kind) {}
  bool Start(CPdfiumModuleManager& manager) override {
    std::string event = std::string("start ") + KindName(kind_);
    if (kind_ == PdfiumModuleKind::kGraphics) {
      // The graphics module sees the codec module and the font source.
      event += manager.GetModule(PdfiumModuleKind::kCodec) ? " +codec" : " -codec";
      event += manager.GetSystemFontSource() ? " +fonts" : " -fonts";
    }
    Record(event);
    return true;
  }
  void Stop() override { Record(std::string("stop ") + KindName(kind_)); }

 private:
  PdfiumModuleKind kind_;
};

std::unique_ptr<IPdfiumModule> MakeRecordingModule(PdfiumModuleKind kind) {
  return std::make_unique<RecordingModule>(kind);
}

int g_fontSource = 0;
std::weak_ptr<void> g_mapper;

PdfFactoryWiring RecordingStartStopWiring() {
  PdfFactoryWiring wiring;
  wiring.systemFontSource = [] {
    Record("font source");
    return static_cast<void*>(&g_fontSource);
  };
  wiring.createFontMapper = [] {
    Record("create mapper");
    auto mapper = std::make_shared<int>(7);
    g_mapper = mapper;
    return std::shared_ptr<void>(mapper);
  };
  wiring.releaseFontMapper = [] {
    // The factory drops its own reference first.
    Record(g_mapper.expired() ? "release mapper" : "release mapper while held");
  };
  wiring.attachFontMapper = [](const std::shared_ptr<void>& mapper) {
    Record(mapper ? "attach mapper" : "detach mapper");
  };
  return wiring;
}

class FactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events = &events_;
    CPdfFactory::SetWiring(PdfFactoryWiring{});
    *CPdfFactory::AllocatorModeFlag() = 1;
  }
  void TearDown() override {
    for (int i = 0; i < static_cast<int>(PdfiumModuleKind::kCount); ++i)
      CPdfiumModuleManager::RegisterModule(static_cast<PdfiumModuleKind>(i), nullptr);
    CPdfFactory::SetWiring(PdfFactoryWiring{});
    *CPdfFactory::AllocatorModeFlag() = 1;
    g_events = nullptr;
  }
  static void RegisterRecordingModules() {
    for (int i = 0; i < static_cast<int>(PdfiumModuleKind::kCount); ++i)
      CPdfiumModuleManager::RegisterModule(static_cast<PdfiumModuleKind>(i), MakeRecordingModule);
  }

  std::vector<std::string> events_;
};

TEST_F(FactoryTest, StartsAndStopsThePlatformInOrder) {
  RegisterRecordingModules();
  CPdfFactory::SetWiring(RecordingStartStopWiring());
  IPdfFactory* factory = CreateFactoryInternal();
  EXPECT_NE(CPdfiumModuleManager::Current(), nullptr);
  const std::vector<std::string> started = {
      "font source",  "start codec",  "start graphics +codec +fonts",
      "start page",   "start render", "start GB1",
      "start Japan1", "start CNS1",   "start Korea1",
      "create mapper", "attach mapper"};
  EXPECT_EQ(events_, started);
  events_.clear();
  EXPECT_EQ(factory->Release(), 0);
  const std::vector<std::string> stopped = {
      "release mapper", "stop Korea1", "stop CNS1", "stop Japan1", "stop GB1",
      "stop render",    "stop page",   "stop graphics", "stop codec"};
  EXPECT_EQ(events_, stopped);
  EXPECT_EQ(CPdfiumModuleManager::Current(), nullptr);
}

TEST_F(FactoryTest, StartsOnceStopsOnceAndRestarts) {
  RegisterRecordingModules();
  IPdfFactory* first = CreateFactoryInternal();
  IPdfFactory* second = CreateFactoryInternal();
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "start codec"), 1);
  EXPECT_EQ(first->Release(), 1);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "stop codec"), 0);
  EXPECT_EQ(second->Release(), 0);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "stop codec"), 1);
  IPdfFactory* third = CreateFactoryInternal();
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "start codec"), 2);
  EXPECT_EQ(third->Release(), 0);
}

TEST_F(FactoryTest, AModuleThatFailsToStartIsNeitherKeptNorStopped) {
  CPdfiumModuleManager::RegisterModule(PdfiumModuleKind::kCodec, MakeRecordingModule);
  CPdfiumModuleManager::RegisterModule(PdfiumModuleKind::kPage, [](PdfiumModuleKind) {
    struct Failing : IPdfiumModule {
      bool Start(CPdfiumModuleManager&) override { return false; }
      void Stop() override { Record("stop failing"); }
    };
    return std::unique_ptr<IPdfiumModule>(new Failing);
  });
  CPdfiumModuleManager::RegisterModule(PdfiumModuleKind::kRender,
                                       [](PdfiumModuleKind) { return std::unique_ptr<IPdfiumModule>(); });
  IPdfFactory* factory = CreateFactoryInternal();
  EXPECT_EQ(CPdfiumModuleManager::Current()->GetModule(PdfiumModuleKind::kPage), nullptr);
  EXPECT_EQ(CPdfiumModuleManager::Current()->GetModule(PdfiumModuleKind::kRender), nullptr);
  EXPECT_NE(CPdfiumModuleManager::Current()->GetModule(PdfiumModuleKind::kCodec), nullptr);
  factory->Release();
  EXPECT_EQ(events_, (std::vector<std::string>{"start codec", "stop codec"}));
}

TEST_F(FactoryTest, AllocatorModeFlagIsReadAtEveryStart) {
  IPdfFactory* factory = CreateFactoryInternal();
  void* flag = nullptr;
  ASSERT_TRUE(factory->QueryInterface(kPdfAllocatorModeFlagId, &flag));
  EXPECT_EQ(flag, CPdfFactory::AllocatorModeFlag());
  void* systemManager = nullptr;
  ASSERT_TRUE(factory->QueryInterface(kPdfMemoryManagerId, &systemManager));
  ASSERT_NE(systemManager, nullptr);
  EXPECT_FALSE(static_cast<CPdfiumMemoryManager*>(systemManager)->IsFixedPool());

  // Changing the flag while started takes effect only at the next start.
  *static_cast<uint8_t*>(flag) = 0;
  IPdfFactory* again = CreateFactoryInternal();
  void* manager = nullptr;
  again->QueryInterface(kPdfMemoryManagerId, &manager);
  EXPECT_EQ(manager, systemManager);
  again->Release();
  factory->Release();

  factory = CreateFactoryInternal();
  factory->QueryInterface(kPdfMemoryManagerId, &manager);
  ASSERT_NE(manager, nullptr);
  auto* pool = static_cast<CPdfiumMemoryManager*>(manager);
  EXPECT_TRUE(pool->IsFixedPool());
  void* block = pool->Allocate(64);  // the system heap serves the pool mode too
  EXPECT_NE(block, nullptr);
  pool->Free(block);
  factory->Release();
  // The destroyed pool is no longer the global manager.
  EXPECT_EQ(PdfiumGetGlobalMemoryManager(), nullptr);

  *static_cast<uint8_t*>(flag) = 1;
  factory = CreateFactoryInternal();
  factory->QueryInterface(kPdfMemoryManagerId, &manager);
  EXPECT_EQ(manager, systemManager);
  factory->Release();
  // In system-allocator mode the manager stays installed after a stop.
  EXPECT_EQ(PdfiumGetGlobalMemoryManager(), systemManager);
}

TEST_F(FactoryTest, QueryInterfaceAnswersOnlyThePrivateIds) {
  IPdfFactory* factory = CreateFactoryInternal();
  EXPECT_TRUE(factory->QueryInterface(kPdfAllocatorModeFlagId, nullptr));
  EXPECT_TRUE(factory->QueryInterface(kPdfMemoryManagerId, nullptr));
  const PdfInterfaceId unknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  PdfInterfaceId nearly = kPdfAllocatorModeFlagId;
  nearly.data4[7] ^= 1;
  int sentinel = 0;
  for (const PdfInterfaceId& id : {unknown, nearly}) {
    void* out = &sentinel;
    EXPECT_FALSE(factory->QueryInterface(id, &out));
    EXPECT_EQ(out, &sentinel);
    EXPECT_FALSE(factory->QueryInterface(id, nullptr));
  }
  SetPdfLastError(0x1234);
  factory->QueryInterface(kPdfMemoryManagerId, nullptr);
  factory->AddRef();
  factory->Release();
  EXPECT_EQ(GetPdfLastError(), 0x1234u);
  factory->Release();
}

// Distinct results for the hooks, so that a call through a slot shows which
// hook it reached.
template <int N>
struct Tag {
  static inline char value = 0;
};
template <int N, class T>
T* TagOf() {
  return reinterpret_cast<T*>(&Tag<N>::value);
}

TEST_F(FactoryTest, CreationSlotsReachTheirHooksInTableOrder) {
  PdfFactoryWiring wiring;
  wiring.createCombiner = [] { return TagOf<6, IPdfCombiner>(); };
  wiring.createFdfDocument = [] { return TagOf<10, IPdfFdfDocument>(); };
  wiring.createWatermarkCreator = [] { return TagOf<11, IPdfWatermarkCreator>(); };
  wiring.createRedactionFactory = [] { return TagOf<12, IPdfRedactionFactory>(); };
  wiring.createRichText = [] { return TagOf<13, IPdfRichText>(); };
  wiring.createOcrFactory = [] { return TagOf<16, IOcrFactory>(); };
  wiring.createDocumentObjectFactory = [] { return TagOf<17, IDocumentObjectFactory>(); };
  wiring.createDocumentTask = [] { return TagOf<20, IPdfDocumentTask>(); };
  wiring.createDocument = [] { return TagOf<21, IPdfDocument>(); };
  wiring.createRenderer = [] { return TagOf<22, IPdfRenderer>(); };
  wiring.createDocumentCompare = [] { return TagOf<23, IPdfDocumentCompare>(); };
  CPdfFactory::SetWiring(wiring);
  IPdfFactory* factory = CreateFactoryInternal();
  const struct {
    int slot;
    void* expected;
  } cases[] = {
      {6, &Tag<6>::value},   {10, &Tag<10>::value}, {11, &Tag<11>::value},
      {12, &Tag<12>::value}, {13, &Tag<13>::value}, {16, &Tag<16>::value},
      {17, &Tag<17>::value}, {20, &Tag<20>::value}, {21, &Tag<21>::value},
      {22, &Tag<22>::value}, {23, &Tag<23>::value},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CallSlot<void*>(factory, c.slot), c.expected) << "slot " << c.slot;
  }
  factory->Release();
}

TEST_F(FactoryTest, EmptyHooksAnswerNotImplementedAndReservedSlotsNotSupported) {
  IPdfFactory* factory = CreateFactoryInternal();
  for (int slot : {6, 10, 11, 12, 13, 16, 17, 20, 21, 22, 23}) {
    SetPdfLastError(0);
    EXPECT_EQ(CallSlot<void*>(factory, slot), nullptr) << "slot " << slot;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotImplemented) << "slot " << slot;
  }
  for (int slot : {5, 14, 15}) {
    SetPdfLastError(0);
    EXPECT_EQ(CallSlot<void*>(factory, slot), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported) << "slot " << slot;
  }
  SetPdfLastError(0x77);
  EXPECT_FALSE(CallSlot<bool>(factory, 18));  // HasSystemFonts without a catalogue hook
  CallSlot<void>(factory, 24, int32_t{1});     // AttachFontMapper without a hook
  EXPECT_EQ(GetPdfLastError(), 0x77u);
  factory->Release();
}

class TestByteString : public CPdfRefCounted<IPdfByteString> {
 public:
  TestByteString(const char* text, uint32_t length) : text_(text), length_(length) {}
  const char* GetString() override { return text_; }
  uint32_t GetLength() override { return length_; }

 private:
  const char* text_;
  uint32_t length_;
};

struct FontCall {
  bool called = false;
  std::string name;
  bool isTrueType = false;
  uint32_t flags = 0;
  int32_t weight = 0, italicAngle = 0, codePage = 0;
  bool vertical = false;
  int32_t faceIndex = -1;
  int32_t* faceCount = nullptr;
};
FontCall g_fontCall;

TEST_F(FactoryTest, FontSlotsCheckArgumentsBeforeTheHook) {
  PdfFactoryWiring wiring;
  wiring.createFontByName = [](std::string_view name, bool isTrueType, uint32_t flags,
                               int32_t weight, int32_t italicAngle, int32_t codePage,
                               bool vertical) -> IPdfFontFile* {
    g_fontCall = {true, std::string(name), isTrueType, flags, weight, italicAngle, codePage, vertical};
    SetPdfLastError(PdfErrorCode::kNotFound);
    return nullptr;
  };
  wiring.createFontFromMemory = [](const uint8_t*, uint32_t) -> IPdfFontFile* {
    g_fontCall.called = true;
    return nullptr;
  };
  wiring.createFontFromStream = [](IPdfStream*, int32_t faceIndex, int32_t* faceCount) -> IPdfFontFile* {
    g_fontCall.called = true;
    g_fontCall.faceIndex = faceIndex;
    g_fontCall.faceCount = faceCount;
    return nullptr;
  };
  CPdfFactory::SetWiring(wiring);
  IPdfFactory* factory = CreateFactoryInternal();

  g_fontCall = {};
  EXPECT_EQ(factory->CreateFontByName(nullptr, true, 1, 400, 0, 936, false), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(g_fontCall.called);

  const struct {
    const char* text;
    uint32_t length;
    std::string expected;
  } names[] = {
      {"SimSun-Bold", kPdfLengthToNul, "SimSun-Bold"},
      {"SimSun-Bold", 6, "SimSun"},
      {"SimSun", 0, ""},
      {nullptr, 5, ""},
  };
  for (const auto& n : names) {
    g_fontCall = {};
    TestByteString name(n.text, n.length);
    EXPECT_EQ(factory->CreateFontByName(&name, true, 0x20, 700, -12, 936, true), nullptr);
    ASSERT_TRUE(g_fontCall.called);
    EXPECT_EQ(g_fontCall.name, n.expected);
    EXPECT_TRUE(g_fontCall.isTrueType);
    EXPECT_EQ(g_fontCall.flags, 0x20u);
    EXPECT_EQ(g_fontCall.weight, 700);
    EXPECT_EQ(g_fontCall.italicAngle, -12);
    EXPECT_EQ(g_fontCall.codePage, 936);
    EXPECT_TRUE(g_fontCall.vertical);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotFound);
  }

  const uint8_t bytes[4] = {0, 1, 0, 0};
  for (auto [data, size] : {std::pair<const uint8_t*, uint32_t>{bytes, 0}, {nullptr, 4}}) {
    g_fontCall = {};
    SetPdfLastError(0);
    EXPECT_EQ(factory->CreateFontFromMemory(data, size), nullptr);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    EXPECT_FALSE(g_fontCall.called);
  }
  SetPdfLastError(0x99);
  factory->CreateFontFromMemory(bytes, 4);
  EXPECT_TRUE(g_fontCall.called);
  EXPECT_EQ(GetPdfLastError(), 0u);  // cleared before the hook

  g_fontCall = {};
  EXPECT_EQ(factory->CreateFontFromStream(nullptr), nullptr);
  EXPECT_EQ(factory->CreateFontFromStreamEx(nullptr, 1, nullptr), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(g_fontCall.called);
  auto* stream = reinterpret_cast<IPdfStream*>(&Tag<99>::value);
  factory->CreateFontFromStream(stream);
  EXPECT_EQ(g_fontCall.faceIndex, 0);
  EXPECT_EQ(g_fontCall.faceCount, nullptr);
  int32_t count = 0;
  factory->CreateFontFromStreamEx(stream, 2, &count);
  EXPECT_EQ(g_fontCall.faceIndex, 2);
  EXPECT_EQ(g_fontCall.faceCount, &count);

  // The same slots by position: 7 by name, 8 from memory, 9 and 19 from a stream.
  g_fontCall = {};
  TestByteString arial("Arial", kPdfLengthToNul);
  CallSlot<void*>(factory, 7, static_cast<IPdfByteString*>(&arial), false, uint32_t{0},
                  int32_t{400}, int32_t{0}, int32_t{0}, false);
  EXPECT_EQ(g_fontCall.name, "Arial");
  SetPdfLastError(0);
  CallSlot<void*>(factory, 8, static_cast<const uint8_t*>(nullptr), uint32_t{4});
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  CallSlot<void*>(factory, 9, stream);
  EXPECT_EQ(g_fontCall.faceIndex, 0);
  CallSlot<void*>(factory, 19, stream, int32_t{3}, &count);
  EXPECT_EQ(g_fontCall.faceIndex, 3);
  factory->Release();
}

TEST_F(FactoryTest, LastErrorRulesOfTheCreationSlots) {
  PdfFactoryWiring wiring;
  wiring.createOcrFactory = [] { return TagOf<16, IOcrFactory>(); };
  wiring.createDocumentObjectFactory = [] { return TagOf<17, IDocumentObjectFactory>(); };
  wiring.createDocument = [] { return TagOf<21, IPdfDocument>(); };
  wiring.createRenderer = []() -> IPdfRenderer* { throw std::bad_alloc(); };
  wiring.createDocumentCompare = []() -> IPdfDocumentCompare* { throw 42; };
  wiring.hasInstalledFontCatalog = [] { return true; };
  CPdfFactory::SetWiring(wiring);
  IPdfFactory* factory = CreateFactoryInternal();

  // These two leave an earlier code in place.
  SetPdfLastError(PdfErrorCode::kLoadFailed);
  EXPECT_NE(factory->CreateOcrFactory(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  EXPECT_NE(factory->CreateDocumentObjectFactory(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  EXPECT_TRUE(factory->HasSystemFonts());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // The others clear it.
  EXPECT_NE(factory->CreateDocument(), nullptr);
  EXPECT_EQ(GetPdfLastError(), 0u);
  // No exception leaves a slot.
  EXPECT_EQ(factory->CreateRenderer(), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kOutOfMemory);
  EXPECT_EQ(factory->CreateDocumentCompare(), nullptr);
  EXPECT_NE(GetPdfLastError(), 0u);
  factory->Release();
}

TEST_F(FactoryTest, AttachFontMapperModes) {
  RegisterRecordingModules();
  CPdfFactory::SetWiring(RecordingStartStopWiring());
  IPdfFactory* factory = CreateFactoryInternal();
  events_.clear();
  factory->AttachFontMapper(2);
  factory->AttachFontMapper(-1);
  EXPECT_TRUE(events_.empty());
  factory->AttachFontMapper(0);
  factory->AttachFontMapper(1);
  EXPECT_EQ(events_, (std::vector<std::string>{"detach mapper", "attach mapper"}));
  factory->Release();
}

TEST(LastError, IsPerThread) {
  SetPdfLastError(PdfErrorCode::kFormatError);
  uint32_t seenByOther = 1;
  uint32_t otherAfterFailure = 0;
  std::thread other([&] {
    seenByOther = GetPdfLastError();
    SetPdfLastError(PdfErrorCode::kWriteFailed);
    otherAfterFailure = GetPdfLastError();
  });
  other.join();
  EXPECT_EQ(seenByOther, 0u);
  EXPECT_EQ(otherAfterFailure, PdfErrorCode::kWriteFailed);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kFormatError);
  SetPdfLastError(0);
  EXPECT_EQ(GetPdfLastError(), 0u);
}

}  // namespace
