// Stored forms: the tree of a stored component (objects, their properties in stored order and
// their nested objects), and the reader and writer that move it into and out of live
// components through their published properties and DefineProperties.
//
// Entry points
//   ReadComponentResource(root, "TFORMMAIN")  reads the RCDATA resource of that name from the
//                                              program (files beside it: resources too)
//   ReadComponentFromText(root, text, source, folder)  reads a form held in a text
//   ReadComponentFromStream(root, stream, source, files)
//   ComponentToText(root)                      the stored form of a live root, as text
// Embedding: the program's resource script names each form after its class in capitals and
// each file a form takes pieces from after FileResourceName (form_text.h), for instance
//   TFORMMAIN              RCDATA "forms/FormMain.form"
//   FORMMAIN_BACKDROP_BIN  RCDATA "forms/FormMain.Backdrop.bin"  // @file('FormMain.Backdrop.bin')
// Classes named in forms must be registered (RegisterClass) before the form is read.
// The root is an existing component (a form, or any component); every nested object is created
// through its registered class (RegisterClass), owned by the root, parented by the enclosing
// object when it HasParent(), and its name sets the root's field of that name (DeclareField).
//
// The text of a stored form (grammar in form_text.h) looks like this:
//
//   object FormMain: TFormMain
//     Left = 10
//     Caption = 'Quintessa'#13#10'second line'
//     Color = clBtnFace                integer names: the property's Idents(), else RegisterIntegerIdent
//     Font.Style = [fsBold, fsItalic]
//     Bevel.Mode = bmCustom            dotted names reach attribute objects
//     OnCreate = FormCreate            handlers bind by name to the root's declared handlers
//     Lines.Strings = (                lists (here a defined property of a string list)
//       'one'
//       'two')
//     Items = <                        collections: one "item ... end" per item
//       item
//         Name = 'Ace'
//         Picture.Data = {0454444942} + @file('pictures/reel/Ace.bmp', 14)
//       end>
//     SkinStream = {0A0000000102}      binary data in hexadecimal, or taken from a file
//     object Button1: TButton          nested objects: owned by the root, parented by the
//       Caption = '&Spin'              enclosing object
//     end
//   end
//
// Reading sets each property through its setter, in stored order; components are in the
// loading state (csLoading, csReading) meanwhile, references to components are resolved once
// every object exists, and Loaded runs last for each component read (the root first, then in
// stored order). Writing stores a value only when it differs from its default (ordinal
// properties: their declared default; floats 0; texts empty; events unbound; objects nil).
// Names of classes, properties, enumeration identifiers, components and handlers are compared
// without regard to case. Anything unknown (class, property, identifier, handler, component)
// raises EReadError (EClassNotFound for a class, EMethodNotFound for a handler) whose message
// names the form, the component, the property and the line of the text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/classes.h"

class TMemoryStream;

struct TFormCollectionItem;

// One stored value.
struct TFormValue {
  enum class Kind { Integer, Float, String, Ident, Set, List, Binary, Collection };
  Kind ValueKind = Kind::Integer;
  int64_t Integer = 0;
  double Float = 0;
  std::string Text;                        // String: the text; Ident: the identifier
  std::vector<std::string> SetItems;       // Set
  std::vector<TFormValue> Items;           // List
  std::vector<uint8_t> Bytes;              // Binary
  std::string FileName;                    // Binary: printed as a file beside the form when set
  std::vector<TFormCollectionItem> CollectionItems;  // Collection
  int Line = 0;

  static TFormValue MakeInteger(int64_t value);
  static TFormValue MakeFloat(double value);
  static TFormValue MakeString(std::string value);
  static TFormValue MakeIdent(std::string value);
  static TFormValue MakeBinary(std::vector<uint8_t> bytes);
};

struct TFormProperty {
  std::string Name;  // may be dotted ("Font.Name")
  TFormValue Value;
  int Line = 0;
};

struct TFormCollectionItem {
  std::vector<TFormProperty> Properties;
  int Line = 0;
};

struct TFormObject {
  std::string Name;
  std::string ClassName;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
  int Line = 0;
};

// What a persistent object's DefineProperties talks to.
class TFiler {
 public:
  virtual ~TFiler() = default;
  // A stored value that is not a published property. readData reads it with the reader's
  // Read... calls; writeData writes it with the writer's Write... calls; hasData tells the writer
  // whether there is anything to store.
  virtual void DefineProperty(const std::string& name, const std::function<void(TReader&)>& readData,
                              const std::function<void(TWriter&)>& writeData, bool hasData) = 0;
  // Raw bytes, kept exactly: readData gets a stream holding the stored bytes (position 0);
  // writeData writes them into the stream it is given.
  virtual void DefineBinaryProperty(const std::string& name, const std::function<void(TStream&)>& readData,
                                    const std::function<void(TStream&)>& writeData, bool hasData) = 0;
  TComponent* Root() const { return root_; }

 protected:
  TComponent* root_ = nullptr;
};

// Reads a stored form into components. Also the reading side of DefineProperty.
class TReader : public TFiler {
 public:
  // The form's name for messages (the resource or file it came from).
  explicit TReader(std::string sourceName = std::string());
  ~TReader() override;

  // Reads the stored root object into an existing root (a form): its properties and every nested
  // object, which are created owned by the root. Then references are resolved and Loaded runs for
  // each component read (the root first, then in stored order).
  void ReadRootComponent(TComponent* root, const TFormObject& object);
  // Reads the properties of a persistent object that is not a component (a value object), with
  // a root for references and handlers. References are resolved before it returns.
  void ReadProperties(TPersistent* instance, const std::vector<TFormProperty>& properties, TComponent* root);

