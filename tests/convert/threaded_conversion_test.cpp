// Conversions of real documents with the built-in layout core and writers
// on one thread and on several: the outputs are the same byte for byte
// (package parts compared unpacked, as packages carry the time of writing)
// and the progress positions are the same rising sequence. A conversion
// that may use a second thread opens the drawing library beside its
// document's load.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include "convert/document_object_factory.h"
#include "platform/raster/cairo_library.h"
#include "tests/convert/driver_fixture.h"
#include "tests/convert/package_parts.h"
#include "tests/convert/test_objects.h"
#include "tests/support/test_paths.h"

namespace {

using driver_test::RecordingProgress;
using vantrel::testing::CorpusPath;
using vantrel::testing::ScratchDir;
using vantrel::testing::TestWideString;
using vantrel::testing::WidePath;

using convert_test::PackageParts;

struct ConversionRun {
  bool ok = false;
  std::map<std::string, std::string> parts;
  std::vector<float> positions;
};

class ThreadedConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("VANTREL_THREADS");
    saved_ = previous ? previous : "";
    hadValue_ = previous != nullptr;
    driver_test::UseMakers(BuiltInDocumentObjectMakers());
    library_ = driver_test::LibraryFactory();
    PdfRef<IDocumentObjectFactory> objects(library_->CreateDocumentObjectFactory());
    converters_ = PdfRef<IConverterFactory>(objects->CreateConverterFactory(kConverterEngineDefault));
    ASSERT_TRUE(converters_);
  }
  void TearDown() override {
    if (hadValue_) {
      setenv("VANTREL_THREADS", saved_.c_str(), 1);
    } else {
      unsetenv("VANTREL_THREADS");
    }
  }

  // `pdf` converted to `extension` on `threads` threads.
  // `prepare` sets the converter up after it opened the file.
  template <class Converter, class Prepare = void (*)(Converter*)>
  ConversionRun Convert(Converter* made, const std::string& pdf, const std::string& extension, int threads,
                        Prepare prepare = [](Converter*) {}) {
    setenv("VANTREL_THREADS", std::to_string(threads).c_str(), 1);
    ConversionRun run;
    PdfRef<Converter> converter(made);
    if (!converter) return run;
    auto path = WidePath(pdf);
    TestWideString password(L"");
    if (converter->Open(&path, &password) != 1) return run;
    prepare(converter.Get());
    const std::string out = ScratchDir() + "/threads" + std::to_string(threads) + "." + extension;
    auto output = WidePath(out);
    RecordingProgress progress;
    // HTML goes into a folder.
    if constexpr (std::is_same_v<Converter, IHtmlConverter>) {
      run.ok = converter->ConvertToFolder(&output, &progress);
    } else {
      run.ok = converter->Convert(&output, &progress);
    }
    run.parts = PackageParts(out);
    run.positions = progress.positions;
    return run;
  }

  PdfRef<IPdfFactory> library_;
  PdfRef<IConverterFactory> converters_;
  std::string saved_;
  bool hadValue_ = false;
};

void ExpectSame(const ConversionRun& one, const ConversionRun& many, const std::string& what) {
  ASSERT_TRUE(one.ok) << what;
  ASSERT_TRUE(many.ok) << what;
  ASSERT_FALSE(one.parts.empty()) << what;
  EXPECT_EQ(one.positions, many.positions) << what;
  for (size_t i = 1; i < many.positions.size(); ++i) EXPECT_GE(many.positions[i], many.positions[i - 1]) << what;
  ASSERT_EQ(one.parts.size(), many.parts.size()) << what;
  for (const auto& [name, data] : one.parts) {
    auto found = many.parts.find(name);
    ASSERT_NE(found, many.parts.end()) << what << ": " << name;
    EXPECT_TRUE(found->second == data) << what << ": part " << name << " differs";
  }
}

TEST_F(ThreadedConversionTest, OutputsAndProgressAreTheSameOnOneAndSeveralThreads) {
  // Slides with pictures and links, annotations drawn with substituted
  // fonts, a manual page with running text.
  for (const char* name : {"real/tug2003-slides.pdf", "mu-annots.pdf", "gs-manpage.pdf"}) {
    const std::string pdf = CorpusPath(name);
    const ConversionRun docx = Convert(converters_->CreateDocxConverter(), pdf, "docx", 4);
    // The running heads and page numbers found on several threads.
    if (std::string(name) != "mu-annots.pdf") {
      EXPECT_TRUE(docx.parts.count("word/header1.xml") || docx.parts.count("word/footer1.xml")) << name;
    }
    ExpectSame(Convert(converters_->CreateDocxConverter(), pdf, "docx", 1), docx, std::string(name) + " docx");
    ExpectSame(Convert(converters_->CreateTextConverter(), pdf, "txt", 1),
               Convert(converters_->CreateTextConverter(), pdf, "txt", 3), std::string(name) + " txt");
    ExpectSame(Convert(converters_->CreateXlsxConverter(), pdf, "xlsx", 1),
               Convert(converters_->CreateXlsxConverter(), pdf, "xlsx", 5), std::string(name) + " xlsx");
    ExpectSame(Convert(converters_->CreatePptxConverter(), pdf, "pptx", 1),
               Convert(converters_->CreatePptxConverter(), pdf, "pptx", 4), std::string(name) + " pptx");
  }
}

