// The printer object: the printers the system's spooler knows, by name (local printers and
// printer connections). The list is asked from the spooler afresh on every call, so a printer
// added or removed meanwhile shows at once; a caller that switched the list to sorted gets it
// sorted from then on. A spooler that cannot be asked gives an empty list.
#pragma once

#include "framework/classes.h"

class TPrinter : public TObject {
  DECLARE_CLASS(TPrinter, TObject)
 public:
  TPrinter();
  ~TPrinter() override;

  // The printer names; the list belongs to the printer object.
  TStrings* Printers();

 private:
  TStringList* printers_;
};

// The program's one printer object, made on first use and kept until the program ends.
TPrinter* Printer();
