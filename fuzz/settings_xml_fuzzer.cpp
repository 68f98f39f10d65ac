// Fuzzes the three settings document readers (WatermarkSettings,
// BackgroundSettings, HeaderFooterSettings). What a reader accepts is
// written back and read again. Nothing may crash, hang or allocate without
// bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS settings_xml_fuzzer)

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pdf/watermark/settings/header_footer_settings_xml.h"
#include "pdf/watermark/settings/watermark_settings_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool background : {false, true}) {
    CElementSettings settings(0);
    if (!ReadWatermarkSettingsXml(text, &settings, background)) continue;
    std::string written;
    if (WriteWatermarkSettingsXml(settings, &written, background)) {
      CElementSettings again(0);
      ReadWatermarkSettingsXml(written, &again, background);
    }
  }
  CHeaderFooterSettings headerFooter;
  if (ReadHeaderFooterSettingsXml(text, &headerFooter)) {
    std::string written;
    if (WriteHeaderFooterSettingsXml(headerFooter, &written)) {
      CHeaderFooterSettings again;
      ReadHeaderFooterSettingsXml(written, &again);
    }
  }
  return 0;
}
