/*
 * Turns the text of a stored form into a TFormObject tree and prints such a tree back as text.
 * Parsing is recursive descent straight over the characters, without a token list: one position
 * and one line counter are shared by the parsing methods, and the first error ends the parse with
 * an EParserError that carries the source name and the current line. File pieces are fetched
 * through the caller's file source while the value is being parsed, so the tree holds their bytes.
 * Printing walks the tree recursively and appends to one string, in a form the parser accepts.
 */
#include "framework/form_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The cast matters: the ctype functions are undefined for negative values, which a plain char
// above 127 can have.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
// Whether two texts are the same, letters compared without regard to case.
bool SameLetters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}
// Returns -1 for a character that is not a hexadecimal digit, which callers use both to end a
// number and to reject bad input.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Keeps references to its three arguments, so it must not outlive them; ParseFormText uses it
// within a single expression. An object serves for one parse, since position, line and depth are
// not reset.
class Parser {
 public:
  Parser(const std::string& text, const std::string& sourceName, const TFormFileSource& files)
      : text_(text), source_(sourceName), files_(files) {}

  TFormObject ParseRoot() {
    SkipBlanks();
    TFormObject root = ParseObject();
    SkipBlanks();
    if (pos_ < text_.size()) Fail("text after the final \"end\"");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw EParserError(source_ + ", line " + std::to_string(line_) + ": " + message);
  }