TEST_F(ThreadedConversionTest, WordPagesExportedOnTheLanesAreTheSameAsOnOneThread) {
  // What a Word page takes from the pages before it: list numbers (the
  // lists and the report), link relationships, running lines, tables.
  const std::vector<std::pair<const char*, const char*>> files = {{"rl-text-lists.pdf", "word/numbering.xml"},
                                                                  {"rl-links-outline.pdf", "TargetMode=\"External\""},
                                                                  {"lo-report.pdf", "word/footer1.xml"},
                                                                  {"rl-tables.pdf", "<w:tbl>"}};
  for (const auto& [name, feature] : files) {
    const std::string pdf = CorpusPath(name);
    const ConversionRun one = Convert(converters_->CreateDocxConverter(), pdf, "docx", 1);
    bool found = one.parts.count(feature) > 0;
    for (const auto& [part, data] : one.parts) found = found || data.find(feature) != std::string::npos;
    EXPECT_TRUE(found) << name << ": " << feature;
    ExpectSame(one, Convert(converters_->CreateDocxConverter(), pdf, "docx", 4), std::string(name) + " docx");
    ExpectSame(one, Convert(converters_->CreateDocxConverter(), pdf, "docx", 8), std::string(name) + " docx 8");
  }
}

// The ids EPUB and RTF files take at random (the book's uuid, shape and
// text box ids) masked.
ConversionRun Masked(ConversionRun run) {
  const std::regex ids("urn:uuid:[0-9a-f-]+|shplid[0-9]+|lTxid\\}\\{\\\\sv [0-9]+");
  for (auto& [name, data] : run.parts) data = std::regex_replace(data, ids, "#");
  return run;
}

TEST_F(ThreadedConversionTest, WebOutputsWithPicturesEncodedOnTheLanesAreTheSameAsOnOneThread) {
  // The slides' pages, a picture on most, written as JPEG files (EPUB,
  // HTML) and JPEG hex (RTF).
  const std::string pdf = CorpusPath("real/tug2003-slides.pdf");
  ExpectSame(Masked(Convert(converters_->CreateEpubConverter(), pdf, "epub", 1)),
             Masked(Convert(converters_->CreateEpubConverter(), pdf, "epub", 4)), "epub");
  const ConversionRun html = Convert(converters_->CreateHtmlConverter(), pdf, "html", 1);
  size_t pictures = 0;
  for (const auto& [name, data] : html.parts) pictures += name.rfind("bgimg/", 0) == 0 ? 1 : 0;
  EXPECT_GE(pictures, 10u);
  ExpectSame(html, Convert(converters_->CreateHtmlConverter(), pdf, "html", 4), "html");
  ExpectSame(Masked(Convert(converters_->CreateRtfConverter(), pdf, "rtf", 1)),
             Masked(Convert(converters_->CreateRtfConverter(), pdf, "rtf", 3)), "rtf");
}

TEST_F(ThreadedConversionTest, PageImagesEncodedOnTheLanesAreTheSameAsOnOneThread) {
  // The slides' pages, pictures on most, as PNG, JPEG and BMP files.
  const std::string pdf = CorpusPath("real/tug2003-slides.pdf");
  for (int32_t format : {3, 2, 1}) {
    auto prepare = [format](IImageConverter* converter) {
      converter->SetImageFormat(format, 0);
      converter->SetPageDpi(60);
    };
    const std::string name = "images" + std::to_string(format);
    const ConversionRun one = Convert(converters_->CreateImageConverter(), pdf, name, 1, prepare);
    const ConversionRun many = Convert(converters_->CreateImageConverter(), pdf, name, 4, prepare);
    EXPECT_GE(one.parts.size(), 10u) << format;
    ExpectSame(one, many, "image format " + std::to_string(format));
  }
}

TEST_F(ThreadedConversionTest, TheDrawingLibraryOpensBesideTheLoadOnlyOnSeveralThreads) {
  // Each run is a process of its own, where nothing has drawn yet: opening
  // the document draws no page, so only the open ahead of a conversion on
  // several threads has cairo open once the converter is gone (its task
  // waits for the open ahead); on one thread the first render opens it,
  // and plain text, which draws no page, never opens it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    bool rtf;
    int threads;
    bool opened;
  };
  for (const Case& c : {Case{true, 1, false}, Case{true, 2, true}, Case{false, 1, false}, Case{false, 2, false}}) {
    EXPECT_EXIT(
        {
          setenv("VANTREL_THREADS", std::to_string(c.threads).c_str(), 1);
          if (raster::CairoLibrary::Opened()) std::_Exit(3);
          auto path = WidePath(CorpusPath("real/luatex.pdf"));
          TestWideString password(L"");
          auto open = [&](auto* made) {
            PdfRef<std::remove_pointer_t<decltype(made)>> converter(made);
            return converter && converter->Open(&path, &password) == 1;
          };
          if (!(c.rtf ? open(converters_->CreateRtfConverter()) : open(converters_->CreateTextConverter())))
            std::_Exit(4);
          std::_Exit(raster::CairoLibrary::Opened() ? 1 : 0);
        },
        ::testing::ExitedWithCode(c.opened ? 1 : 0), "")
        << (c.rtf ? "RTF, " : "text, ") << c.threads << " threads";
  }
}

}  // namespace
