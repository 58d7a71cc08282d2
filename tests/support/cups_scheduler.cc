/*
 * Runs a private cupsd for tests: the constructor makes a fresh folder under /tmp, writes both
 * configuration files from the templates below, forks the scheduler in the foreground and polls
 * its Unix socket until it answers. Any failure during construction sets problem_ and returns
 * early. Client runs lpadmin, lpinfo and lpstat with -h pointed at that socket, so they reach this
 * scheduler rather than the system's, and the queue and job helpers build on it. Failure messages
 * end with LogTail's filtered lines from the error log. The destructor calls Stop and then deletes
 * the folder.
 */
#include "tests/support/cups_scheduler.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "tests/support/system_io.h"

namespace {

using Clock = std::chrono::steady_clock;

// The program's path in PATH or in the system folders that a normal
// user's PATH leaves out (cupsd, lpadmin and lpinfo live in /usr/sbin);
// empty when it is in none of them.
std::string FindProgram(const std::string& name) {
  // A missing PATH counts as empty, and the system folders are searched after it, so PATH="/bin"
  // gives "/bin:/usr/sbin:/sbin".
  const char* path = std::getenv("PATH");
  std::stringstream folders(std::string(path != nullptr ? path : "") + ":/usr/sbin:/sbin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // Empty pieces, as from "::" or a leading colon, would otherwise name a file at the filesystem
    // root.
    if (folder.empty()) continue;
    const std::string file = folder + "/" + name;
    // The first executable match wins, so PATH takes precedence over the appended folders.
    if (::access(file.c_str(), X_OK) == 0) return file;
  }
  return "";
}

std::string Quoted(const std::string& s) {
  std::string q = "'";
  // Each embedded quote closes the shell quoting, adds an escaped quote and reopens it: a'b
  // becomes 'a'\''b'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The scheduler's configuration, {folder} and {group} standing for its
// folder and the user's group. The filters, backends and drivers are the
// system's; everything the scheduler writes goes into the folder.
constexpr char kCupsdConf[] = R"(# The filters' arguments and options for each job.
LogLevel debug
MaxLogSize 0
Listen {folder}/cups.sock
Browsing No
WebInterface No
# A job whose filters fail ends, rather than stopping its queue.
ErrorPolicy abort-job
# Anyone who reaches the socket, in the test's own folder, may do anything.
DefaultPolicy open
<Policy open>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";
constexpr char kCupsFilesConf[] = R"(ServerRoot {folder}
RequestRoot {folder}/spool
CacheDir {folder}/cache
StateDir {folder}/state
ServerKeychain {folder}/ssl
ErrorLog {folder}/error_log
AccessLog {folder}/access_log
PageLog {folder}/page_log
Printcap {folder}/printcap
# An existing group, as cupsd wants; the system's may not have been made.
SystemGroup {group}
# Queues may print to files.
FileDevice Yes
)";

// Replaces every occurrence of both placeholders; kCupsdConf has no {group}, so its caller passes
// an empty group.
std::string Filled(std::string text, const std::string& folder, const std::string& group) {
  for (const auto& [name, value] :
       {std::pair<std::string, std::string>{"{folder}", folder}, {"{group}", group}})
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at))
      text.replace(at, name.size(), value);
  return text;
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  // The flushed stream converts to false if the file could not be opened or written.
  return static_cast<bool>(out.flush());
}

// Whether something accepts connections on the Unix socket at path.
bool Answers(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // copy writes at most 107 bytes, and the zero-initialised address keeps the terminator.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  // A successful connect is all that is taken as proof that the scheduler is ready.
  const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return up;
}

// Expects a status filled in by waitpid.
std::string ExitText(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
  return "stopped";
}

}  // namespace

