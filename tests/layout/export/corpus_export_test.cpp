// Corpus pages captured and laid out as the pipeline lays them out, their
// pictures cut from the page image, then exported to all six recording
// page writers: the texts the writers get hold pdftotext's words; no word
// of the page is lost or written twice; every picture is a JPEG of its
// own that Pillow decodes at the size given, inside the page; word runs
// rise above the pictures they cover, and the Pages writer gets the
// z-orders in sorted order.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "api/utf8_conversion.h"
#include "layout/export/page_exporter.h"
#include "layout/extract/word_joining.h"
#include "layout/model/text_column.h"
#include "layout/pipeline/page_image_builder.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "tests/layout/export/corpus_layout.h"
#include "tests/layout/export/text_export_support.h"
#include "tests/layout/extract/capture_fixture.h"
#include "tests/platform/image/pil_reader.h"
#include "tests/platform/pdf/text/pdftotext_oracle.h"
#include "tests/platform/pdf/text/word_compare.h"
#include "tests/support/test_paths.h"

namespace {

using capturetest::CapturedDocument;
using export_test::CallLog;

constexpr double kWordThreshold = 0.98;
constexpr double kHwpxWordThreshold = 0.85;

std::string PasswordOf(const std::string& name) {
  return name.rfind("enc-", 0) == 0 && name.find("owneronly") == std::string::npos ? "user" : "";
}

std::vector<std::string> ExportFiles() {
  std::vector<std::string> names;
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) names.push_back(name);
  }
  return names;
}

size_t NonSpaceChars(const std::wstring& text) {
  size_t n = 0;
  for (wchar_t c : text) n += !iswspace(static_cast<wint_t>(c));
  return n;
}

// Characters (other than spaces) of every word the exporter reads: the
// frames' paragraphs, floating lines and raw lines, and the table cells'
// frames.
// `hyphens` counts the line-end hyphens that split a word across two
// lines of a paragraph: a paragraph that reflows drops them.
size_t PageCharacters(const CLayoutPage& page, size_t* hyphens = nullptr) {
  size_t n = 0;
  size_t splits = 0;
  auto lineChars = [&](const CTextLine& line) {
    for (const auto& word : line.words) {
      if (word) n += NonSpaceChars(word->text);
    }
  };
  auto columnChars = [&](const CTextColumn& column) {
    for (const auto& block : column.paragraphs) {
      if (!block || block->rect.IsEmpty()) continue;
      const CTextWord* previousEnd = nullptr;
      for (const auto& line : block->lines) {
        if (!line) continue;
        lineChars(*line);
        if (previousEnd && !line->words.empty() && line->words.front() &&
            EndsInSplittingHyphen(*previousEnd, *line->words.front())) {
          ++splits;
        }
        previousEnd = line->words.empty() ? nullptr : line->words.back().get();
      }
    }
  };
  auto frameChars = [&](const CTextFrame& frame) {
    if (!frame.HasDirection()) {
      for (const auto& line : frame.rawLines) {
        if (line) lineChars(*line);
      }
      return;
    }
    for (const auto& band : frame.bands) {
      for (const auto& column : band->columns) {
        if (column) columnChars(*column);
      }
    }
    for (const auto& column : frame.floatingLines) {
      if (column) columnChars(*column);
    }
  };
  for (const auto& frame : page.items) {
    if (frame) frameChars(*frame);
  }
  for (const auto& table : page.tables) {
    if (!table || !table->grid) continue;
    for (const auto& cell : table->cells) {
      if (cell && cell->frame) frameChars(*cell->frame);
    }
  }
  if (hyphens) *hyphens = splits;
  return n;
}

// The words of the laid-out page as the exporter reads them, one by one.
std::wstring TreeText(const CLayoutPage& page) {
  std::wstring text;
  auto lineText = [&](const CTextLine& line) {
    for (const auto& word : line.words) {
      if (word) text += word->text + L" ";
    }
  };
  auto columnText = [&](const CTextColumn& column) {
    for (const auto& block : column.paragraphs) {
      for (const auto& line : block->lines) lineText(*line);
    }
  };
  for (const auto& frame : page.items) {
    for (const auto& band : frame->bands) {
      for (const auto& column : band->columns) columnText(*column);
    }
    for (const auto& column : frame->floatingLines) columnText(*column);
    for (const auto& line : frame->rawLines) lineText(*line);
  }
  for (const auto& table : page.tables) {
    for (const auto& cell : table->cells) {
      if (!cell || !cell->frame) continue;
      for (const auto& band : cell->frame->bands) {
        for (const auto& column : band->columns) columnText(*column);
      }
    }
  }
  return text;
}

