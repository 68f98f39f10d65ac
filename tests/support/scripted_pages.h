#pragma once

// Pages driven through a writer's layout target the way the page
// exporter drives a writer: the page setup, then pictures, shapes and
// groups, then tables, then text lines and a text frame, every element
// filled in the exporter's calling order.

#include <cstdint>
#include <string>
#include <vector>

class ILayoutTarget;
class ILayoutPage;

namespace scripted_test {

// What a scripted page puts on its page.
struct ScriptedPage {
  float width = 612.0f;   // points
  float height = 792.0f;  // points
  // Text lines at (72, 72 + 24 n), 12 points.
  std::vector<std::wstring> lines;
  // A red filled rectangle with a black outline.
  bool shape = false;
  // A JPEG picture from this file (empty for none).
  std::string picture;
  // A 2 x 2 table whose cells hold these texts.
  std::vector<std::wstring> cells;
  // A web link and a jump to this zero-based page (-1 for none).
  std::wstring link;
  int32_t jumpToPage = -1;
  // A group of a shape and a text line.
  bool group = false;
  // Paragraphs of a text frame.
  std::vector<std::wstring> frame;
};

// Exports `page` through `target`; false when StartPage gave no builder.
bool ExportScriptedPage(ILayoutTarget& target, const ScriptedPage& page);

}  // namespace scripted_test
