// The font manager: the slot order of the mapper and system-font
// interfaces, the external mapper asked first, the built-in mapper's
// order (system source, standard 14 and their aliases, CJK fallback,
// flags), and the graphics module that owns the manager.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/pdf/font/pdfium_font_manager.h"
#include "platform/pdf/font/pdfium_font_mapper_interface.h"
#include "platform/pdf/font/pdfium_fontconfig_source.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/font/pdfium_system_font_info.h"
#include "platform/sysfonts/font_files_for_tests.h"
#include "tests/platform/pdf/font/font_fixture.h"

namespace {

using fonttest::PinnedFontBytes;

template <class Result, class... Args>
Result CallSlot(void* object, int slot, Args... args) {
  using Function = Result (*)(void*, Args...);
  void** table = *static_cast<void***>(object);
  return reinterpret_cast<Function>(table[slot])(object, args...);
}

// A system-font source that records its calls and serves one font file
// for the names it is given.
class FakeSource : public IPdfiumSystemFontInfo {
 public:
  struct Handle {
    std::string name;
  };

  ~FakeSource() override {
    if (destroyed) *destroyed = true;
  }
  void Release() override {
    calls.push_back("Release");
    IPdfiumSystemFontInfo::Release();
  }
  bool EnumFontList(CPdfiumFontMapper* mapper) override {
    calls.push_back("EnumFontList");
    if (mapper) mapper->AddInstalledFont("Fake-Installed", 0);
    return true;
  }
  void* MapFont(int32_t weight, bool italic, int32_t charset, int32_t pitchFamily, const char* face,
                int32_t* exact) override {
    calls.push_back("MapFont");
    requests.push_back(face ? face : "");
    lastWeight = weight;
    lastCharset = charset;
    lastPitchFamily = pitchFamily;
    return fonts.count(face ? face : "") ? new Handle{face} : nullptr;
  }
  void* GetFont(const char* face) override {
    calls.push_back("GetFont");
    return nullptr;
  }
  uint32_t GetFontData(void* font, uint32_t table, uint8_t* buffer, uint32_t size) override {
    calls.push_back("GetFontData");
    if (!font) return 0;
    const std::vector<uint8_t>& bytes = fonts[static_cast<Handle*>(font)->name];
    if (table != 0) return 0;
    if (buffer && size >= bytes.size()) std::copy(bytes.begin(), bytes.end(), buffer);
    return static_cast<uint32_t>(bytes.size());
  }
  bool GetFaceName(void* font, CPdfiumByteString* name) override {
    calls.push_back("GetFaceName");
    if (font && name) *name = static_cast<Handle*>(font)->name;
    return font != nullptr;
  }
  bool GetFontCharset(void* font, int32_t* charset) override {
    calls.push_back("GetFontCharset");
    return true;
  }
  int32_t GetFaceIndex(void* font) override {
    calls.push_back("GetFaceIndex");
    return 0;
  }
  void DeleteFont(void* font) override {
    calls.push_back("DeleteFont");
    delete static_cast<Handle*>(font);
  }
  int32_t Reserved(void* font) override {
    calls.push_back("Reserved");
    return 0;
  }

  std::vector<std::string> calls;
  std::vector<std::string> requests;
  std::map<std::string, std::vector<uint8_t>> fonts;
  int32_t lastWeight = 0;
  int32_t lastCharset = 0;
  int32_t lastPitchFamily = 0;
  bool* destroyed = nullptr;
};

// An external mapper that records the names it is asked for and answers
// one face for one name.
class FakeMapper : public IPdfiumFontMapper {
 public:
  FT_Face FindSubstFont(const CPdfiumByteString& face, int32_t trueType, uint32_t flags, int32_t weight,
                        int32_t italicAngle, uint16_t codePage, CPdfiumSubstFont* subst) override {
    asked.push_back(face.ToStdString());
    lastFlags = flags;
    lastCodePage = codePage;
    if (face != answerFor || !answer) return nullptr;
    if (subst) subst->family = "Fake Family";
    return answer;
  }

