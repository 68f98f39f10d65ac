// The document-object factory: the type check, converter factories and their
// reference on the library factory, the second interface, slot order, and
// the last error left alone.

#include "convert/document_object_factory.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "api/last_error.h"
#include "api/pdf_factory.h"
#include "api/public/pdf_ref.h"
#include "tests/api/slot_call.h"
#include "tests/writers/ooxml/test_memory_stream.h"

namespace {

using vantrel::testing::CallSlot;
using vantrel::testing::TestMemoryStream;

// The library factory's count, read without changing it.
int64_t LibraryFactoryCount() {
  int64_t count = CPdfFactory::Instance().AddRef() - 1;
  CPdfFactory::Instance().Release();
  return count;
}

// A document object answering whatever type it is told to; counts deletions.
int g_deleted = 0;
uint32_t g_answer = 0;

class FakeObject final : public CPdfRefCounted<IDocumentObject> {
 public:
  explicit FakeObject(uint32_t type) : type_(type) {}
  uint32_t GetType() override { return type_; }

 private:
  ~FakeObject() override { ++g_deleted; }
  uint32_t type_;
};

template <uint32_t Code>
IDocumentObject* MakeFake() {
  return new FakeObject(g_answer == UINT32_MAX ? Code : g_answer);
}

IDocumentObject* MakeThrowing() { throw std::runtime_error("no writer"); }

DocumentObjectMakers FakeMakers() {
  DocumentObjectMakers makers;
  makers.objects = {&MakeFake<0>,  &MakeFake<1>,  &MakeFake<2>,  &MakeFake<3>,
                    &MakeFake<4>,  &MakeFake<5>,  &MakeFake<6>,  &MakeFake<7>,
                    &MakeFake<8>,  &MakeFake<9>,  &MakeFake<10>, &MakeFake<11>,
                    &MakeFake<12>, &MakeFake<13>, &MakeFake<14>, &MakeFake<15>};
  return makers;
}

// A converter factory that keeps the library factory reference it is given.
IPdfFactory* g_received = nullptr;

class FakeConverterFactory final : public CPdfRefCounted<IConverterFactory> {
 public:
  explicit FakeConverterFactory(IPdfFactory* library) : library_(library) {}
  uint32_t GetEngineMode() override { return 0; }
  IWordConverter* CreateDocxConverter() override { return nullptr; }
  IWordConverter* CreateDocConverter() override { return nullptr; }
  IPowerPointConverter* CreatePptxConverter() override { return nullptr; }
  IPowerPointConverter* CreatePptConverter() override { return nullptr; }
  IExcelConverter* CreateXlsxConverter() override { return nullptr; }
  IExcelConverter* CreateXlsConverter() override { return nullptr; }
  IHtmlConverter* CreateHtmlConverter() override { return nullptr; }
  IEpubConverter* CreateEpubConverter() override { return nullptr; }
  ITextConverter* CreateTextConverter() override { return nullptr; }
  IDataConverter* CreateDataConverter() override { return nullptr; }
  IImageConverter* CreateImageConverter() override { return nullptr; }
  IWordConverter* CreateRtfConverter() override { return nullptr; }
  IWordConverter* CreatePagesConverter() override { return nullptr; }
  IPdfConverter* CreateReservedConverter19() override { return nullptr; }
  IPdfConverter* CreateReservedConverter20() override { return nullptr; }
  IPdfConverter* CreateReservedConverter21() override { return nullptr; }
  IPdfAConverter* CreatePdfAConverter() override { return nullptr; }
  IWordConverter* CreateHwpxConverter() override { return nullptr; }
  IWordConverter* CreateHwpxPluginConverter() override { return nullptr; }

 private:
  ~FakeConverterFactory() override { library_->Release(); }
  IPdfFactory* library_;
};

IConverterFactory* MakeFakeConverterFactory(IPdfFactory* library) {
  g_received = library;
  return new FakeConverterFactory(library);
}

class DocumentObjectFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_deleted = 0;
    g_answer = UINT32_MAX;
    g_received = nullptr;
  }
};

