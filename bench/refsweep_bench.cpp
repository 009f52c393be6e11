// refsweep_bench [MEGABYTES]
// Generates a saved page of MEGABYTES (default 200) that refers to 49 local
// files, then times the built refsweep on it and, in the same run, sed with
// the 49 equivalent plain substitutions. Prints throughput and peak memory
// of both, refsweep's peak memory on a page a tenth the size (it must not
// grow with the input), and whether refsweep's output on that smaller page
// equals the literal rewrite rules byte for byte.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/literal_rewrite.h"

namespace {

namespace fs = std::filesystem;
using linkhaul::LiteralRewrite;

// Has no trailing slash: RunSed adds the slash between prefix and name itself.
const char* const kPrefix = "http://mirror.example.com/site";

// Gives image00.gif to image24.gif and thumb00.jpg to thumb23.jpg, 25 + 24 = 49 names. Two-digit
// numbers keep them equally long, so no name contains another.
std::vector<std::string> ListedNames() {
  std::vector<std::string> names;
  char name[32];
  for (int i = 0; i < 25; ++i) {
    std::snprintf(name, sizeof name, "image%02d.gif", i);
    names.push_back(name);
  }
  for (int i = 0; i < 24; ++i) {
    std::snprintf(name, sizeof name, "thumb%02d.jpg", i);
    names.push_back(name);
  }
  return names;
}

// A page of table rows: references in the usual forms, near misses that
// start a match and break it, and plain text between them.
void WritePage(const std::string& path, std::size_t bytes, const std::vector<std::string>& names) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) std::exit(2);
  // The fixed seed makes pages repeatable: for the same names, a shorter page is the beginning of
  // a longer one. Unsigned arithmetic wraps at 32 bits.
  std::uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  std::string row;
  // Whole rows are written until the size is reached, so the page can run over by less than one
  // row.
  for (std::size_t written = 0; written < bytes; written += row.size()) {
    const std::string& a = names[next() % names.size()];
    const std::string& b = names[next() % names.size()];
    row = "<tr><td class=\"cell\"><a href=\"" + a + "\"><img src=" + b + " alt='thumbnail of image'></a></td>";
    // The near misses break at different points: "imag7" after "imag", "image.gif" where digits
    // are due, and the seven characters "image03" just before the extension.
    row += "<td style=\"background:url(" + a + ")\">Photos taken in the mountains, imag" +
           std::to_string(next() % 100) + " and image.gif, see " + b.substr(0, 7) + " for more.</td></tr>\r\n";
    std::fwrite(row.data(), 1, row.size(), out);
  }
  std::fclose(out);
}

struct Run {
  double seconds = 0;
  long peakKb = 0;
  int exitCode = -1;
};