  std::vector<std::string> asked;
  std::string answerFor;
  FT_Face answer = nullptr;
  uint32_t lastFlags = 0;
  uint16_t lastCodePage = 0;
};

TEST(FontManagerTest, SystemFontInfoSlotsAreInInterfaceOrder) {
  auto* source = new FakeSource;
  bool destroyed = false;
  source->destroyed = &destroyed;
  CPdfiumFontManager manager;
  CallSlot<bool>(source, 3, manager.GetBuiltinMapper());
  int32_t exact = 0;
  CallSlot<void*>(source, 4, int32_t{400}, false, int32_t{0}, int32_t{0}, "x", &exact);
  CallSlot<void*>(source, 5, "x");
  CallSlot<uint32_t>(source, 6, static_cast<void*>(nullptr), uint32_t{0}, static_cast<uint8_t*>(nullptr),
                     uint32_t{0});
  CPdfiumByteString name;
  CallSlot<bool>(source, 7, static_cast<void*>(nullptr), &name);
  int32_t charset = 0;
  CallSlot<bool>(source, 8, static_cast<void*>(nullptr), &charset);
  CallSlot<int32_t>(source, 9, static_cast<void*>(nullptr));
  CallSlot<void>(source, 10, static_cast<void*>(nullptr));
  CallSlot<int32_t>(source, 11, static_cast<void*>(nullptr));
  EXPECT_EQ(source->calls, (std::vector<std::string>{"EnumFontList", "MapFont", "GetFont", "GetFontData",
                                                     "GetFaceName", "GetFontCharset", "GetFaceIndex",
                                                     "DeleteFont", "Reserved"}));
  CallSlot<void>(source, 2);  // Release destroys the source
  EXPECT_TRUE(destroyed);
}

TEST(FontManagerTest, DefaultLastSystemFontSlotAnswersZero) {
  CPdfiumFontconfigSource source;
  EXPECT_EQ(CallSlot<int32_t>(&source, 11, static_cast<void*>(nullptr)), 0);
}

TEST(FontManagerTest, FontMapperSlotTwoIsFindSubstFont) {
  FakeMapper mapper;
  CPdfiumSubstFont subst;
  CPdfiumByteString probe("Probe");
  CallSlot<FT_Face>(&mapper, 2, &probe, int32_t{0}, uint32_t{0}, int32_t{0}, int32_t{0}, uint16_t{0}, &subst);
  EXPECT_EQ(mapper.asked, std::vector<std::string>{"Probe"});
}

TEST(FontManagerTest, ExternalMapperIsAskedFirstAndNullFallsThrough) {
  fonttest::PlatformScope platform;
  CPdfiumFontManager* manager = CPdfiumFontManager::Get();
  ASSERT_NE(manager, nullptr);
  manager->SetSystemFontInfo(nullptr);

  PdfiumBuiltinFont program = CPdfiumFontManager::GetBuiltinFont(12);
  FT_Face symbol = manager->NewFixedMemoryFace(program.data, program.size, 0);
  ASSERT_NE(symbol, nullptr);
  FakeMapper mapper;
  mapper.answerFor = "Symbol";
  mapper.answer = symbol;
  manager->SetExternalMapper(&mapper);
  EXPECT_EQ(mapper.GetFontManager(), manager);

  auto chosen = manager->FindSubstFont("Symbol", false, 4, 0, 0, 42);
  ASSERT_NE(chosen, nullptr);
  // The mapper's font, in a face of the file's own.
  EXPECT_NE(chosen->GetFace(), symbol);
  EXPECT_EQ(chosen->GetPostScriptName(), CPdfiumFontFile::LoadFromMemory(program.data, program.size)->GetPostScriptName());
  ASSERT_NE(chosen->GetSubstFont(), nullptr);
  EXPECT_TRUE(chosen->GetSubstFont()->flags & CPdfiumSubstFont::kFlagExternalMapper);
  EXPECT_EQ(chosen->GetSubstFont()->family, "Fake Family");
  EXPECT_EQ(chosen->GetSubstFont()->charset, 2);

  auto fallback = manager->FindSubstFont("Helvetica-Bold", false, 0, 0, 0, 0);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->GetPostScriptName(), "NimbusSans-Bold");
  EXPECT_FALSE(fallback->GetSubstFont()->flags & CPdfiumSubstFont::kFlagExternalMapper);
  EXPECT_EQ(mapper.asked, (std::vector<std::string>{"Symbol", "Helvetica-Bold"}));

  manager->SetExternalMapper(nullptr);
  EXPECT_EQ(manager->GetExternalMapper(), nullptr);
  // The font file holds its own reference: the face outlives the mapper's.
  CPdfiumFontManager::ReleaseFace(symbol);
  EXPECT_EQ(chosen->GetPostScriptName(), "StandardSymbolsPS");
}

