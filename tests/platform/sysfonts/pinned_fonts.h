#pragma once

// The pinned test font set (tests/fonts/pinned.txt) and the oracle that
// reads its files with fontTools.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sysfonts/font.h"

namespace sysfonts_test {

struct PinnedFont {
  std::string package;
  std::string path;
  std::string sha256;
};

// SHA-256 of bytes, in lower-case hex.
std::string Sha256Hex(const std::vector<uint8_t>& bytes);

// Every pinned font, in the order of pinned.txt.
const std::vector<PinnedFont>& PinnedFonts();

// Paths of all pinned fonts.
std::vector<std::string> PinnedPaths();

// Path of the pinned font with this file name ("DejaVuSans.ttf").
std::string PinnedPath(std::string_view fileName);

// Makes exactly the pinned fonts the installed ones; fails the running test
// when a file does not load.
void InstallPinnedFonts();

// Makes exactly these pinned fonts (by file name) the installed ones.
void InstallPinnedSubset(const std::vector<std::string>& fileNames);

// A font over one face of a file, made through a host handle, at a size.
std::shared_ptr<sysfonts::Font> FontAt(const std::string& path, int index, double size);

// What fontTools reads in one face (tests/fonts/font_facts.py).
class FontFacts {
 public:
  struct Glyph {
    uint32_t glyph = 0;       // glyph id; -1 as unsigned for Type 1 (ids unknown)
    double advance = 0;
    bool hasBox = false;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  };

  // Runs the oracle; fails the running test when it cannot.
  static FontFacts Read(const std::string& path, int index, const std::vector<uint32_t>& codePoints = {});

  bool Has(const std::string& key) const { return rows_.count(key) != 0; }
  // The values of the first row of a key; empty when absent.
  std::vector<std::string> Values(const std::string& key) const;
  // All rows of a key.
  const std::vector<std::vector<std::string>>& Rows(const std::string& key) const;
  // One value of the first row as a number.
  double Number(const std::string& key, size_t i = 0) const;
  // The whole first row of a key as written (names with spaces).
  std::string Text(const std::string& key) const;
  // The glyph facts of a code point asked for.
  const Glyph& GlyphOf(uint32_t codePoint) const;

 private:
  std::map<std::string, std::vector<std::vector<std::string>>> rows_;
  std::map<std::string, std::string> texts_;
  std::map<uint32_t, Glyph> glyphs_;
};

}  // namespace sysfonts_test
