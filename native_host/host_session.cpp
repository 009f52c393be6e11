/*
 * Runs the exchange with the browser: a frame is read, parsed into a request, turned into a
 * command line and started, and the outcome goes back as one frame. The steps up to the start
 * report failure by exception, which ServeMessage turns into an error answer.
 */
#include "native_host/host_session.h"

#include <exception>
#include <new>

#include "base/json_string.h"
#include "native_host/linkhaul_command.h"
#include "native_host/page_files.h"
#include "native_host/page_request.h"

namespace linkhaul::host {
namespace {

// A page file that has not yet been handed over is removed again when the
// start fails.
class PendingFile {
 public:
  PendingFile(HostServices& services, std::string path) : services_(services), path_(std::move(path)) {}
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile() {
    if (!path_.empty()) services_.RemoveFile(path_);
  }
  // An empty path is the destructor's sign that there is nothing to remove.
  void Keep() { path_.clear(); }

 private:
  HostServices& services_;
  std::string path_;
};

void HandOver(PageRequest request, HostServices& services) {
  const std::string programFolder = services.ProgramFolder();
  const std::string program = PathInFolder(programFolder, kLinkhaulProgram);
  // A link fits on the command line itself, so this path neither makes the page folder nor cleans
  // it.
  if (request.link) {
    services.Start(LinkCommandLine(program, request.page, *request.link), programFolder);
    return;
  }
  const std::string folder = services.PageFolder();
  RemoveOldPageFiles(services, folder);
  const std::string pageFile = SavePageFile(services, folder, request.html);
  request.html = std::string();  // the page is on disk: no need to hold it twice while Linkhaul starts
  PendingFile pending(services, pageFile);
  services.Start(PageCommandLine(program, request.page, pageFile), programFolder);
  // Reached only when Start returned; if it throws, unwinding destroys pending and the page file
  // goes with it.
  pending.Keep();
}

}  // namespace

std::string OkAnswer() { return "{\"ok\":true}"; }

std::string ErrorAnswer(const std::string& message) { return "{\"error\":" + JsonString(message) + "}"; }

bool ServeMessage(ByteReader& in, ByteWriter& out, HostServices& services, std::uint32_t limit) {
  std::string answer;
  bool started = false;
  try {
    HandOver(ReadPageRequest(ReadFrame(in, limit)), services);
    started = true;
    answer = OkAnswer();
  } catch (const std::bad_alloc&) {
    // This handler must come first: bad_alloc is itself a std::exception, and the one below would
    // send the library's own what() text.
    answer = ErrorAnswer("Not enough memory for the page");
  } catch (const std::exception& e) {
    answer = ErrorAnswer(e.what());
  }
  WriteFrame(out, answer);
  return started;
}

}  // namespace linkhaul::host
