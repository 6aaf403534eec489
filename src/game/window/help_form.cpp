/*
 * Shows web pages in a browser window whose menu leads to pages on the game's server. The
 * constructor ties names in the stored form to fields and handlers, then loads it; the skin
 * follows in `DoCreate`. The page handlers pass a path to `VisitPath`, which builds the full
 * address, while the score entry is handed to the main window.
 */
#include "game/window/help_form.h"

#include "framework/filer.h"
#include "framework/stdctrls.h"
#include "framework/web_browser.h"
#include "game/game_server.h"
#include "game/window/main_form.h"
#include "skin/skin_data.h"

TFormHelp::TFormHelp(TComponent* owner) : TForm(owner) {
  // These names must be declared before `InitStoredForm` reads the form, since that is how its
  // components and events find their fields and handlers here.
  DeclareField("WebBrowser1", WebBrowser1);
  DeclareField("Button1", Button1);
  DeclareField("SkinData1", SkinData1);
  DeclareHandler("VisitHomePage1Click", &TFormHelp::VisitHomePage1Click);
  DeclareHandler("HighscoresHomePage1Click", &TFormHelp::HighscoresHomePage1Click);
  DeclareHandler("DrumvaleProgressivesHomePage1Click", &TFormHelp::DrumvaleProgressivesHomePage1Click);
  DeclareHandler("ZelmoraChatForums1Click", &TFormHelp::ZelmoraChatForums1Click);
  DeclareHandler("ZelmoraDownloadsPage1Click", &TFormHelp::ZelmoraDownloadsPage1Click);
  DeclareHandler("ViewmyHighscores1Click", &TFormHelp::ViewmyHighscores1Click);
  DeclareHandler("Refresh1Click", &TFormHelp::Refresh1Click);
  DeclareHandler("Button1Click", &TFormHelp::Button1Click);
  DeclareHandler("Close1Click", &TFormHelp::Close1Click);
  RegisterSkinClasses();
  InitStoredForm("TFORMHELP");
}

void TFormHelp::DoCreate() {
  // The skin dresses this window as it loads.
  ReadComponentResource(this, "TFORMHELP_SKIN");
  TForm::DoCreate();
}

// Starts loading the page before the window is shown; showing it is left to the caller. Without a
// browser component the form is still returned, just with no page.
TFormHelp* TFormHelp::SiteExplorer(TComponent* owner, const std::string& address) {
  auto* form = new TFormHelp(owner);
  form->SetCaption("Site Explorer");
  if (form->WebBrowser1) form->WebBrowser1->Navigate(address);
  return form;
}

// Takes a path on the game's server, not a full address: `GameServerUrl` supplies the host, so a
// change of host reaches all the page handlers below.
void TFormHelp::VisitPath(const std::string& path) {
  if (WebBrowser1) WebBrowser1->Navigate(GameServerUrl(path));
}

void TFormHelp::VisitHomePage1Click(TObject*) { VisitPath("/"); }
void TFormHelp::HighscoresHomePage1Click(TObject*) { VisitPath("/highscores/highscores.php?"); }
void TFormHelp::DrumvaleProgressivesHomePage1Click(TObject*) { VisitPath("/drumvale/drumvale.php"); }
void TFormHelp::ZelmoraChatForums1Click(TObject*) { VisitPath("/webboard/ubbthreads/ubbthreads.php?Cat="); }
void TFormHelp::ZelmoraDownloadsPage1Click(TObject*) { VisitPath("/downloads.php?"); }

// Runs the main window's own handler, so both menus act alike; does nothing when there is no main
// window.
void TFormHelp::ViewmyHighscores1Click(TObject* sender) {
  if (FormMainGame) FormMainGame->ViewmyHighscores1Click(sender);
}

void TFormHelp::Refresh1Click(TObject*) {
  if (WebBrowser1) WebBrowser1->Refresh();
}

void TFormHelp::Button1Click(TObject*) { Close(); }
void TFormHelp::Close1Click(TObject*) { Close(); }
