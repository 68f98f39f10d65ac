/*
 * Builds the table of the program's commands on first use and derives from it the lookup by name,
 * the help of one command, the general usage text and the answer to whether a run prints a
 * listing. A row carries its texts, the function to run and how its output is named. Two wrapper
 * templates turn command functions with different parameters into the one function type a row
 * stores. The help texts are cut from the usage strings by how their lines begin, so the layout of
 * a row's usage is part of the logic and not only wording.
 */
#include "tools/vantrel/command_table.h"

#include <algorithm>

#include "tools/vantrel/annots_command.h"
#include "tools/vantrel/bookmarks_command.h"
#include "tools/vantrel/compare_command.h"
#include "tools/vantrel/crop_command.h"
#include "tools/vantrel/decrypt_command.h"
#include "tools/vantrel/encrypt_command.h"
#include "tools/vantrel/fields_command.h"
#include "tools/vantrel/file_commands.h"
#include "tools/vantrel/find_command.h"
#include "tools/vantrel/flatten_command.h"
#include "tools/vantrel/fonts_command.h"
#include "tools/vantrel/forms_command.h"
#include "tools/vantrel/image_command.h"
#include "tools/vantrel/images_command.h"
#include "tools/vantrel/insert_blank_command.h"
#include "tools/vantrel/language_names.h"
#include "tools/vantrel/layers_command.h"
#include "tools/vantrel/object_edit_command.h"
#include "tools/vantrel/objects_command.h"
#include "tools/vantrel/ocr_command.h"
#include "tools/vantrel/optimize_command.h"
#include "tools/vantrel/outline_command.h"
#include "tools/vantrel/overlay_command.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/pdfa_command.h"
#include "tools/vantrel/redact_command.h"
#include "tools/vantrel/sanitize_command.h"
#include "tools/vantrel/signature_commands.h"
#include "tools/vantrel/stamp_command.h"
#include "tools/vantrel/text_commands.h"
#include "tools/vantrel/toc_command.h"
#include "tools/vantrel/widgets_command.h"

