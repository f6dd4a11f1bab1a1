/*
 * Writes the bytes to a temporary file and renames it over the target as the last step. Until then
 * the target is only looked at, so a failure on the way just has to remove the temporary file and
 * report through error. The order keeps this true: write, flush, check the size, close, rename.
 */
#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace sl {

namespace fs = std::filesystem;

bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = path + ": " + what;
    return false;
  };
  // Zeroed so that a mode of 0 can mean, further down, that no earlier file was found. lstat looks
  // at a link itself, where stat would follow it.
  struct stat target {};
  if (lstat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
    return fail("is not a plain file; nothing was written");
  if (path.empty() || path.back() == '/') return fail("is not a file name");

  const fs::path name(path);
  // The temporary file shares the target's folder because rename cannot move a file across file
  // systems.
  const fs::path folder = name.has_parent_path() ? name.parent_path() : fs::path(".");
  std::string temp = (folder / ("." + name.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail(std::string("cannot be written: ") + std::strerror(errno));
  // The error code is passed in because close and unlink may change errno.
  auto failAndRemove = [&](const char* doing, int code) {
    close(fd);
    unlink(temp.c_str());
    return fail(std::string("cannot be written (") + doing + "): " + std::strerror(code));
  };
  // A new file is made as an ordinary one would be (mkostemp makes it private).
  const mode_t mask = umask(0);
  // The mask is read by setting it, so it is put straight back. With a mask of 022 a new file gets
  // 0644; an existing one passes on its permission bits.
  umask(mask);
  fchmod(fd,
         (target.st_mode && S_ISREG(target.st_mode)) ? (target.st_mode & 07777) : (0666 & ~mask));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return failAndRemove("writing", n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  if (fsync(fd) != 0) return failAndRemove("flushing", errno);
  struct stat written {};
  if (fstat(fd, &written) != 0 || written.st_size != static_cast<off_t>(bytes.size()))
    return failAndRemove("checking", EIO);
  // A descriptor is not closed again after a failed close, so failAndRemove is not used from here
  // on.
  if (close(fd) != 0) {
    const int code = errno;
    unlink(temp.c_str());
    return fail(std::string("cannot be written (closing): ") + std::strerror(code));
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const int code = errno;
    unlink(temp.c_str());
    return fail(std::string("cannot be written (renaming): ") + std::strerror(code));
  }
  return true;
}

}  // namespace sl
