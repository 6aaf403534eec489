// The browser component.
#include "framework/web_browser.h"

#include <shellapi.h>

#include <algorithm>
#include <cctype>

#include "framework/html_text.h"
#include "framework/scope_guards.h"
#include "framework/stdctrls.h"

namespace {

// Set during static initialisation, which registers the class without a call from elsewhere; the
// comma expression only gives the constant a value.
[[maybe_unused]] const bool registered = (RegisterClass(TWebBrowser::StaticClass()), true);

constexpr int kAddressHeight = 23;
constexpr int kButtonWidth = 140;
constexpr int kGap = 4;

bool ShellOpen(const std::string& address) {
  auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteA reports success with a value above 32; smaller ones are error codes.
  return result > 32;
}

TWebBrowser::TOpenProc& OpenProc() {
  static TWebBrowser::TOpenProc proc = ShellOpen;
  return proc;
}

// The scheme of an address ("http", "javascript"), or empty for a path. A drive letter ("C:")
// is not a scheme.
std::string SchemeOf(const std::string& address) {
  size_t colon = address.find(':');
  if (colon == std::string::npos || colon < 2) return std::string();
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(address[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::string();
  }
  return LowerCase(address.substr(0, colon));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The file path of a file: address ("file:///C:/games/myhs.htm" is "C:/games/myhs.htm").
std::string FilePath(const std::string& address) {
  // Skips "file:", so the caller must have found that scheme already.
  std::string path = address.substr(5);
  // "///C:/a.htm" loses two slashes and then the third, giving "C:/a.htm"; "//srv/a.htm" becomes
  // "srv/a.htm" and gets two backslashes in front.
  if (path.compare(0, 2, "//") == 0) {
    path.erase(0, 2);
    // "file://host/..." names a share; only the local machine's empty host is a plain path.
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    else path = "\\\\" + path;
  }
  std::string decoded;
  for (size_t i = 0; i < path.size(); ++i) {
    // "%41" gives 4 * 16 + 1 = 65, the letter A. A percent sign without two hex digits after it is
    // copied as it stands, and decoded text is not decoded again: "%2541" ends as "%41".
    if (path[i] == '%' && i + 2 < path.size() && HexDigit(path[i + 1]) >= 0 && HexDigit(path[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(path[i + 1]) * 16 + HexDigit(path[i + 2]));
      i += 2;
    } else {
      decoded += path[i];
    }
  }
  return decoded;
}

// Reads at most `limit` bytes of a file; false with the reason when it cannot be read.
bool ReadPage(const std::string& path, size_t limit, std::string& content, std::string& reason) {
  const TCloseHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    reason = SysErrorMessage(GetLastError());
    return false;
  }
  content.clear();
  char buffer[16384];
  DWORD got = 0;
  bool ok = true;
  while (content.size() < limit) {
    // With a limit of 20000 the first read asks for 16384 bytes and the next for at most 3616. A
    // longer file is cut at the limit and still counts as read.
    DWORD want = static_cast<DWORD>(std::min(sizeof(buffer), limit - content.size()));
    if (!ReadFile(file.Get(), buffer, want, &got, nullptr)) {
      reason = SysErrorMessage(GetLastError());
      ok = false;
      break;
    }
    // A successful read of no bytes is the end of the file.
    if (got == 0) break;
    content.append(buffer, got);
  }
  return ok;
}

}  // namespace

TWebBrowser::TWebBrowser(TComponent* owner) : TWinControl(owner) {
  SetBoundsFields(0, 0, 300, 150);
  SetControlStyle(TControlStyle{csClickEvents, csDoubleClicks});
  // The parts have no owner: a stored form keeps the browser, not its parts, and the parts go
  // with their parent.
  address_ = new TEdit(nullptr);
  address_->SetReadOnly(true);
  address_->SetParent(this);
  open_ = new TButton(nullptr);
  open_->SetCaption("Open in web browser");
  open_->SetEnabled(false);
  open_->SetParent(this);
  open_->OnClick = [this](TObject*) { OpenInBrowser(); };
  page_ = new TMemo(nullptr);
  page_->SetReadOnly(true);
  page_->SetScrollBars(ssVertical);
  page_->SetParent(this);
}

// An empty proc brings back ShellOpen, so OpenInBrowser always has something to call. The setting
// is shared by all browsers.
void TWebBrowser::SetOpenProc(TOpenProc proc) { OpenProc() = proc ? std::move(proc) : TOpenProc(ShellOpen); }

bool TWebBrowser::IsWebAddress(const std::string& address) {
  std::string scheme = SchemeOf(Trim(address));
  std::string rest = Trim(address).substr(scheme.size() + (scheme.empty() ? 0 : 1));
  // A web address names a host: "http://" and at least one character.
  return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.compare(0, 2, "//") == 0;
}

void TWebBrowser::AlignControls(TControl* control, RECT& rect) {
  if (!address_ || !open_ || !page_) return;  // still being built
  int width = static_cast<int>(rect.right - rect.left), height = static_cast<int>(rect.bottom - rect.top);
  // At width 300 the button gets 140 and the address 300 - 140 - 4 = 156; at width 200 the button
  // shrinks to half, 100, and the address gets 96.
  int buttonWidth = std::min(kButtonWidth, std::max(0, width / 2));
  address_->SetBounds(rect.left, rect.top, std::max(0, width - buttonWidth - kGap), kAddressHeight);
  open_->SetBounds(rect.right - buttonWidth, rect.top, buttonWidth, kAddressHeight);
  page_->SetBounds(rect.left, rect.top + kAddressHeight + kGap, width,
                   std::max(0, height - kAddressHeight - kGap));
  TWinControl::AlignControls(control, rect);
}

void TWebBrowser::Show(const std::string& text) { page_->SetText(text); }

std::string TWebBrowser::PageText() const { return page_->Text(); }

// Sorts the address into one of three kinds. A web page is never loaded here, only offered to the
// button; a local file is read and shown as text; any other scheme is refused. kind_ and location_
// stay set for Refresh and OpenInBrowser.
void TWebBrowser::Navigate(const std::string& address) {
  location_ = Trim(address);
  address_->SetText(location_);
  std::string scheme = SchemeOf(location_);
  if (IsWebAddress(location_)) {
    kind_ = Kind::Web;
    Show("This page opens in your web browser: use the button \"" + open_->Caption() + "\" above.");
  } else if (scheme.empty() || scheme == "file") {
    kind_ = Kind::Local;
    std::string path = scheme.empty() ? location_ : FilePath(location_);
    std::string content, reason;
    if (path.empty())
      Show("No page to show.");
    else if (ReadPage(path, MaxPageSize, content, reason))
      Show(HtmlToText(content));
    else
      Show("The page \"" + path + "\" cannot be shown: " + reason);
  } else {
    kind_ = Kind::Refused;
    Show("This address cannot be shown: only web pages (http and https) and pages on this computer are shown.");
  }
  // Follows kind_ on each navigation, so a local or refused address turns off a button that an
  // earlier web address had enabled.
  open_->SetEnabled(kind_ == Kind::Web);
}

// Goes through Navigate again, so a local file is read anew; before the first address there is
// nothing to repeat.
void TWebBrowser::Refresh() {
  if (!location_.empty()) Navigate(location_);
}

bool TWebBrowser::OpenInBrowser() {
  // Tested here as well as through the button, because this method can be called directly and the
  // shell's "open" would also start programs and documents.
  if (kind_ != Kind::Web || !IsWebAddress(location_)) return false;
  return OpenProc()(location_);
}
