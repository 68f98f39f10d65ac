#pragma once

// vantrel images INPUT -o FOLDER [--pages RANGE]: every image the pages of
// the range draw (all pages by default), in forms and in the normal
// appearances of the annotations shown on screen too, written as a PNG
// file into FOLDER (made when it does not exist; an existing one is
// written into only with --force), each image as often as a page draws
// it, and its soft mask and mask as files of their own, as pdfimages
// counts them: image-NNN.png numbered from 000 in page order, one line
// per file with its page, size and kind.

#include "tools/vantrel/host_library.h"

inline constexpr char kImagesUsage[] =
    "vantrel images INPUT -o FOLDER [--pages RANGE] [--password TEXT] [--force] [--quiet]";
inline constexpr char kImagesExample[] = "vantrel images report.pdf --pages 2-last -o report-images";

int ImagesCommand(const HostLibrary& library, int argc, char** argv);