TEST(FontManagerTest, BuiltinMapperOrderWithoutSystemFonts) {
  fonttest::PlatformScope platform;
  CPdfiumFontManager* manager = CPdfiumFontManager::Get();
  ASSERT_NE(manager, nullptr);
  manager->SetSystemFontInfo(nullptr);
  struct Case {
    const char* name;
    uint32_t flags;
    int codePage;
    const char* postScript;
    int weight;        // simulated bold
    bool italicAngle;  // simulated italic
  };
  const Case cases[] = {
      {"Helvetica", 0, 0, "NimbusSans-Regular", 0, false},
      {"Arial", 0, 0, "NimbusSans-Regular", 0, false},
      {"Arial,Bold", 0, 0, "NimbusSans-Bold", 0, false},
      {"Arial-BoldItalicMT", 0, 0, "NimbusSans-BoldItalic", 0, false},
      {"ABCDEF+ArialMT", 0, 0, "NimbusSans-Regular", 0, false},
      {"TimesNewRoman,BoldItalic", 0, 0, "NimbusRoman-BoldItalic", 0, false},
      {"TimesNewRomanPS-ItalicMT", 0, 0, "NimbusRoman-Italic", 0, false},
      {"Times-Roman", 0, 0, "NimbusRoman-Regular", 0, false},
      {"CourierNew,Bold", 0, 0, "NimbusMonoPS-Bold", 0, false},
      {"Courier-Oblique", 0, 0, "NimbusMonoPS-Italic", 0, false},
      {"Symbol", 4, 42, "StandardSymbolsPS", 0, false},
      {"ZapfDingbats", 4, 42, "D050000L", 0, false},
      // Not standard: by the flags, in the style they ask for.
      {"Unheard-Of", 0x1, 0, "NimbusMonoPS-Regular", 0, false},
      {"Unheard-Of", 0x2, 0, "NimbusRoman-Regular", 0, false},
      {"Unheard-Of", 0x22 | 0x40, 0, "NimbusRoman-Italic", 0, false},
      {"Unheard-Of", 0x40000, 0, "NimbusSans-Bold", 0, false},
      {"Unheard-Of,Bold", 0x20, 0, "NimbusSans-Bold", 0, false},
      {"Unheard-Of", 0x20, 0, "NimbusSans-Regular", 0, false},
      // CJK code pages and CID fonts of the CJK collections.
      {"MS-Mincho", 0x4, 932, "DroidSansFallback", 0, false},
      {"STSong-Light", 0x100004, 936, "DroidSansFallback", 0, false},
      {"HYGoThic-Medium,Bold", 0x100004, 949, "DroidSansFallback", 700, false},
      {"MingLiU,Italic", 0x100004, 950, "DroidSansFallback", 0, true},
  };
  for (const Case& c : cases) {
    auto file = manager->FindSubstFont(c.name, false, c.flags, 0, 0, c.codePage);
    ASSERT_NE(file, nullptr) << c.name;
    EXPECT_EQ(file->GetPostScriptName(), c.postScript) << c.name << " flags " << c.flags;
    ASSERT_NE(file->GetSubstFont(), nullptr);
    EXPECT_EQ(file->GetSubstFont()->weight, c.weight) << c.name;
    EXPECT_EQ(file->GetSubstFont()->italicAngle != 0, c.italicAngle) << c.name;
    EXPECT_FALSE(file->GetSubstFont()->family.IsEmpty()) << c.name;
  }
  // Fonts are read once; each file has a face of its own over them.
  auto first = manager->FindSubstFont("Helvetica", false, 0, 0, 0, 0);
  auto second = manager->FindSubstFont("Arial", true, 0, 0, 0, 0);
  EXPECT_NE(first->GetFace(), second->GetFace());
  EXPECT_EQ(first->GetPostScriptName(), second->GetPostScriptName());
}

