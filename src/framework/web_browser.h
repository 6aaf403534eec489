// The browser component (TWebBrowser): shows where a page lives and what a local page says,
// without running anything.
//
// No browser control is installed with Wine here, so the component does not render web pages.
// Navigate(address) shows the address in a read-only address line and:
//  - for a web address (http:// or https://) a note that the page opens in the system's web
//    browser; the button beside the address line, or OpenInBrowser(), hands the address to the
//    system browser through ShellExecute;
//  - for a local page (a file path, or a file: address) the page's text with its tags stripped
//    (HtmlToText), read up to MaxPageSize bytes; a page that cannot be read shows why;
//  - for any other address ("javascript:", "ftp:", "mailto:" ...) a note that it cannot be shown.
// Only web addresses ever reach the system browser; local pages are never opened by another
// program.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "framework/controls.h"

class TEdit;
class TButton;
class TMemo;

class TWebBrowser : public TWinControl {
  DECLARE_CLASS(TWebBrowser, TWinControl)
 public:
  explicit TWebBrowser(TComponent* owner);

  void Navigate(const std::string& address);
  // Shows the current address again (a local page is read again). Hides TControl::Refresh,
  // which only repaints.
  void Refresh();
  const std::string& LocationURL() const { return location_; }
  // The text shown below the address line.
  std::string PageText() const;
  // Hands the current address to the system browser; false (and nothing opened) when it is not
  // a web address or the system refused.
  bool OpenInBrowser();

  // How OpenInBrowser reaches the system browser: ShellExecute "open" by default; replaceable
  // so that tests can see the call without starting a browser. nullptr restores the default.
  using TOpenProc = std::function<bool(const std::string& address)>;
  static void SetOpenProc(TOpenProc proc);

  // Local pages are read up to this many bytes.
  static constexpr size_t MaxPageSize = 256 * 1024;

  static bool IsWebAddress(const std::string& address);

 protected:
  void AlignControls(TControl* control, RECT& rect) override;

 private:
  enum class Kind { None, Web, Local, Refused };
  void Show(const std::string& text);
  TEdit* address_ = nullptr;
  TButton* open_ = nullptr;
  TMemo* page_ = nullptr;
  std::string location_;
  Kind kind_ = Kind::None;
};
