/*
 * Lists, exports, imports and fills in the form of one document. ListFormFields chooses among the
 * `forms` actions and FillFormFields sets single values; both parse with ParseFormsLine and open
 * the form through OpenForm. Actions that write check the target path before they open the input,
 * and those that change the form ask for the fill permission first. Changes are made to the opened
 * document in memory and saved in one step at the end, so a refused value or failed import returns
 * before the save.
 */
#include "tools/vantrel/forms_command.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_fdf_document.h"
#include "api/public/pdf_field.h"
#include "api/public/pdf_field_control.h"
#include "api/public/pdf_field_option.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_form.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_file_stream.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_options.h"
#include "tools/vantrel/host_output_stream.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/output_staging.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/host_text.h"
#include "tools/vantrel/quiet_console.h"

namespace {

// Indexed by the library's field type number, so the order matters: 1 is "pushbutton" and 7
// "signature". Entry 0 serves for numbers outside 1 to 7.
const char* const kTypeNames[] = {"unknown", "pushbutton", "checkbox", "radiobutton",
                                  "combobox", "listbox",    "text",     "signature"};

// Takes over the caller's reference and releases it, unlike Bytes, which leaves the string with
// its holder. Null gives empty text.
std::string Utf8(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return owned ? HostUtf8FromWide(owned->GetString(), owned->GetLength()) : std::string();
}

// The bytes of a byte string the caller holds; empty for none.
std::string Bytes(IPdfByteString* text) {
  if (!text || !text->GetString()) return std::string();
  const uint32_t length = text->GetLength();
  // kPdfLengthToNul is a marker and not a count; the text is then read up to its NUL.
  return length == kPdfLengthToNul ? std::string(text->GetString()) : std::string(text->GetString(), length);
}

// The values fill accepts for a field: the export values of a choice
// field's options, or of a check box's or radio group's controls (each
// once); none for other kinds.
std::vector<std::string> FieldOptions(IPdfField* field) {
  std::vector<std::string> values;
  const int32_t type = field->GetFieldType();
  if (type == kPdfFieldComboBox || type == kPdfFieldListBox) {
    // GetOptions is called through the combo box or list box interface, so each cast relies on the
    // type number just tested.
    PdfRef<IPdfFieldOptionList> options(type == kPdfFieldComboBox
                                            ? static_cast<IPdfComboBoxField*>(field)->GetOptions()
                                            : static_cast<IPdfListBoxField*>(field)->GetOptions());
    PdfRef<IPdfFieldOptionEnumerator> at(options ? options->CreateEnumerator() : nullptr);
    while (at && at->MoveNext()) {
      PdfRef<IPdfFieldOption> option(at->GetCurrent());
      if (option) values.push_back(Utf8(option->GetValue()));
    }
  } else if (type == kPdfFieldCheckBox || type == kPdfFieldRadioButton) {
    PdfRef<IPdfFieldControlList> controls(field->GetControls());
    PdfRef<IPdfFieldControlEnumerator> at(controls ? controls->CreateEnumerator() : nullptr);
    while (at && at->MoveNext()) {
      PdfRef<IPdfFieldControl> control(at->GetCurrent());
      const std::string value = control ? Utf8(control->GetExportValue()) : std::string();
      bool seen = false;
      for (const std::string& known : values) seen = seen || known == value;
      // Several buttons of a group can share one export value: controls with "A", "B", "A" give
      // "A", "B". Controls without a value add nothing.
      if (!value.empty() && !seen) values.push_back(value);
    }
  }
  return values;
}

// The form's options of both commands: the input (and output), the
// NAME=VALUE pairs of fill, --json and --password.
struct FormsLine {
  // Arguments that are not options, read by index after parsing: 0 is the input, 1 the output, and
  // for fill the NAME=VALUE pairs follow from 2.
  std::vector<std::string> positional;
  bool json = false;
  std::string password;
  // Empty stands for "not given", here and for importPath, so an option with an empty value counts
  // as absent.
  std::string exportPath;
  std::string importPath;
  bool annotations = false;
  bool fonts = false;
};

// The size test comes first because the subtraction would wrap round for a text shorter than
// `end`. Case counts: "form.XFDF" does not end with ".xfdf".
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "in/form.pdf" gives "form.pdf"; a path without "/" comes back whole.
std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Sorts the arguments after the command name, hence the start at 2. Options may stand before,
// between or after the positional arguments, and a repeated one keeps its last value. It knows the
// options of both commands and does not judge which belong together; the callers do that.
bool ParseFormsLine(int argc, char** argv, FormsLine* line, std::string* error) {
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--json") {
      line->json = true;
    } else if (argument == "--annotations") {
      line->annotations = true;
    } else if (argument == "--fonts") {
      line->fonts = true;
    } else if (argument == "--password" || argument == "--export" || argument == "--import") {
      // The next argument is taken as the value whatever it looks like, even when it begins with
      // "--"; only a missing one is an error.
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      std::string* value = argument == "--password" ? &line->password
                           : argument == "--export" ? &line->exportPath
                                                    : &line->importPath;
      *value = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
      *error = "unknown option \"" + argument + "\"";
      return false;
    } else {
      // A single leading "-" ends up here too, since just arguments that begin with "--" are
      // refused as unknown options.
      line->positional.push_back(argument);
    }
  }
  PlaceOutput(&line->positional);
  return true;
}