namespace {

// A command that reads its own options from argv.
template <int (*F)(const HostLibrary&, int, char**)>
int WithArguments(const CommandRun& run) {
  // F is a template argument, so each use in the table makes a separate plain function of the type
  // Row accepts, with the target built in instead of stored. A command function with another
  // parameter list does not compile here. argc and argv go on as they stand in the run, and
  // run.line is not looked at.
  return F(run.library, run.argc, run.argv);
}

// A command whose options ParseCommandLine read.
template <int (*F)(const HostLibrary&, const CommandLine&)>
int WithLine(const CommandRun& run) {
  // Rows that use this wrapper pass true for sharedLine and rows that use WithArguments pass
  // false, so change both together when a command moves from one parser to the other. convert,
  // info and save also pass true but need no wrapper, because their functions take the CommandRun
  // themselves; merge does the same with false.
  return F(run.library, run.line);
}

// Each row of this form also sets `lists`, so RunLists answers true for it without looking at the
// arguments. A new command that only prints needs both.
constexpr OutputForm kNone = OutputForm::kNone;
// The form of the commands that accept INPUT OUTPUT as well as INPUT -o OUTPUT. Rows of this form
// keep outputPlace at 1, including those such as annots, forms, stamp and ocr that write in some
// runs and only print in others.
constexpr OutputForm kPositional = OutputForm::kPositional;
// For commands whose other operands could be mistaken for an output: in `merge a.pdf b.pdf` both
// names are inputs, and only -o can tell the output apart. merge, with 0, and copy-widget, with 3,
// are the only rows whose outputPlace is not 1.
constexpr OutputForm kNamedOnly = OutputForm::kNamedOnly;
// A row of this form must also give the option's name in outputOption, which rows of the other
// forms leave empty. It is "--out" for compare, whose usage offers both spellings, and "-o" for
// the rest.
constexpr OutputForm kOption = OutputForm::kOption;

// A function rather than a constant because three of its lists are fetched when the table is
// built: the format names, the formats the OCR engine exports and the common recognition
// languages. A format added to those lists shows up in the help without a change here, while the
// limits for --dpi, --threads and the language codes are plain text and have to be kept in step by
// hand.
std::string ConvertUsage() {
  // Neighbouring literals are joined by the compiler before any + is applied, so each + has a
  // std::string on at least one side. Putting a + between two of the literals at the start would
  // not compile. The synopsis ends before "INPUT converted into"; the indented lines further down
  // start with spaces too, but SynopsisEnd has stopped by then.
  return "vantrel convert INPUT -o OUTPUT [--format NAME] [--password TEXT] [--pages RANGE]\n"
         "                [--engine default|sdk|ocr|iterator] [--direct] [--dpi N] [--image-format NAME]\n"
         "                [--ocr] [--ocr-lang LANGUAGES] [--threads N] [--force] [--quiet] [--verbose]\n"
         "vantrel convert INPUT OUTPUT [options as above]\n"
         "INPUT converted into OUTPUT, whose format comes from its extension or --format.\n"
         "formats: " + FormatNames() + "\n"
         "images: whole pages into the folder OUTPUT, which must not exist yet; --dpi 1 to 2400,\n"
         "        --image-format png (default), jpeg, bmp, tiff or gif\n"
         "html: a folder OUTPUT, which must not exist yet; none: the pages are converted, no file written\n"
         "engine: default (the library's own), sdk (the conversion SDK beside the program) or\n"
         "        ocr (the OCR engine recognises and exports the whole file: " + OcrEngineFormatNames() + ")\n"
         "        or, for hwpx, iterator (the document-iterator package; refused while its reading\n"
         "        side gives fewer pages than the document has)\n"
         "direct: --direct lays out the pages and hands them to the output's writer object,\n"
         "        without a converter; hwpx takes this route unless --engine iterator is given\n"
         "pdf: OUTPUT.pdf with --engine ocr is a searchable PDF of a scan (as `vantrel ocr` writes it)\n"
         "ocr: --ocr recognises scanned pages with Tesseract; --ocr-lang takes Tesseract's language\n" +
         std::string("     names joined by + or , (default eng): ") + CommonLanguageNames() +
         ", or the library's codes 1 to 297\n"
         "--threads: pages laid out on N threads at once, 1 to 256 (default: VANTREL_THREADS, else\n"
         "           the machine's cores; 1 lays them out one by one)\n";
}

// One row of the table.
HostCommand Row(std::string name, std::string summary, std::string usage, std::string example,
                int (*run)(const CommandRun&), bool sharedLine, OutputForm output, size_t outputPlace = 1,
                std::string outputOption = std::string(), bool lists = false,
                bool (*listsThisRun)(const std::vector<std::string>&) = nullptr) {
  // The values go into HostCommand by position, so their order has to follow its fields. A row
  // that sets one of the late parameters must spell out those before it, which is why listing rows
  // end in 1, "", true. Take care with the last two: a function pointer converts to bool without a
  // message, so a row ending in 1, "", AnnotsLists would compile, set `lists` to true and leave
  // listsThisRun null, and RunLists would then report every annots run as a listing. The explicit
  // false in front of the function prevents that.
  return HostCommand{std::move(name), std::move(summary), std::move(usage), std::move(example), run, sharedLine,
                     output, outputPlace, std::move(outputOption), lists, listsThisRun};
}

bool Has(const std::vector<std::string>& arguments, const char* option) {
  // Whole arguments are compared, so "--fields" does not count as "--field", and neither does a
  // joined form such as "--field=X". An empty argument list gives false.
  return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

// The runs of the commands that either list or write that list.
bool AnnotsLists(const std::vector<std::string>& a) { return !Has(a, "--add") && !Has(a, "--reply-to"); }
// The test for --export is needed besides the check of the output in RunLists: `vantrel forms
// form.pdf --export values.xfdf` has no -o, yet it writes a file instead of printing the fields.
// --json and --fonts only change what is printed, so they leave the answer true.
bool FormsLists(const std::vector<std::string>& a) { return !Has(a, "--export") && !Has(a, "--import"); }
// Asks for an option that is present, where annots and forms ask for options that are absent,
// because stamp writes a document unless told to list. A run with neither --list nor an output is
// therefore not taken for a listing.
bool StampLists(const std::vector<std::string>& a) { return Has(a, "--list"); }
// --hide alone does not change the answer: `vantrel layers map.pdf --hide Labels` still counts as
// a listing, and only an output turns the run into one that writes.
bool LayersLists(const std::vector<std::string>& a) { return !Has(a, "-o"); }
// Of the three forms in the usage only --field prints its result, the text read in each rectangle.
// --region recognises rectangles as well but puts the words into OUTPUT, so it must not be tested
// here.
bool OcrLists(const std::vector<std::string>& a) { return Has(a, "--field"); }

// The order of the rows is the order in which OverviewText prints the commands, so related
// commands stand together and a new row belongs beside its relatives. FindHostCommand stops at the
// first match, so a second row with a name already used would be shown in the overview but could
// not be run by name.
std::vector<HostCommand> MakeCommands() {
  // Rules for the usage text of a row: every line ends in a newline, the synopsis comes first with
  // its continuation lines indented by spaces, and the first line of the description starts
  // neither with a space nor with "vantrel ". A description that broke the last rule would be
  // printed as part of the synopsis. A usage may also be synopsis alone, as for outline, toc and
  // pdfa. Rows built on a shared constant such as kCropUsage add the newline themselves, as the
  // first character of the text that follows.
  return {
      Row("convert", "convert a PDF to Word, Excel, PowerPoint, HTML, EPUB, RTF, text, HWPX or page images",
       ConvertUsage(), "vantrel convert report.pdf -o report.docx", ConvertCommand, true, kPositional),
      Row("info", "print the page count, document properties, security and page boxes",
       "vantrel info INPUT [--password TEXT] [--engine default|sdk|ocr]\n",
       "vantrel info report.pdf", InfoCommand, true, kNone, 1, "", true),
      Row("outline", "print the bookmarks (outline) with their pages",
       "vantrel outline INPUT [--password TEXT]\n", "vantrel outline manual.pdf", WithLine<PrintOutline>, true, kNone,
       1, "", true),
      Row("fonts", "list the fonts: name, type, encoding, embedded or not",
       "vantrel fonts INPUT [--password TEXT] [--match TEXT]\n"
       "One line per font of INPUT; --match follows each with the installed fonts that show TEXT\n"
       "in its place, one line per run: two spaces, the font's name ((none) when no font shows\n"
       "it), a tab and the run's characters.\n",
       "vantrel fonts report.pdf", WithLine<ListFonts>, true, kNone, 1, "", true),
      Row("objects", "list the page objects (text, paths, images, shadings, forms) with their bounds",
       "vantrel objects INPUT [--password TEXT] [--page N]\n"
       "One line per page object: page, kind, bounds x0 y0 x1 y1, then a tab and a text object's\n"
       "text; --page N lists page N only.\n",
       "vantrel objects report.pdf --page 1", WithLine<ListPageObjects>, true, kNone, 1, "", true),
      Row("find", "find text: the page, rectangles and words of each match",
       "vantrel find INPUT TEXT [--match-case] [--whole-word] [--password TEXT]\n"
       "Each match of TEXT on every page, one a line: the page (from 1), the match's rectangles\n"
       "(left bottom right top, in points from the page's lower left) and the matched words;\n"
       "case is ignored unless --match-case; white space in TEXT matches any run of white space.\n",
       "vantrel find report.pdf forecast", WithLine<FindText>, true, kNone, 1, "", true),
      Row("paragraphs", "list the paragraphs of the page's text model with their boxes",
       "vantrel paragraphs INPUT [--page N] [--password TEXT]\n"
       "One line per paragraph: page, block, paragraph, box (x0 y0 x1 y1 in points), a tab and\n"
       "the paragraph's text.\n",
       "vantrel paragraphs report.pdf --page 2", WithArguments<ListParagraphs>, false, kNone, 1, "", true),
      Row("compare", "list the differences between two PDFs, optionally as a side-by-side PDF",
       "vantrel compare OLD NEW [-o SIDE.pdf | --out SIDE.pdf] [--level N] [--details] [--password TEXT]\n"
       "One line per difference between the pages of OLD and NEW: insert, delete or modify, what\n"
       "differs (page, line, run, character...), and the old and new page with the area's four\n"
       "corners; --level 2 compares characters, 3 to 6 direction groups, blocks, paragraphs or\n"
       "lines (6); --details unfolds modify records level by level; -o writes SIDE.pdf with the\n"
       "compared pages and the differences highlighted: insert (blue), delete (red), modify (green).\n",
       "vantrel compare old.pdf new.pdf -o changes.pdf", WithArguments<CompareDocuments>, false, kOption, 1, "--out",
       true),
      Row("annots", "list annotations, add one, or reply to one",
       "vantrel annots INPUT [--json] [--password TEXT]\n"
       "vantrel annots INPUT -o OUTPUT --add KIND --page N --rect X0,Y0,X1,Y1 [--text T] [--author A]\n"
       "vantrel annots INPUT -o OUTPUT --reply-to K --page N [--text T | --state S] [--author A]\n"
       "One line per top-level annotation (no pop-ups, widgets or replies): page, kind, Subtype,\n"
       "rectangle, author, contents, replies; --json prints an array of {page, kind, subtype, rect,\n"
       "author, contents, replies}; --add makes one annotation of KIND (Text, Link, FreeText,\n"
       "Square, Circle, Highlight, Stamp, Ink, ...); --reply-to K answers the K-th annotation of\n"
       "page N with text T or a review state S (None, Accepted, Rejected, Cancelled, Completed).\n",
       "vantrel annots report.pdf -o noted.pdf --add Text --page 1 --rect 72,700,92,720 --text \"check\"",
       WithArguments<Annotations>, false, kPositional, 1, "", false, AnnotsLists),
      Row("widgets", "list the form widgets with their fonts and styles",
       "vantrel widgets INPUT [--json] [--password TEXT]\n"
       "One line per form widget: page, field kind, rectangle, the font its appearance names, and\n"
       "the quadding, check style or caption; --json prints an array of {page, kind, rect, font,\n"
       "detail}.\n",
       "vantrel widgets form.pdf", WithArguments<ListWidgets>, false, kNone, 1, "", true),
      Row("forms", "list form fields, export their values to XFDF/FDF, or import values",
       "vantrel forms INPUT [--json] [--fonts] [--password TEXT]\n"
       "vantrel forms INPUT --export OUT.xfdf|OUT.fdf [--annotations] [--password TEXT]\n"
       "vantrel forms INPUT --import DATA.xfdf|DATA.fdf -o OUTPUT [--password TEXT]\n"
       "One line per form field: full name, kind and value; --json prints an array of {name, type,\n"
       "value}; --fonts lists the form's fonts (resource name and font); --export writes the values\n"
       "(with --annotations also the comments) as XFDF or FDF by the file's ending; --import\n"
       "applies such a file to INPUT and saves OUTPUT.\n",
       "vantrel forms form.pdf --export values.xfdf", WithArguments<ListFormFields>, false, kPositional, 1, "",
       false, FormsLists),
      Row("fill", "fill in form fields by name and save",
       "vantrel fill INPUT -o OUTPUT NAME=VALUE... [--password TEXT]\n"
       "Each field NAME (its full name) set to VALUE (check boxes and radio buttons take an export\n"
       "value, list boxes an option), the form marked so that viewers draw the new values.\n",
       "vantrel fill form.pdf -o filled.pdf Name=Ada Agree=Yes", WithArguments<FillFormFields>, false, kPositional),
      Row("signatures", "list the signature fields and check their signatures",
       "vantrel signatures INPUT [--password TEXT]\n", "vantrel signatures signed.pdf",
       WithArguments<ListSignatures>, false, kNone, 1, "", true),
      Row("sign-field", "add an empty signature field",
       "vantrel sign-field INPUT -o OUTPUT NAME [--size N] [--page N] [--password TEXT]\n",
       "vantrel sign-field contract.pdf -o to-sign.pdf Signature1 --page 2", WithArguments<AddSignatureField>, false,
       kPositional),
      Row("copy-widget", "copy a field's widget from one PDF into another",
       "vantrel copy-widget SOURCE FIELD TARGET -o OUTPUT [--page N] [--password TEXT]\n",
       "vantrel copy-widget form.pdf Name blank.pdf -o with-name.pdf", WithArguments<CopyWidget>, false, kNamedOnly,
       3),
      Row("flatten", "draw annotations (and with --fields the form fields) into the pages",
       "vantrel flatten INPUT -o OUTPUT [--fields] [--mode view|print|all] [--password TEXT]\n"
       "Every page's annotations (with --fields also the form fields) drawn into the page and\n"
       "removed; --mode view (the default) draws only what shows on screen, print only what\n"
       "prints, all everything; an annotation without an appearance is kept, with a notice.\n",
       "vantrel flatten form.pdf -o flat.pdf --fields", WithArguments<FlattenDocument>, false, kPositional),
      Row("fields", "make real form fields of the lines and boxes drawn on the pages",
       "vantrel fields INPUT -o OUTPUT --recognize [--password TEXT]\n"
       "Form fields found in each page's drawing (lines to write on, boxes, combs, radio circles)\n"
       "made real form fields.\n",
       "vantrel fields paper-form.pdf -o form.pdf --recognize", WithArguments<RecognizeDocumentFields>, false,
       kPositional),
      Row("optimize", "make a PDF smaller: unused objects, resources and image resolution",
       "vantrel optimize INPUT -o OUTPUT [--unused] [--images DPI] [--password TEXT]\n"
       "--unused removes the objects nothing refers to, --images DPI resamples images shown above\n"
       "DPI down to DPI; without either, unused objects, unused page resources and larger image\n"
       "encodings go.\n",
       "vantrel optimize big.pdf -o small.pdf --images 150", WithArguments<OptimizeDocument>, false, kPositional),
      Row("toc", "add a table of contents page built from the outline",
       "vantrel toc INPUT -o OUTPUT [--level N] [--font NAME] [--size S] [--password TEXT]\n",
       "vantrel toc manual.pdf -o with-toc.pdf --level 2", WithArguments<WriteTableOfContents>, false, kPositional),
      Row("redact", "remove text and graphics under redaction marks for good",
       "vantrel redact INPUT -o OUTPUT [--text-only] [--mark TEXT]... [--area PAGE:X,Y,W,H]...\n"
       "                [--password TEXT]\n"
       "Applies every Redact annotation (after adding ones over each match of --mark TEXT and over\n"
       "each --area, in points from the page's lower left), removing what lies under them from the\n"
       "file; --text-only removes text only.\n",
       "vantrel redact report.pdf -o public.pdf --mark \"Forecast\"", WithArguments<RedactDocument>, false,
       kPositional),
      Row("sanitize", "remove scripts, links, hidden text and other hidden content",
       "vantrel sanitize INPUT -o OUTPUT [--active-content] [--search-index] [--links] [--off-page]\n"
       "                  [--overlaps] [--hidden-text] [--password TEXT]\n"
       "Removes actions, scripts and links (--active-content), the search index (--search-index),\n"
       "link annotations only (--links), images beyond the pages with unused objects (--off-page),\n"
       "turns pages whose graphics overlap into one picture each (--overlaps), and removes text no\n"
       "reader can see (--hidden-text); all six without any option.\n",
       "vantrel sanitize in.pdf -o clean.pdf", WithArguments<SanitizeDocument>, false, kPositional),
      Row("layers", "list the optional-content layers, or hide some of them",
       "vantrel layers INPUT [--hide NAME]... [-o OUTPUT] [--password TEXT]\n"
       "The optional-content groups in the order viewers list them, with their state and pages;\n"
       "--hide NAME switches the groups of that name off (repeatable) in the document saved as\n"
       "OUTPUT.\n",
       "vantrel layers map.pdf --hide Labels -o plain-map.pdf", WithArguments<ListLayers>, false, kOption, 1, "-o",
       false, LayersLists),
      Row("stamp", "add a watermark, header, footer or Bates numbers; list or remove stamps",
       "vantrel stamp INPUT -o OUTPUT [--text T | --image PNG | --pdf FILE[:N]] [--rotate DEG]\n"
       "              [--opacity A] [--behind] [--header T] [--footer T] [--bates PREFIX:START:DIGITS]\n"
       "              [--pages RANGE] [--password TEXT]\n"
       "vantrel stamp INPUT --list | vantrel stamp INPUT -o OUTPUT --remove\n"
       "A watermark (centred, turned by --rotate, behind the text with --behind), a centred header\n"
       "and footer 36 points from the edge (<<n>> page, <<N>> pages, <<date>> today) and Bates\n"
       "numbers at the bottom right; --list shows the stamps of INPUT, --remove takes them all off.\n",
       "vantrel stamp report.pdf -o draft.pdf --text DRAFT --rotate 45 --pages 1-3,last",
       WithArguments<StampDocument>, false, kPositional, 1, "", false, StampLists),
      Row("edit-text", "insert, replace or restyle text on a page",
       "vantrel edit-text INPUT -o OUTPUT --page N --at X,Y --insert TEXT [--fallback-font FAMILY]...\n"
       "vantrel edit-text INPUT -o OUTPUT --page N --find TEXT --replace TEXT [--all] [--match-case]\n"
       "                  [--whole-word]\n"
       "vantrel edit-text INPUT -o OUTPUT --page N --at X,Y --style regular|bold|italic|bold-italic\n"
       "(each also takes --password TEXT)\n"
       "TEXT typed at the point X,Y of page N (the paragraph re-wraps); a character the font cannot\n"
       "show takes the first --fallback-font family that shows it; with --find the first match\n"
       "(every match with --all) is replaced, case folded unless --match-case; with --style the\n"
       "word at X,Y is restyled.\n",
       "vantrel edit-text report.pdf -o fixed.pdf --page 1 --find 2023 --replace 2024 --all",
       WithArguments<EditText>, false, kPositional),
      Row("edit-objects", "turn, fade, remove or reorder one page object",
       "vantrel edit-objects INPUT -o OUTPUT --page N (--rotate ID DEG | --alpha ID A | --remove ID |\n"
       "                     --front ID | --back ID) [--password TEXT]\n"
       "One edit of the page object numbered ID (from 1, as objects lists the page's own objects).\n",
       "vantrel edit-objects report.pdf -o edited.pdf --page 1 --remove 3", WithArguments<EditPageObjects>, false,
       kPositional),
      Row("overlay", "draw a page of another PDF over every page, as a watermark",
       "vantrel overlay INPUT SOURCE -o OUTPUT [--page N] [--password TEXT]\n"
       "Page N (default 1) of SOURCE drawn over every page of INPUT as a watermark artefact.\n",
       "vantrel overlay report.pdf letterhead.pdf -o branded.pdf", WithLine<OverlayPages>, true, kNamedOnly),
      Row("image", "erase part of an image, crop it, or strip its metadata",
       "vantrel image INPUT -o OUTPUT --page N --image K (--erase L,B,R,T | --crop L,B,R,T |\n"
       "              --strip-metadata) [--password TEXT]\n"
       "Edits the K-th image (from 1) that page N draws directly: --erase clears the pixels of\n"
       "columns L to R and rows B to T (from the top), --crop keeps only those (rows from the\n"
       "bottom), --strip-metadata removes its metadata.\n",
       "vantrel image scan.pdf -o cleaned.pdf --page 1 --image 1 --strip-metadata", WithLine<EditPageImage>, true,
       kPositional),
      Row("save", "write a PDF anew: cross-reference form, compression, version, security, properties",
       "vantrel save INPUT -o OUTPUT [--password TEXT] [--xref table|stream] [--no-compress]\n"
       "             [--keep-numbers] [--objects-per-stream N] [--pdf-version 1.N]\n"
       "             [--encrypt METHOD [--user U] [--owner O] [--print L] [--change L] [--no-copy]]\n"
       "             [--decrypt] [--set KEY=VALUE]... [--engine] [--incremental]\n"
       "A new PDF written by the library's writer: object streams and a compressed cross-reference\n"
       "stream from PDF 1.5 (--xref table for a classic table), new object numbers (--keep-numbers\n"
       "keeps them), --objects-per-stream 1 to 100, --pdf-version 1.1 to 1.7; --engine writes the\n"
       "document as it is through its own writer, --incremental appends the changes.\n"
       "security: --encrypt METHOD: 1 RC4 40-bit, 2 RC4 128-bit, 3 RC4 crypt filter, 4 AES-128,\n"
       "          5 AES-256 (revision 5), 6 AES-256; --user U, --owner O, --print 0-2, --change 0-4,\n"
       "          --no-copy; --decrypt writes it without security (both need the owner password of\n"
       "          an encrypted input as --password)\n"
       "--set: Title, Author, Subject, Keywords, Creator, Producer, CreationDate or ModDate\n"
       "       (dates as D:YYYYMMDDHHmmSS+HH'mm')\n",
       "vantrel save in.pdf -o out.pdf --encrypt 6 --user secret --set Title=Report", SaveCommand, true,
       kPositional),
      Row("render", "draw the pages as PPM images into a new folder",
       "vantrel render INPUT -o FOLDER [--password TEXT] [--dpi N] [--pages RANGE] [--annotations]\n"
       "Each page as page-N.ppm (N with leading zeros, as pdftoppm writes them) in the new FOLDER,\n"
       "at --dpi (default 150); --annotations draws the annotations too.\n",
       "vantrel render report.pdf -o pages --dpi 72 --pages 1-2", WithLine<RenderPages>, true, kPositional),
      Row("ocr", "make scanned pages searchable, or read the text of form fields on a scan",
       "vantrel ocr INPUT -o OUTPUT [--password TEXT] [--pages RANGE] [--dpi N] [--ocr-lang LANGUAGES]\n"
       "vantrel ocr INPUT --field NAME=PAGE:X,Y,W,H... [--password TEXT] [--ocr-lang LANGUAGE]\n"
       "vantrel ocr INPUT -o OUTPUT --region PAGE:X,Y,W,H... [--password TEXT] [--ocr-lang LANGUAGES]\n"
       "Tesseract recognises the scanned pages (all, or those of --pages); each page keeps its\n"
       "image and gets the recognised words as invisible text (rendered at --dpi, default 144, at\n"
       "most 288 used); --field prints the text read in each field's rectangle (PAGE from 1; X, Y,\n"
       "W, H in points from the top-left corner); --region recognises the words of each rectangle\n"
       "and puts them on its page as invisible text over a picture of the rectangle.\n",
       "vantrel ocr scan.pdf -o searchable.pdf --ocr-lang eng+deu", WithLine<RecognizeToPdf>, true, kPositional, 1,
       "", false, OcrLists),
      Row("split", "write each page as a PDF of its own",
       "vantrel split INPUT -o PATTERN [--password TEXT]\n"
       "PATTERN holds one %d for the page number (from 1), for example page-%d.pdf.\n",
       "vantrel split report.pdf -o page-%d.pdf", WithLine<SplitPages>, true, kPositional),
      Row("pages", "rotate, delete, move or swap pages",
       "vantrel pages INPUT -o OUTPUT [--password TEXT] [--rotate RANGE:DEG] [--delete RANGE]\n"
       "              [--move A:B] [--swap A:B]...\n"
       "Edits applied in order, pages counted from 1 as they stand at that edit: --rotate turns the\n"
       "pages of RANGE by a multiple of 90 degrees (clockwise), --delete removes them, --move A:B\n"
       "puts page A at position B, --swap A:B exchanges two pages.\n",
       "vantrel pages report.pdf -o fixed.pdf --rotate 2-3:90 --delete last", WithLine<EditPages>, true,
       kPositional),
      Row("merge", "join the pages of several PDFs (all, or ranges) into one new file",
       "vantrel merge INPUT[:PAGES]... -o OUTPUT [--password N=P | --password P] [--outline]\n"
       "              [--fields grouped|flat] [--title T] [--author A] [--creator C] [--engine]\n"
       "The pages of the inputs (all, or PAGES) in one new file, which only -o names; N in\n"
       "--password is the input's place from 1 (a password without N is tried on every input);\n"
       "--outline adds an outline item per input named by its file; --engine builds the file in\n"
       "memory and saves it in full at the end.\n",
       "vantrel merge a.pdf b.pdf:1-3,last -o both.pdf", MergeCommand, false, kNamedOnly, 0),
      Row("attach", "embed files in a PDF",
       "vantrel attach INPUT FILE... -o OUTPUT [--password TEXT]\n"
       "OUTPUT is INPUT with each FILE embedded under its own name (an attachment of that name is\n"
       "replaced); in a portfolio the files go into its top folder.\n",
       "vantrel attach report.pdf data.csv -o report-with-data.pdf", WithLine<AttachFiles>, true, kNamedOnly),
      Row("detach", "write out every embedded file",
       "vantrel detach INPUT -o FOLDER [--password TEXT]\n"
       "Every attachment (or portfolio file) written into FOLDER, made when missing; an existing\n"
       "file is never replaced: a free name such as name-2.ext is chosen.\n",
       "vantrel detach report.pdf -o attachments", WithLine<DetachFiles>, true, kPositional),
      Row("pdfa", "convert to PDF/A, the archival form of PDF",
       "vantrel pdfa INPUT -o OUTPUT [--part 1|2|3] [--conformance a|b|u] [--level 2b]\n"
       "             [--level-b-if-untagged] [--password TEXT]\n",
       "vantrel pdfa report.pdf -o archive.pdf --level 2b", WithLine<ConvertToPdfA>, true, kPositional),
      Row("images", "write out the images the pages draw, one PNG each",
       std::string(kImagesUsage) +
           "\nEach image a page draws (also inside forms and shown annotations), with its masks, as a PNG\n"
           "in FOLDER, made when missing (an existing FOLDER is written into only with --force).\n",
       kImagesExample, WithArguments<ImagesCommand>, false, kOption, 1, "-o"),
      Row("crop", "set the crop box of pages",
       std::string(kCropUsage) + "\nThe crop box of each page of RANGE (default all) becomes L,B,R,T in points.\n",
       kCropExample, WithArguments<CropCommand>, false, kOption, 1, "-o"),
      Row("insert-blank", "insert blank pages",
       std::string(kInsertBlankUsage) +
           "\nK blank pages (default 1) before page N, or at the end; their size is the page at N's\n"
           "unless --size names one.\n",
       kInsertBlankExample, WithArguments<InsertBlankCommand>, false, kOption, 1, "-o"),
      Row("bookmarks", "list the bookmarks, or add one",
       std::string(kBookmarksUsage) +
           "\nWithout --add the bookmarks are listed with their pages; --add appends a top-level\n"
           "bookmark TITLE that shows page N whole.\n",
       kBookmarksExample, WithArguments<BookmarksCommand>, false, kOption, 1, "-o", true),
      Row("encrypt", "protect a PDF with passwords and permissions",
       std::string(kEncryptUsage) + "\nOUT is INPUT encrypted (default aes-256) with a user and/or owner password.\n",
       kEncryptExample, WithArguments<EncryptCommand>, false, kOption, 1, "-o"),
      Row("decrypt", "remove a PDF's security, given its owner password",
       std::string(kDecryptUsage) + "\nOUT is INPUT without encryption; the owner password is needed.\n",
       kDecryptExample, WithArguments<DecryptCommand>, false, kOption, 1, "-o"),
  };
}

// The first line of `text`s after the synopsis: the lines up to the first
// that does not start with "vantrel " or with white space.
size_t SynopsisEnd(const std::string& text) {
  // `at` is the start of a line on each pass and never exceeds the size of the text, so the caller
  // can hand the result to substr as a length or as a start. An empty text gives 0.
  size_t at = 0;
  while (at < text.size()) {
    // The third prefix is there for edit-text, whose synopsis closes with "(each also takes
    // --password TEXT)"; without it that line would open the description. Only a space counts as
    // indentation, so a tab or an empty line ends the synopsis. compare stops at the end of the
    // text, so a last line shorter than the prefix is simply unequal.
    const bool synopsis = text.compare(at, 8, "vantrel ") == 0 || text[at] == ' ' || text.compare(at, 6, "(each ") == 0;
    if (!synopsis) break;
    const size_t end = text.find('\n', at);
    // Steps past the newline. In the usage of split the first newline is at 48, so `at` becomes
    // 49, the P of "PATTERN", where the loop stops and 49 is returned. The usage of outline has
    // its only newline at 39, so `at` becomes 40, the size of the text, and the whole of it is
    // synopsis.
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return at;
}

}  // namespace

const std::vector<HostCommand>& HostCommands() {
  // Built at the first call and not at program start, so the convert row does not depend on
  // globals of other source files being initialised before this one's. The language makes that
  // first call safe from several threads, but nothing that MakeCommands calls may ask for
  // HostCommands() in turn, since entering the initialisation again is undefined. The vector is
  // const, so references and pointers to its rows stay valid while the program runs.
  static const std::vector<HostCommand> commands = MakeCommands();
  return commands;
}

bool RunLists(const HostCommand& command, const std::vector<std::string>& arguments, const std::string& output) {
  // A row marked this way is a listing whatever the output is. compare needs that: it prints its
  // differences also when -o makes it write the side-by-side PDF.
  if (command.lists) return true;
  // The pointer is tested first because most rows leave it null, and && keeps it from being called
  // then. A named output comes next and outweighs the options, so a stamp run with both -o and
  // --list is not a listing. Only when no output is named do the arguments decide, by the row's
  // own rule.
  return command.listsThisRun && output.empty() && command.listsThisRun(arguments);
}

const HostCommand* FindHostCommand(const std::string& name) {
  // The name has to match exactly, case included, and no abbreviation is accepted: "Info" and
  // "inf" both give null. The result points into the shared table, so the caller must not free it,
  // and it can be kept. A linear search is enough for a few dozen rows looked up by a typed name.
  for (const HostCommand& command : HostCommands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::string CommandSynopsis(const HostCommand& command) {
  // Only this part gets the "usage: " prefix and the indentation, and the description is left out,
  // which makes the result short enough to stand by itself. CommandHelp adds the rest.
  std::string synopsis = command.usage.substr(0, SynopsisEnd(command.usage));
  std::string text;
  size_t start = 0;
  while (start < synopsis.size()) {
    // A newline has to be found on each pass, which the row rule that every usage line ends in one
    // provides. With npos, end + 1 below would wrap round to 0 and the loop would begin again at
    // the first line.
    const size_t end = synopsis.find('\n', start);
    // The length includes the newline, so lines are copied with their ends and none is added. For
    // outline, start is 0 and end is 39, which copies all 40 characters. The blank prefix is as
    // wide as "usage: ", seven characters, so the second form of a command such as annots lines up
    // under the first, and continuation lines keep their own indentation on top of it.
    text += (start == 0 ? "usage: " : "       ") + synopsis.substr(start, end - start + 1);
    start = end + 1;
  }
  return text;
}

std::string CommandHelp(const HostCommand& command) {
  // The same split point is used for both halves, so no line of the usage is lost or printed
  // twice. When the usage is synopsis alone, the split point equals the size of the text; substr
  // accepts that and gives an empty string, and the shared options follow at once. The example is
  // stored without a newline, so one is added here.
  return CommandSynopsis(command) + command.usage.substr(SynopsisEnd(command.usage)) +
         "options every command takes: --force, --quiet, --verbose, --help\n"
         "example: " + command.example + "\n";
}

std::string OverviewText() {
  std::string text = "usage: vantrel COMMAND ARGUMENTS... [options]\n"
                     "       vantrel COMMAND --help   the command's usage and an example\n"
                     "       vantrel --version | --help\n"
                     "commands:\n";
  // The list comes from the table, so a new row appears here with no further edit, in table order.
  // Only name and summary are used, which is why a summary has to make sense without the usage and
  // has no newline of its own.
  for (const HostCommand& command : HostCommands()) {
    std::string name = "  " + command.name;
    // Pads the name to a column of 16 so that the summaries line up: "  info" has 6 characters and
    // gets 10 spaces. resize also cuts, so names have a limit. The longest now, insert-blank and
    // edit-objects, take 14 with the indent and leave two spaces; a name of 14 letters would touch
    // its summary, and a longer one would lose its end.
    name.resize(16, ' ');
    text += name + command.summary + "\n";
  }
  // Unlike the command list, this part is fixed text. The commands it says take the output only
  // from -o are the kNamedOnly rows of the table, so a row that gains or loses that form needs a
  // change here as well. The exit statuses are likewise written out by hand and have to follow the
  // codes the program returns.
  return text +
         "options:\n"
         "  -o OUTPUT       the file (or folder) a command writes; also the last argument after --.\n"
         "                  A command with one INPUT and one OUTPUT also takes them as INPUT OUTPUT;\n"
         "                  merge, attach, overlay and copy-widget take the output only from -o.\n"
         "                  An existing output is replaced only once the command succeeded, a\n"
         "                  read-only one only with --force; an input is never the output\n"
         "  --force         replace a read-only output\n"
         "  --quiet         no progress, no result line and no hints (errors are still printed;\n"
         "                  listings are still printed)\n"
         "  --verbose       the library's own error codes, texts and traces as well\n"
         "  --password TEXT the password of an encrypted input\n"
         "  --pages RANGE   pages such as 1-3,5,8-,last (counted from 1, within the document)\n"
         "exit status: 0 done, 1 failed, 2 usage error, 3 library not found, 130 cancelled with\n"
         "             Ctrl-C; 128 + the signal when SIGTERM, SIGHUP or a second Ctrl-C ends it\n";
}
