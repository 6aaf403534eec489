// The text of stored forms (the format is described at the top of filer.h): parsing into the
// tree of TFormObject values and printing it back.
//
// Grammar (blanks and line ends separate tokens; "//" starts a comment to the end of the line):
//   object     := "object" [Name ":"] ClassName property* object* "end"   (no name: a component
//                 that has none)
//   property   := Name ("." Name)* "=" value
//   value      := integer | float | string | ident | set | list | binary | collection
//   integer    := ["-"] digits | "$" hexdigits
//   float      := ["-"] digits "." digits [("e"|"E") ["+"|"-"] digits]
//   string     := piece ("+" piece)*   piece := "'" chars "'" ("''" is one quote) | "#" digits
//                 (pieces written next to each other join too: 'a'#13#10'b')
//   ident      := Name ("." Name)*       (True, False, enumeration identifiers, components,
//                                         handlers, registered integer identifiers)
//   set        := "[" [ident ("," ident)*] "]"
//   list       := "(" value* ")"
//   binary     := chunk ("+" chunk)*
//   chunk      := "{" hexdigits "}" | "@file(" string ["," integer ["," integer]] ")"
//   collection := "<" ("item" property* "end")* ">"
//
// "@file(path, offset, count)" takes bytes of a file stored beside the form: count bytes (all
// that remain when omitted) from offset (0 when omitted). Paths use "/" and are relative to the
// form's folder. Where forms come from the program's resources, the file is the RCDATA resource
// whose name is the path in capitals with every character other than a letter or digit made
// "_" ("pictures/reel/Ace.bmp" -> PICTURES_REEL_ACE_BMP); see FileResourceName.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/filer.h"

// Text of a stored form that does not follow the grammar.
FRAMEWORK_EXCEPTION(EParserError, EReadError);

// The bytes of a file named in "@file(...)": bytes of its own (a file read from the disk), or a
// view of bytes that stay in place while the text is parsed (a resource of the program), which
// are then copied only once, into the value that names them.
class TFormFileBytes {
 public:
  TFormFileBytes(std::vector<uint8_t> bytes) : owned_(std::move(bytes)), data_(owned_.data()), size_(owned_.size()) {}
  TFormFileBytes(TFormFileBytes&& other) noexcept { *this = std::move(other); }
  TFormFileBytes& operator=(TFormFileBytes&& other) noexcept {
    const bool owns = other.data_ == other.owned_.data();
    owned_ = std::move(other.owned_);
    data_ = owns ? owned_.data() : other.data_;
    size_ = other.size_;
    return *this;
  }
  static TFormFileBytes View(const uint8_t* data, size_t size) { return TFormFileBytes(data, size); }

  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  TFormFileBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  std::vector<uint8_t> owned_;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// Delivers the bytes of a file named in "@file(...)"; raises an exception when there is none.
using TFormFileSource = std::function<TFormFileBytes(const std::string& path)>;

// Parses a stored form. Raises EParserError ("<source>, line N: ...") on text that does not
// follow the grammar and EReadError when a file piece is missing or out of range.
TFormObject ParseFormText(const std::string& text, const std::string& sourceName, const TFormFileSource& files);

// Prints a stored form in the same grammar (binary values as hexadecimal).
std::string FormObjectToText(const TFormObject& object);

// The resource name under which a file beside a form is embedded.
std::string FileResourceName(const std::string& path);