// The document's form; 0, else the exit status after saying why.
int OpenForm(const HostLibrary& library, const std::string& input, const std::string& password,
             OpenedInput* opened, PdfRef<IPdfForm>* form) {
  // Callers declare `opened` before `form`, so on return the form's reference is dropped before
  // the document's.
  if (int status = OpenInput(library, "forms", input, password, opened)) return status;
  *form = PdfRef<IPdfForm>(opened->document->GetForm());
  if (!*form) return Fail(WithPdfError("the form of " + input + " cannot be read", library.getLastError()));
  return 0;
}

// Writes the form's values (and with --annotations the pages' markup
// annotations) as XFDF or FDF, by the output's extension.
int ExportFormData(const HostLibrary& library, const FormsLine& line) {
  const std::string& input = line.positional[0];
  const std::string& output = line.exportPath;
  const bool xfdf = EndsWith(output, ".xfdf");
  // The extension decides the format, so it is checked first and any other ending is a usage
  // error.
  if (!xfdf && !EndsWith(output, ".fdf")) return Usage("--export needs a file ending in .xfdf or .fdf");
  std::string error;
  if (int status = OutputStaging::CheckTargetStatus(output, input, false, false, xfdf ? "xfdf" : "fdf", &error))
    return status;
  OpenedInput opened;
  PdfRef<IPdfForm> form;
  if (int status = OpenForm(library, input, line.password, &opened, &form)) return status;
  OutputStaging staging;
  if (!staging.Prepare(output, false, &error)) return Fail(error);
  // Both strings live on the stack and are lent to the export calls by address. The source is the
  // input's name without its folder, while `staged` is the staging path and not the final output.
  HostWideString staged(staging.Path());
  HostWideString source(BaseName(input));
  bool written = false;
  if (xfdf) {
    written = form->ExportXfdf(&staged, &source, 0, nullptr, 0, line.annotations ? 1 : 0);
  } else if (form->SetExportAnnotationsToFdf(line.annotations)) {
    PdfRef<IPdfFdfDocument> fdf(form->ExportToFdf(&source, true));
    HostWriterOutputStream* stream = fdf ? new HostWriterOutputStream(staging.Path()) : nullptr;
    written = stream && stream->IsOpen() && fdf->Save(stream);
    // No PdfRef holds the stream, so its reference is given back by hand, on success and failure
    // alike and before the staged file is committed.
    if (stream) stream->Release();
  }
  if (!written) {
    // The error code is read before Discard, so that nothing done while cleaning up can replace
    // it.
    const uint32_t code = library.getLastError();
    staging.Discard();
    return Fail(WithPdfError("the form data of " + input + " could not be written to " + output, code));
  }
  if (!staging.Commit(&error)) return Fail(error);
  std::printf("wrote %s\n", output.c_str());
  return 0;
}

