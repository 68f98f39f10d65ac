/*
 * Decodes the PPM page images that pdftoppm and mutool print and measures how close two images
 * are. PdftoppmPage and MutoolPage pass a tool's output to ReadPpm, which answers bad input with
 * an image of size zero; the comparisons then keep their default results. JudgeRender gathers the
 * measures for one page, running CompareImages in both directions because its neighbourhood search
 * is not symmetric.
 */
#include "tests/support/raster_compare.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "tests/support/oracle.h"

namespace vantrel::testing {

RgbImage ReadPpm(const std::string& bytes) {
  RgbImage image;
  size_t pos = 0;
  auto token = [&]() {
    // A # comment is skipped up to its newline, which the next round takes as white space.
    while (pos < bytes.size() && (isspace(static_cast<unsigned char>(bytes[pos])) || bytes[pos] == '#')) {
      if (bytes[pos] == '#')
        while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
      else
        ++pos;
    }
    size_t start = pos;
    while (pos < bytes.size() && !isspace(static_cast<unsigned char>(bytes[pos]))) ++pos;
    return bytes.substr(start, pos - start);
  };
  if (token() != "P6") return image;
  // The declarators are evaluated from left to right, which matches the header's order of width,
  // height and maxval.
  const int w = std::atoi(token().c_str()), h = std::atoi(token().c_str()), maxval = std::atoi(token().c_str());
  // Just one byte of white space ends the header. Skipping more could swallow pixel bytes that
  // happen to have such a value.
  ++pos;
  // A 2 x 2 image needs 12 bytes from here on. The cast makes the product size_t, so a large page
  // doesn't overflow int.
  if (w <= 0 || h <= 0 || maxval != 255 || bytes.size() < pos + static_cast<size_t>(w) * h * 3) return image;
  image.width = w;
  image.height = h;
  image.rgb.assign(bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos) + w * h * 3);
  return image;
}

Comparison CompareImages(const RgbImage& ours, const RgbImage& theirs, int threshold) {
  Comparison result;
  const int w = std::min(ours.width, theirs.width), h = std::min(ours.height, theirs.height);
  // Without a common part both figures stay 0, and MatchesPixels fails on the share.
  if (w <= 0 || h <= 0) return result;
  uint64_t within = 0, total = 0;
  double sum = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* a = &ours.rgb[(static_cast<size_t>(y) * ours.width + x) * 3];
      int best = 255;
      // A perfect match ends both loops early, since no neighbour can do better than 0.
      for (int dy = -1; dy <= 1 && best > 0; ++dy) {
        for (int dx = -1; dx <= 1 && best > 0; ++dx) {
          const int tx = x + dx, ty = y + dy;
          if (tx < 0 || ty < 0 || tx >= theirs.width || ty >= theirs.height) continue;
          const uint8_t* b = &theirs.rgb[(static_cast<size_t>(ty) * theirs.width + tx) * 3];
          int d = 0;
          // (10, 10, 10) against (10, 60, 20) differs by 50, which is over the default threshold
          // of 40.
          for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[c] - b[c]));
          best = std::min(best, d);
        }
      }
      if (best <= threshold) ++within;
      sum += best;
      ++total;
    }
  }
  result.withinShare = static_cast<double>(within) / static_cast<double>(total);
  result.meanDifference = sum / static_cast<double>(total);
  return result;
}

RgbImage PdftoppmPage(const std::string& path, int page, int dpi, const std::string& password) {
  std::vector<std::string> argv = {"pdftoppm", "-r", std::to_string(dpi), "-f", std::to_string(page),
                                   "-l", std::to_string(page)};
  if (!password.empty()) {
    argv.push_back("-upw");
    argv.push_back(password);
  }
  // No output name follows the PDF, so pdftoppm writes the image to standard output.
  argv.push_back(path);
  const vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  return ReadPpm(result.output);
}

RgbImage MutoolPage(const std::string& path, int page, int dpi, const std::string& password) {
  std::vector<std::string> argv = {"mutool", "draw", "-q", "-r", std::to_string(dpi), "-F", "ppm", "-o", "-"};
  if (!password.empty()) {
    argv.push_back("-p");
    argv.push_back(password);
  }
  argv.push_back(path);
  argv.push_back(std::to_string(page));
  return ReadPpm(vantrel::testing::RunTool(argv).output);
}

namespace {

// Rec. 601 luma of a pixel, 0 to 255.
int Grey(const uint8_t* p) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; }

// Dark pixels of an image as one flag a pixel.
std::vector<uint8_t> DarkMask(const RgbImage& image, int greyBelow) {
  std::vector<uint8_t> mask(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = Grey(&image.rgb[i * 3]) < greyBelow;
  return mask;
}

}  // namespace

InkCheck CheckInk(const RgbImage& ours, const RgbImage& reference, int greyBelow, int reach) {
  InkCheck result;
  if (reference.width <= 0 || reference.height <= 0) return result;
  const std::vector<uint8_t> theirs = DarkMask(reference, greyBelow);
  // An empty image of ours gets an empty mask. The window below is then empty as well, so the mask
  // is never indexed and no ink counts as kept.
  const std::vector<uint8_t> mine = ours.width > 0 ? DarkMask(ours, greyBelow) : std::vector<uint8_t>();
  uint64_t kept = 0;
  for (int y = 0; y < reference.height; ++y) {
    for (int x = 0; x < reference.width; ++x) {
      if (!theirs[static_cast<size_t>(y) * reference.width + x]) continue;
      ++result.referenceInk;
      bool found = false;
      // The window is clamped to our image, which may be smaller than the reference. A reach of 1
      // searches 3 x 3 pixels.
      for (int v = std::max(0, y - reach); v <= std::min(ours.height - 1, y + reach) && !found; ++v) {
        for (int u = std::max(0, x - reach); u <= std::min(ours.width - 1, x + reach) && !found; ++u) {
          found = mine[static_cast<size_t>(v) * ours.width + u] != 0;
        }
      }
      if (found) ++kept;
    }
  }
  if (result.referenceInk > 0) result.keptShare = static_cast<double>(kept) / static_cast<double>(result.referenceInk);
  return result;
}

bool RenderVerdict::MatchesPixels() const {
  return forth.withinShare >= 0.95 && back.withinShare >= 0.95 && forth.meanDifference <= 8.0 &&
         back.meanDifference <= 8.0;
}

RenderVerdict JudgeRender(const RgbImage& ours, const RgbImage& reference) {
  RenderVerdict verdict;
  // A thin mark that only we draw finds no match among the reference's pixels and shows up here;
  // one that only the reference has shows up in the reverse comparison.
  verdict.forth = CompareImages(ours, reference);
  verdict.back = CompareImages(reference, ours);
  verdict.ink = CheckInk(ours, reference);
  return verdict;
}

}  // namespace vantrel::testing
