// SPDX-License-Identifier: GPL-3.0-or-later
// startup_bench: how long programs take to put their first window on an X display, how much
// memory they hold then, and how long they take to end.
//
// Each round starts every program once, in turn (rounds interleave the programs, so a busy
// moment of the machine falls on all of them alike). For one start it
//   1. listens on the root window for SubstructureNotify, then forks and executes the program;
//   2. blocks in the X event queue until the first MapNotify of a top-level window of that
//      process (its _NET_WM_PID) arrives: the first window time, and VmHWM at that moment;
//   3. keeps listening for the settle time (later windows, such as the main window behind a
//      splash, are counted with their times), then reads VmHWM again;
//   4. plays the program's quit steps (keys, a close request) and measures until all its
//      windows are unmapped and until the process has ended.
// It prints the medians and the ratios to the first program. It never fails on a number.
//
//   startup_bench [--display :N] [--runs N] [--settle MS] [--verbose] [--smaps DIR]
//                 NAME=PATH[@STEPS] ...
// --smaps keeps each start's /proc/PID/smaps at its first window and once settled in DIR.
// STEPS, comma-separated: key:ctrl+q (a key to the program's focused window), sleep:MS,
// focus:largest (gives the input focus to its largest window), click:X:Y (a left click at
// X, Y pixels from the top left corner of its largest window), close (asks its top-level
// windows to close, as a title-bar close box does). The quit is timed from the last step.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Program {
  std::string name;
  std::string path;
  std::vector<std::string> quitSteps;
};

struct Sample {
  double firstMapMs = NAN;
  double lastMapMs = NAN;   // the last window mapped within the settle time
  int windows = 0;          // top-level windows mapped within the settle time
  double cpuAtMapMs = NAN;  // CPU time of all its threads until the first window
  double hwmAtMapMiB = NAN;
  double hwmSettledMiB = NAN;
  double fontPagesMiB = NAN;  // resident pages of font files once settled (part of VmHWM)
  double quitToGoneMs = NAN;  // quit step played -> every window unmapped
  double goneToExitMs = NAN;  // every window unmapped -> process ended
  std::string firstWindow;    // size and title of the first window
};

struct Options {
  std::string display;
  int runs = 9;
  int settleMs = 1500;
  bool verbose = false;
  std::string smapsDir;  // where to keep each start's /proc/PID/smaps, when given
  std::vector<Program> programs;
};

// ---- /proc ----

double StatusMiB(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0) return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0;
  }
  return NAN;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Resident pages of the font files the process maps (the installed ones and the program
// folder's subsets). The kernel maps a file's pages around each one read, so every distinct
// glyph drawn from a large CJK file costs tens of KiB of shared, clean page cache here.
double FontPagesMiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::string line;
  bool font = false;
  double kib = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
      const std::string path = line.substr(line.find_last_of(' ') + 1);
      font = path.find("/fonts/") != std::string::npos || EndsWith(path, ".otf") || EndsWith(path, ".ttf") ||
             EndsWith(path, ".ttc");
    } else if (font && line.rfind("Rss:", 0) == 0) {
      kib += std::strtod(line.c_str() + 4, nullptr);
    }
  }
  return kib / 1024.0;
}

// Copies the process's memory map with its per-mapping sizes to `path`, for seeing where a
// difference in VmHWM comes from.
void KeepSmaps(pid_t pid, const std::string& path) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::ofstream out(path);
  out << in.rdbuf();
}

// CPU time of every thread of the process so far (schedstat counts nanoseconds on a CPU); it
// varies less than the wall-clock time on a machine that others keep busy.
double CpuMs(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = opendir(dir.c_str());
  if (!tasks) return NAN;
  double ns = 0;
  while (dirent* t = readdir(tasks)) {
    if (t->d_name[0] == '.') continue;
    std::ifstream in(dir + "/" + t->d_name + "/schedstat");
    double onCpu = 0;
    if (in >> onCpu) ns += onCpu;
  }
  closedir(tasks);
  return ns / 1e6;
}

// ---- X ----

