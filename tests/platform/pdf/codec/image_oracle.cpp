#include "tests/platform/pdf/codec/image_oracle.h"

#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace vantrel::testing {

ListedImage FindListedImage(const std::string& pdf, const std::string& encoding) {
  ToolResult r = RunTool({"pdfimages", "-list", "-f", "1", "-l", "1", pdf});
  std::istringstream in(r.output);
  std::string line;
  // Two heading lines, then: page num type width height color comp bpc enc interp object ID ...
  for (int i = 0; i < 2 && std::getline(in, line); ++i) {
  }
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string f[11];
    for (auto& field : f) fields >> field;
    if (f[8] == encoding) return ListedImage{std::atoi(f[1].c_str()), std::atoi(f[10].c_str())};
  }
  return ListedImage();
}

std::vector<uint8_t> RawStreamData(const std::string& pdf, int object) {
  ToolResult r = RunTool({"qpdf", "--show-object=" + std::to_string(object), "--raw-stream-data", pdf});
  return std::vector<uint8_t>(r.output.begin(), r.output.end());
}

namespace {

// ASCII85 up to "~>", whitespace skipped, "z" for four zero bytes.
std::vector<uint8_t> DecodeAscii85(const std::vector<uint8_t>& text) {
  std::vector<uint8_t> out;
  uint32_t group = 0;
  int count = 0;
  for (uint8_t c : text) {
    if (c == '~') break;
    if (c == 'z' && count == 0) {
      out.insert(out.end(), 4, 0);
      continue;
    }
    if (c < '!' || c > 'u') continue;
    group = group * 85 + (c - '!');
    if (++count == 5) {
      for (int i = 3; i >= 0; --i) out.push_back(uint8_t(group >> (8 * i)));
      group = 0;
      count = 0;
    }
  }
  if (count > 1) {
    for (int i = count; i < 5; ++i) group = group * 85 + 84;
    for (int i = 0; i < count - 1; ++i) out.push_back(uint8_t(group >> (24 - 8 * i)));
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodedImageData(const std::string& pdf, int object) {
  std::vector<uint8_t> raw = RawStreamData(pdf, object);
  const std::string dict = ObjectText(pdf, object);
  const size_t filter = dict.find("/Filter");
  if (filter != std::string::npos) {
    const size_t first = dict.find('/', filter + 7);
    if (first != std::string::npos &&
        (dict.compare(first, 15, "/ASCII85Decode ") == 0 || dict.compare(first, 5, "/A85 ") == 0)) {
      return DecodeAscii85(raw);
    }
  }
  return raw;
}

std::string ObjectText(const std::string& pdf, int object) {
  return RunTool({"qpdf", "--show-object=" + std::to_string(object), pdf}).output;
}

namespace {

// Position just after "/Key" when it stands as a whole name, else npos.
size_t FindKey(const std::string& dict, const std::string& key) {
  const std::string name = "/" + key;
  for (size_t at = dict.find(name); at != std::string::npos; at = dict.find(name, at + 1)) {
    const size_t end = at + name.size();
    if (end >= dict.size() || dict[end] == ' ' || dict[end] == '/' || dict[end] == '[' ||
        dict[end] == '<' || dict[end] == '(') {
      return end;
    }
  }
  return std::string::npos;
}

}  // namespace

int DictInt(const std::string& dict, const std::string& key, int fallback) {
  const size_t at = FindKey(dict, key);
  if (at == std::string::npos) return fallback;
  return std::atoi(dict.c_str() + at);
}

bool DictBool(const std::string& dict, const std::string& key) {
  const size_t at = FindKey(dict, key);
  return at != std::string::npos && dict.compare(at, 5, " true") == 0;
}

namespace {

// Extracts the images of page 1 in the given format ("png", "tiff"); returns
// the path of image `num`.
std::string ExtractWithPdfimages(const std::string& pdf, const std::string& format, int num) {
  const std::string prefix = ScratchDir() + "/" + format;
  RunToolUncached({"pdfimages", "-" + format, "-f", "1", "-l", "1", pdf, prefix});
  char name[32];
  std::snprintf(name, sizeof name, "-%03d.%s", num, format == "tiff" ? "tif" : format.c_str());
  return prefix + name;
}

}  // namespace

Picture PdfimagesPicture(const std::string& pdf, int num) {
  Picture pic;
  FILE* f = std::fopen(ExtractWithPdfimages(pdf, "png", num).c_str(), "rb");
  if (!f) return pic;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;  // declared before setjmp so a longjmp skips no destructor
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return Picture();
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_set_expand(png);  // 1-bit gray and palettes to 8-bit samples
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_read_update_info(png, info);
  pic.width = static_cast<int>(png_get_image_width(png, info));
  pic.height = static_cast<int>(png_get_image_height(png, info));
  pic.channels = png_get_channels(png, info);
  const size_t row = png_get_rowbytes(png, info);
  pic.pixels.resize(row * pic.height);
  rows.resize(pic.height);
  for (int y = 0; y < pic.height; ++y) rows[y] = pic.pixels.data() + row * y;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return pic;
}

Picture PdfimagesTiffPicture(const std::string& pdf, int num) {
  Picture pic;
  TIFFSetWarningHandler(nullptr);
  TIFF* tif = TIFFOpen(ExtractWithPdfimages(pdf, "tiff", num).c_str(), "r");
  if (!tif) return pic;
  uint32_t w = 0, h = 0;
  uint16_t spp = 0, bps = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bps);
  if (bps == 8 && TIFFScanlineSize(tif) == tmsize_t(w) * spp) {
    pic.width = int(w);
    pic.height = int(h);
    pic.channels = spp;
    pic.pixels.resize(size_t(w) * h * spp);
    for (uint32_t y = 0; y < h; ++y) TIFFReadScanline(tif, &pic.pixels[size_t(y) * w * spp], y, 0);
  }
  TIFFClose(tif);
  return pic;
}

std::string WriteImagePdf(const std::string& name, const std::string& entries,
                          const std::vector<uint8_t>& data, const std::vector<uint8_t>& extra) {
  std::string pdf = "%PDF-1.5\n";
  std::vector<size_t> offsets;
  auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  auto stream = [](const std::string& dict, const std::vector<uint8_t>& bytes) {
    return "<< " + dict + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n" +
           std::string(bytes.begin(), bytes.end()) + "\nendstream";
  };
  const std::string content = "q 100 0 0 100 0 0 cm /Im0 Do Q";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Im0 5 0 R >> >> "
         "/Contents 4 0 R >>");
  object(stream("", std::vector<uint8_t>(content.begin(), content.end())));
  object(stream("/Type /XObject /Subtype /Image " + entries, data));
  if (!extra.empty()) object(stream("", extra));
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t at : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", at);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  const std::string path = ScratchDir() + "/" + name;
  WriteFileBytes(path, pdf.data(), pdf.size());
  return path;
}

}  // namespace vantrel::testing