TEST_F(DocumentObjectFactoryTest, EveryCodeOfTheTableGivesAnObjectOfThatType) {
  PdfRef<CDocumentObjectFactory> factory(new CDocumentObjectFactory(FakeMakers()));
  for (uint32_t code = 0; code <= 15; ++code) {
    PdfRef<IDocumentObject> object(factory->CreateDocumentObject(code));
    if (code == 14) {
      EXPECT_FALSE(object) << "code 14 makes nothing, even with a maker";
    } else {
      ASSERT_TRUE(object) << code;
      EXPECT_EQ(object->GetType(), code);
    }
  }
  for (uint32_t code : {16u, 17u, 255u, 0xFFFFFFFFu}) {
    EXPECT_EQ(factory->CreateDocumentObject(code), nullptr) << code;
  }
}

TEST_F(DocumentObjectFactoryTest, AnObjectOfTheWrongTypeIsReleased) {
  PdfRef<CDocumentObjectFactory> factory(new CDocumentObjectFactory(FakeMakers()));
  g_answer = 3;
  EXPECT_EQ(factory->CreateDocumentObject(1), nullptr);
  EXPECT_EQ(g_deleted, 1);
  PdfRef<IDocumentObject> right(factory->CreateDocumentObject(3));
  EXPECT_TRUE(right);
  EXPECT_EQ(g_deleted, 1);
}

TEST_F(DocumentObjectFactoryTest, MissingOrFailingMakersGiveNull) {
  PdfRef<CDocumentObjectFactory> builtIn(new CDocumentObjectFactory());
  PdfRef<IDocumentObject> pageSource(builtIn->CreateDocumentObject(0));
  ASSERT_TRUE(pageSource);
  EXPECT_EQ(pageSource->GetType(), 0u);
  for (uint32_t code : {2u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 15u}) {
    PdfRef<IDocumentObject> writer(builtIn->CreateDocumentObject(code));
    ASSERT_TRUE(writer) << code;
    EXPECT_EQ(writer->GetType(), code);
  }
  for (uint32_t code : {14u, 16u}) {
    EXPECT_EQ(builtIn->CreateDocumentObject(code), nullptr) << code;
  }
  PdfRef<IDocumentObject> docx(builtIn->CreateDocumentObject(kDocumentObjectDocx));
  ASSERT_TRUE(docx);
  EXPECT_EQ(docx->GetType(), kDocumentObjectDocx);
  PdfRef<IDocumentObject> pptx(builtIn->CreateDocumentObject(kDocumentObjectPptx));
  ASSERT_TRUE(pptx);
  EXPECT_EQ(pptx->GetType(), kDocumentObjectPptx);
  DocumentObjectMakers makers;
  makers.objects[1] = &MakeThrowing;
  PdfRef<CDocumentObjectFactory> throwing(new CDocumentObjectFactory(makers));
  EXPECT_EQ(throwing->CreateDocumentObject(1), nullptr);
}

TEST_F(DocumentObjectFactoryTest, ConverterFactoriesHoldOneReferenceOnTheLibraryFactory) {
  DocumentObjectMakers makers;
  makers.converterFactories[0] = &MakeFakeConverterFactory;
  PdfRef<CDocumentObjectFactory> factory(new CDocumentObjectFactory(makers));
  int64_t before = LibraryFactoryCount();
  {
    PdfRef<IConverterFactory> converters(factory->CreateConverterFactory(0));
    ASSERT_TRUE(converters);
    EXPECT_EQ(g_received, static_cast<IPdfFactory*>(&CPdfFactory::Instance()));
    EXPECT_EQ(LibraryFactoryCount(), before + 1);
  }
  EXPECT_EQ(LibraryFactoryCount(), before);
  for (uint32_t mode : {1u, 2u, 3u, 0xFFFFFFFFu}) {
    EXPECT_EQ(factory->CreateConverterFactory(mode), nullptr) << mode;
    EXPECT_EQ(LibraryFactoryCount(), before) << mode;
  }
  PdfRef<CDocumentObjectFactory> builtIn(new CDocumentObjectFactory());
  EXPECT_EQ(builtIn->CreateConverterFactory(3), nullptr);
  EXPECT_EQ(LibraryFactoryCount(), before);
}

