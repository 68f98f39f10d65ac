#pragma once

// A one-page document that shows text through a font embedder, saved for
// the Debian tools, and the render check that every word box pdftotext
// finds is inked by pdftoppm and by mutool.

#include <memory>
#include <string>

#include "pdf/model/engine_document.h"

class CFontEmbedder;
class CPdfiumDocument;
class CPdfiumFont;

namespace embedtest {

// Path and SHA-256 of the Noto CJK collection the CFF tests use (Debian
// fonts-noto-cjk 1:20220127+repack1-1).
inline constexpr const char* kNotoCjkPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kNotoCjkSha256 =
    "b76b0433203017ca80401b2ee0dd69350349871c4b19d504c34dbdd80541690a";

// Installs the pinned fonts and the Noto CJK collection (checked against
// its hash); fails the running test when that cannot be done.
void InstallFontsWithNoto();
// Installs the pinned fonts alone again.
void InstallPinnedFontsOnly();
// Drops what the font layer learnt of the installed fonts (the catalogue
// and the match caches), so that it reads the installed set afresh.
void ForgetInstalledFonts();

// The embedder the document's resource cache makes for a font: the CFF
// one for a CID font with CFF outlines, else the TrueType one.
std::unique_ptr<CFontEmbedder> NewEmbedder(CPdfiumFont* font);

class EmbeddingPage {
 public:
  EmbeddingPage();
  ~EmbeddingPage();

  // Adds the installed font as a resource and makes its embedder with its
  // font objects; false when either cannot be made.
  bool Start(const std::string& fontName, bool vertical);
  // Adds the text's characters, embeds and shows the text on a new line;
  // false when embedding fails.
  bool Embed(const std::wstring& text);
  // Saves the document in the scratch folder and answers the path.
  std::string Save(const std::string& fileName);

  CFontEmbedder* Embedder() const { return embedder_.get(); }
  CPdfiumFont* Source() const { return source_; }
  CPdfiumDocument* Pdf() const { return pdf_; }

 private:
  std::unique_ptr<CEngineDocument> document_;
  CPdfiumDocument* pdf_ = nullptr;
  CPdfiumFont* source_ = nullptr;
  std::unique_ptr<CFontEmbedder> embedder_;
  std::string content_;
  int lines_ = 0;
  bool vertical_ = false;
};

// True when every word box of `pdftotext -bbox` holds dark pixels in the
// page as pdftoppm and as mutool draw render it.
bool EveryBoxInked(const std::string& path);

}  // namespace embedtest

#include <vector>

#include "pdf/model/font_usage.h"

namespace embedtest {

// The font usages of a document as the optimiser's clean-up finds them:
// every font of the pages' Font resources with the codes the pages'
// content (forms included) shows with it, and fonts shown only through
// other resources with no resources dictionary.
std::vector<CFontUsage> CollectFontUsages(CPdfiumDocument* document);

// Saves an engine document to bytes.
std::vector<uint8_t> SaveDocument(CEngineDocument& document);

}  // namespace embedtest
