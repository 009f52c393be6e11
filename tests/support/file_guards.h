#pragma once
// Ways a file or folder refuses to be changed, each held for a scope. The
// tests run as root natively, where permission bits stop nothing, so each
// guard uses what really stops a writer on its platform; Start() reports
// why it cannot be used here (empty when it is in force).
#include <memory>
#include <string>
#include <utility>

namespace linkhaul::test {

class FileGuard {
 public:
  virtual ~FileGuard() = default;
  // Empty when the guard is in force; otherwise why it cannot be.
  virtual std::string Start() = 0;
};

// A guard this platform cannot give, and why.
class Unavailable : public FileGuard {
 public:
  explicit Unavailable(std::string reason) : reason_(std::move(reason)) {}
  std::string Start() override { return reason_; }

 private:
  std::string reason_;
};

// Windows: the read-only attribute. POSIX: the immutable flag (nothing may
// write, rename or remove it, root included), or without the capability
// for it the permission bits, which stop every writer but root.
std::unique_ptr<FileGuard> ReadOnly(const std::string& path);

// POSIX: the folder's immutable flag (or its permission bits, as above), so
// nothing can be created in it while its files stay writable. Windows has no
// attribute for that.
std::unique_ptr<FileGuard> NoNewFiles(const std::string& folder);

// Windows: a handle held open without share flags, so no one else can open
// the file. POSIX has no such lock: every writer may open a file.
std::unique_ptr<FileGuard> Locked(const std::string& path);

// Windows: a handle held open that lets others read the file but not write
// it, as a program that keeps a file open for reading does. POSIX: as Locked.
std::unique_ptr<FileGuard> LockedForWriting(const std::string& path);

// POSIX: writes into files beyond maxBytes fail (the file-size limit), as a
// full disk makes them fail. The Windows build runs under Wine, whose file
// writes this process cannot limit.
std::unique_ptr<FileGuard> WritesFailBeyond(unsigned long maxBytes);

}  // namespace linkhaul::test