TEST_F(DocumentObjectFactoryTest, TheZipFactoryIdGivesTheSecondInterface) {
  IDocumentObjectFactory* factory = NewDocumentObjectFactory();
  ASSERT_NE(factory, nullptr);
  void* out = nullptr;
  EXPECT_TRUE(factory->QueryInterface(kZipArchiveFactoryId, &out));
  ASSERT_NE(out, nullptr);
  auto* zips = static_cast<IZipArchiveFactory*>(out);
  EXPECT_EQ(zips->AddRef(), 3);  // one from the query, one just now
  EXPECT_EQ(factory->Release(), 2);

  EXPECT_TRUE(zips->QueryInterface(kZipArchiveFactoryId, nullptr));  // answer only
  void* again = nullptr;
  EXPECT_TRUE(zips->QueryInterface(kZipArchiveFactoryId, &again));
  EXPECT_EQ(again, out);
  EXPECT_EQ(zips->Release(), 2);

  PdfInterfaceId other = kZipArchiveFactoryId;
  other.data1 ^= 1;
  void* untouched = &other;
  EXPECT_FALSE(factory->QueryInterface(other, &untouched));
  EXPECT_EQ(untouched, &other);
  EXPECT_EQ(zips->Release(), 1);
  EXPECT_EQ(zips->Release(), 0);
}

TEST_F(DocumentObjectFactoryTest, HostsReachTheOperationsByPosition) {
  DocumentObjectMakers makers = FakeMakers();
  makers.converterFactories[0] = &MakeFakeConverterFactory;
  PdfRef<CDocumentObjectFactory> factory(new CDocumentObjectFactory(makers));
  IDocumentObjectFactory* first = factory.Get();

  PdfRef<IDocumentObject> object(CallSlot<IDocumentObject*>(first, 5, uint32_t{7}));
  ASSERT_TRUE(object);
  EXPECT_EQ(object->GetType(), 7u);
  PdfRef<IConverterFactory> converters(CallSlot<IConverterFactory*>(first, 6, uint32_t{0}));
  EXPECT_TRUE(converters);

  // A stream holding no archive: a new archive can be written into it, none
  // can be opened for adding.
  TestMemoryStream junk(std::vector<uint8_t>(64, 'j'));
  PdfRef<IZipArchive> created(CallSlot<IZipArchive*>(first, 7, static_cast<IPdfStream*>(&junk)));
  EXPECT_TRUE(created);
  created.Reset();
  TestMemoryStream junk2(std::vector<uint8_t>(64, 'j'));
  EXPECT_EQ(CallSlot<IZipArchive*>(first, 8, static_cast<IPdfStream*>(&junk2)), nullptr);

  IZipArchiveFactory* second = factory.Get();
  TestMemoryStream junk3(std::vector<uint8_t>(64, 'j'));
  PdfRef<IZipArchive> viaSecond(
      CallSlot<IZipArchive*>(second, 5, static_cast<IPdfStream*>(&junk3)));
  EXPECT_TRUE(viaSecond);
  TestMemoryStream junk4(std::vector<uint8_t>(64, 'j'));
  EXPECT_EQ(CallSlot<IZipArchive*>(second, 6, static_cast<IPdfStream*>(&junk4)), nullptr);
}

TEST_F(DocumentObjectFactoryTest, OperationsLeaveTheLastErrorAlone) {
  PdfRef<CDocumentObjectFactory> factory(new CDocumentObjectFactory(FakeMakers()));
  SetPdfLastError(0x12345678);
  PdfRef<IDocumentObject> object(factory->CreateDocumentObject(2));
  EXPECT_EQ(factory->CreateDocumentObject(14), nullptr);
  EXPECT_EQ(factory->CreateConverterFactory(9), nullptr);
  EXPECT_EQ(factory->CreateZipArchive(nullptr), nullptr);
  EXPECT_EQ(factory->OpenZipArchive(nullptr), nullptr);
  TestMemoryStream stream;
  PdfRef<IZipArchive> archive(factory->CreateZipArchive(&stream));
  EXPECT_TRUE(archive);
  EXPECT_EQ(GetPdfLastError(), 0x12345678u);
  SetPdfLastError(0);
}

}  // namespace