// Applies an XFDF or FDF file's values (and annotations) to the form, then
// saves the document as OUTPUT.
int ImportFormData(const HostLibrary& library, const FormsLine& line) {
  // ListFormFields has already refused an empty list, so the first element exists; the second is
  // touched only after the count is checked.
  const std::string& input = line.positional[0];
  const std::string& data = line.importPath;
  if (line.positional.size() != 2) return Usage("forms --import DATA needs INPUT and OUTPUT");
  const std::string& output = line.positional[1];
  const bool xfdf = EndsWith(data, ".xfdf");
  if (!xfdf && !EndsWith(data, ".fdf")) return Usage("--import needs a file ending in .xfdf or .fdf");
  std::string error;
  if (int status = OutputStaging::CheckTargetStatus(output, input, false, false, "pdf", &error)) return status;
  // The data file is an input as well, so the output is checked against it separately from the
  // document.
  if (OutputStaging::CheckNotAnInput(output, {data}, &error) != OutputStaging::Check::kFine) return Usage(error);
  OpenedInput opened;
  PdfRef<IPdfForm> form;
  if (int status = OpenForm(library, input, line.password, &opened, &form)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kFill, "filling in its form fields")) return status;
  bool imported = false;
  if (xfdf) {
    HostWideString path(data);
    imported = form->ImportXfdf(&path);
  } else {
    // Held to the end of the block, so that the stream is still there while the FDF document is
    // loaded and its values are imported.
    PdfRef<HostFileStream> stream(new HostFileStream(data));
    if (!stream->IsOpen()) return Fail("cannot read " + data);
    PdfRef<IPdfFdfDocument> fdf(opened.factory->CreateFdfDocument());
    if (!fdf || !fdf->Load(stream.Get()))
      return Fail(WithPdfError(data + " is no FDF file the library can read", library.getLastError()));
    imported = form->ImportFromFdf(fdf.Get());
  }
  if (!imported) {
    // Read before the form is asked for its problem text, as a further library call could change
    // the last error. The form's own text is preferred, and the code is used only when that text
    // is empty.
    const uint32_t code = library.getLastError();
    const std::string problem = Utf8(form->GetImportProblem());
    if (!problem.empty()) return Fail(data + ": " + problem + "; nothing was written");
    return Fail(WithPdfError("the form data of " + data + " could not be applied", code));
  }
  if (!SaveStaged(opened.document.Get(), output, &error, library)) return Fail(error);
  std::printf("imported %s; wrote %s\n", data.c_str(), output.c_str());
  return 0;
}

// The fonts of the form's default resources: one line per font with its
// resource name and BaseFont, or with --json an array of {tag, font}.
int ListFormFonts(const HostLibrary& library, const FormsLine& line) {
  OpenedInput opened;
  PdfRef<IPdfForm> form;
  if (int status = OpenForm(library, line.positional[0], line.password, &opened, &form)) return status;
  PdfRef<IPdfFormFontList> fonts(form->GetFormFonts());
  if (!fonts) return Fail(WithPdfError("the form fonts of " + line.positional[0] + " cannot be listed",
                                       library.getLastError()));
  PdfRef<IPdfFormFontEnumerator> at(fonts->CreateEnumerator());
  // Commas are written before each entry but the first, and the closing line break only after at
  // least one entry. An empty list therefore prints as "[]", and two entries have one comma
  // between them.
  if (line.json) std::printf("[");
  bool first = true;
  while (at && at->MoveNext()) {
    PdfRef<IPdfFormFont> entry(at->GetCurrent());
    // Skipped entries leave `first` alone, so a null entry at the start causes no stray comma.
    if (!entry) continue;
    PdfRef<IPdfByteString> tag(entry->GetNameTag());
    PdfRef<IPdfFontObject> font(entry->GetFont());
    PdfRef<IPdfByteString> baseFont(font ? font->GetBaseFont() : nullptr);
    const std::string tagText = Bytes(tag.Get());
    const std::string fontText = Bytes(baseFont.Get());
    if (line.json) {
      std::printf("%s\n  {\"tag\": %s, \"font\": %s}", first ? "" : ",", HostJsonString(tagText).c_str(),
                  HostJsonString(fontText).c_str());
    } else {
      std::printf("%s: %s\n", tagText.c_str(), fontText.empty() ? "(no font)" : fontText.c_str());
    }
    first = false;
  }
  if (line.json) {
    std::printf("%s]\n", first ? "" : "\n");
  } else if (first) {
    // Only the plain listing explains an empty result, and one field is enough to tell a form that
    // names no fonts from a document without fields. With --json the output stays "[]".
    PdfRef<IPdfFieldList> fields(form->GetFields());
    PdfRef<IPdfFieldEnumerator> field(fields ? fields->CreateEnumerator() : nullptr);
    if (field && field->MoveNext()) {
      std::printf("the form of %s names no fonts of its own\n", line.positional[0].c_str());
    } else {
      std::printf("%s has no form fields, so it has no form fonts\n", line.positional[0].c_str());
    }
  }
  return 0;
}

}  // namespace

