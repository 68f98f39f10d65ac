// Fuzzes the form data importers: the input is read as an FDF file and as
// an XFDF file into a small one-page form (a text field, a check box, a
// choice field and a field with a kid), then the field values go out again
// as FDF, which must parse back, and as XFDF. Nothing may crash, hang or
// allocate without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS fdf_import_fuzzer)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_platform.h"
#include "fuzz/fuzz_scratch.h"
#include "lib/library_wiring.h"
#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/xfdf/form_xfdf_exchange.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/form/pdfium_fdf_document.h"
#include "platform/pdf/io/pdfium_buffer_file_read.h"

namespace {

constexpr char kForm[] =
    "%PDF-1.7\n"
    "1 0 obj << /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R 7 0 R]"
    " /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 9 0 R >> >> >> >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R 5 0 R 6 0 R 8 0 R] >> endobj\n"
    "4 0 obj << /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Ada) /Rect [10 10 150 30] /P 3 0 R"
    " /DA (/Helv 10 Tf 0 g) >> endobj\n"
    "5 0 obj << /Type /Annot /Subtype /Widget /FT /Btn /T (agree) /V /Off /AS /Off /Rect [10 40 30 60] /P 3 0 R"
    " /AP << /N << /Yes 10 0 R /Off 10 0 R >> >> >> endobj\n"
    "6 0 obj << /Type /Annot /Subtype /Widget /FT /Ch /Ff 131072 /T (country) /Opt [(Japan) (France)] /V (Japan)"
    " /Rect [10 70 150 90] /P 3 0 R /DA (/Helv 10 Tf 0 g) >> endobj\n"
    "7 0 obj << /FT /Tx /T (group) /Kids [8 0 R] >> endobj\n"
    "8 0 obj << /Type /Annot /Subtype /Widget /Parent 7 0 R /T (child) /Rect [10 100 150 120] /P 3 0 R >> endobj\n"
    "9 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
    "10 0 obj << /Length 0 /BBox [0 0 20 20] >> stream\n\nendstream endobj\n"
    "trailer << /Root 1 0 R >>\n%%EOF\n";

// A file in the scratch folder; empty without one.
std::string ScratchPath(const char* name) {
  const std::string& folder = fuzz::ScratchFolder("fdf_import_fuzzer");
  return folder.empty() ? std::string() : folder + "/" + name;
}

bool LoadForm(CEngineDocument* document) {
  return document->Load(new CPdfiumBufferFileRead(reinterpret_cast<const uint8_t*>(kForm), sizeof(kForm) - 1), "",
                        0, true) == kEngineLoadSuccess &&
         document->GetFormModel() != nullptr;
}

// The form's values written as FDF must parse back.
void ExportFdfAgain(CFormModel* model) {
  std::unique_ptr<CPdfiumFdfDocument> out = model->ExportFdf(CPdfiumWideString(std::wstring(L"form.pdf")), false);
  std::string bytes;
  if (!out || !out->WriteBuf(&bytes)) return;
  if (!CPdfiumFdfDocument::ParseMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static bool ready = (fuzz::StartPlatform(), WireLibrary(), true);
  (void)ready;
  static const std::string in = ScratchPath("in.xfdf"), out = ScratchPath("out.xfdf");
  if (in.empty()) return 0;

  if (std::unique_ptr<CPdfiumFdfDocument> fdf = CPdfiumFdfDocument::ParseMemory(data, size)) {
    CEngineDocument document;
    if (LoadForm(&document)) {
      fdf->GetPath();
      CFormModel::FdfHasFields(fdf.get());
      if (document.GetFormModel()->ImportFdf(fdf.get())) ExportFdfAgain(document.GetFormModel());
    }
  }

  FILE* file = std::fopen(in.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  CEngineDocument document;
  if (!LoadForm(&document)) return 0;
  if (ImportXfdf(document.GetFormModel(), std::wstring(in.begin(), in.end()))) {
    ExportFdfAgain(document.GetFormModel());
    ExportXfdf(document.GetFormModel(), std::wstring(out.begin(), out.end()), L"form.pdf", true, {}, false, false);
  }
  return 0;
}
