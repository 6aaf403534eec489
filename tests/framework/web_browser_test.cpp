/*
 * Checks that the browser control turns local pages into plain text and hands only http and https
 * addresses to the system browser. HtmlToText is tried alone on a table of snippets; the other
 * tests go through Navigate, whose address decides what PageText shows and whether OpenInBrowser
 * succeeds. Local pages are written to the temporary folder first. Where an address might be
 * handed on, a recorder replaces the opening procedure, so no real browser starts.
 */
#include "gtest_win.h"

#include "framework/html_text.h"
#include "framework/stdctrls.h"
#include "framework/web_browser.h"
#include "ui_test_support.h"

#include <fstream>
#include <string>
#include <vector>

using namespace ui_test;

namespace {

TEST(HtmlToText, KeepsTheWordsAndDropsEverythingThatCouldRun) {
  struct Case {
    const char* Html;
    const char* Text;
  };
  // Inline tags vanish without leaving a blank, so "<b>high</b>score" joins into one word. A cell
  // boundary becomes a tab, a row or <br> one line break, and a heading leaves an empty line after
  // it. Character 8364 comes out as "?", while unknown or incomplete entities, and a "<" that
  // completes no tag, stay as written.
  const Case cases[] = {
      {"<p>New <b>high</b>score</p>", "New highscore"},
      {"<script>alert('x')</script>kept<style>p{}</style>", "kept"},
      {"<head><title>Hidden</title></head><body>Shown</body>", "Shown"},
      {"a<!-- <b>not</b> -->b", "ab"},
      {"1 &lt; 2 &amp;&amp; 3 &gt; 2 &quot;q&quot; &#65;&#x42;&apos;", "1 < 2 && 3 > 2 \"q\" AB'"},
      {"&#8364; &bogus; &#; &", "? &bogus; &#; &"},
      {"<table><tr><td>1</td><td>Bob</td></tr><tr><td>2</td><td>Ann</td></tr></table>", "1\tBob\r\n2\tAnn"},
      {"one<br>two<br><br>four", "one\r\ntwo\r\n\r\nfour"},
      {"<h1>Top ten</h1>list", "Top ten\r\n\r\nlist"},
      {"  many \r\n  blanks\t here  ", "many blanks here"},
      {"<pre>  a\n   b</pre>", "  a\r\n   b"},
      {"x < y and y > z", "x < y and y > z"},
      {"unclosed <b", "unclosed <b"},
      {"<scr", "<scr"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlToText(c.Html), c.Text) << c.Html;
}

// The name is appended directly because GetTempPathA ends its result with a backslash.
// CREATE_ALWAYS replaces a file left by an earlier run; the caller deletes the file afterwards.
std::string TempFile(const std::string& name, const std::string& content) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  std::string path = std::string(folder) + name;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  CloseHandle(file);
  return path;
}

// Records what would have gone to the system browser.
struct OpenRecorder {
  OpenRecorder() {
    // The procedure is shared by all browsers and holds this object's address, so the recorder
    // must not be copied or moved while installed.
    TWebBrowser::SetOpenProc([this](const std::string& address) {
      Opened.push_back(address);
      return true;
    });
  }
  // Takes the procedure out before the object it points to is gone.
  ~OpenRecorder() { TWebBrowser::SetOpenProc(nullptr); }
  std::vector<std::string> Opened;
};

// The form owns the browser, so callers never delete the returned pointer.
TWebBrowser* ShownBrowser(TForm& form) {
  PlaceForm(form, 400, 300);
  auto* browser = new TWebBrowser(&form);
  browser->SetParent(&form);
  browser->SetAlign(alClient);
  form.Show();
  return browser;
}

TEST(WebBrowser, ALocalPageShowsAsTextAndIsNeverHandedOn) {
  OpenRecorder recorder;
  TForm form(nullptr);
  TWebBrowser* browser = ShownBrowser(form);
  // The blanks in the name matter for the file address built further down.
  std::string path = TempFile("fw2 reply page.htm",
                              "<html><head><script>document.write('run')</script></head>"
                              "<body><h1>Your score</h1><p>Rank 7 of 120</p><script>steal()</script></body></html>");
  browser->Navigate(path);
  EXPECT_EQ(browser->LocationURL(), path);
  EXPECT_EQ(browser->PageText(), "Your score\r\n\r\nRank 7 of 120");
  EXPECT_FALSE(browser->OpenInBrowser());

  // The same page by a file address, with its blank escaped.
  std::string address = "file:///" + path;
  for (char& ch : address)
    if (ch == '\\') ch = '/';
  // Only the first blank is escaped. The file name has two, so the address mixes an escaped and a
  // raw blank, and both must still lead to the file.
  size_t blank = address.find(' ');
  address.replace(blank, 1, "%20");
  browser->Navigate(address);
  EXPECT_EQ(browser->PageText(), "Your score\r\n\r\nRank 7 of 120");

  browser->Navigate(path + ".missing");
  // The position grows with the path because the message quotes the address before these words: 8
  // of the 20 are the length of ".missing", the other 12 are the text around it.
  EXPECT_EQ(browser->PageText().find("cannot be shown"), 20u + path.size()) << browser->PageText();
  EXPECT_TRUE(recorder.Opened.empty());
  DeleteFileA(path.c_str());
}

TEST(WebBrowser, OnlyWebAddressesGoToTheSystemBrowser) {
  OpenRecorder recorder;
  TForm form(nullptr);
  TWebBrowser* browser = ShownBrowser(form);
  struct Case {
    const char* Address;
    bool Web;
  };
  const Case cases[] = {
      {"https://scores.example.invalid/highscores/highscores.php?GRCIN=x&RCLIENT=1&SC=y", true},
      {"HTTP://scores.example.invalid/", true},
      {"javascript:alert(1)", false},
      {"ftp://scores.example.invalid/", false},
      {"mailto:someone@example.invalid", false},
      {"http:/scores.example.invalid", false},
      {"http://", false},
  };
  for (const Case& c : cases) {
    // Cleared before Navigate, not after it, so a page opened by Navigate itself would show up as
    // an extra entry in the comparison below.
    recorder.Opened.clear();
    browser->Navigate(c.Address);
    EXPECT_EQ(TWebBrowser::IsWebAddress(c.Address), c.Web) << c.Address;
    EXPECT_EQ(browser->OpenInBrowser(), c.Web) << c.Address;
    EXPECT_EQ(recorder.Opened, c.Web ? std::vector<std::string>{c.Address} : std::vector<std::string>{})
        << c.Address;
  }

  // The button beside the address line does the same.
  browser->Navigate("http://scores.example.invalid/downloads.php?");
  recorder.Opened.clear();
  TButton* button = nullptr;
  // The button is found by its type among the child controls; were there several, the last would
  // be taken.
  for (int i = 0; i < browser->ControlCount(); ++i)
    if (auto* b = dynamic_cast<TButton*>(browser->Controls(i))) button = b;
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->Enabled());
  // Posted, so the click is handled when Drain runs the queue.
  PostMessageA(button->Handle(), BM_CLICK, 0, 0);
  Drain();
  EXPECT_EQ(recorder.Opened, std::vector<std::string>{"http://scores.example.invalid/downloads.php?"});
  // The button follows the current address, so it is disabled again as soon as that cannot be
  // opened.
  browser->Navigate("javascript:alert(1)");
  EXPECT_FALSE(button->Enabled());
}

TEST(WebBrowser, ReadsNoMoreOfALocalPageThanItsLimit) {
  TForm form(nullptr);
  auto* browser = new TWebBrowser(&form);
  browser->SetParent(&form);
  // Exactly the limit in plain letters, then four more characters. With no markup or blanks to
  // drop, the length of the text equals the number of characters read.
  std::string page(TWebBrowser::MaxPageSize, 'a');
  page += "TAIL";
  std::string path = TempFile("fw2 long page.htm", page);
  browser->Navigate(path);
  std::string shown = browser->PageText();
  EXPECT_EQ(shown.size(), TWebBrowser::MaxPageSize);
  EXPECT_EQ(shown.find("TAIL"), std::string::npos);
  DeleteFileA(path.c_str());
}

}  // namespace