CupsScheduler::CupsScheduler() {
  // Under /tmp whatever TMPDIR says: the socket's path must fit into
  // sun_path's 108 bytes, and as root the filters, which run as cupsd's
  // unprivileged user, must reach the spool through every folder above it.
  char name[] = "/tmp/vcups.XXXXXX";
  // mkdtemp replaces the six X's and creates the folder; it is not removed on the early returns
  // here, but the destructor removes it.
  if (::mkdtemp(name) == nullptr) {
    problem_ = std::string("no folder for the scheduler in /tmp: ") + std::strerror(errno);
    return;
  }
  folder_ = name;
  socket_ = folder_ + "/cups.sock";
  const std::string cupsd = FindProgram("cupsd");
  // All four programs are checked up front; the clients are looked up again each time Client runs.
  for (const char* program : {"cupsd", "lpadmin", "lpinfo", "lpstat"})
    if (FindProgram(program).empty()) {
      problem_ = std::string(program) + " is not installed (Debian packages cups, cups-client)";
      return;
    }

  // Falls back to "root" when the effective group has no entry.
  const group* g = ::getgrgid(::getegid());
  const std::string conf = folder_ + "/cupsd.conf";
  const std::string files = folder_ + "/cups-files.conf";
  const bool written =
      Write(conf, Filled(kCupsdConf, folder_, "")) &&
      Write(files, Filled(kCupsFilesConf, folder_, g != nullptr ? g->gr_name : "root"));
  if (!written) {
    problem_ = "the scheduler's configuration could not be written in " + folder_;
    return;
  }

  // Everything the child needs is made before fork: it only redirects and
  // execs.
  const std::string out = folder_ + "/cupsd.out";
  // With -f cupsd stays in the foreground, so pid is the scheduler itself, which waitpid and kill
  // below can reach.
  const char* argv[] = {cupsd.c_str(), "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
  // Read before fork so the child can tell that the parent died before prctl took effect, in which
  // case no signal would ever come.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    problem_ = std::string("cupsd could not be started: ") + std::strerror(errno);
    return;
  }
  if (pid == 0) {
    // A test process that dies without stopping it takes the scheduler with it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
    const int null = ::open("/dev/null", O_RDONLY);
    const int log = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Output goes to cupsd.out, which the failure messages below include.
    if (null >= 0) ::dup2(null, STDIN_FILENO);
    if (log >= 0) {
      ::dup2(log, STDOUT_FILENO);
      ::dup2(log, STDERR_FILENO);
    }
    ::execv(argv[0], const_cast<char* const*>(argv));
    ::_exit(127);
  }
  pid_ = pid;

  const auto deadline = Clock::now() + std::chrono::seconds(20);
  // Polls every 20 ms, so up to about 1000 tries before the 20 s deadline.
  while (!Answers(socket_)) {
    int status = 0;
    // An early exit is reaped here; pid_ is cleared so Stop does not signal a reused pid.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      problem_ = "cupsd " + ExitText(status) + ": " + system_io::ReadFile(out) + LogTail(10);
      return;
    }
    if (Clock::now() > deadline) {
      // Stops the process before reporting, so no scheduler outlives the failed construction.
      Stop();
      problem_ = "cupsd did not answer on " + socket_ + " within 20 s: " + system_io::ReadFile(out) + LogTail(10);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

CupsScheduler::~CupsScheduler() {
  Stop();
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

void CupsScheduler::Stop() {
  // pid_ below zero means no child was started or it has already been reaped.
  if (pid_ < 0) return;
  ::kill(pid_, SIGTERM);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  // WNOHANG gives 0 while the child runs, and its pid once it is reaped; -1 on error also ends the
  // loop.
  while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  pid_ = -1;
}

std::string CupsScheduler::Client(const std::string& program, const std::vector<std::string>& args,
                                  int* status) {
  // stderr is merged into the returned text so that callers can report the client's errors.
  std::string command = Quoted(FindProgram(program)) + " -h " + Quoted(socket_);
  for (const std::string& arg : args) {
    command += ' ';
    command += Quoted(arg);
  }
  command += " 2>&1";
  return system_io::RunCommand(command, status);
}

// Each lpinfo -m line is a model name, a space and its description; this returns the name whose
// description matches exactly, or "" if none does.
std::string CupsScheduler::Model(const std::string& description) {
  int status = 0;
  std::stringstream models(Client("lpinfo", {"-m"}, &status));
  std::string line;
  while (std::getline(models, line)) {
    const size_t space = line.find(' ');
    if (space != std::string::npos && line.substr(space + 1) == description)
      return line.substr(0, space);
  }
  return "";
}

std::string CupsScheduler::AddQueue(const std::string& name, const std::string& model,
                                    const std::string& path) {
  int status = 0;
  const std::string out =
      Client("lpadmin", {"-p", name, "-E", "-v", "file:" + path, "-m", model}, &status);
  // An empty string means success, the convention shared with SetDefaultQueue and
  // WaitForCompletedJobs.
  if (status == 0) return "";
  return "lpadmin could not add the queue " + name + ": " + out + LogTail(10);
}

std::string CupsScheduler::SetDefaultQueue(const std::string& name) {
  int status = 0;
  const std::string out = Client("lpadmin", {"-d", name}, &status);
  if (status == 0) return "";
  return "lpadmin could not make " + name + " the default: " + out + LogTail(10);
}

int CupsScheduler::CompletedJobs() {
  int status = 0;
  std::stringstream jobs(Client("lpstat", {"-W", "completed", "-o"}, &status));
  // -1 tells a failed lpstat apart from zero jobs.
  if (status != 0) return -1;
  int count = 0;
  std::string line;
  while (std::getline(jobs, line))
    if (!line.empty()) ++count;
  return count;
}

std::string CupsScheduler::WaitForCompletedJobs(int count, std::chrono::seconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    int status = 0;
    const std::string waiting = Client("lpstat", {"-W", "not-completed", "-o"}, &status);
    const int completed = CompletedJobs();
    // Done only when the not-completed list is empty and at least count jobs have completed; a -1
    // from CompletedJobs never satisfies a nonnegative count.
    if (status == 0 && waiting.empty() && completed >= count) return "";
    if (Clock::now() > deadline)
      return "waited " + std::to_string(limit.count()) + " s for " + std::to_string(count) +
             " completed jobs and none other; found " + std::to_string(completed) +
             " completed, and not completed:\n" + waiting + "The end of the scheduler's log:\n" +
             LogTail(30);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::string CupsScheduler::Log() const {
  return folder_.empty() ? "" : system_io::ReadFile(folder_ + "/error_log");
}

std::string CupsScheduler::LogTail(int lines) const {
  std::stringstream log(Log());
  std::vector<std::string> kept;
  std::string line;
  while (std::getline(log, line))
    if (line.rfind("E ", 0) == 0 || line.rfind("W ", 0) == 0 ||
        line.find("] [Job ") != std::string::npos)
      kept.push_back(line);
  std::string tail;
  for (size_t i = kept.size() > static_cast<size_t>(lines) ? kept.size() - lines : 0;
       i < kept.size(); ++i)
    tail += kept[i] + "\n";
  return tail;
}