class X {
 public:
  explicit X(const std::string& display) {
    d_ = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!d_) return;
    root_ = DefaultRootWindow(d_);
    pidAtom_ = XInternAtom(d_, "_NET_WM_PID", False);
    nameAtom_ = XInternAtom(d_, "_NET_WM_NAME", False);
    utf8Atom_ = XInternAtom(d_, "UTF8_STRING", False);
    protocolsAtom_ = XInternAtom(d_, "WM_PROTOCOLS", False);
    deleteAtom_ = XInternAtom(d_, "WM_DELETE_WINDOW", False);
    XSelectInput(d_, root_, SubstructureNotifyMask);
    XSync(d_, False);
  }
  ~X() {
    if (d_) XCloseDisplay(d_);
  }
  bool ok() const { return d_ != nullptr; }
  Display* display() const { return d_; }

  // The next event before `deadline` (ms on the monotonic clock); false at the deadline.
  bool Next(double deadline, XEvent& event) {
    for (;;) {
      if (XPending(d_)) {
        XNextEvent(d_, &event);
        return true;
      }
      const double left = deadline - NowMs();
      if (left <= 0) return false;
      pollfd p{ConnectionNumber(d_), POLLIN, 0};
      poll(&p, 1, static_cast<int>(std::ceil(left)));
    }
  }

  long Pid(Window w) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d_, w, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
      if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
      XFree(data);
    }
    return pid;
  }

  // `w` when the process `pid` owns it, else its descendant within `depth` levels that it owns.
  Window Owned(Window w, long pid, int depth) {
    if (Pid(w) == pid) return w;
    if (depth == 0) return None;
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(d_, w, &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && found == None; ++i) found = Owned(children[i], pid, depth - 1);
      if (children) XFree(children);
    }
    return found;
  }

  std::string Describe(Window w) {
    XWindowAttributes a{};
    std::string out;
    if (XGetWindowAttributes(d_, w, &a)) out = std::to_string(a.width) + "x" + std::to_string(a.height);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d_, w, nameAtom_, 0, 256, False, utf8Atom_, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
      out += " \"" + std::string(reinterpret_cast<char*>(data), count) + "\"";
      XFree(data);
    }
    return out;
  }

  int Area(Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d_, w, &a) ? a.width * a.height : 0;
  }

  void Focus(Window w) {
    XSetInputFocus(d_, w, RevertToPointerRoot, CurrentTime);
    XSync(d_, False);
  }

  // A key press and release with modifiers ("ctrl+q", "space", "Return") through the XTest
  // extension, as a keyboard gives it, to the focused window; when no window of the process
  // `pid` has the focus (none has, or the root, or another program's window it reverted to),
  // `fallback` gets it first.
  bool Key(const std::string& spec, Window fallback, long pid) {
    std::vector<KeyCode> modifiers;
    std::string rest = spec;
    for (;;) {
      auto plus = rest.find('+');
      if (plus == std::string::npos || plus + 1 == rest.size()) break;
      const std::string mod = rest.substr(0, plus);
      const KeySym sym = mod == "ctrl"    ? XK_Control_L
                         : mod == "shift" ? XK_Shift_L
                         : mod == "alt"   ? XK_Alt_L
                                          : NoSymbol;
      if (sym != NoSymbol) modifiers.push_back(XKeysymToKeycode(d_, sym));
      rest = rest.substr(plus + 1);
    }
    const KeySym sym = XStringToKeysym(rest.c_str());
    if (sym == NoSymbol) return false;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(d_, &focus, &revert);
    if (focus == None || focus == PointerRoot || Pid(focus) != pid) Focus(fallback);
    for (KeyCode m : modifiers) XTestFakeKeyEvent(d_, m, True, CurrentTime);
    const KeyCode code = XKeysymToKeycode(d_, sym);
    XTestFakeKeyEvent(d_, code, True, CurrentTime);
    XTestFakeKeyEvent(d_, code, False, CurrentTime);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) XTestFakeKeyEvent(d_, *m, False, CurrentTime);
    XFlush(d_);
    return true;
  }

  // A left click at (x, y) of window `w`, through the XTest extension as a mouse gives it.
  void Click(Window w, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = None;
    if (!XTranslateCoordinates(d_, w, root_, x, y, &rootX, &rootY, &child)) return;
    XTestFakeMotionEvent(d_, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(d_, 1, True, CurrentTime);
    XTestFakeButtonEvent(d_, 1, False, CurrentTime);
    XFlush(d_);
  }

  void Close(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocolsAtom_;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(deleteAtom_);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d_, w, False, NoEventMask, &e);
    XFlush(d_);
  }

 private:
  Display* d_ = nullptr;
  Window root_ = None;
  Atom pidAtom_ = None, nameAtom_ = None, utf8Atom_ = None, protocolsAtom_ = None, deleteAtom_ = None;
};

