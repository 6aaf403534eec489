// The browser window `TFormHelp` ("Site Explorer"): the game's web pages and the score reply
// page in the framework's browser component `WebBrowser1`. Made on demand for each page, shown
// modally and freed when closed. Its menu opens the pages of the game's web server (the one
// host setting, game/game_server.h); "&Return to game" and "&Close" close it.
#pragma once

#include <string>

#include "framework/forms.h"

class TButton;
class TSkinData;
class TWebBrowser;

class TFormHelp : public TForm {
  DECLARE_CLASS(TFormHelp, TForm)
 public:
  // Reads the stored form "TFORMHELP".
  explicit TFormHelp(TComponent* owner);

  TWebBrowser* WebBrowser1 = nullptr;
  TButton* Button1 = nullptr;
  // The window's own skin (its stored-form part, read before the creation handler).
  TSkinData* SkinData1 = nullptr;

  void VisitHomePage1Click(TObject* sender);
  void HighscoresHomePage1Click(TObject* sender);
  void DrumvaleProgressivesHomePage1Click(TObject* sender);
  void ZelmoraChatForums1Click(TObject* sender);
  void ZelmoraDownloadsPage1Click(TObject* sender);
  void ViewmyHighscores1Click(TObject* sender);
  void Refresh1Click(TObject* sender);
  void Button1Click(TObject* sender);
  void Close1Click(TObject* sender);

  // The browser window with the caption "Site Explorer", on `address`, not shown yet.
  static TFormHelp* SiteExplorer(TComponent* owner, const std::string& address);

 protected:
  void DoCreate() override;

 private:
  void VisitPath(const std::string& path);
};