  // The one place where line_ advances, so newlines must be passed through here for messages to
  // stay right. A comment stops in front of its newline, leaving it to be counted by the next
  // round of the loop.
  void SkipBlanks() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  // Skips blanks first, so it can move both pos_ and line_; code that may have to step back must
  // save the two beforehand. The end of the text reads as '\0', which the loops below test to
  // report what is missing.
  char Peek() {
    SkipBlanks();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("'") + c + "' expected");
    ++pos_;
  }

  std::string Ident() {
    SkipBlanks();
    if (pos_ >= text_.size() || !IsIdentStart(text_[pos_])) Fail("identifier expected");
    size_t start = pos_;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // A name with dots ("Font.Style", "Form1.Button1").
  std::string DottedIdent() {
    std::string name = Ident();
    // No blanks are allowed around the dot. A dot that is not followed by an identifier start is
    // left unread for the caller.
    while (pos_ < text_.size() && text_[pos_] == '.' && pos_ + 1 < text_.size() && IsIdentStart(text_[pos_ + 1])) {
      ++pos_;
      name += "." + Ident();
    }
    return name;
  }

  // Tests for a keyword without consuming it; the caller then advances pos_ by the word's length.
  // The character after the word must not continue an identifier, so "EndColor" is a property name
  // while "END" closes the object.
  bool AtWord(const char* word) {
    SkipBlanks();
    size_t n = std::char_traits<char>::length(word);
    if (text_.compare(pos_, n, word) != 0 && !SameLetters(text_.substr(pos_, n), word)) return false;
    return pos_ + n >= text_.size() || !IsIdentChar(text_[pos_ + n]);
  }

  // Nesting deeper than any real form is refused before it can exhaust the stack.
  struct DepthGuard {
    explicit DepthGuard(Parser& p) : parser(p) {
      // Objects and values share the counter: an object at depth 1 has its property values at
      // depth 2, and values inside a collection there are at depth 3. The 65th level fails. A
      // throw here skips the destructor and leaves depth_ raised, which does no harm because the
      // parse is over.
      if (++parser.depth_ > 64) parser.Fail("objects or values nest too deeply");
    }
    ~DepthGuard() { --parser.depth_; }
    Parser& parser;
  };

  TFormObject ParseObject() {
    DepthGuard guard(*this);
    if (!AtWord("object")) Fail("\"object\" expected");
    TFormObject object;
    object.Line = line_;
    pos_ += 6;
    // "object Name: ClassName", or "object ClassName" for a component without a name.
    const std::string first = Ident();
    // The first identifier is a name or a class depending on what follows, so it is held until the
    // colon is seen or ruled out.
    if (Peek() == ':') {
      ++pos_;
      object.Name = first;
      object.ClassName = Ident();
    } else {
      object.ClassName = first;
    }
    for (;;) {
      // The keyword tests come before the property, so "end" and "object" cannot begin a property
      // name here. Properties and nested objects may be mixed in the text, but they go into
      // separate lists, each keeping its own order.
      if (Peek() == '\0') Fail("\"end\" of object " + object.Name + " missing");
      if (AtWord("end")) {
        pos_ += 3;
        return object;
      }
      if (AtWord("object")) {
        object.Children.push_back(ParseObject());
        continue;
      }
      object.Properties.push_back(ParseProperty());
    }
  }

  TFormProperty ParseProperty() {
    TFormProperty property;
    property.Line = line_;
    property.Name = DottedIdent();
    Expect('=');
    property.Value = ParseValue();
    return property;
  }

  // The first character picks the kind of value. The line is taken after Peek has skipped blanks
  // and is stored at the end, because several branches replace the whole value and a long list or
  // collection ends lines later than it starts.
  TFormValue ParseValue() {
    DepthGuard guard(*this);
    char c = Peek();
    int line = line_;
    TFormValue value;
    if (c == '\'' || c == '#') {
      value = TFormValue::MakeString(ParseString());
    } else if (c == '{' || c == '@') {
      value = TFormValue::MakeBinary(ParseBinary());
    } else if (c == '[') {
      ++pos_;
      value.ValueKind = TFormValue::Kind::Set;
      // "[]" is an empty set. After a comma another identifier is required, so "[fsBold,]" fails.
      if (Peek() != ']') {
        for (;;) {
          value.SetItems.push_back(Ident());
          if (Peek() == ',') {
            ++pos_;
            continue;
          }
          break;
        }
      }
      Expect(']');
    } else if (c == '(') {
      ++pos_;
      value.ValueKind = TFormValue::Kind::List;
      // Items are separated by blanks, not commas, and may themselves be lists. Two strings on
      // successive lines stay two items, because ParseString joins across blanks only at a '+'.
      while (Peek() != ')') {
        if (Peek() == '\0') Fail("')' expected");
        value.Items.push_back(ParseValue());
      }
      ++pos_;
    } else if (c == '<') {
      ++pos_;
      value.ValueKind = TFormValue::Kind::Collection;
      while (Peek() != '>') {
        if (!AtWord("item")) Fail("\"item\" or '>' expected");
        pos_ += 4;
        TFormCollectionItem item;
        item.Line = line_;
        for (;;) {
          if (Peek() == '\0') Fail("\"end\" of collection item missing");
          if (AtWord("end")) {
            pos_ += 3;
            break;
          }
          item.Properties.push_back(ParseProperty());
        }
        value.CollectionItems.push_back(std::move(item));
      }
      ++pos_;
    } else if (c == '-' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
      value = ParseNumber();
    } else if (IsIdentStart(c)) {
      value = TFormValue::MakeIdent(DottedIdent());
    } else {
      Fail("value expected");
    }
    value.Line = line;
    return value;
  }

  TFormValue ParseNumber() {
    size_t start = pos_;
    // Hexadecimal digits fill the 64 bits directly, so $FF gives 255 and sixteen F digits give -1.
    // A seventeenth digit would push the first one out and is refused, leading zeros included.
    if (text_[pos_] == '$') {
      ++pos_;
      uint64_t v = 0;
      size_t digits = 0;
      while (pos_ < text_.size() && HexDigit(text_[pos_]) >= 0) {
        if (++digits > 16) Fail("hexadecimal number too long");
        v = (v << 4) | static_cast<uint64_t>(HexDigit(text_[pos_++]));
      }
      if (!digits) Fail("hexadecimal digits expected");
      return TFormValue::MakeInteger(static_cast<int64_t>(v));
    }
    if (text_[pos_] == '-') ++pos_;
    bool isFloat = false;
    // Gathers anything shaped like a number and leaves the checking to the conversion: "1.2.3" is
    // taken whole, strtod stops at the second dot, and the leftover text makes it invalid. A sign
    // is accepted only at the start or right after an exponent letter.
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (std::isdigit(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (c == '.' || c == 'e' || c == 'E') {
        isFloat = true;
        ++pos_;
        if ((c == 'e' || c == 'E') && pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      } else {
        break;
      }
    }
    std::string number = text_.substr(start, pos_ - start);
    if (number == "-") Fail("number expected");
    if (isFloat) {
      char* end = nullptr;
      double d = std::strtod(number.c_str(), &end);
      if (!end || *end || !std::isfinite(d)) Fail("invalid number " + number);
      return TFormValue::MakeFloat(d);
    }
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(number.c_str(), &end, 10);
    if (!end || *end || errno == ERANGE) Fail("invalid number " + number);
    return TFormValue::MakeInteger(v);
  }

  // Joins quoted pieces and character codes, either touching each other or linked by '+', which
  // may stand on another line. 'a'#13#10'b' gives four characters. A quoted piece cannot span
  // lines.
  std::string ParseString() {
    std::string result;
    for (;;) {
      // Pieces written next to each other.
      for (;;) {
        if (pos_ < text_.size() && text_[pos_] == '\'') {
          ++pos_;
          for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("unterminated string");
            if (text_[pos_] == '\'') {
              // A doubled quote stands for one quote and the piece goes on: 'It''s' gives It's. A
              // single one closes the piece.
              if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                result += '\'';
                pos_ += 2;
                continue;
              }
              ++pos_;
              break;
            }
            result += text_[pos_++];
          }
        } else if (pos_ < text_.size() && text_[pos_] == '#') {
          ++pos_;
          int code = 0;
          size_t digits = 0;
          while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            code = code * 10 + (text_[pos_++] - '0');
            // Checked after each digit, so code cannot overflow. Leading zeros count as digits:
            // #065 is accepted, #0065 is not.
            if (++digits > 3 || code > 255) Fail("character code out of range");
          }
          if (!digits) Fail("character code expected");
          result += static_cast<char>(code);
        } else {
          break;
        }
      }
      // Looking for '+' may cross newlines. If there is none, position and line go back together;
      // restoring only pos_ would count those newlines twice.
      size_t save = pos_;
      int saveLine = line_;
      if (Peek() == '+') {
        ++pos_;
        char c = Peek();
        if (c == '\'' || c == '#') continue;
        Fail("string expected after '+'");
      }
      pos_ = save;
      line_ = saveLine;
      return result;
    }
  }

  // Builds the bytes from hexadecimal blocks and file pieces joined by '+', in the order written.
  // Stepping back after the search for '+' works as in ParseString.
  std::vector<uint8_t> ParseBinary() {
    std::vector<uint8_t> bytes;
    for (;;) {
      char c = Peek();
      if (c == '{') {
        ++pos_;
        int high = -1;
        for (;;) {
          // Peek lets blanks, line breaks and comments stand between digits, even between the two
          // of one byte. high holds the first digit of a pair, or -1 when none is waiting: for
          // "0A" it becomes 0, then the byte 0 * 16 + 10 is stored.
          char h = Peek();
          if (h == '}') break;
          int d = HexDigit(h);
          if (d < 0) Fail("hexadecimal digit expected in binary value");
          ++pos_;
          if (high < 0) {
            high = d;
          } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + d));
            high = -1;
          }
        }
        if (high >= 0) Fail("odd number of hexadecimal digits in binary value");
        ++pos_;
      } else if (c == '@') {
        ++pos_;
        if (Ident() != "file") Fail("\"@file\" expected");
        Expect('(');
        if (Peek() != '\'' && Peek() != '#') Fail("file name expected");
        std::string path = ParseString();
        // A count of -1 means up to the end of the file; ParseCount cannot return it, so it stays
        // distinct from a written count.
        int64_t offset = 0, count = -1;
        if (Peek() == ',') {
          ++pos_;
          offset = ParseCount("offset");
          if (Peek() == ',') {
            ++pos_;
            count = ParseCount("count");
          }
        }
        Expect(')');
        AppendFile(bytes, path, offset, count);
      } else {
        Fail("binary value expected");
      }
      size_t save = pos_;
      int saveLine = line_;
      if (Peek() == '+') {
        ++pos_;
        char n = Peek();
        if (n == '{' || n == '@') continue;
        Fail("binary value expected after '+'");
      }
      pos_ = save;
      line_ = saveLine;
      return bytes;
    }
  }

  // Requires a decimal digit first, which rules out a sign and the '$' form. A number such as 1.5
  // passes that test and is refused by its kind.
  int64_t ParseCount(const char* what) {
    if (!std::isdigit(static_cast<unsigned char>(Peek()))) Fail(std::string(what) + " expected");
    TFormValue v = ParseNumber();
    if (v.ValueKind != TFormValue::Kind::Integer || v.Integer < 0) Fail(std::string("invalid ") + what);
    return v.Integer;
  }

  void AppendFile(std::vector<uint8_t>& bytes, const std::string& path, int64_t offset, int64_t count) {
    if (!files_) Fail("file " + path + " cannot be read here");
    TFormFileBytes data(std::vector<uint8_t>{});
    // Whatever the file source throws as a std::exception is raised again as a parser error, so
    // the message gains the form's name and line.
    try {
      data = files_(path);
    } catch (const std::exception& e) {
      Fail("file " + path + ": " + e.what());
    }
    int64_t size = static_cast<int64_t>(data.Size());
    if (offset > size) Fail("offset " + std::to_string(offset) + " is past the end of " + path);
    if (count < 0) count = size - offset;
    // Compared by subtraction because offset + count could overflow with large written numbers.
    // For a 20-byte file and offset 14, no count takes 6 bytes and a count of 7 fails; offset 20
    // is allowed and adds nothing.
    if (count > size - offset)
      Fail(std::to_string(count) + " bytes from offset " + std::to_string(offset) + " run past the end of " + path);
    // One file joined to itself many times must not grow past what a binary property can take.
    if (static_cast<int64_t>(bytes.size()) + count > INT32_MAX) Fail("binary value too large");
    if (count > 0) bytes.insert(bytes.end(), data.Data() + offset, data.Data() + offset + count);
  }

  const std::string& text_;
  const std::string& source_;
  const TFormFileSource& files_;
  size_t pos_ = 0;
  int line_ = 1;
  int depth_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Printing

