/*
 * Builds one command line from the arguments, starts the program with its standard streams bound
 * to inheritable file handles, waits without a time limit and reads the files back. Failing to
 * open a capture file or to start the program throws instead of giving a result.
 */
#include <windows.h>

#include <stdexcept>

#include "platform/win32/owned_handle.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/utf16.h"

namespace linkhaul {
namespace {

// One argument quoted so that the C run-time splits it back unchanged:
// backslashes double only before a quote, quotes are escaped.
std::string QuoteArgument(const std::string& arg) {
  // An empty argument must be quoted, or it would vanish from the command line. Backslashes alone
  // need no quotes.
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // One backslash before a quote becomes 2 * 1 + 1 = 3: two stand for the backslash and the
    // third escapes the quote. Before any other character the count stays as it was.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes meet the closing quote, so they are doubled to keep it from being
  // escaped.
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

using OwnedKernelHandle = OwnedHandle<CloseHandle>;

// A handle that the started program inherits.
HANDLE OpenInherited(const std::string& path, DWORD access, DWORD disposition) {
  // TRUE marks the handle as inheritable; CreateProcessW must also be told to pass such handles
  // on.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE file = CreateFileW(test::Utf16(path).c_str(), access, FILE_SHARE_READ, &inherit, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  return file;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingFolder, const std::string& captureFolder,
                         const std::string& input) {
  const std::string inPath = captureFolder + "\\stdin.bin";
  test::WriteBytes(inPath, input);
  const std::string outPath = captureFolder + "\\stdout.txt";
  const std::string errPath = captureFolder + "\\stderr.txt";
  std::string commandLine = QuoteArgument(program);
  for (const std::string& arg : args) commandLine += " " + QuoteArgument(arg);

  ProgramResult result;
  {
    // The inner block ends the life of these handles before the output files are read.
    const OwnedKernelHandle in(OpenInherited(inPath, GENERIC_READ, OPEN_EXISTING));
    const OwnedKernelHandle out(OpenInherited(outPath, GENERIC_WRITE, CREATE_ALWAYS));
    const OwnedKernelHandle err(OpenInherited(errPath, GENERIC_WRITE, CREATE_ALWAYS));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Without this flag the three handles set below are ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Get();
    startup.hStdOutput = out.Get();
    startup.hStdError = err.Get();
    PROCESS_INFORMATION process{};
    // Wide, so that arguments and folders of any name arrive whole.
    std::wstring wideCommandLine = test::Utf16(commandLine);
    const std::wstring wideFolder = test::Utf16(workingFolder);
    // CreateProcessW may write into the command line, so it gets a mutable buffer. A null folder
    // means the current one.
    if (!CreateProcessW(test::Utf16(program).c_str(), wideCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        workingFolder.empty() ? nullptr : wideFolder.c_str(), &startup, &process)) {
      throw std::runtime_error("cannot start " + program + " (system error " + std::to_string(GetLastError()) + ")");
    }
    const OwnedKernelHandle thread(process.hThread);
    const OwnedKernelHandle child(process.hProcess);
    WaitForSingleObject(child.Get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.Get(), &code);
    // Codes above the int range turn negative: 0xFFFFFFFF is reported as -1.
    result.exitCode = static_cast<int>(code);
  }
  result.output = test::ReadBytes(outPath);
  result.errorOutput = test::ReadBytes(errPath);
  return result;
}

}  // namespace linkhaul
