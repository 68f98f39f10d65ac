#pragma once

// The hooks through which pages and form XObjects make their text pages.
// The text page model (textedit/) sits above pdf/api and pdf/watermark,
// so the top of the stack (lib/) fills this table once, before the first
// document is loaded. A hook left empty makes its slot answer null with
// 0x80004001.

class CEngineDocument;
class CPdfiumForm;
class CPdfiumPage;
class IPdfTextPage;

struct TextPageWiring {
  // Page slot 30: the text page of a page whose content is parsed.
  IPdfTextPage* (*createTextPage)(CEngineDocument* document, CPdfiumPage* page) = nullptr;
  // Form XObject slot 20: the text page of the form's content.
  IPdfTextPage* (*createFormTextPage)(CEngineDocument* document, CPdfiumForm* form) = nullptr;
};

void SetTextPageWiring(const TextPageWiring& wiring);
const TextPageWiring& GetTextPageWiring();