TEST(FontManagerTest, SystemSourceAnswersBeforeTheBuiltinFonts) {
  fonttest::PlatformScope platform;
  CPdfiumFontManager* manager = CPdfiumFontManager::Get();
  ASSERT_NE(manager, nullptr);
  auto* source = new FakeSource;
  source->fonts["Helvetica-Bold"] = PinnedFontBytes(fonttest::kDejaVuSans);
  manager->SetSystemFontInfo(source);
  EXPECT_EQ(manager->GetSystemFontInfo(), source);

  auto file = manager->FindSubstFont("Helvetica-Bold", false, 0x20, 0, 0, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetPostScriptName(), "DejaVuSans");
  // DejaVu Sans is regular: bold is simulated.
  EXPECT_EQ(file->GetSubstFont()->weight, 700);
  EXPECT_EQ(source->lastWeight, 700);
  EXPECT_EQ(source->lastCharset, 1);

  auto again = manager->FindSubstFont("Helvetica-Bold", false, 0x20, 0, 0, 0);
  EXPECT_NE(again->GetFace(), file->GetFace());
  EXPECT_EQ(again->GetPostScriptName(), file->GetPostScriptName());
  // Fonts the source lacks go on to the built-in ones; each handle is given
  // back, and the fonts are listed once.
  auto courier = manager->FindSubstFont("Courier", false, 0x21, 0, 0, 0);
  EXPECT_EQ(courier->GetPostScriptName(), "NimbusMonoPS-Regular");
  EXPECT_EQ(source->lastPitchFamily & 1, 1);
  EXPECT_EQ(std::count(source->calls.begin(), source->calls.end(), "EnumFontList"), 1);
  EXPECT_EQ(std::count(source->calls.begin(), source->calls.end(), "DeleteFont"), 2);
  EXPECT_EQ(source->requests, (std::vector<std::string>{"Helvetica-Bold", "Helvetica-Bold", "Courier"}));
  EXPECT_EQ(manager->GetBuiltinMapper()->MatchInstalledFonts("fake installed"), "Fake-Installed");
  EXPECT_TRUE(manager->GetBuiltinMapper()->MatchInstalledFonts("Fake").IsEmpty());
}

TEST(FontManagerTest, ReplacingTheSystemSourceReleasesTheOldOne) {
  CPdfiumFontManager manager;
  bool destroyed = false;
  auto* first = new FakeSource;
  first->destroyed = &destroyed;
  manager.SetSystemFontInfo(first);
  manager.SetSystemFontInfo(new FakeSource);
  EXPECT_TRUE(destroyed);
}

TEST(FontManagerTest, BuiltinProgramsAndMemoryFaces) {
  CPdfiumFontManager manager;
  for (int number = 0; number < 14; ++number) {
    PdfiumBuiltinFont program = CPdfiumFontManager::GetBuiltinFont(number);
    ASSERT_NE(program.data, nullptr) << number;
    FT_Face face = manager.NewFixedMemoryFace(program.data, program.size, 0);
    EXPECT_NE(face, nullptr) << number;
    CPdfiumFontManager::ReleaseFace(face);
  }
  EXPECT_EQ(CPdfiumFontManager::GetBuiltinFont(14).data, nullptr);
  EXPECT_EQ(CPdfiumFontManager::GetBuiltinFont(-1).size, 0u);
  const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(manager.NewFixedMemoryFace(junk, sizeof junk, 0), nullptr);
  EXPECT_EQ(manager.NewFixedMemoryFace(nullptr, 10, 0), nullptr);
}

TEST(FontManagerTest, CharsetsOfCodePages) {
  const std::pair<int, int32_t> rows[] = {{0, 1},   {42, 2},     {932, 128},  {936, 134}, {949, 129},
                                          {950, 136}, {1252, 0}, {1251, 204}, {10008, 80}, {65001, 1}};
  for (auto [codePage, charset] : rows) EXPECT_EQ(PdfiumCharsetFromCodePage(codePage), charset) << codePage;
}

TEST(FontManagerTest, FontNamesAndStandardFontNumbers) {
  struct Case {
    const char* name;
    int number;
  };
  const Case cases[] = {
      {"Helvetica", 4},          {"Helvetica-BoldOblique", 6}, {"Arial,Italic", 7},     {"Arial-BoldMT", 5},
      {"Times-BoldItalic", 10},  {"TimesNewRomanPSMT", 8},     {"Courier New", 0},      {"CourierNew,BoldItalic", 2},
      {"Symbol", 12},            {"SymbolMT", 12},             {"ZapfDingbats", 13},    {"ABCDEF+Times-Bold", 9},
      {"DejaVuSans", -1},        {"Helvetica Neue", -1},       {"abcdef+Helvetica", -1}, {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(PdfiumStandardFontFromName(c.name), c.number) << c.name;
  EXPECT_EQ(PdfiumStandardFontFromName("Helvetica", true, false), 5);
  EXPECT_EQ(PdfiumStandardFontFromName("Times-Roman", false, true), 11);

  PdfiumFontNameParts parts = PdfiumParseFontName("XYZABC+Garamond-LightItalic");
  EXPECT_EQ(parts.family, "Garamond");
  EXPECT_FALSE(parts.bold);
  EXPECT_TRUE(parts.italic);
}

TEST(FontManagerTest, GraphicsModuleInstallsTheStartsSourceOrFontconfig) {
  {
    fonttest::PlatformScope platform;
    CPdfiumFontManager* manager = CPdfiumFontManager::Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(dynamic_cast<CPdfiumFontconfigSource*>(manager->GetSystemFontInfo()), nullptr);
  }
  EXPECT_EQ(CPdfiumFontManager::Get(), nullptr);

  CPdfiumGraphicsModule::RegisterModule();
  bool destroyed = false;
  auto* source = new FakeSource;
  source->destroyed = &destroyed;
  PdfiumStartOptions options;
  options.systemFontSource = static_cast<IPdfiumSystemFontInfo*>(source);
  {
    CPdfiumModuleManager modules(options);
    modules.Start();
    ASSERT_NE(CPdfiumFontManager::Get(), nullptr);
    EXPECT_EQ(CPdfiumFontManager::Get()->GetSystemFontInfo(), source);
  }
  EXPECT_TRUE(destroyed);
}

// The default source over a private set of pinned fonts.
class FontconfigSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> paths = {fonttest::kLiberationSans, fonttest::kDejaVuSans,
                                      "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"};
    for (const std::string& path : paths) PinnedFontBytes(path);
    ASSERT_TRUE(sysfonts::UseFontFiles(paths));
  }
  void TearDown() override { sysfonts::UseSystemFonts(); }
};