// The order of the checks matters. Import is sent off before the test for exactly one positional
// argument, because it alone among these actions takes an OUTPUT as well. Listing the fields is
// what remains when no other action was chosen.
int ListFormFields(const HostLibrary& library, int argc, char** argv) {
  FormsLine line;
  std::string error;
  if (!ParseFormsLine(argc, argv, &line, &error)) return Usage(error);
  if (!line.exportPath.empty() && !line.importPath.empty()) return Usage("forms takes --export or --import, not both");
  if (line.positional.empty()) return Usage("forms needs an INPUT");
  if (!line.importPath.empty()) return ImportFormData(library, line);
  if (line.annotations && line.exportPath.empty()) return Usage("--annotations goes with --export");
  if (line.positional.size() != 1) return Usage("forms takes one INPUT");
  if (line.fonts && !line.exportPath.empty()) return Usage("forms takes --fonts or --export, not both");
  if (!line.exportPath.empty()) return ExportFormData(library, line);
  if (line.fonts) return ListFormFonts(library, line);
  OpenedInput opened;
  PdfRef<IPdfForm> form;
  if (int status = OpenForm(library, line.positional[0], line.password, &opened, &form)) return status;
  PdfRef<IPdfFieldList> fields(form->GetFields());
  if (!fields) return Fail(WithPdfError("the fields of " + line.positional[0] + " cannot be listed", library.getLastError()));
  PdfRef<IPdfFieldEnumerator> at(fields->CreateEnumerator());
  if (line.json) std::printf("[");
  bool first = true;
  while (at && at->MoveNext()) {
    PdfRef<IPdfField> field(at->GetCurrent());
    if (!field) continue;
    const int32_t type = field->GetFieldType();
    // Keeps the index inside the table: a type of 0 or 8 prints as "unknown".
    const char* typeName = type >= 1 && type <= 7 ? kTypeNames[type] : kTypeNames[0];
    const std::string name = Utf8(field->GetFullName());
    const std::string value = Utf8(field->GetValue());
    if (line.json) {
      std::string options;
      for (const std::string& option : FieldOptions(field.Get())) {
        options += (options.empty() ? "" : ", ") + HostJsonString(option);
      }
      // The name, value and options pass through HostJsonString, which supplies their quotes. The
      // type name comes from the fixed table and is quoted here directly.
      std::printf("%s\n  {\"name\": %s, \"type\": \"%s\", \"value\": %s, \"options\": [%s]}", first ? "" : ",",
                  HostJsonString(name).c_str(), typeName, HostJsonString(value).c_str(), options.c_str());
    } else {
      std::printf("%s (%s): %s\n", name.c_str(), typeName, value.c_str());
    }
    first = false;
  }
  if (line.json) {
    std::printf("%s]\n", first ? "" : "\n");
  } else if (first) {
    std::printf("%s has no form fields\n", line.positional[0].c_str());
  }
  return 0;
}

namespace {

// The number of characters of UTF-8 text (the bytes that start one).
size_t CharacterCount(const std::string& text) {
  // Bytes of the form 10xxxxxx continue a character and are not counted. "é" is C3 A9 in UTF-8; A9
  // & C0 is 80, so the two bytes count as one character.
  size_t count = 0;
  for (unsigned char byte : text) count += (byte & 0xC0) != 0x80;
  return count;
}

// Index N (from 1) in "#N"; 0 when `name` has no such form.
size_t IndexOfName(const std::string& name) {
  // At most nine digits are accepted, so the index cannot exceed 999999999 and the sum below
  // cannot overflow. "#12" gives 12 and "#007" gives 7, while "#0" gives 0 and so counts as no
  // index.
  if (name.size() < 2 || name[0] != '#' || name.size() > 10) return 0;
  size_t index = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    index = index * 10 + static_cast<size_t>(name[i] - '0');
  }
  return index;
}