// The texts the writer got: runs in order, a line break between runs of
// different paragraphs, each word run as one line.
std::wstring WrittenText(const CallLog& log) {
  std::wstring text;
  std::map<uint64_t, uint64_t> paragraphOf;  // run or hyperlink -> paragraph
  uint64_t lastParagraph = 0;
  for (const auto& call : log.Calls()) {
    if (call.interface == "IWriterParagraph" && (call.call == "NewRun" || call.call == "NewHyperlink")) {
      paragraphOf[call.result] = call.id;
    }
    if (call.interface == "IWriterHyperlink" && call.call == "NewRun") paragraphOf[call.result] = paragraphOf[call.id];
    if (call.interface == "IWriterRun" && call.call == "SetText") {
      const uint64_t paragraph = paragraphOf[call.id];
      if (paragraph != lastParagraph) text += L'\n';
      lastParagraph = paragraph;
    }
    const bool run = call.interface == "IWriterRun" && call.call == "SetText";
    const bool wordRun = call.interface == "IWordRunTarget" && call.call == "SetText";
    if (!run && !wordRun) continue;
    const std::string& json = call.args[0];
    std::string utf8;
    for (size_t i = 1; i + 1 < json.size(); ++i) {
      if (json[i] == '\\' && i + 2 < json.size()) {
        const char e = json[++i];
        if (e == 'n') {
          utf8 += '\n';
        } else if (e == 't') {
          utf8 += '\t';
        } else if (e == 'r') {
          utf8 += '\r';
        } else if (e == 'u') {
          utf8 += ' ';
          i += 4;
        } else {
          utf8 += e;
        }
      } else {
        utf8 += json[i];
      }
    }
    std::wstring wide;
    Utf8ToWide(utf8.data(), utf8.size(), &wide);
    text += wide;
    if (wordRun) text += L'\n';
  }
  return text;
}

