#pragma once

// What the converter factories of the three engines share: the reference
// on the library factory and the creation operations that no engine or
// most engines refuse (null with 0x80131515). Each engine overrides the
// ones it implements.

#include "api/last_error.h"
#include "api/pdf_ref_counted.h"
#include "api/public/converter.h"
#include "api/public/pdf_factory.h"
#include "api/public/pdf_ref.h"

class CConverterFactoryBase : public CPdfRefCounted<IConverterFactory> {
 public:
  IPowerPointConverter* CreatePptConverter() override { return Refused<IPowerPointConverter>(); }
  IWordConverter* CreatePagesConverter() override { return Refused<IWordConverter>(); }
  IPdfConverter* CreateReservedConverter19() override { return Refused<IPdfConverter>(); }
  IPdfConverter* CreateReservedConverter20() override { return Refused<IPdfConverter>(); }
  IPdfConverter* CreateReservedConverter21() override { return Refused<IPdfConverter>(); }
  IPdfAConverter* CreatePdfAConverter() override { return Refused<IPdfAConverter>(); }
  IWordConverter* CreateHwpxConverter() override { return Refused<IWordConverter>(); }
  IWordConverter* CreateHwpxPluginConverter() override { return Refused<IWordConverter>(); }

 protected:
  // Takes over one reference on the library factory.
  explicit CConverterFactoryBase(IPdfFactory* libraryFactory) : libraryFactory_(libraryFactory) {}
  ~CConverterFactoryBase() override = default;

  template <class Result>
  static Result* Refused() {
    SetPdfLastError(PdfErrorCode::kNotSupported);
    return nullptr;
  }

  PdfRef<IPdfFactory> libraryFactory_;
};
