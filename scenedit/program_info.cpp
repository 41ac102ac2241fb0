/*
 * Describes the program for its help and version output and routes the file-tool options.
 * OrvaneProgramInfo builds the description once. RunFileTool turns parsed options back into the
 * argument lists that the map-png and scenario tools parse themselves. It returns the tool's exit
 * status, or nullopt when the editor should start.
 */
#include "scenedit/program_info.h"

#include <string>
#include <vector>

#include "scenedit/check_command.h"
#include "scenedit/map_png_command.h"
#include "toolkit/files.h"

namespace orvane {

const toolkit::ProgramInfo& OrvaneProgramInfo() {
  // A function-local static, built on the first call and returned by reference on every later one.
  static const toolkit::ProgramInfo info{
      .name = "orvane",
      .synopsis =
          "orvane [OPTION]... [SCENARIO FILE]\n"
          "orvane --map-png OUT.png [--scale N] [--with-terrain] SCENARIO FILE\n"
          "orvane --terrain SCENARIO FILE\n"
          "orvane --check SCENARIO FILE...",
      .summary =
          "The scenario editor of the Vorn ][ modding tools: edits a scenario file\n"
          "(scen*.ini) in the current directory: sections, houses, credits, starport\n"
          "stock, unit and structure entries, and the 64 x 64 map (Alt-M). Without a\n"
          "file name it offers a list of the scenario files.",
      .options =
          {
              {"window", 0, "", "show the editor in a window of its own"},
              {"map-png", 0, "OUT.png", "write the map view of the file as a PNG picture"},
              {"scale", 0, "N", "with --map-png: each pixel as N x N (1 to 4)"},
              {"with-terrain", 0, "", "with --map-png: the terrain under the map"},
              {"terrain", 0, "", "print the landscape classes of the file's map"},
              {"check", 0, "", "list what the game would ignore or refuse in each file"},
          },
      .footer =
          "Keys: ? shows the help of the screen in use; Esc leaves a screen; in the map\n"
          "a mouse click moves the cursor to a cell and the wheel moves it a row.\n"
          "Files: VORN2EDB.CFG (settings) in the current directory; the help documents\n"
          "Orvane00.Hlp .. Orvane03.Hlp from the current directory, else from the\n"
          "installed data folder.\n"
          "Exit status: 0 after a normal end, 1 after an error, 2 for a wrong command line;\n"
          "--check: 0 when nothing was found, 1 when something was, 2 when a file could\n"
          "not be read.\n"
          "The manual page orvane(1) tells more.",
  };
  return info;
}

std::optional<int> RunFileTool(const toolkit::ParsedOptions& options, std::ostream& out,
                               std::ostream& err) {
  // The tools read their own argument lists: the option and the operands
  // (a "--" before an operand has done its work already).
  std::vector<std::string> arguments;
  // Any one of the three options sends the call to the export. A lone --scale therefore reaches
  // ParseMapPngArguments and gets its "goes with --map-png" message.
  if (options.Has("map-png") || options.Has("scale") || options.Has("with-terrain")) {
    // The joined form keeps each value attached to its option. An empty OUT.png becomes
    // "--map-png=", which the parser refuses as a missing name.
    if (auto output = options.Value("map-png")) arguments.push_back("--map-png=" + *output);
    if (auto scale = options.Value("scale")) arguments.push_back("--scale=" + *scale);
    if (options.Has("with-terrain")) arguments.push_back("--with-terrain");
    arguments.insert(arguments.end(), options.operands.begin(), options.operands.end());
    return RunMapPngCommand(arguments, err);
  }
  // Tried in this order, and the first present returns, so --terrain together with --check runs
  // only the terrain tool.
  for (const char* tool : {"terrain", "check"}) {
    if (!options.Has(tool)) continue;
    arguments.push_back(std::string("--") + tool);
    arguments.insert(arguments.end(), options.operands.begin(), options.operands.end());
    return RunScenarioTool(arguments, toolkit::FileSystem(), out, err);
  }
  // No tool option was given: the caller starts the editor.
  return std::nullopt;
}

}  // namespace orvane
