/*
 * Runs one archive command: it parses the command tail, makes one transfer buffer and hands off to
 * the view, extract, create, test, member-extract or replace routine, returning that routine's
 * status. The usage case falls through to printing the usage text as error lines, with status 1.
 * Any exception that escapes parsing or a command is caught here. It is printed as its message
 * plus the return-to-system line, also with status 1.
 */
#include "archive/brannic.h"

#include <exception>

#include "archive/command_line.h"
#include "archive/commands.h"
#include "archive/member_commands.h"
#include "toolkit/fatal.h"

namespace archive {

int RunBrannic(std::string_view commandTail, const toolkit::FileSystem& files, OutputSink& sink) {
  Teletype out(sink);
  try {
    const CommandLine command = ParseCommandTail(commandTail);
    // Made before the switch so every copying command reuses one buffer; TestArchive does not take
    // it.
    TransferBuffer buffer = MakeTransferBuffer();
    switch (command.command) {
      case BrannicCommand::kView:
        return ListOrExtract(files, out, buffer, command.archiveName, false);
      case BrannicCommand::kExtract:
        return ListOrExtract(files, out, buffer, command.archiveName, true);
      case BrannicCommand::kCreate:
        return CreateArchive(files, out, buffer, command.archiveName, command.pattern);
      case BrannicCommand::kTest:
        return TestArchive(files, out, command.archiveName);
      case BrannicCommand::kExtractMembers:
        return ExtractMembers(files, out, buffer, command.archiveName, command.pattern);
      case BrannicCommand::kReplace:
        return ReplaceMembers(files, out, buffer, command.archiveName, command.pattern);
      case BrannicCommand::kUsage:
        break;
    }
    // Reached by kUsage and by any value the switch does not list, since every listed command
    // returns.
    for (const std::string& line : UsageLines()) out.ErrorLine(line);
    return 1;
  } catch (const std::exception& error) {
    // FatalError carries the DOS-style message; anything else (memory,
    // the host file system library) is reported the same way.
    out.ErrorLine(error.what());
    out.ErrorLine("Hit any key to return to system");
    return 1;
  }
}

}  // namespace archive
