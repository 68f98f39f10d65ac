#pragma once

// CListNumbering: one list-number format (decimal numbers, letters, roman
// numerals, enclosed numbers, symbol sequences, digit symbols, CJK
// counting). The text stages compare the leading characters of
// paragraphs with a catalogue of such formats; the formats themselves are
// built with the catalogue.

#include <cstdint>
#include <string>
#include <utility>

class CListNumbering {
 public:
  virtual ~CListNumbering() = default;  // slots 0, 1

  // Slot 2: the text of number n (n >= 1).
  virtual std::wstring Format(uint32_t n) const = 0;
  // Slot 3: the number a text stands for; 0 when it stands for none.
  virtual uint32_t Parse(const std::wstring& text) const = 0;
  // Slot 4: true when every character of the text can belong to the
  // format; true for an empty text.
  virtual bool IsValid(const std::wstring& text) const = 0;

  // A sample of the format for display, such as "1, 2, 3, ...".
  std::wstring description;
  // The ListNumberFormat code of the format.
  uint32_t format = 0;

 protected:
  CListNumbering() = default;
  CListNumbering(std::wstring sample, uint32_t code) : description(std::move(sample)), format(code) {}
  CListNumbering(const CListNumbering&) = default;
  CListNumbering& operator=(const CListNumbering&) = default;
};
