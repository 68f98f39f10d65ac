#pragma once

// NumberingCatalogue: the fixed collection of numbering formats that the
// leading characters of paragraphs are matched against: decimal numbers,
// letters and roman numerals in both cases, enclosed numbers, stems and
// branches, katakana, ideographic digits and six CJK counting notations.
// It owns its members; match records and candidate sets point at them, so
// the catalogue must outlive them. It never changes once built.

#include <cstddef>
#include <memory>
#include <vector>

#include "layout/model/list_numbering.h"

class NumberingCatalogue {
 public:
  NumberingCatalogue() = default;
  NumberingCatalogue(const NumberingCatalogue&) = delete;
  NumberingCatalogue& operator=(const NumberingCatalogue&) = delete;
  NumberingCatalogue(NumberingCatalogue&&) = default;
  NumberingCatalogue& operator=(NumberingCatalogue&&) = default;

  // Adds a member; each ListNumberFormat code at most once (a second
  // format with a code already present is dropped).
  void Add(std::unique_ptr<CListNumbering> member);

  // The members in the order they were added.
  const std::vector<std::unique_ptr<CListNumbering>>& Members() const { return members_; }
  bool IsEmpty() const { return members_.empty(); }

 private:
  std::vector<std::unique_ptr<CListNumbering>> members_;
};

// The number of formats BuildNumberingCatalogue holds.
inline constexpr size_t kNumberingCatalogueSize = 20;

// A catalogue of the 20 formats, in this order: decimal (1), lower and
// upper letters (5, 4), lower and upper roman (3, 2), the enclosed sets
// 29, 27, 28, 30, stems (31), branches (32), the counting notations 39, 40,
// 36, 35, the katakana sets 13, 21, the ideographic digits (18), and the
// counting notations 17 and 42.
NumberingCatalogue BuildNumberingCatalogue();
// The first `count` of those formats, in the same order (all of them for a
// count of kNumberingCatalogueSize or more).
NumberingCatalogue BuildNumberingCatalogue(size_t count);