// Runs one program to its end and measures it from just before the fork until it has been reaped.
// An empty stdoutPath leaves the child on this program's standard output.
Run RunProgram(const std::vector<std::string>& args, const std::string& stdoutPath) {
  std::vector<char*> argv;
  // The pointers borrow from args, which outlives the exec; execvp needs the closing null.
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (!stdoutPath.empty()) {
      const int fd = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
    }
    execvp(argv[0], argv.data());
    // _exit skips the stdio flush, which would print the parent's buffered text a second time.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports this child alone. A total over all children would keep the large page's peak and
  // hide the smaller run's.
  wait4(child, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKb = usage.ru_maxrss;
  // -1 stands for a child ended by a signal; 126 and 127 come from a failed redirection or exec
  // above.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

Run RunRefsweep(const std::string& folder, const std::string& input, const std::string& output) {
  // No shell is involved, so the program receives the asterisk unexpanded.
  return RunProgram({LH_REFSWEEP_PROGRAM, kPrefix, input, output, folder + "/files/*"}, "");
}

Run RunSed(const std::vector<std::string>& names, const std::string& input, const std::string& output) {
  std::vector<std::string> args = {"sed"};
  std::string prefix;
  // A slash would end the sed expression early, so each becomes \/.
  for (const char c : std::string(kPrefix)) prefix += c == '/' ? std::string("\\/") : std::string(1, c);
  for (const std::string& name : names) {
    std::string pattern;
    // An unescaped dot would match any character; image00.gif becomes image00\.gif. The
    // replacement needs no such escape.
    for (const char c : name) pattern += c == '.' ? std::string("\\.") : std::string(1, c);
    args.push_back("-e");
    args.push_back("s/" + pattern + "/" + prefix + "\\/" + name + "/g");
  }
  args.push_back(input);
  return RunProgram(args, output);
}

bool EqualsLiteralRules(const std::string& input, const std::string& output, const std::vector<std::string>& names) {
  std::FILE* in = std::fopen(input.c_str(), "rb");
  std::FILE* actual = std::fopen(output.c_str(), "rb");
  bool same = in != nullptr && actual != nullptr;
  if (same) {
    // Compares as the expected bytes are produced, without holding either file in memory. The cast
    // matters because getc returns 0 to 255: a plain char 0xFF could be negative and pass for EOF.
    LiteralRewrite([in] { return std::getc(in); },
                   [&](char c) { same = same && std::getc(actual) == static_cast<unsigned char>(c); }, kPrefix,
                   names);
    // Catches output that goes on after the expected text; output that stops early has already
    // failed against EOF.
    same = same && std::getc(actual) == EOF;
  }
  if (in) std::fclose(in);
  if (actual) std::fclose(actual);
  return same;
}

void Report(const char* what, const Run& run, double megabytes) {
  std::printf("%-28s %7.2f s  %8.1f MB/s  peak memory %6.1f MB  exit %d\n", what, run.seconds,
              megabytes / run.seconds, static_cast<double>(run.peakKb) / 1024.0, run.exitCode);
}

}  // namespace

int main(int argc, char** argv) {
  const double megabytes = argc > 1 ? std::atof(argv[1]) : 200.0;
  const auto bytes = static_cast<std::size_t>(megabytes * 1024 * 1024);
  const std::vector<std::string> names = ListedNames();

  char folderTemplate[] = "/tmp/refsweep-bench-XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) return 2;
  const std::string folder = folderTemplate;
  // Serves as a scope guard: its deleter removes the folder tree, not the string. Declared after
  // folder, it runs while the path still exists.
  const std::unique_ptr<const std::string, void (*)(const std::string*)> cleanup(
      &folder, [](const std::string* path) { fs::remove_all(*path); });
  fs::create_directory(folder + "/files");
  // Empty files suffice here, as only their names are used to build the page and the rules.
  for (const std::string& name : names) std::fclose(std::fopen((folder + "/files/" + name).c_str(), "wb"));

  const std::string page = folder + "/page.htm", small = folder + "/small.htm";
  WritePage(page, bytes, names);
  WritePage(small, bytes / 10, names);
  std::printf("page: %.1f MB, %zu listed names\n", megabytes, names.size());

  const Run refsweep = RunRefsweep(folder, page, folder + "/out.htm");
  const Run sed = RunSed(names, page, folder + "/sed.htm");
  Report("refsweep", refsweep, megabytes);
  Report("sed, 49 substitutions", sed, megabytes);
  // Both read the same page, so the speed ratio is the inverse time ratio: 10 s for sed against 2
  // s gives 5.0x.
  std::printf("refsweep / sed speed: %.1fx\n", sed.seconds / refsweep.seconds);

  const Run smaller = RunRefsweep(folder, small, folder + "/small.out.htm");
  Report("refsweep, a tenth the page", smaller, megabytes / 10);
  const bool same = EqualsLiteralRules(small, folder + "/small.out.htm", names);
  std::printf("output on the smaller page equals the literal rules: %s\n", same ? "yes" : "NO");
  // Success needs matching output on the small page and a zero exit on the large one; sed's exit
  // code is only printed.
  return same && refsweep.exitCode == 0 ? 0 : 1;
}
