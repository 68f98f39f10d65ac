#include "pdf/model/number_text.h"

#include <locale>

namespace {

class NumberPunctuation final : public std::numpunct<wchar_t> {
 public:
  explicit NumberPunctuation(wchar_t decimal) : decimal_(decimal) {}

 protected:
  wchar_t do_decimal_point() const override { return decimal_; }
  std::string do_grouping() const override { return "\3"; }

 private:
  wchar_t decimal_;
};

}  // namespace

void FormatNumberText(std::wostream& out, int precision, wchar_t decimalSeparator, double value) {
  out.imbue(std::locale(std::locale::classic(), new NumberPunctuation(decimalSeparator)));
  out.setf(std::ios::fixed, std::ios::floatfield);
  out.precision(precision);
  out << value;
}

std::wstring TrimNumberText(const std::wstringbuf& buffer, bool trim) {
  std::wstring text = buffer.str();
  if (trim && text.find(L'.') != std::wstring::npos) {
    while (!text.empty() && text.back() == L'0') text.pop_back();
  }
  return text;
}
