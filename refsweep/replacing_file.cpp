/*
 * Passes its calls on to a FileReplacement and rethrows a ReplaceError as an Error that names the
 * target as the caller gave it.
 */
#include "refsweep/replacing_file.h"

#include "platform/file_replacement.h"

namespace linkhaul {
namespace {

[[noreturn]] void Fail(const std::string& target, const std::string& reason) {
  throw Error("cannot write output '" + target + "': " + reason);
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
  try {
    replacement_ = std::make_unique<FileReplacement>(target_);
  } catch (const ReplaceError& error) {
    Fail(target_, error.what());
  }
}

// Defined here, where FileReplacement is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
ReplacingFile::~ReplacingFile() = default;

void ReplacingFile::Write(const char* data, std::size_t size) {
  try {
    replacement_->Write(std::string_view(data, size));
  } catch (const ReplaceError& error) {
    Fail(target_, error.what());
  }
}

void ReplacingFile::Commit() {
  try {
    replacement_->Commit();
  } catch (const ReplaceError& error) {
    Fail(target_, error.what());
  }
}

}  // namespace linkhaul
