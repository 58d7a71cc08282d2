// A CUPS scheduler of a test's own: cupsd in the foreground on a
// configuration in a new folder under /tmp, listening only on a Unix socket
// there, with its spool, cache, state and logs in that folder too. Its
// queues print to files (file: devices), so that a test can read what a
// printer would have received. It runs as the test's user; as root, cupsd
// runs its filters as its own unprivileged user, and repairs the folder's
// ownership and permissions for that.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class CupsScheduler {
 public:
  // Starts the scheduler and waits until it answers on its socket. Where it
  // cannot start (cupsd missing, a sandbox that refuses), Problem says why.
  CupsScheduler();
  // Stops the scheduler and removes its folder.
  ~CupsScheduler();
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  // Empty while the scheduler runs; else why it does not.
  const std::string& Problem() const { return problem_; }
  // The socket that clients reach it on, as CUPS_SERVER or -h names it.
  const std::string& Socket() const { return socket_; }
  // The folder that it keeps everything in.
  const std::string& Folder() const { return folder_; }

  // The driver (model) name that lpinfo -m lists with exactly this
  // description; empty when there is none.
  std::string Model(const std::string& description);

  // Adds and enables a queue named name, with the model's driver, whose
  // device is the file at path. Empty, else what went wrong.
  std::string AddQueue(const std::string& name, const std::string& model, const std::string& path);

  // Makes the queue the scheduler's default destination, the printer that a
  // print dialog offers first. Empty, else what went wrong.
  std::string SetDefaultQueue(const std::string& name);

  // The jobs, on any queue, that have completed (or been aborted or
  // cancelled) since the scheduler started; -1 when lpstat fails.
  int CompletedJobs();

  // Waits, at most for limit, until no job on any queue is not completed and
  // at least count have completed. Empty, else what was waited for, what was
  // found, and the end of the scheduler's log.
  std::string WaitForCompletedJobs(int count, std::chrono::seconds limit);

  // The scheduler's log (LogLevel debug), whole.
  std::string Log() const;
  // Its last lines about jobs, errors and warnings, leaving out the
  // clients' requests.
  std::string LogTail(int lines) const;

 private:
  // Runs a CUPS client program (lpadmin, lpinfo, lpstat) with -h Socket()
  // and args; what it wrote to standard output and error. status gets its
  // exit status, -1 when it could not be run.
  std::string Client(const std::string& program, const std::vector<std::string>& args, int* status);
  // Stops cupsd, at once if it will not go.
  void Stop();

  std::string folder_;
  std::string socket_;
  std::string problem_;
  pid_t pid_ = -1;  // cupsd's process, -1 when none runs
};
