#pragma once

// CPagesPathBuilder: the text of an sfa:path: commands M, L, C and Z with
// numbers in general notation of six significant digits, every token
// after the first preceded by one blank.

#include <string>

namespace pages {

class CPagesPathBuilder {
 public:
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void Close();
  void CloseAndMoveTo(double x, double y);
  void AddRect(double x0, double y0, double x1, double y1);
  // The path of a box of that size with its top-left corner at 0, 0.
  std::string RectPath(double left, double top, double right, double bottom);

  const std::string& GetText() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  void Token(const char* command);
  void Number(double value);

  std::string text_;
};

}  // namespace pages
