// libFuzzer target for the stored-form text parser (`ParseFormText`, framework/form_text). The
// whole input is the text of a form. The parser must either give a tree or refuse with
// EParserError or EReadError (a file piece that is missing or out of range); any other
// exception, crash or sanitizer report is a finding. A tree printed back (`FormObjectToText`)
// must parse again and print the same text, so that a form written by the program always reads.
// "@file(...)" pieces name files beside the form: every name gives the same 11 bytes, except a
// name holding "missing", which is not there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/form_text.h"

namespace {

std::vector<std::uint8_t> FileBeside(const std::string& path) {
  if (path.find("missing") != std::string::npos) throw EReadError("no file \"" + path + "\" beside the form");
  return {0x42, 0x4d, 0x07, 0x81, 0xfe, 0x10, 0x33, 0xc9, 0x5a, 0x00, 0x6e};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TFormObject form;
  try {
    form = ParseFormText(text, "fuzz.form", FileBeside);
  } catch (const EParserError&) {
    return 0;
  } catch (const EReadError&) {
    return 0;
  }
  const std::string printed = FormObjectToText(form);
  try {
    if (FormObjectToText(ParseFormText(printed, "printed.form", FileBeside)) != printed) std::abort();
  } catch (const Exception&) {
    std::abort();
  }
  return 0;
}
