#include "framework/filer.h"

// The stored form's values, made by the text parser and by the reader of live components.

TFormValue TFormValue::MakeInteger(int64_t value) {
  TFormValue v;
  v.ValueKind = Kind::Integer;
  v.Integer = value;
  return v;
}

TFormValue TFormValue::MakeFloat(double value) {
  TFormValue v;
  v.ValueKind = Kind::Float;
  v.Float = value;
  return v;
}

TFormValue TFormValue::MakeString(std::string value) {
  TFormValue v;
  v.ValueKind = Kind::String;
  v.Text = std::move(value);
  return v;
}

TFormValue TFormValue::MakeIdent(std::string value) {
  TFormValue v;
  v.ValueKind = Kind::Ident;
  v.Text = std::move(value);
  return v;
}

TFormValue TFormValue::MakeBinary(std::vector<uint8_t> bytes) {
  TFormValue v;
  v.ValueKind = Kind::Binary;
  v.Bytes = std::move(bytes);
  return v;
}
