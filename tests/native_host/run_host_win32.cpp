/*
 * Starts a program with its standard streams tied to files, using inheritable handles, and reads
 * the results once it has ended. Paths, arguments and variables arrive as UTF-8 and are widened
 * for the Windows calls. Handle closes what was opened on every way out, including exceptions. A
 * registry lookup and a setter for environment variables complete the helpers.
 */
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "run_host.h"

namespace linkhaul::host::testing {
namespace {

// The first call asks for the size, which includes the terminating null because the length is
// given as -1. For "ab" it returns 3, and the string gets 2 characters. Text after an embedded
// null is not converted.
std::wstring Wide(const std::string& text) {
  const int chars = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(chars > 0 ? chars - 1 : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), chars);
  return out;
}

std::string Utf8(const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(bytes > 0 ? bytes - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), bytes, nullptr, nullptr);
  return out;
}

// Owns one handle and closes it once, hence no copying. Both failure values are refused because
// CreateFileW reports failure with INVALID_HANDLE_VALUE, while other calls use null.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {
    if (handle_ == INVALID_HANDLE_VALUE || handle_ == nullptr) throw std::runtime_error("no handle");
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { CloseHandle(handle_); }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The TRUE makes the handle inheritable, without which the child could not use it as a standard
// stream.
HANDLE OpenInherited(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  const Handle file(OpenInherited(path, GENERIC_WRITE, CREATE_ALWAYS));
  DWORD written = 0;
  WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string ReadBytes(const std::string& path) {
  const Handle file(OpenInherited(path, GENERIC_READ, OPEN_EXISTING));
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return bytes;
}

// Puts a backslash before each inner quote: a"b becomes "a\"b".
std::wstring Quoted(const std::string& arg) {
  std::wstring quoted = L"\"";
  for (const wchar_t c : Wide(arg)) {
    if (c == L'"') quoted += L'\\';
    quoted += c;
  }
  return quoted + L"\"";
}

}  // namespace

HostRun RunHost(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                const std::string& folder) {
  const std::string inPath = folder + "\\stdin.bin";
  const std::string outPath = folder + "\\stdout.bin";
  const std::string errPath = folder + "\\stderr.txt";
  WriteBytes(inPath, input);
  // Must be a modifiable string, since CreateProcessW may write into its command line buffer.
  std::wstring commandLine = Quoted(program);
  for (const std::string& arg : args) commandLine += L" " + Quoted(arg);
  // Declared outside the block so that it outlives the handles, which are closed before the output
  // is read.
  HostRun run;
  {
    const Handle in(OpenInherited(inPath, GENERIC_READ, OPEN_EXISTING));
    const Handle out(OpenInherited(outPath, GENERIC_WRITE, CREATE_ALWAYS));
    const Handle err(OpenInherited(errPath, GENERIC_WRITE, CREATE_ALWAYS));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles below are ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Get();
    startup.hStdOutput = out.Get();
    startup.hStdError = err.Get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
      throw std::runtime_error("cannot start " + program);
    }
    // Both handles from CreateProcessW belong to the caller, so the thread's is taken over only to
    // be closed.
    const Handle thread(process.hThread);
    const Handle child(process.hProcess);
    // The exit code is final only after the process has ended.
    WaitForSingleObject(child.Get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.Get(), &code);
    run.exitCode = static_cast<int>(code);
  }
  run.output = ReadBytes(outPath);
  run.errors = ReadBytes(errPath);
  return run;
}

void SetVariable(const std::string& name, const std::string& value) {
  // A null value deletes the variable.
  SetEnvironmentVariableW(Wide(name).c_str(), value.empty() ? nullptr : Wide(value).c_str());
}

// The null value name selects the key's default value. A missing key, a value that is not REG_SZ
// or one too long for the buffer all give nullopt.
std::optional<std::string> UserDefaultValue(const std::string& key) {
  wchar_t value[4096];
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, Wide(key).c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return Utf8(value);
}

}  // namespace linkhaul::host::testing