std::string Quote(const std::string& text) {
  if (text.empty()) return "''";
  std::string out;
  bool open = false;
  for (unsigned char c : text) {
    if (c >= 32 && c < 127) {
      if (!open) {
        out += '\'';
        open = true;
      }
      if (c == '\'') out += '\'';
      out += static_cast<char>(c);
    } else {
      if (open) {
        out += '\'';
        open = false;
      }
      out += '#' + std::to_string(c);
    }
  }
  if (open) out += '\'';
  return out;
}

std::string FloatText(double value) {
  // The shortest form that reads back as the same number.
  char buffer[40];
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::string text = buffer;
  // Without a dot or exponent ParseNumber would return an integer, so 2 is printed as 2.0 to keep
  // its kind.
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

// Declared ahead because values and properties print each other: a collection holds properties,
// which hold values.
void PrintValue(std::string& out, const TFormValue& value, const std::string& indent);

void PrintProperties(std::string& out, const std::vector<TFormProperty>& properties, const std::string& indent) {
  for (const TFormProperty& p : properties) {
    out += indent + p.Name + " = ";
    PrintValue(out, p.Value, indent);
    out += "\n";
  }
}

void PrintValue(std::string& out, const TFormValue& value, const std::string& indent) {
  static const char hex[] = "0123456789ABCDEF";
  switch (value.ValueKind) {
    case TFormValue::Kind::Integer: out += std::to_string(value.Integer); break;
    case TFormValue::Kind::Float: out += FloatText(value.Float); break;
    case TFormValue::Kind::String: out += Quote(value.Text); break;
    case TFormValue::Kind::Ident: out += value.Text; break;
    case TFormValue::Kind::Set:
      out += "[";
      for (size_t i = 0; i < value.SetItems.size(); ++i) out += (i ? ", " : "") + value.SetItems[i];
      out += "]";
      break;
    case TFormValue::Kind::List:
      out += "(";
      for (const TFormValue& item : value.Items) {
        out += "\n" + indent + "  ";
        PrintValue(out, item, indent + "  ");
      }
      out += ")";
      break;
    case TFormValue::Kind::Binary:
      // With a file name set, only the reference is printed and Bytes is ignored, so the caller
      // has to store the bytes in that file itself.
      if (!value.FileName.empty()) {
        out += "@file(" + Quote(value.FileName) + ")";
        break;
      }
      out += "{";
      for (size_t i = 0; i < value.Bytes.size(); ++i) {
        // More than 32 bytes are broken into lines of 32, each on its own indented line; the
        // parser skips these breaks. Shorter data stays on the property's line.
        if (i % 32 == 0 && value.Bytes.size() > 32) out += "\n" + indent + "  ";
        out += hex[value.Bytes[i] >> 4];
        out += hex[value.Bytes[i] & 15];
      }
      out += "}";
      break;
    case TFormValue::Kind::Collection:
      out += "<";
      for (const TFormCollectionItem& item : value.CollectionItems) {
        out += "\n" + indent + "  item\n";
        PrintProperties(out, item.Properties, indent + "    ");
        out += indent + "  end";
      }
      out += ">";
      break;
  }
}

// Prints all properties before the nested objects, so a text that mixed them comes back in this
// order. A nameless object prints its class alone, the short form that ParseObject accepts.
void PrintObject(std::string& out, const TFormObject& object, const std::string& indent) {
  out += indent + "object " + (object.Name.empty() ? std::string() : object.Name + ": ") + object.ClassName + "\n";
  PrintProperties(out, object.Properties, indent + "  ");
  for (const TFormObject& child : object.Children) PrintObject(out, child, indent + "  ");
  out += indent + "end\n";
}

}  // namespace

// An empty files function is allowed; the parse then fails only when it reaches an "@file" piece.
TFormObject ParseFormText(const std::string& text, const std::string& sourceName, const TFormFileSource& files) {
  return Parser(text, sourceName, files).ParseRoot();
}

std::string FormObjectToText(const TFormObject& object) {
  std::string out;
  PrintObject(out, object, "");
  return out;
}

// Folder separators become underscores too, so pictures/reel/Ace.bmp gives PICTURES_REEL_ACE_BMP.
// Paths that differ only in case or punctuation give the same name, so files embedded in one
// program must differ in more than that.
std::string FileResourceName(const std::string& path) {
  std::string name;
  for (char c : path) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : '_';
  return name;
}
