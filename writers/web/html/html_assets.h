#pragma once

// The files of the HTML viewer folder, embedded by the build: index.html
// (the viewer page, whose one "[]" receives the page list), the Vue.js 2
// script library (Debian's libjs-vue), the style sheet and the icon font
// (made by tools/make_icon_font.py).

#include <cstddef>
#include <span>

struct HtmlAsset {
  // The path in the output folder.
  const char* path;
  const unsigned char* data;
  size_t size;
};

// index.html first, then js/vue.min.js, style/style.css and the four font
// files under style/fonts.
std::span<const HtmlAsset> HtmlViewerFiles();
