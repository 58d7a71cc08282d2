// Real file-system failures for the tests, made where the real ones arise:
// the kernel refuses the writes, so the program's own error path and the
// file system's own words run in the test. Each changes the whole process,
// so call them in a child (a death test's statement).
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace file_system_faults {

// Files of this process may grow to bytes at most: a write past that fails
// with "File too large" (EFBIG), the signal that would end the process
// ignored, as for a program that handles the error.
inline void LimitFileSize(long bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Mounts an empty file system of size bytes on folder, seen by this process
// alone (its own mount namespace; a user namespace of its own where it is
// not the superuser): writes past its room fail with "No space left on
// device" (ENOSPC). Empty when mounted, else why not. REQUIRES: a process
// with one thread (a death test's child).
inline std::string MountSmallDisk(const std::string& folder, long bytes) {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  const int flags = uid == 0 ? CLONE_NEWNS : CLONE_NEWNS | CLONE_NEWUSER;
  if (unshare(flags) != 0) return std::string("unshare: ") + std::strerror(errno);
  if (uid != 0) {
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("making the mounts private: ") + std::strerror(errno);
  const std::string options = "size=" + std::to_string(bytes);
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return std::string("mounting a tmpfs: ") + std::strerror(errno);
  return "";
}

// Runs fn in a child process and returns what it returned, so that a
// fault above stays in the child; where the child ends otherwise, a line
// that says how.
inline std::string InChild(const std::function<std::string()>& fn) {
  int out[2];
  if (pipe(out) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    const std::string said = fn();
    for (size_t done = 0; done < said.size();) {
      const ssize_t n = write(out[1], said.data() + done, said.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(out[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return said + "[the child was ended by signal " + std::to_string(WTERMSIG(status)) + "]";
  return said;
}

}  // namespace file_system_faults
