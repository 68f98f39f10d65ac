// Font subsetting and embedding: DejaVu Sans, a uming.ttc member,
// NimbusSans-Regular.otf and a Noto Sans CJK member each loaded and cut
// down to the glyphs of 1,000 of their characters (the TrueType subsetter,
// or the CFF reader, subset writer and serializer), hb-subset and
// pyftsubset on the same glyphs in the same run; then 500 requests of two
// new characters each embedded into one font (the TrueType embedder: the
// subset and FontFile2 rebuilt, ToUnicode and W rewritten every time).
//
//   font_subset_bench [--runs N]
//
// Prints a line per font, then last "500 requests X ms (Y ms each)".

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/timed_program.h"
#include "fonts/cff/cff_file_reader.h"
#include "fonts/cff/cff_font.h"
#include "fonts/cff/cff_font_serializer.h"
#include "fonts/cff/cff_subset_writer.h"
#include "fonts/cff/open_type_cff_table.h"
#include "fonts/embed/true_type_font_embedder.h"
#include "fonts/embed/true_type_subsetter.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/codec/pdfium_codec_module.h"
#include "platform/pdf/font/pdfium_cmap_module.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_page_module.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A font to measure: `index` picks the member of a collection and is 0 for a single-face file.
// `cff` alone decides which subsetter OurSubset uses, since nothing there inspects the outlines,
// so it must agree with the file.
struct FontCase {
  const char* label;
  const char* path;
  int index;
  bool cff;
};

// The paths are fixed system locations. Main prints "missing" for a font that does not load and
// goes on to the next.
const FontCase kFonts[] = {
    {"DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, false},
    {"uming.ttc #0", "/usr/share/fonts/truetype/arphic/uming.ttc", 0, false},
    {"NimbusSans-Regular.otf", "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", 0, true},
    {"NotoSansCJK-Regular.ttc #0", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0, true},
};

// The glyphs of up to 1,000 characters spread over the face's cmap, with
// their characters.
std::vector<std::pair<uint32_t, uint32_t>> ThousandCharacters(FT_Face face) {
  std::vector<std::pair<uint32_t, uint32_t>> all;
  FT_UInt glyph = 0;
  // FreeType reports the end of the cmap, or an empty one, by setting `glyph` to 0, so the loop
  // tests the glyph and not the character code.
  for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
    // Control characters are left out. Several characters may share a glyph, so glyph numbers can
    // repeat in the list.
    if (c >= 0x20) all.emplace_back(static_cast<uint32_t>(c), glyph);
  }
  if (all.size() <= 1000) return all;
  std::vector<std::pair<uint32_t, uint32_t>> picked;
  // Scaling the index spreads the picks evenly: with 5,000 entries it takes 0, 5, 10 and so on up
  // to 4,995. As there are more than 1,000 entries here, no entry is picked twice and the last
  // index stays in range.
  for (size_t i = 0; i < 1000; ++i) picked.push_back(all[i * all.size() / 1000]);
  return picked;
}

// Reads a whole file into memory. A file that cannot be opened, is empty or is read short gives an
// empty vector, so callers need only check the size.
std::vector<uint8_t> FileBytes(const char* path) {
  std::vector<uint8_t> bytes;
  if (FILE* file = std::fopen(path, "rb")) {
    if (std::fseek(file, 0, SEEK_END) == 0) {
      const long size = std::ftell(file);
      std::rewind(file);
      if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
      }
    }
    std::fclose(file);
  }
  return bytes;
}

