#pragma once

// Lines of a corpus page as pdftotext -bbox-layout reads them, made into
// pieces (one per word, boxes flipped to page space with y upwards) in the
// font of the page's first text object.

#include <cstdio>
#include <memory>
#include <regex>
#include <cwchar>
#include <string>
#include <vector>

#include "piece_fixture.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "tests/pdf/model/content_fixture.h"
#include "tests/support/test_paths.h"

namespace textedit::analysis::testing {

struct CorpusLine {
  std::vector<std::shared_ptr<FakePiece>> words;
  std::wstring text;  // the words joined by single spaces
};

inline std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

inline std::wstring Widen(const std::string& utf8) {
  std::wstring out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = c;
    size_t len = 1;
    if (c >= 0xF0) { cp = c & 0x07; len = 4; }
    else if (c >= 0xE0) { cp = c & 0x0F; len = 3; }
    else if (c >= 0xC0) { cp = c & 0x1F; len = 2; }
    for (size_t k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(static_cast<wchar_t>(cp));
    i += len;
  }
  return out;
}

inline std::wstring Unescape(std::wstring s) {
  const std::pair<const wchar_t*, const wchar_t*> entities[] = {{L"&amp;", L"&"}, {L"&lt;", L"<"}, {L"&gt;", L">"},
                                                                {L"&quot;", L"\""}, {L"&apos;", L"'"}};
  for (const auto& [from, to] : entities) {
    for (size_t p; (p = s.find(from)) != std::wstring::npos;) s.replace(p, std::wcslen(from), to);
  }
  return s;
}

// The page's lines; every word a piece in `font`, its space width its mean
// character width, its order its place on the page.
inline std::vector<CorpusLine> ReadCorpusLines(const std::string& file, int page, const CPdfiumFont* font) {
  const std::string path = vantrel::testing::CorpusPath(file);
  const std::string xml = RunCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                     " -bbox-layout '" + path + "' - 2>/dev/null");
  const std::regex pageRe("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
  std::smatch m;
  float height = 0;
  if (std::regex_search(xml, m, pageRe)) height = std::stof(m[2]);
  const std::regex wordRe(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  std::vector<CorpusLine> lines;
  int32_t order = 0;
  size_t pos = 0;
  while ((pos = xml.find("<line ", pos)) != std::string::npos) {
    const size_t end = xml.find("</line>", pos);
    const std::string body = xml.substr(pos, end - pos);
    pos = end;
    CorpusLine line;
    for (std::sregex_iterator it(body.begin(), body.end(), wordRe), stop; it != stop; ++it) {
      const float l = std::stof((*it)[1]), t = height - std::stof((*it)[2]);
      const float r = std::stof((*it)[3]), b = height - std::stof((*it)[4]);
      const std::wstring text = Unescape(Widen((*it)[5]));
      const float size = t - b;
      // A word followed closely by the next carries its blank, as a text
      // object does; one before a wide gap is drawn apart.
      if (!line.words.empty()) {
        FakePiece& previous = *line.words.back();
        if (l - previous.GetRect()->right < 2.0f * previous.GetSpaceWidth()) {
          auto spaced = std::make_shared<FakePiece>(*previous.GetRect(), previous.GetText() + L" ",
                                                    previous.GetSpaceWidth(), previous.GetTextStyle()->fontSize,
                                                    previous.GetOrderIndex());
          spaced->SetFont(font);
          line.words.back() = spaced;
        }
      }
      auto piece = std::make_shared<FakePiece>(Box(l, r, b, t), text, (r - l) / static_cast<float>(text.size()), size,
                                               order++);
      piece->SetFont(font);
      if (!line.text.empty()) line.text += L' ';
      line.text += text;
      line.words.push_back(piece);
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// The font of the page's first text object.
inline const CPdfiumFont* FirstTextFont(const model_test::LoadedPage& page) {
  if (!page.Platform()) return nullptr;
  for (auto p = page.Platform()->GetHeadPosition(); p; p = CPdfiumPageObjects::GetNextPosition(p)) {
    if (p->object && p->object->IsText()) return p->object->AsText()->GetFont();
  }
  return nullptr;
}

}  // namespace textedit::analysis::testing
