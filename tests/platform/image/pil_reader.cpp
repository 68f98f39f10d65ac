#include "tests/platform/image/pil_reader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace image_test {
namespace {

// Debian's interpreter, which has python3-pil, whatever python3 is first
// on PATH.
const char kPython[] = "/usr/bin/python3";

const char kReadScript[] = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.load()
dpi = im.info.get('dpi', (0, 0))
print(im.format, im.mode, im.size[0], im.size[1], float(dpi[0]), float(dpi[1]))
print(im.convert('RGBA').tobytes().hex())
)";

const char kDigestScript[] = R"(
import sys, zlib
from PIL import Image
im = Image.open(sys.argv[1])
im.load()
dpi = im.info.get('dpi', (0, 0))
print(im.format, im.mode, im.size[0], im.size[1], float(dpi[0]), float(dpi[1]))
print(zlib.crc32(im.convert('RGBA').tobytes()))
)";

std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

}  // namespace

std::string StableFile(const std::vector<uint8_t>& bytes, const std::string& extension) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  std::string dir = vantrel::testing::BinaryDir() + "/oracle-files";
  mkdir(dir.c_str(), 0700);
  char name[32];
  snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
  std::string path = dir + "/" + name + "." + extension;
  if (access(path.c_str(), R_OK) == 0) return path;
  // Written aside and renamed, so a parallel test never sees half a file.
  std::string temp = path + ".tmp" + std::to_string(getpid());
  EXPECT_TRUE(vantrel::testing::WriteFileBytes(temp, bytes.data(), bytes.size()));
  rename(temp.c_str(), path.c_str());
  return path;
}

PilImage ReadWithPil(const std::string& path) {
  PilImage result;
  vantrel::testing::ToolResult run = vantrel::testing::RunTool({"env", kPython, "-c", kReadScript, path});
  if (run.exitCode != 0) return result;
  std::istringstream in(run.output);
  std::string hex;
  in >> result.format >> result.mode >> result.width >> result.height >> result.x_dpi >> result.y_dpi >> hex;
  result.rgba = FromHex(hex);
  result.ok = result.rgba.size() == static_cast<size_t>(result.width) * static_cast<size_t>(result.height) * 4;
  return result;
}

PilImage ReadDigestWithPil(const std::string& path, uint32_t* crc) {
  PilImage result;
  vantrel::testing::ToolResult run = vantrel::testing::RunTool({"env", kPython, "-c", kDigestScript, path});
  if (run.exitCode != 0) return result;
  std::istringstream in(run.output);
  in >> result.format >> result.mode >> result.width >> result.height >> result.x_dpi >> result.y_dpi >> *crc;
  result.ok = static_cast<bool>(in);
  return result;
}

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string RunPython(const std::string& script, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"env", kPython, "-c", script};
  argv.insert(argv.end(), args.begin(), args.end());
  vantrel::testing::ToolResult run = vantrel::testing::RunToolUncached(argv);
  EXPECT_EQ(run.exitCode, 0) << "python script failed";
  return run.output;
}

std::vector<uint8_t> PictureRgba(const image::PixelImage& img) {
  std::vector<uint8_t> out;
  for (int r = 0; r < img.Height(); ++r) {
    int y = img.Order() == image::RowOrder::kTopDown ? r : img.Height() - 1 - r;
    for (int x = 0; x < img.Width(); ++x) {
      image::Color c = img.GetPixelColor(x, y);
      out.insert(out.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return out;
}

image::PixelImage MakePatternImage(int width, int height, int bpp, bool with_alpha, uint32_t seed,
                                   image::RowOrder order) {
  image::PixelImage img;
  EXPECT_EQ(img.Create(width, height, bpp == 32 ? 24 : bpp, order), image::Status::kOk);
  if (with_alpha || bpp == 32) {
    EXPECT_EQ(img.AlphaCreate(), image::Status::kOk);
  }
  uint32_t state = seed * 2654435761u + 1;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (int i = 0; i < img.PaletteSize(); ++i)
    img.SetPaletteColor(i, image::Color{static_cast<uint8_t>(next()), static_cast<uint8_t>(next()),
                                        static_cast<uint8_t>(next()), 255});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (img.Bpp() == 24)
        img.SetPixelColor(x, y, image::Color{static_cast<uint8_t>(next()), static_cast<uint8_t>(next()),
                                             static_cast<uint8_t>(next()), 255});
      else
        img.SetPixelIndex(x, y, static_cast<uint8_t>(next()));
      img.AlphaSet(x, y, static_cast<uint8_t>((x * 255) / std::max(1, width - 1)));
    }
  }
  return img;
}

}  // namespace image_test