// ---- one start ----

pid_t Launch(const Program& p, const std::string& display) {
  pid_t pid = fork();
  if (pid == 0) {
    std::string dir = p.path.substr(0, p.path.find_last_of('/') + 1);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    execl(p.path.c_str(), p.path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

bool Exited(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

void Kill(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

// Windows of `pid` mapped now, in the order they were mapped: the top-level window (the
// frame under a window manager) and the program's own window in it.
struct Windows {
  struct Mapped {
    Window top, client;
  };
  std::vector<Mapped> mapped;
  void Add(Window top, Window client) {
    Remove(top);
    mapped.push_back({top, client});
  }
  void Remove(Window top) {
    mapped.erase(std::remove_if(mapped.begin(), mapped.end(), [&](const Mapped& m) { return m.top == top; }),
                 mapped.end());
  }
};

// Reads one X event: true when it maps or unmaps a top-level window of `pid`. Without a window
// manager that is a child of the root; with a reparenting one, the frame around the program's
// window (the frame is mapped after the window inside it, so its map is when it shows).
bool Track(X& x, const XEvent& e, long pid, Windows& windows, Window* mappedNew) {
  *mappedNew = None;
  if (e.type == MapNotify && !e.xmap.override_redirect) {
    const Window client = x.Owned(e.xmap.window, pid, 2);
    if (client == None) return false;
    windows.Add(e.xmap.window, client);
    *mappedNew = client;
    return true;
  }
  if (e.type == UnmapNotify || e.type == DestroyNotify) {
    Window w = e.type == UnmapNotify ? e.xunmap.window : e.xdestroywindow.window;
    auto before = windows.mapped.size();
    windows.Remove(w);
    return before != windows.mapped.size();
  }
  return false;
}

Window Largest(X& x, const Windows& windows) {
  Window best = windows.mapped.front().client;
  for (const auto& w : windows.mapped) {
    if (x.Area(w.client) > x.Area(best)) best = w.client;
  }
  return best;
}

std::optional<Sample> StartOnce(const Program& p, const Options& o, int round) {
  X x(o.display);
  if (!x.ok()) {
    std::fprintf(stderr, "cannot open display %s\n", o.display.c_str());
    return std::nullopt;
  }
  Sample s;
  Windows windows;
  const double start = NowMs();
  const pid_t pid = Launch(p, o.display);
  if (pid < 0) return std::nullopt;

  XEvent e;
  Window mappedNew = None;
  while (std::isnan(s.firstMapMs)) {
    if (!x.Next(start + 20000, e) || Exited(pid)) {
      std::fprintf(stderr, "%s: no window within 20 s (or it ended)\n", p.name.c_str());
      Kill(pid);
      return std::nullopt;
    }
    if (Track(x, e, pid, windows, &mappedNew) && mappedNew != None) {
      s.firstMapMs = NowMs() - start;
      s.hwmAtMapMiB = StatusMiB(pid, "VmHWM");
      s.cpuAtMapMs = CpuMs(pid);
      s.firstWindow = x.Describe(mappedNew);
      if (!o.smapsDir.empty()) KeepSmaps(pid, o.smapsDir + "/" + p.name + "-" + std::to_string(round) + "-map.smaps");
    }
  }
  s.windows = 1;
  s.lastMapMs = s.firstMapMs;
  const double settleEnd = NowMs() + o.settleMs;
  while (x.Next(settleEnd, e)) {
    if (Track(x, e, pid, windows, &mappedNew) && mappedNew != None) {
      s.lastMapMs = NowMs() - start;
      ++s.windows;
    }
  }
  s.hwmSettledMiB = StatusMiB(pid, "VmHWM");
  s.fontPagesMiB = FontPagesMiB(pid);
  if (!o.smapsDir.empty()) KeepSmaps(pid, o.smapsDir + "/" + p.name + "-" + std::to_string(round) + "-settled.smaps");

  if (p.quitSteps.empty()) {
    Kill(pid);
    return s;
  }
  double quitAt = NAN;
  for (const std::string& step : p.quitSteps) {
    if (windows.mapped.empty()) break;
    if (step.rfind("sleep:", 0) == 0) {
      const double until = NowMs() + std::atof(step.c_str() + 6);
      while (x.Next(until, e)) Track(x, e, pid, windows, &mappedNew);
      continue;
    }
    quitAt = NowMs();
    if (step.rfind("key:", 0) == 0) {
      x.Key(step.substr(4), windows.mapped.back().client, pid);
    } else if (step == "focus:largest") {
      x.Focus(Largest(x, windows));
    } else if (step.rfind("click:", 0) == 0) {
      int cx = 0, cy = 0;
      if (std::sscanf(step.c_str() + 6, "%d:%d", &cx, &cy) == 2) x.Click(Largest(x, windows), cx, cy);
    } else if (step == "close") {
      for (const auto& w : windows.mapped) x.Close(w.client);
    }
  }
  double goneAt = NAN;
  const double limit = NowMs() + 10000;
  while (windows.mapped.size() > 0 && x.Next(limit, e)) Track(x, e, pid, windows, &mappedNew);
  if (windows.mapped.empty()) goneAt = NowMs();
  while (!Exited(pid)) {
    if (NowMs() > limit) {
      std::fprintf(stderr, "%s: still running 10 s after its quit steps\n", p.name.c_str());
      Kill(pid);
      return s;
    }
    usleep(1000);
  }
  const double exitAt = NowMs();
  if (!std::isnan(goneAt)) {
    s.quitToGoneMs = goneAt - quitAt;
    s.goneToExitMs = exitAt - goneAt;
  }
  return s;
}

// ---- report ----

double Median(std::vector<double> v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](double d) { return std::isnan(d); }), v.end());
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename F>
std::vector<double> Column(const std::vector<Sample>& samples, F f) {
  std::vector<double> out;
  for (const Sample& s : samples) out.push_back(f(s));
  return out;
}

std::string Cell(double value, double floor, const char* unit) {
  char buf[64];
  if (std::isnan(value)) return "-";
  if (std::isnan(floor) || floor <= 0) {
    std::snprintf(buf, sizeof buf, "%.1f %s", value, unit);
  } else {
    std::snprintf(buf, sizeof buf, "%.1f %s (%.2fx)", value, unit, value / floor);
  }
  return buf;
}

void Report(const Options& o, const std::map<std::string, std::vector<Sample>>& results) {
  const auto& base = results.at(o.programs.front().name);
  const double baseMap = Median(Column(base, [](const Sample& s) { return s.firstMapMs; }));
  const double baseCpu = Median(Column(base, [](const Sample& s) { return s.cpuAtMapMs; }));
  const double baseHwm = Median(Column(base, [](const Sample& s) { return s.hwmAtMapMiB; }));
  const double baseHwmSettled = Median(Column(base, [](const Sample& s) { return s.hwmSettledMiB; }));
  const double baseFonts = Median(Column(base, [](const Sample& s) { return s.fontPagesMiB; }));
  std::printf("\nmedians of %d starts each (ratios to %s):\n\n", o.runs, o.programs.front().name.c_str());
  std::printf(
      "| program | first window | CPU until then | VmHWM at first window | VmHWM settled | of it font files | windows "
      "| last window | quit -> windows gone | windows gone -> exit |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  for (const Program& p : o.programs) {
    const auto& v = results.at(p.name);
    if (v.empty()) {
      std::printf("| %s | no samples | | | | | | | | |\n", p.name.c_str());
      continue;
    }
    std::printf("| %s | %s | %s | %s | %s | %s | %.0f | %s | %s | %s |\n", p.name.c_str(),
                Cell(Median(Column(v, [](const Sample& s) { return s.firstMapMs; })), baseMap, "ms").c_str(),
                Cell(Median(Column(v, [](const Sample& s) { return s.cpuAtMapMs; })), baseCpu, "ms").c_str(),
                Cell(Median(Column(v, [](const Sample& s) { return s.hwmAtMapMiB; })), baseHwm, "MiB").c_str(),
                Cell(Median(Column(v, [](const Sample& s) { return s.hwmSettledMiB; })), baseHwmSettled, "MiB").c_str(),
                Cell(Median(Column(v, [](const Sample& s) { return s.fontPagesMiB; })), baseFonts, "MiB").c_str(),
                Median(Column(v, [](const Sample& s) { return static_cast<double>(s.windows); })),
                Cell(Median(Column(v, [](const Sample& s) { return s.lastMapMs; })), NAN, "ms").c_str(),
                Cell(Median(Column(v, [](const Sample& s) { return s.quitToGoneMs; })), NAN, "ms").c_str(),
                Cell(Median(Column(v, [](const Sample& s) { return s.goneToExitMs; })), NAN, "ms").c_str());
  }
  std::printf("\nfirst windows:");
  for (const Program& p : o.programs) {
    const auto& v = results.at(p.name);
    if (!v.empty()) std::printf("  %s %s;", p.name.c_str(), v.front().firstWindow.c_str());
  }
  std::printf("\n");
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--display")
      o.display = value();
    else if (a == "--runs")
      o.runs = std::max(1, std::atoi(value().c_str()));
    else if (a == "--settle")
      o.settleMs = std::max(0, std::atoi(value().c_str()));
    else if (a == "--verbose")
      o.verbose = true;
    else if (a == "--smaps")
      o.smapsDir = value();
    else if (a.find('=') != std::string::npos) {
      Program p;
      p.name = a.substr(0, a.find('='));
      std::string rest = a.substr(a.find('=') + 1);
      auto at = rest.find('@');
      p.path = rest.substr(0, at);
      if (at != std::string::npos) {
        std::stringstream steps(rest.substr(at + 1));
        std::string step;
        while (std::getline(steps, step, ',')) {
          if (!step.empty()) p.quitSteps.push_back(step);
        }
      }
      if (access(p.path.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "not an executable: %s\n", p.path.c_str());
        return false;
      }
      o.programs.push_back(p);
    } else {
      std::fprintf(stderr, "unknown argument %s\n", a.c_str());
      return false;
    }
  }
  if (o.display.empty() && std::getenv("DISPLAY")) o.display = std::getenv("DISPLAY");
  return !o.programs.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: %s [--display :N] [--runs N] [--settle MS] [--verbose] [--smaps DIR] NAME=PATH[@STEPS]...\n",
                 argv[0]);
    return 2;
  }
  std::map<std::string, std::vector<Sample>> results;
  for (int round = 0; round < o.runs; ++round) {
    for (const Program& p : o.programs) {
      std::optional<Sample> s = StartOnce(p, o, round + 1);
      if (!s) continue;
      results[p.name].push_back(*s);
      if (o.verbose) {
        std::printf(
            "round %d %-10s first %.1f ms  cpu %.1f ms  hwm %.1f/%.1f MiB  windows %d (last %.1f ms)  quit %.1f ms  "
            "exit %.1f ms\n",
            round + 1, p.name.c_str(), s->firstMapMs, s->cpuAtMapMs, s->hwmAtMapMiB, s->hwmSettledMiB, s->windows,
            s->lastMapMs, s->quitToGoneMs, s->goneToExitMs);
        std::fflush(stdout);
      }
    }
  }
  for (const Program& p : o.programs) results[p.name];
  Report(o, results);
  return 0;
}