// The field NAME addresses: the one field of that full name, else for
// "#N" the Nth field of the form's list (as `forms` lists them). Null
// after saying why in *error.
PdfRef<IPdfField> FindFillField(IPdfForm* form, const std::string& name, const std::string& input,
                                std::string* error) {
  HostWideString wideName(name);
  // The name is tried before the index, so a field really called "#2" is found by that name and
  // not by its place in the list.
  PdfRef<IPdfFieldList> found(name.empty() ? nullptr : form->GetFieldsByName(&wideName));
  const uint64_t count = found ? found->GetCount() : 0;
  // An ambiguous name is refused instead of taking the first field, which could change the wrong
  // one.
  if (count > 1) {
    *error = "\"" + name + "\" names " + std::to_string(count) + " fields in " + input +
             "; give the full name of one of them, or #N, its place in the list of `vantrel forms`";
    return PdfRef<IPdfField>();
  }
  if (count == 1) {
    PdfRef<IPdfFieldEnumerator> at(found->CreateEnumerator());
    return PdfRef<IPdfField>(at && at->MoveNext() ? at->GetCurrent() : nullptr);
  }
  if (const size_t index = IndexOfName(name)) {
    PdfRef<IPdfFieldList> fields(form->GetFields());
    PdfRef<IPdfFieldEnumerator> at(fields ? fields->CreateEnumerator() : nullptr);
    // Raised before it is compared, so the first field is #1. If the loop runs out, it holds the
    // number of fields for the message: "#5" in a form of three reports 3 fields.
    size_t place = 0;
    while (at && at->MoveNext()) {
      if (++place == index) return PdfRef<IPdfField>(at->GetCurrent());
    }
    *error = input + " has " + std::to_string(place) + " field" + (place == 1 ? "" : "s") + "; there is no " + name;
    return PdfRef<IPdfField>();
  }
  *error = input + " has no field named \"" + name + "\"";
  return PdfRef<IPdfField>();
}

// Why `field` cannot take `value` before it is set: a text longer than
// the field's MaxLen, or a value that is none of a closed combo box's
// options. Empty when the value may be set.
std::string RefusedValue(IPdfField* field, const std::string& name, const std::string& value) {
  // Checks only what can be told beforehand with a clear message. Values for the other field
  // types, and for combo boxes with free text, are left to SetValue to accept or refuse.
  const int32_t type = field->GetFieldType();
  if (type == kPdfFieldText) {
    const int32_t maxLength = static_cast<IPdfTextField*>(field)->GetMaxLength();
    const size_t length = CharacterCount(value);
    // A limit of 0 or less means no limit. Characters are compared and not bytes, so "é" fits a
    // limit of 1.
    if (maxLength > 0 && length > static_cast<size_t>(maxLength))
      return "field \"" + name + "\" takes at most " + std::to_string(maxLength) + " characters (MaxLen); the value has " +
             std::to_string(length);
  }
  if (type == kPdfFieldComboBox && !static_cast<IPdfComboBoxField*>(field)->IsEditable()) {
    PdfRef<IPdfFieldOptionList> options(static_cast<IPdfComboBoxField*>(field)->GetOptions());
    PdfRef<IPdfFieldOptionEnumerator> at(options ? options->CreateEnumerator() : nullptr);
    std::string known;
    while (at && at->MoveNext()) {
      PdfRef<IPdfFieldOption> option(at->GetCurrent());
      if (!option) continue;
      const std::string optionValue = Utf8(option->GetValue());
      // The value may be an option's export value or its label; either match ends the check at
      // once.
      if (optionValue == value || Utf8(option->GetLabel()) == value) return std::string();
      known += (known.empty() ? "" : ", ") + optionValue;
    }
    // An empty value is let through even when no option matches it. For others the message lists
    // the export values gathered above, without the labels.
    if (!value.empty())
      return "field \"" + name + "\" is a combo box without free text; \"" + value + "\" is none of its options (" +
             known + ")";
  }
  return std::string();
}