TEST_F(FontconfigSourceTest, ListsMapsAndReadsInstalledFonts) {
  CPdfiumFontManager manager;
  auto* source = new CPdfiumFontconfigSource;
  manager.SetSystemFontInfo(source);
  CPdfiumFontMapper* mapper = manager.GetBuiltinMapper();
  EXPECT_EQ(mapper->MatchInstalledFonts("DejaVuSans"), "DejaVuSans");
  EXPECT_EQ(mapper->GetInstalledFonts().size(), 3u);

  struct Case {
    const char* face;
    int32_t weight;
    const char* postScript;  // null: no font
    int32_t exact;
  };
  const Case cases[] = {
      {"DejaVuSans", 400, "DejaVuSans", 1},
      {"liberation-sans-bold", 400, "LiberationSans-Bold", 1},
      {"Arial", 400, "LiberationSans", 0},
      {"Arial,Bold", 400, "LiberationSans-Bold", 0},
      {"Helvetica", 700, "LiberationSans-Bold", 0},
      {"CMR10", 400, nullptr, 0},
  };
  for (const Case& c : cases) {
    int32_t exact = 0;
    void* font = source->MapFont(c.weight, false, 0, 0, c.face, &exact);
    if (!c.postScript) {
      EXPECT_EQ(font, nullptr) << c.face;
      continue;
    }
    ASSERT_NE(font, nullptr) << c.face;
    CPdfiumByteString name;
    EXPECT_TRUE(source->GetFaceName(font, &name));
    EXPECT_EQ(name, c.postScript) << c.face;
    EXPECT_EQ(exact, c.exact) << c.face;
    source->DeleteFont(font);
  }

  void* font = source->GetFont("DejaVuSans");
  ASSERT_NE(font, nullptr);
  std::vector<uint8_t> file = PinnedFontBytes(fonttest::kDejaVuSans);
  EXPECT_EQ(source->GetFontData(font, 0, nullptr, 0), file.size());
  std::vector<uint8_t> read(file.size());
  ASSERT_EQ(source->GetFontData(font, 0, read.data(), static_cast<uint32_t>(read.size())), file.size());
  EXPECT_EQ(read, file);
  uint8_t small[4] = {9, 9, 9, 9};
  EXPECT_EQ(source->GetFontData(font, 0x68656164, small, sizeof small), 54u);  // 'head' is 54 bytes
  EXPECT_EQ(small[0], 9);
  EXPECT_EQ(source->GetFontData(font, 0x7A7A7A7A, nullptr, 0), 0u);
  EXPECT_EQ(source->GetFaceIndex(font), 0);
  int32_t charset = -1;
  EXPECT_TRUE(source->GetFontCharset(font, &charset));
  EXPECT_EQ(charset, 0);
  source->DeleteFont(font);
  EXPECT_EQ(source->GetFont("No Such Font"), nullptr);

  // Through the built-in mapper, a source face carries its family.
  auto substitute = manager.FindSubstFont("Arial", true, 0x20, 0, 0, 0);
  ASSERT_NE(substitute, nullptr);
  EXPECT_EQ(substitute->GetSubstFont()->family, "Liberation Sans");
}

}  // namespace
