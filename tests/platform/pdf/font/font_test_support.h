#pragma once

// Helpers shared by the font data tests: an independent reader of Adobe
// CMap resource files (one definition per line, as Adobe writes them) that
// gives the expected answers for the embedded data.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fonttest {

// Folder of poppler-data's Adobe CMap files.
std::string CMapFolder();

// One code range of a CMap file, in file order.
struct FileRange {
  uint32_t low;
  uint32_t high;
  uint32_t value;
};

// What a CMap resource file says, in file order.
struct CMapFileText {
  std::string useCMap;              // empty when none
  int wmode = 0;
  std::vector<FileRange> cids;      // cidrange and cidchar
  std::vector<FileRange> notdefs;   // notdefrange and notdefchar
  // bfchar and bfrange (single targets only): code -> UTF-16 code units.
  std::vector<std::pair<FileRange, std::vector<uint16_t>>> bf;
};

// Reads "<folder>/Adobe-<collection>/<name>"; empty result when missing.
CMapFileText ReadCMapFile(const std::string& collection, const std::string& name);

// The CID the file gives each sample code, following usecmap and letting
// later definitions win; codes without a mapping are left out.
std::map<uint32_t, uint32_t> ExpectedCids(const std::string& collection, const std::string& name,
                                          const std::vector<uint32_t>& samples);

// UTF-16 code units as UTF-32 (surrogate pairs joined).
std::u32string Utf16ToUtf32(const std::vector<uint16_t>& units);

// UTF-32 as UTF-8, for readable failure messages and comparisons with
// tool output.
std::string ToUtf8(const std::u32string& text);

}  // namespace fonttest