// Draws every widget of `field` again from its new value; the number of
// widgets that could not be drawn.
size_t UpdateFieldAppearances(IPdfField* field) {
  size_t missed = 0;
  PdfRef<IPdfFieldControlList> controls(field->GetControls());
  PdfRef<IPdfFieldControlEnumerator> at(controls ? controls->CreateEnumerator() : nullptr);
  // A field whose widgets cannot be listed counts as one miss, so that the caller still falls back
  // to NeedAppearances.
  if (!at) return 1;
  while (at->MoveNext()) {
    PdfRef<IPdfFieldControl> control(at->GetCurrent());
    // A widget that fails is counted and the loop goes on, so the others are still drawn.
    if (!control || !control->UpdateAppearance()) ++missed;
  }
  return missed;
}

}  // namespace

int FillFormFields(const HostLibrary& library, int argc, char** argv) {
  FormsLine line;
  std::string error;
  if (!ParseFormsLine(argc, argv, &line, &error)) return Usage(error);
  // The parser is shared with `forms` and accepts its options, so they have to be refused here.
  if (line.json || line.annotations || line.fonts || !line.exportPath.empty() || !line.importPath.empty())
    return Usage("fill takes only INPUT OUTPUT NAME=VALUE... and --password");
  if (line.positional.size() < 3) return Usage("fill needs INPUT OUTPUT and at least one NAME=VALUE");
  const std::string& input = line.positional[0];
  const std::string& output = line.positional[1];
  std::vector<std::pair<std::string, std::string>> values;
  for (size_t i = 2; i < line.positional.size(); ++i) {
    const std::string& pair = line.positional[i];
    // The first "=" splits the pair: "a=b=c" sets "a" to "b=c", and "a=" gives an empty value. A
    // field whose own name contains "=" can therefore be reached only as #N.
    const size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0)
      return Usage("bad field value \"" + pair + "\" (NAME=VALUE: the field's full name, or #N for the Nth field)");
    values.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
  }
  if (int status = OutputStaging::CheckTargetStatus(output, input, false, false, "pdf", &error)) return status;
  OpenedInput opened;
  PdfRef<IPdfForm> form;
  if (int status = OpenForm(library, input, line.password, &opened, &form)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kFill, "filling in its form fields")) return status;
  // Keeps the fields alive until all values are set. A field named twice is set in command-line
  // order, so the last value stands, and it appears here twice.
  std::vector<PdfRef<IPdfField>> changed;
  for (const auto& [name, value] : values) {
    PdfRef<IPdfField> field = FindFillField(form.Get(), name, input, &error);
    // Returning in mid-loop leaves earlier values set in the opened document only; the save comes
    // after the loop.
    if (!field) return Fail(error);
    const std::string refused = RefusedValue(field.Get(), name, value);
    if (!refused.empty()) return Fail(refused + "; nothing was written");
    // A check box or radio button without appearance states gets them
    // first, so that its on-state exists to be checked and read back.
    const int32_t type = field->GetFieldType();
    // The result is ignored here, because the pass after the loop draws these widgets again and
    // counts the misses.
    if (type == kPdfFieldCheckBox || type == kPdfFieldRadioButton) UpdateFieldAppearances(field.Get());
    HostWideString wideValue(value);
    if (!field->SetValue(&wideValue))
      return Fail(WithPdfError("field \"" + name + "\" does not take the value \"" + value + "\"",
                               library.getLastError()));
    changed.push_back(std::move(field));
  }
  // Each changed widget gets its appearance drawn from the new value;
  // viewers are asked to draw them only where that failed.
  size_t missed = 0;
  // Runs after the last value is set, so a field that was given twice is drawn with its final
  // value.
  for (const PdfRef<IPdfField>& field : changed) missed += UpdateFieldAppearances(field.Get());
  if (missed > 0) {
    // Has to come before the save, since the flag is part of the form that is written. If it
    // cannot be set the command fails, as the file would show old or missing appearances with no
    // request to draw them.
    if (!form->SetNeedAppearances(true))
      return Fail(WithPdfError("the form of " + input + " cannot be marked for new appearances",
                               library.getLastError()));
    std::fprintf(HostMessages(), "%zu widget%s could not be drawn with the new value%s; NeedAppearances is set for viewers\n",
                 missed, missed == 1 ? "" : "s", missed == 1 ? "" : "s");
  }
  if (!SaveStaged(opened.document.Get(), output, &error, library)) return Fail(error);
  // Counts the pairs given, not distinct fields: "a=1 a=2" reports 2 fields.
  std::printf("set %zu field%s; wrote %s\n", values.size(), values.size() == 1 ? "" : "s", output.c_str());
  return 0;
}
