#include "platform/sysfonts/style_words.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "platform/sysfonts/face_entry.h"
#include "platform/sysfonts/name_folding.h"

namespace sysfonts {
namespace {

struct WeightWord {
  const char* word;
  int weight;
};

constexpr WeightWord kWeightWords[] = {
    {"thin", 100},       {"hairline", 100},  {"extralight", 200}, {"ultralight", 200},
    {"light", 300},      {"regular", 400},   {"normal", 400},     {"book", 400},
    {"roman", 400},      {"plain", 400},     {"medium", 500},     {"semibold", 600},
    {"demibold", 600},   {"demi", 600},      {"bold", 700},       {"extrabold", 800},
    {"ultrabold", 800},  {"heavy", 800},     {"black", 900},
};

int WeightOfWord(const std::string& word) {
  for (const WeightWord& w : kWeightWords) {
    if (word == w.word) return w.weight;
  }
  return 0;
}

// Reads folded words as a style; false when one of them is not a style word.
bool ParseStyle(const std::vector<std::string>& words, StyleRequest* style) {
  *style = StyleRequest{};
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "italic" || w == "oblique") {
      style->italic = true;
      continue;
    }
    // Two-word weights: "Semi Bold", "Extra Light", ...
    if (i + 1 < words.size()) {
      int joined = 0;
      if (w == "semi" || w == "demi" || w == "extra" || w == "ultra") joined = WeightOfWord(w + words[i + 1]);
      if (joined != 0) {
        style->weight = joined;
        ++i;
        continue;
      }
    }
    int weight = WeightOfWord(w);
    if (weight == 0) return false;
    style->weight = weight;
  }
  for (size_t i = 0; i < words.size(); ++i) {
    if (i) style->words += ' ';
    style->words += words[i];
  }
  return true;
}

std::string WithoutSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// CSS font matching order for a wanted weight: lower keys are better.
std::pair<int, int> WeightKey(int wanted, int weight) {
  if (weight == wanted) return {0, 0};
  if (wanted >= 400 && wanted <= 500) {
    if (weight > wanted && weight <= 500) return {1, weight - wanted};
    if (weight < wanted) return {2, wanted - weight};
    return {3, weight - wanted};
  }
  if (wanted < 400) {
    if (weight < wanted) return {1, wanted - weight};
    return {2, weight - wanted};
  }
  if (weight > wanted) return {1, weight - wanted};
  return {2, wanted - weight};
}

}  // namespace

std::vector<StyledName> SplitStyleWords(std::string_view name) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find(' ', start);
    if (end == std::string_view::npos) end = name.size();
    if (end > start) {
      std::string folded = FoldName(name.substr(start, end - start));
      if (folded.empty()) return {};
      words.push_back(std::move(folded));
    }
    start = end + 1;
  }
  std::vector<StyledName> readings;
  for (size_t styleCount = 0; styleCount < words.size(); ++styleCount) {
    size_t familyCount = words.size() - styleCount;
    StyledName reading;
    if (!ParseStyle(std::vector<std::string>(words.begin() + familyCount, words.end()), &reading.style)) break;
    for (size_t i = 0; i < familyCount; ++i) {
      if (i) reading.family += ' ';
      reading.family += words[i];
    }
    readings.push_back(std::move(reading));
  }
  return readings;
}

int WeightOfStyleText(std::string_view text) {
  std::string word;
  for (char c : FoldName(text)) {
    if (c != ' ' && c != '-') word += c;
  }
  return WeightOfWord(word);
}

int OpenTypeWeightOf(const FaceEntry& face) {
  return static_cast<int>(std::lround(FcWeightToOpenTypeDouble(face.Description().fcWeight)));
}

std::shared_ptr<FaceEntry> PickFace(const std::vector<std::shared_ptr<FaceEntry>>& faces,
                                    const StyleRequest& style) {
  if (!style.words.empty()) {
    std::string wanted = WithoutSpaces(style.words);
    for (const auto& face : faces) {
      for (const std::string& s : face->Description().styles) {
        if (WithoutSpaces(FoldName(s)) == wanted) return face;
      }
    }
  }
  bool anyOfSlant = false;
  for (const auto& face : faces) {
    anyOfSlant |= (face->Description().fcSlant != FC_SLANT_ROMAN) == style.italic;
  }
  std::shared_ptr<FaceEntry> best;
  std::pair<int, int> bestKey;
  for (const auto& face : faces) {
    if (anyOfSlant && (face->Description().fcSlant != FC_SLANT_ROMAN) != style.italic) continue;
    std::pair<int, int> key = WeightKey(style.weight, OpenTypeWeightOf(*face));
    if (!best || key < bestKey) {
      best = face;
      bestKey = key;
    }
  }
  return best;
}

}  // namespace sysfonts
