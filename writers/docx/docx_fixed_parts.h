#pragma once

// The four fixed WordprocessingML parts of every Word package, each an XML
// part in "/word/" that owns its root element and is written whole when the
// package saves: the font table, the settings, the styles and the web
// settings. The default content fills their roots.

#include <memory>
#include <string>

#include "writers/docx/wml/fonts.h"
#include "writers/docx/wml/settings.h"
#include "writers/docx/wml/styles.h"
#include "writers/docx/wml/web_settings.h"
#include "writers/ooxml/opc_part.h"

// A part whose document holds one root element of class Root after its
// declaration.
template <class Root>
class CDocxRootPart : public COpcPart {
 public:
  explicit CDocxRootPart(std::wstring name)
      : COpcPart(L"/word/", std::move(name)), root_(std::make_shared<Root>(GetDocument())) {
    CXmlNode(GetDocument(), GetDocument()->GetNode()).AppendChild(root_->GetNode());
  }

  std::shared_ptr<Root> GetRoot() const { return root_; }

 private:
  std::shared_ptr<Root> root_;
};

// "/word/fontTable.xml", root w:fonts.
class CDocxFontTablePart : public CDocxRootPart<wml::CFonts> {
 public:
  CDocxFontTablePart() : CDocxRootPart(L"fontTable.xml") {}
};

// "/word/settings.xml", root w:settings.
class CDocxSettingsPart : public CDocxRootPart<wml::CSettings> {
 public:
  CDocxSettingsPart() : CDocxRootPart(L"settings.xml") {}
};

// "/word/styles.xml", root w:styles.
class CDocxStylesPart : public CDocxRootPart<wml::CStyles> {
 public:
  CDocxStylesPart() : CDocxRootPart(L"styles.xml") {}
};

// "/word/webSettings.xml", root w:webSettings and nothing inside.
class CDocxWebSettingsPart : public CDocxRootPart<wml::CWebSettings> {
 public:
  CDocxWebSettingsPart() : CDocxRootPart(L"webSettings.xml") {}
};
