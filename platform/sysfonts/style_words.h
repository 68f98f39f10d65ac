#pragma once

// Splitting a font name into a family and trailing style words ("Liberation
// Sans Bold Italic" → "Liberation Sans" + bold, italic), and choosing a
// family's face for a style. Internal to the installed-fonts layer.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sysfonts {

class FaceEntry;

// The style that trailing words ask for.
struct StyleRequest {
  int weight = 400;       // OpenType weight
  bool italic = false;
  std::string words;      // the style words, case-folded and joined by one space
};

// One way to read a name: a family (case-folded) and its style.
struct StyledName {
  std::string family;
  StyleRequest style;
};

// The readings of a name, the longest family first: the whole name with
// no style, then one, two, ... trailing words read as style words, as long
// as every trailing word is one. Empty for an empty or malformed name.
std::vector<StyledName> SplitStyleWords(std::string_view name);

// The face of a family that suits a style best: a face whose style name is
// the style words; else, among the faces of the asked slant (all faces
// when none has it), the nearest weight in the CSS order (for weights
// above 500 heavier ones first, below 400 lighter ones first). Ties go to
// the earlier face. Null for an empty list.
std::shared_ptr<FaceEntry> PickFace(const std::vector<std::shared_ptr<FaceEntry>>& faces,
                                    const StyleRequest& style);

// The OpenType weight a style text names ("Demi", "Semi Bold", "Roman");
// 0 when it names none.
int WeightOfStyleText(std::string_view text);

// The OpenType weight of a face from fontconfig's weight.
int OpenTypeWeightOf(const FaceEntry& face);

}  // namespace sysfonts