// Reads a big-endian number, the byte order of font files: 00 01 02 03 gives 0x00010203. The first
// byte is widened to unsigned before the shift because a value of 0x80 or more would not fit a
// signed int.
uint32_t Big32(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// Loads the font and writes the subset of the glyphs; its size, 0 on failure.
size_t OurSubset(const FontCase& font, const std::vector<std::pair<uint32_t, uint32_t>>& chars) {
  if (!font.cff) {
    std::unique_ptr<CPdfiumFontFile> program = CPdfiumFontFile::LoadFromPath(font.path, font.index);
    if (!program) return 0;
    CTrueTypeSubsetter subsetter(program.get());
    if (!subsetter.Open()) return 0;
    for (const auto& [character, glyph] : chars) subsetter.AddGlyph(glyph, character);
    std::vector<uint8_t> out;
    return subsetter.Write(&out) ? out.size() : 0;
  }
  const std::vector<uint8_t> file = FileBytes(font.path);
  // Sixteen bytes cover the collection tag and the offset of member 0, which lies in bytes 12 to
  // 15.
  if (file.size() < 16) return 0;
  cff::CffMemorySource source;
  // A collection starts with a tag, a version and a member count of four bytes each, then one
  // four-byte offset per member, so member 2 would be read at 12 + 8 = 20. Other files do not take
  // this branch.
  if (std::memcmp(file.data(), "ttcf", 4) == 0) source.collectionOffset = Big32(file.data() + 12 + 4 * font.index);
  // This points into `file`, which therefore has to stay alive and unresized while the reader uses
  // the source.
  source.fontData = file.data() + source.collectionOffset;
  source.fontSize = static_cast<uint32_t>(file.size());
  cff::ExtractCffTable(source);
  cff::CCffFont cffFont;
  cff::CCffFileReader reader(&cffFont, source);
  if (reader.ParseFromBuffer() != 0) return 0;
  cff::CCffSubsetWriter writer(&cffFont);
  std::vector<uint16_t> list;
  const bool cid = cffFont.IsCidKeyed();
  for (const auto& [character, glyph] : chars) {
    // A CID-keyed font is subset by CID, which can differ from the glyph index, so the index is
    // translated first. A name-keyed font takes the glyph index as it is.
    list.push_back(static_cast<uint16_t>(cid ? cffFont.GlyphCid(glyph) : glyph));
  }
  // The writers, like the parser and the serializer, return 0 for success. Six capitals and a plus
  // sign are the form PDF gives the name of a subset font.
  if ((cid ? writer.WriteCidSubset(list, "ABCDEF+Bench") : writer.WriteNameKeyedSubset(list, "ABCDEF+Bench")) != 0) {
    return 0;
  }
  cff::CCffFontSerializer serializer(writer.GetResult());
  return serializer.Serialize() == 0 ? serializer.GetSize() : 0;
}

// Joins the glyph numbers with commas, so glyphs 3 and 17 give "3,17", the list both tools take
// after --gids=.
std::string GidList(const std::vector<std::pair<uint32_t, uint32_t>>& chars) {
  std::string list;
  for (const auto& [character, glyph] : chars) list += (list.empty() ? "" : ",") + std::to_string(glyph);
  return list;
}

// A one-page PDF whose font 5 is DejaVu Sans, not embedded.
std::string FontDocument() {
  // An object's number is its position here plus one. The dictionaries refer to each other by
  // these numbers and main fetches the font as object 5, so the order must not change.
  const char* objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length 0 >>\nstream\n\nendstream",
      "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /Encoding /WinAnsiEncoding >>"};
  std::string pdf = "%PDF-1.7\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < 5; ++i) {
    // The xref table needs the byte offset at which each object starts, so it is noted before the
    // object is appended. Object 1 follows the nine-byte header and gets offset 9.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 6\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[32];
    // A PDF xref entry is exactly 20 bytes, here with a space and a newline as its two-byte line
    // end.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  return pdf + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  // The bound leaves room for a value after the option, so a trailing --runs is ignored. A value
  // that is not a number becomes 0 and is raised to 1.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
  }
  CPdfiumCodecModule::RegisterModule();
  CPdfiumGraphicsModule::RegisterModule();
  CPdfiumCMapModule::RegisterModules();
  CPdfiumPageModule::RegisterModule();
  CPdfiumModuleManager manager{PdfiumStartOptions()};
  manager.Start();

  // The process id keeps benches running at the same time from overwriting each other's output.
  const std::string scratch = "/tmp/font_subset_bench." + std::to_string(getpid());
  std::printf("font\tglyphs\tours ms\tbytes\thb-subset ms\tpyftsubset ms\tratio to hb-subset\n");
  for (const FontCase& font : kFonts) {
    // Loaded outside the timed part, only to choose the characters, so that all three subsetters
    // get the same glyphs.
    std::unique_ptr<CPdfiumFontFile> probe = CPdfiumFontFile::LoadFromPath(font.path, font.index);
    if (!probe) {
      std::printf("%s\tmissing\n", font.label);
      continue;
    }
    const auto chars = ThousandCharacters(probe->GetFace());
    double ours = 1e30, hb = 1e30, py = 1e30;
    size_t bytes = 0;
    const std::string gids = "--gids=" + GidList(chars);
    for (int run = 0; run < runs; ++run) {
      // Our time includes loading the font, as OurSubset opens it anew on each run. The tools'
      // times also include starting a process.
      const auto start = Clock::now();
      bytes = OurSubset(font, chars);
      ours = std::min(ours, MillisSince(start));
      hb = std::min(hb, TimeProgram({"hb-subset", std::string("--font-file=") + font.path,
                                            "--face-index=" + std::to_string(font.index), gids,
                                            "--output-file=" + scratch + ".hb"}));
      py = std::min(py, TimeProgram({"pyftsubset", font.path, "--font-number=" + std::to_string(font.index),
                                            gids, "--output-file=" + scratch + ".py"}));
    }
    // The ratio is our time over hb-subset's, so 5 ms against 10 ms prints 0.50 and below 1 means
    // we are faster.
    std::printf("%s\t%zu\t%.1f\t%zu\t%.1f\t%.1f\t%.2f\n", font.label, chars.size(), ours, bytes, hb, py, ours / hb);
  }
  std::remove((scratch + ".hb").c_str());
  std::remove((scratch + ".py").c_str());

  // 500 requests of two new characters into one embedded font.
  const std::string pdf = FontDocument();
  CEngineDocument document;
  if (document.Load(new CPdfiumMemoryFileRead(pdf.data(), pdf.size()), nullptr, 0, true) != kEngineLoadSuccess) {
    std::printf("the document does not load\n");
    return 1;
  }
  CPdfiumDocument* platform = document.GetPdfDocument();
  CPdfiumFont* source =
      CPdfiumPageDataCache::Get(platform)->GetFont(platform->GetOrParseIndirectObject(5)->GetDict());
  if (!source) {
    std::printf("the font does not load\n");
    return 1;
  }
  std::vector<uint32_t> characters;
  for (const auto& [character, glyph] : ThousandCharacters(source->GetFontFile()->GetFace())) {
    characters.push_back(character);
  }
  double best = 1e30;
  bool embedded = true;
  // The 500 requests use up characters 0 to 999, so a font with fewer is not run at all.
  for (int run = 0; run < runs && characters.size() >= 1000; ++run) {
    // A new embedder for each run makes the characters new again. Its font objects are created
    // before the clock starts and are not part of the figure.
    CTrueTypeFontEmbedder embedder(source);
    embedder.CreateFontObjects();
    const auto start = Clock::now();
    for (size_t request = 0; request < 500; ++request) {
      // Each request takes the next pair, so request 3 uses characters 6 and 7 and none is asked
      // for twice within a run.
      std::wstring text = {static_cast<wchar_t>(characters[2 * request]),
                           static_cast<wchar_t>(characters[2 * request + 1])};
      embedder.AddCharacters(CPdfiumWideString(text));
      // The call stands on the left of && so that it still runs after an earlier failure;
      // otherwise the remaining requests would skip the work being timed.
      embedded = embedder.EmbedFontFile() && embedded;
    }
    best = std::min(best, MillisSince(start));
  }
  std::printf("500 requests %.1f ms (%.2f ms each)%s\n", best, best / 500, embedded ? "" : ", some failed");
  return 0;
}
