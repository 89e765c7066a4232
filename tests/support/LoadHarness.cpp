// Loading a library in a child process.
#include "support/LoadHarness.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <vok/Exception.h>

namespace testsupport {

void* LoadProbe::symbol(char const* name) const { return dlsym(handle_, name); }

namespace {
// One line per item: a tag letter, a space and the text with '\' and newlines escaped.
void put(FILE* f, char tag, std::string const& s) {
  std::fputc(tag, f);
  std::fputc(' ', f);
  for (char c : s) {
    if (c == '\\') {
      std::fputs("\\\\", f);
    } else if (c == '\n') {
      std::fputs("\\n", f);
    } else {
      std::fputc(c, f);
    }
  }
  std::fputc('\n', f);
}

std::string unescape(std::string const& s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      r += s[++i] == 'n' ? '\n' : s[i];
    } else {
      r += s[i];
    }
  }
  return r;
}

long long cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The child's channel and recorder, for the terminate handler.
FILE* childOut = nullptr;
RecordingIntrospectionReactor* childRecorder = nullptr;

// The trace is what the load did: it is sent once the load ends, before the probe runs.
void sendTrace() {
  if (!childRecorder) return;
  for (std::string const& line : childRecorder->log()) put(childOut, 'T', line);
  childRecorder = nullptr;
}

[[noreturn]] void terminated() {
  std::string what = "terminate";
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (std::exception const& x) {
      what += std::string(": ") + x.what();
    } catch (...) {
    }
  }
  put(childOut, 'E', what);
  sendTrace();
  std::fflush(childOut);
  std::abort();
}

[[noreturn]] void runChild(int fd, std::string const& path, LoadSetup const& setup) {
  childOut = fdopen(fd, "w");
  std::set_terminate(terminated);
  Vok::Ptr<RecordingIntrospectionReactor> recorder;
  switch (setup.reactor) {
    case LoadSetup::Reactor::none:
      break;
    case LoadSetup::Reactor::recording:
      recorder = Vok::adoptCreated(new RecordingIntrospectionReactor(setup.active));
      recorder->throwAt = setup.throwAt;
      recorder->beforeCall = setup.beforeCall;
      recorder->install();
      childRecorder = recorder.ptr();
      break;
    case LoadSetup::Reactor::discarding:
      Vok::IntrospectionReactor::globalIs(Vok::adoptCreated(new DiscardingIntrospectionReactor));
      break;
  }
  long long before = cpuNow();
  // The C library declares dlopen as never throwing, so a compiler may leave this frame
  // without a handler and let an exception out of a start-up pass it by; called through a
  // pointer of a throwing type, it ends the child as an uncaught exception does.
  static void* (*volatile const open)(char const*, int) = dlopen;
  void* handle = nullptr;
  try {
    handle = open(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  } catch (...) {
    terminated();
  }
  put(childOut, 'C', std::to_string(cpuNow() - before));
  if (handle) {
    put(childOut, 'L', "");
  } else {
    put(childOut, 'E', dlerror());
  }
  sendTrace();
  for (Vok::Name const& scope : Vok::IntrospectionReactor::global()->openScopes()) {
    put(childOut, 'S', std::string(scope.view()));
  }
  std::vector<std::string> report;
  if (handle && setup.afterLoad) {
    LoadProbe probe(handle, recorder.ptr(), &report);
    try {
      setup.afterLoad(probe);
    } catch (std::exception const& e) {
      put(childOut, 'E', std::string("probe: ") + e.what());
    }
  }
  for (std::string const& line : report) put(childOut, 'R', line);
  std::fflush(childOut);
  _exit(0);
}
std::vector<std::string>* listOf(LoadOutcome& out, char tag) {
  switch (tag) {
    case 'E':
      return &out.errors;
    case 'T':
      return &out.trace;
    case 'S':
      return &out.openScopes;
    case 'R':
      return &out.report;
    default:
      return nullptr;
  }
}
}  // namespace

LoadOutcome loadInChild(std::string const& libraryPath, LoadSetup const& setup) {
  LoadOutcome out;
  int fds[2];
  if (pipe(fds) != 0) {
    out.errors.push_back("pipe failed");
    return out;
  }
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    runChild(fds[1], libraryPath, setup);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    out.errors.push_back("fork failed");
    return out;
  }
  FILE* in = fdopen(fds[0], "r");
  char* line = nullptr;
  std::size_t cap = 0;
  ssize_t n;
  while ((n = getline(&line, &cap, in)) > 0) {
    std::string s(line, static_cast<std::size_t>(n));
    if (s.back() == '\n') s.pop_back();
    std::string text = s.size() > 2 ? unescape(s.substr(2)) : std::string();
    if (std::vector<std::string>* list = listOf(out, s[0])) {
      list->push_back(text);
    } else if (s[0] == 'L') {
      out.loaded = true;
    } else if (s[0] == 'C') {
      out.loadCpuNs = std::atoll(text.c_str());
    } else {
      out.errors.push_back("unreadable line from the child: " + s);
    }
  }
  std::free(line);
  std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) {
    out.errors.push_back("child killed by signal " + std::to_string(WTERMSIG(status)));
  } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    out.errors.push_back("child exited with " + std::to_string(WEXITSTATUS(status)));
  }
  return out;
}

}  // namespace testsupport