std::string Utf8(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

// The text with the Latin ligatures spelled out, as pdftotext writes them.
std::wstring SpellLigatures(const std::wstring& text) {
  static const wchar_t* const kLigatures[] = {L"ff", L"fi", L"fl", L"ffi", L"ffl", L"st", L"st"};
  std::wstring out;
  for (wchar_t c : text) {
    if (c >= 0xFB00 && c <= 0xFB06) {
      out += kLigatures[c - 0xFB00];
    } else {
      out += c;
    }
  }
  return out;
}

// Words hyphenated at a line end joined again, as pdftotext joins them: a
// word ending in a letter and "-" and a word starting with a lower-case
// letter.
std::vector<std::string> JoinHyphenatedWords(const std::vector<std::string>& words) {
  std::vector<std::string> joined;
  for (const std::string& word : words) {
    if (!joined.empty()) {
      const std::string& last = joined.back();
      if (last.size() >= 2 && last.back() == '-' && isalpha(static_cast<unsigned char>(last[last.size() - 2])) &&
          !word.empty() && islower(static_cast<unsigned char>(word[0]))) {
        joined.back().pop_back();
        joined.back() += word;
        continue;
      }
    }
    joined.push_back(word);
  }
  return joined;
}

class CorpusExport : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusExport, EveryPageToEveryWriter) {
  const std::string name = GetParam();
  const std::string password = PasswordOf(name);
  auto doc = CapturedDocument::FromCorpus(name, password.empty() ? nullptr : password.c_str());
  ASSERT_TRUE(doc && doc->IsOpen()) << name;
  const std::string path = vantrel::testing::CorpusPath(name);
  const std::vector<std::string> reference = texttest::PdftotextPages(texttest::WithoutAnnotations(path, password));
  const bool cjk = name.find("cjk") != std::string::npos;
  const std::string folder = vantrel::testing::ScratchDir();
  std::set<std::string> pictureNames;
  uint64_t nextPicture = 0;
  for (int index = 0; index < doc->PageCount(); ++index) {
    std::shared_ptr<CPageImageBuilder> builder;
    CLayoutPage* page = export_test::LayOutCorpusPage(*doc, index, &builder);
    ASSERT_TRUE(page) << name << " page " << index;
    size_t splitHyphens = 0;
    const size_t expectedChars = PageCharacters(*page, &splitHyphens);
    const CPdfiumRect device = page->PageToDeviceRect(page->GetPageSize());
    for (uint32_t kind : export_test::kAllLayoutTargetKinds) {
      SCOPED_TRACE(name + " page " + std::to_string(index) + " " + export_test::LayoutTargetKindName(kind));
      auto log = std::make_shared<CallLog>();
      // Labels stay in the text, so that every character is a run's.
      log->AnswerNothing("IParagraphProperties.SetNumbering");
      log->AnswerNothing("IParagraphProperties.SetBullet");
      auto target = export_test::MakeRecordingLayoutTarget(kind, log);
      auto exporter = std::make_shared<CPageExporter>(target, std::wstring(folder.begin(), folder.end()), nextPicture);
      ASSERT_TRUE(exporter->ExportPage(page));
      nextPicture = exporter->GetPictureNumber();

      const std::wstring written = WrittenText(*log);
      const size_t writtenChars = NonSpaceChars(written);
      EXPECT_LE(writtenChars, expectedChars) << "characters written twice";
      EXPECT_GE(writtenChars + splitHyphens, expectedChars) << "characters lost";
      if (name != "tex-article-type3.pdf" && static_cast<size_t>(index) < reference.size()) {
        const auto ours = JoinHyphenatedWords(texttest::Words(Utf8(SpellLigatures(written)), cjk));
        const auto theirs = texttest::Words(texttest::JoinHyphenatedLines(reference[index]), cjk);
        const texttest::WordScore score = texttest::CompareWords(ours, theirs);
        // The words of the laid-out page themselves (each word item one
        // word) bound what the writers can get: math set from pieces and
        // words split by font changes stay apart in the layout too.
        const auto laidOut = texttest::Words(Utf8(SpellLigatures(TreeText(*page))), cjk);
        const double bound = std::min(kWordThreshold, texttest::CompareWords(laidOut, theirs).FoundRatio());
        // HWPX fits no widths: where its font is wider than the page's, the
        // space runs give their room to the words and are not written.
        EXPECT_GE(score.FoundRatio(), kind == kLayoutTargetHwpx ? std::min(bound, kHwpxWordThreshold) : bound)
            << texttest::MissingWords(ours, theirs);
      }

      // Pictures: a file of its own that decodes at the size given, inside
      // the page.
      const float unitsPerPoint = target->UnitsPerPoint();
      const auto names = log->Find("SetName", "IPictureTarget");
      const auto images = log->Find("SetImage", "IPictureTarget");
      const auto bounds = log->Find("SetBounds", "IPictureTarget");
      ASSERT_EQ(names.size(), images.size());
      for (size_t i = 0; i < names.size(); ++i) {
        const std::string file = names[i].args[0].substr(1, names[i].args[0].size() - 2);
        EXPECT_TRUE(pictureNames.insert(file).second) << file;
        uint32_t crc = 0;
        const auto pil = image_test::ReadDigestWithPil(folder + "/" + file + ".jpg", &crc);
        EXPECT_TRUE(pil.ok) << file;
        EXPECT_EQ(pil.format, "JPEG");
        EXPECT_EQ(std::to_string(pil.width), images[i].args[1]);
        EXPECT_EQ(std::to_string(pil.height), images[i].args[2]);
      }
      for (const auto& call : bounds) {
        const std::string& r = call.args[0];
        int32_t x1, y1, x2, y2;
        ASSERT_EQ(sscanf(r.c_str(), "[%d,%d,%d,%d]", &x1, &y1, &x2, &y2), 4);
        const float slack = unitsPerPoint;
        EXPECT_GE(x1, device.left * unitsPerPoint - slack) << r;
        EXPECT_GE(y1, device.bottom * unitsPerPoint - slack) << r;
        EXPECT_LE(x2, device.right * unitsPerPoint + slack) << r;
        EXPECT_LE(y2, device.top * unitsPerPoint + slack) << r;
      }

      // Word runs over pictures rise above them (and may then go behind
      // text with them): for every overlapping pair the run's z-order, with
      // the lowering taken back, is above the picture's.
      if (kind != kLayoutTargetPages) {
        auto boundsAndZ = [&](const std::string& interface) {
          std::map<uint64_t, std::pair<std::array<int32_t, 4>, int64_t>> objects;
          for (const auto& call : log->Calls()) {
            if (call.interface != interface) continue;
            if (call.call == "SetBounds") {
              std::array<int32_t, 4> r{};
              sscanf(call.args[0].c_str(), "[%d,%d,%d,%d]", &r[0], &r[1], &r[2], &r[3]);
              objects[call.id].first = r;
            }
            if (call.call == "SetZOrder") objects[call.id].second = std::stoll(call.args[0]);
          }
          return objects;
        };
        const auto runs = boundsAndZ("IWordRunTarget");
        const auto pictures = boundsAndZ("IPictureTarget");
        for (const auto& [runId, run] : runs) {
          for (const auto& [pictureId, picture] : pictures) {
            const auto& a = run.first;
            const auto& b = picture.first;
            const bool overlap = std::max(a[0], b[0]) < std::min(a[2], b[2]) && std::max(a[1], b[1]) < std::min(a[3], b[3]);
            if (overlap) {
              EXPECT_GT(run.second + kBehindTextOffset, picture.second);
            }
          }
        }
      }

      // The first pass's z-orders: sorted for Pages.
      if (kind == kLayoutTargetPages) {
        std::vector<int64_t> zOrders;
        for (const auto& call : log->Calls()) {
          const bool firstPass = call.interface == "IPictureTarget" || call.interface == "IShapeTarget" ||
                                 call.interface == "IWordRunTarget" || call.interface == "ILayoutGroup";
          if (firstPass && call.call == "SetZOrder") zOrders.push_back(std::stoll(call.args[0]));
        }
        EXPECT_TRUE(std::is_sorted(zOrders.begin(), zOrders.end()));
      }
    }
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusExport, ::testing::ValuesIn(ExportFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
