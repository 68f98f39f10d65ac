#pragma once

// Entry names of a compound file: UTF-16 units, converted from and to the
// UTF-8 path components of the kit's interface, and ordered the way the
// directory trees of the file order them.

#include <string>
#include <string_view>

namespace cfb {

// The UTF-16 form of a UTF-8 name. A three-byte form of a lone surrogate
// (as EntryNameToUtf8 writes one) is taken back as that unit. False, with
// *out cleared, for malformed UTF-8.
bool Utf8ToEntryName(std::string_view text, std::u16string* out);

// The UTF-8 form of a name; a lone surrogate becomes its three-byte form.
std::string EntryNameToUtf8(const std::u16string& name);

// Whether a name may be given to a new entry: 1 to 31 units, none of them
// '/', '\\', ':' or '!'.
bool IsValidNewEntryName(const std::u16string& name);

// Directory order: the shorter name first, then unit by unit after
// upper-casing. Answers <0, 0 or >0; names that differ only in case are equal.
int CompareEntryNames(const std::u16string& a, const std::u16string& b);

// Strict-weak-order adapter of CompareEntryNames for ordered containers.
struct EntryNameLess {
  bool operator()(const std::u16string& a, const std::u16string& b) const {
    return CompareEntryNames(a, b) < 0;
  }
};

}  // namespace cfb
