/*
 * Translates a host's save options into the writer's options record in two steps.
 * ReadWriterSaveSettings fills the compact settings, from defaults and the file version when there
 * is no options object, and ToSaveOptions unpacks them field by field.
 */
#include "hostapi/base/writer_save_settings.h"

#include "api/public/pdf_save_options.h"
#include "pdf/writer/flate_filter.h"

namespace {

// Objects per object stream without a host options object.
constexpr uint32_t kDefaultObjectsPerStream = 100;
// The first version index with cross-reference streams (PDF 1.5).
constexpr uint32_t kFirstStreamVersion = 5;

}  // namespace

// 14 gives 4, while 9 and 17 both give 7.
uint32_t VersionIndexOf(int fileVersion) {
  return fileVersion >= 10 && fileVersion <= 16 ? static_cast<uint32_t>(fileVersion - 10) : 7;
}

WriterSaveSettings ReadWriterSaveSettings(IPdfSaveOptions* options, int fileVersion) {
  WriterSaveSettings settings;
  if (!options) {
    settings.versionIndex = VersionIndexOf(fileVersion);
    settings.number = kDefaultObjectsPerStream;
  } else {
    settings.switches[1] = options->UseCrossReferenceStream() ? 1 : 0;
    settings.switches[2] = options->CompressCrossReferenceStream() ? 1 : 0;
    settings.switches[3] = options->RenumberObjects() ? 1 : 0;
    settings.number = options->GetObjectsPerStream();
    // With fewer than two settings the version is not asked for and the index keeps its default of
    // 7.
    if (options->GetSettingCount() >= 2) {
      uint32_t major = 0;
      uint32_t minor = 0;
      options->GetVersion(&major, &minor);
      // Version 1.0 is not accepted here and falls back to the file's own version, like any other
      // pair out of range.
      if (major == 1 && minor >= 1 && minor <= 7) {
        settings.versionGiven = major;
        settings.versionIndex = minor;
      } else {
        settings.versionIndex = VersionIndexOf(fileVersion);
      }
    }
  }
  // Comes last because either branch may have set the index. File version 14 without options gives
  // index 4, which turns off the default stream switch.
  if (settings.versionIndex < kFirstStreamVersion) settings.switches[1] = 0;
  return settings;
}

CPdfSaveOptions ToSaveOptions(const WriterSaveSettings& settings) {
  CPdfSaveOptions options;
  options.majorVersion = settings.versionGiven;
  options.minorVersion = settings.versionIndex;
  options.crossReferenceStream = settings.switches[1];
  options.compressCrossReferenceStream = settings.switches[2];
  options.renumber = settings.switches[3];
  // Each byte is widened to unsigned before its shift, since a high byte of 128 or more would
  // reach the sign bit of an int.
  options.inMemoryStreamLimit = static_cast<int32_t>(
      static_cast<uint32_t>(settings.switches[4]) | static_cast<uint32_t>(settings.switches[5]) << 8 |
      static_cast<uint32_t>(settings.switches[6]) << 16 | static_cast<uint32_t>(settings.switches[7]) << 24);
  options.objectsPerObjectStream = settings.number;
  const StreamFilterHandle flate = MakeFlateFilter(false);
  options.streamFilter = flate;
  options.objectStreamFilter = flate;
  return options;
}
