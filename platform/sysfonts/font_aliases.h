#pragma once

// Installed stand-ins for the macOS fonts that documents and the font layer
// ask for by name. Internal to the installed-fonts layer.

#include <string_view>
#include <vector>

namespace sysfonts {

// A name asked for as a whole (a macOS PostScript name such as
// "Helvetica-Bold"): the candidate families, first installed one wins, and
// the style within them.
struct NameAlias {
  const char* name;
  int weight;
  bool italic;
  const std::vector<const char*>* families;
};

// The alias of a whole name, compared ignoring case (the name already
// case-folded); null when it has none.
const NameAlias* AliasForName(std::string_view folded);

// The candidate families of an aliased family name ("arial", "times new
// roman", ...; already case-folded), in order; null when it has none.
const std::vector<const char*>* AliasFamilies(std::string_view folded);

}  // namespace sysfonts
