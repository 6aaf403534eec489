#include "game/window/restart_command.h"

#include <shellapi.h>

#include "framework/exceptions.h"
#include "game/command_line.h"

namespace {

bool ChoosesWindowMode(const std::string& argument) { return argument == "/w" || argument == "/W"; }

}  // namespace

std::string RestartArguments(const std::string& restartSwitch, const std::vector<std::string>& given) {
  std::string line = QuoteArgument(restartSwitch);
  for (const std::string& argument : given) {
    if (ChoosesWindowMode(argument) || argument == restartSwitch) continue;
    line += " " + QuoteArgument(argument);
  }
  return line;
}

DWORD OpenProgram(const std::string& program, const std::string& parameters, const std::string& folder) {
  SHELLEXECUTEINFOA execute = {};
  execute.cbSize = sizeof execute;
  // The caller tells the player what went wrong, in a box of its own.
  execute.fMask = SEE_MASK_FLAG_NO_UI;
  execute.lpVerb = "open";
  execute.lpFile = program.c_str();
  execute.lpParameters = parameters.c_str();
  execute.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  execute.nShow = SW_SHOWNORMAL;
  SetLastError(ERROR_SUCCESS);
  if (ShellExecuteExA(&execute)) return ERROR_SUCCESS;
  if (const DWORD error = GetLastError()) return error;
  // Without an error code, the shell's own: those below 26 (file or path not found, access
  // denied, bad format) are the system's codes of the same failures, 0 is out of memory.
  switch (const auto code = static_cast<DWORD>(reinterpret_cast<INT_PTR>(execute.hInstApp))) {
    case 0: return ERROR_NOT_ENOUGH_MEMORY;
    case SE_ERR_SHARE: return ERROR_SHARING_VIOLATION;
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC: return ERROR_NO_ASSOCIATION;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY: return ERROR_DDE_FAIL;
    case SE_ERR_DLLNOTFOUND: return ERROR_DLL_NOT_FOUND;
    default: return code;
  }
}

std::string RestartFailedText(bool inWindow, DWORD error) {
  return std::string("The game could not be started again ") + (inWindow ? "in a window" : "in full screen") + ": " +
         SysErrorMessage(error) +
         "\n\nIt carries on as it is. The change will take effect when you next start the game.";
}
