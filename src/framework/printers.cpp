/*
 * Fills one reused string list with printer names from the spooler and hands out the single shared
 * printer object behind it.
 */
#include "framework/printers.h"

#include <windows.h>
#include <winspool.h>

#include <memory>
#include <vector>

TPrinter::TPrinter() : printers_(new TStringList) {}

TPrinter::~TPrinter() { delete printers_; }

TStrings* TPrinter::Printers() {
  constexpr DWORD Kinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  WithinUpdate(*printers_, [&] {
    printers_->Clear();
    DWORD needed = 0, count = 0;
    // With no buffer this call only reports the bytes needed; the second fills the buffer, whose
    // records point at names stored within it.
    EnumPrintersA(Kinds, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0) return;
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersA(Kinds, nullptr, 4, buffer.data(), needed, &needed, &count)) return;
    const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
      if (info[i].pPrinterName) printers_->Add(info[i].pPrinterName);
  });
  return printers_;
}

TPrinter* Printer() {
  static const std::unique_ptr<TPrinter> printer(new TPrinter);
  return printer.get();
}