  // Value reading inside a DefineProperty reader. Raise EReadError on a value of another kind.
  int64_t ReadInteger();
  double ReadFloat();
  std::string ReadString();
  bool ReadBoolean();
  std::string ReadIdent();
  void ReadListBegin();
  bool EndOfList() const;
  void ReadListEnd();
  // The kind of the next value (inside a list, the next item).
  TFormValue::Kind NextValue() const;
  // The next value whatever its kind (a set, binary data, a collection, a whole list ...), as
  // stored.
  TFormValue ReadValue();
  // Skips one value.
  void SkipValue();

  void DefineProperty(const std::string& name, const std::function<void(TReader&)>& readData,
                      const std::function<void(TWriter&)>& writeData, bool hasData) override;
  void DefineBinaryProperty(const std::string& name, const std::function<void(TStream&)>& readData,
                            const std::function<void(TStream&)>& writeData, bool hasData) override;

  // Raises EReadError naming the form, component, property and line being read.
  [[noreturn]] void Error(const std::string& message) const;

 private:
  struct Cursor {
    const std::vector<TFormValue>* Values;
    size_t Index;
  };
  struct Fixup {
    TPersistent* Instance;
    const TPropInfo* Info;
    std::string ComponentName;
    std::string Context;  // component and property, for messages
    int Line;
  };
  void ReadObject(TComponent* component, const TFormObject& object);
  void ReadProperty(TPersistent* instance, const TFormProperty& property);
  void SetValue(TPersistent* instance, const TPropInfo& info, const TFormValue& value);
  bool ReadDefined(TPersistent* instance, const std::string& name, const TFormValue& value);
  void ReadCollection(TCollection* collection, const TFormValue& value);
  const TFormValue& Take();
  const TFormValue* Peek() const;
  void ResolveFixups();
  [[noreturn]] void Raise(const std::string& message, int kind) const;

  std::string sourceName_;
  std::string componentName_;
  std::string propertyName_;
  std::string propertyPrefix_;  // inside a collection: "Items[2]."
  int line_ = 0;
  std::vector<TComponent*> loaded_;
  std::vector<Fixup> fixups_;
  std::vector<Cursor> cursors_;
  // The defined property being looked for while DefineProperties runs, and whether it was found.
  const std::string* definedName_ = nullptr;
  const TFormValue* definedValue_ = nullptr;
  bool definedFound_ = false;
};

// Writes components into a stored-form tree. Also the writing side of DefineProperty.
class TWriter : public TFiler {
 public:
  TWriter();
  ~TWriter() override;

  // The root with its properties and every component it owns (nested by parent).
  TFormObject WriteRootComponent(TComponent* root);
  // The stored properties of a value object (published ones, then defined ones).
  std::vector<TFormProperty> WriteProperties(TPersistent* instance, TComponent* root);

  // Value writing inside a DefineProperty writer.
  void WriteInteger(int64_t value);
  void WriteFloat(double value);
  void WriteString(const std::string& value);
  void WriteBoolean(bool value);
  void WriteIdent(const std::string& value);
  void WriteListBegin();
  void WriteListEnd();
  // Any value as it is to be stored (a set, binary data, a collection, a whole list ...); a
  // number that is not finite anywhere in it raises EWriteError, as WriteFloat does.
  void WriteValue(const TFormValue& value);

  void DefineProperty(const std::string& name, const std::function<void(TReader&)>& readData,
                      const std::function<void(TWriter&)>& writeData, bool hasData) override;
  void DefineBinaryProperty(const std::string& name, const std::function<void(TStream&)>& readData,
                            const std::function<void(TStream&)>& writeData, bool hasData) override;

 private:
  TFormObject WriteComponent(TComponent* component);
  void WriteObjectProperties(TPersistent* instance, const std::string& prefix, std::vector<TFormProperty>& out,
                             int depth);
  void WritePublished(TPersistent* instance, const TPropInfo& info, const std::string& prefix,
                      std::vector<TFormProperty>& out, int depth);
  void Emit(TFormValue value);

  std::vector<TFormProperty>* out_ = nullptr;
  std::string prefix_;
  std::vector<std::vector<TFormValue>*> lists_;
  std::vector<TFormValue> pending_;
};

// Identifiers that stand for integers in stored forms (colours: "clBtnFace"). Registering an
// identifier again replaces its value.
void RegisterIntegerIdent(const std::string& identifier, int64_t value);
bool IdentToInteger(const std::string& identifier, int64_t& value);

// A component's stored form as text, and back.
std::string ComponentToText(TComponent* root);
// Writes the stored form of the root into a text file; binary values larger than
// largeBinary bytes go to files beside it, named "<form file name>.<component>.<property>.bin"
// (the form file's name without its extension), and the text refers to them with "@file".
void WriteComponentToFile(TComponent* root, const std::string& fileName, size_t largeBinary = 4096);
// Reads the text into the root; file pieces ("@file") are taken relative to baseFolder (a
// Windows or Unix path); without a folder they are the program's RCDATA resources named by
// FileResourceName, as for ReadComponentResource.
void ReadComponentFromText(TComponent* root, const std::string& text, const std::string& sourceName,
                           const std::string& baseFolder = std::string());
// Reads a stored form from a stream (the text from the stream's start); files named in "@file"
// come from the given source (none: such a form fails to load).
void ReadComponentFromStream(TComponent* root, TStream& stream, const std::string& sourceName,
                             const std::function<std::vector<uint8_t>(const std::string&)>& files = nullptr);
// Reads the RCDATA resource of that name from the module (the program when instance is
// nullptr); "@file" pieces are the module's RCDATA resources named by FileResourceName
// (form_text.h). Raises EResNotFound when the resource is missing.
void ReadComponentResource(TComponent* root, const std::string& resourceName, HINSTANCE instance = nullptr);
